// The demo in a real window: the form shown by the SDL backend on an X
// server of its own (Xvfb), switched to Russian by a click on the Russian
// memo that comes in through SDL, and read back from the X server: the
// window's title and its pixels before and after.
//
// The work runs in a child process that starts Xvfb on a free display
// (-displayfd) and reports through a pipe; it ends with _exit, so the X and
// SDL libraries' process-long allocations never reach a leak checker.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "demo/unit1.h"
#include "platform/backends/backend.h"
#include "platform/backends/sdl_backend.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/windows/win_api.h"
#include "support/x_server.h"
#include "x_window.h"

namespace {

// What the child saw; Error is empty when all went well.
struct TReport {
  char Error[240] = {};
  char EnglishTitle[96] = {};
  char RussianTitle[96] = {};
  char FormCaption[96] = {};
  int MenuBarPixelsChanged = 0;
  int CaptionPixelsChanged = 0;
  int ColoursShown = 0;  // distinct pixel values of the Russian window
};

int PixelsChanged(const std::vector<unsigned long>& Before, const std::vector<unsigned long>& After,
                  int Width, const RECT& Rect) {
  int changed = 0;
  for (int y = Rect.top; y < Rect.bottom; ++y)
    for (int x = Rect.left; x < Rect.right; ++x)
      changed += Before[size_t(y * Width + x)] != After[size_t(y * Width + x)];
  return changed;
}

// A click of the left button at a point of an SDL window, as SDL reports it.
void Click(SDL_Window* Window, POINT Point) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = SDL_GetWindowID(Window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = Point.x;
    event.button.y = Point.y;
    SDL_PushEvent(&event);
  }
}

// Handles events and messages until Done, a bounded number of times.
bool PumpUntil(const std::function<bool()>& Done) {
  for (int round = 0; round < 150; ++round) {
    Application->ProcessMessages();
    PresentSdlWindows();
    if (Done()) return true;
    PumpSdlEvents(20);
  }
  return Done();
}

void Fail(TReport& Report, const char* Message) {
  std::snprintf(Report.Error, sizeof Report.Error, "%s (SDL: %s, X errors: %d)", Message,
                SDL_GetError(), XErrorCount());
}

void Copy(char* Target, size_t Size, const String& Text) {
  std::snprintf(Target, Size, "%s", Text.c_str());
}

void RunDemoOnScreen(const String& XvfbProgram, TReport& Report) {
  TXServer server;
  if (!server.Start(XvfbProgram)) return Fail(Report, "Xvfb did not start");
  setenv("DISPLAY", server.Display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (InitBackend("sdl") != TBackendKind::Sdl) return Fail(Report, "the SDL backend did not start");
  CountXErrors();

  TForm1* form = TCustomForm::Create<TForm1>(Application);
  form->Show();
  HWND wnd = form->Handle();
  SDL_Window* window = nullptr;
  PumpUntil([&] {
    window = SdlWindowOf(wnd);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) && !HasPendingMessages();
  });
  if (!IsXWindow(window)) {
    delete form;
    return Fail(Report, "the form has no X window");
  }
  int width, height;
  SDL_GetWindowSize(window, &width, &height);
  Copy(Report.EnglishTitle, sizeof Report.EnglishTitle, XWindowTitle(window));
  std::vector<unsigned long> english = XWindowPixels(window, width, height);

  // Where the Russian memo is, in the SDL window's coordinates (its corner is the form's).
  RECT formRect, memoRect;
  GetWindowRect(wnd, &formRect);
  GetWindowRect(form->Memo4->Handle(), &memoRect);
  Click(window, {(memoRect.left + memoRect.right) / 2 - formRect.left,
                 (memoRect.top + memoRect.bottom) / 2 - formRect.top});
  String russian = "This is a multi lingual testform [Russian]";
  PumpUntil([&] { return form->Caption() == russian && XWindowTitle(window) == russian; });
  // One more frame once nothing is waiting, so the menu bar is drawn anew.
  PumpUntil([] { return !HasPendingMessages(); });
  PresentSdlWindows();
  Copy(Report.FormCaption, sizeof Report.FormCaption, form->Caption());
  Copy(Report.RussianTitle, sizeof Report.RussianTitle, XWindowTitle(window));
  std::vector<unsigned long> shown = XWindowPixels(window, width, height);

  if (english.size() != size_t(width * height) || shown.size() != english.size()) {
    Fail(Report, "the X server gave no pixels of the window");
  } else {
    TNonClientLayout layout = LayoutNonClient(wnd);
    Report.MenuBarPixelsChanged = PixelsChanged(english, shown, width, layout.MenuBar);
    Report.CaptionPixelsChanged = PixelsChanged(english, shown, width, layout.Caption);
    Report.ColoursShown = int(std::set<unsigned long>(shown.begin(), shown.end()).size());
  }
  delete form;
  ShutdownBackend();
}

TEST(DemoRealWindow, ClickingTheRussianMemoShowsRussianOnTheScreen) {
  String xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (./dev installs it)";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    TReport report;
    RunDemoOnScreen(xvfb, report);
    ssize_t written = write(pipeEnds[1], &report, sizeof report);
    _exit(written == ssize_t(sizeof report) ? 0 : 1);
  }
  close(pipeEnds[1]);
  TReport report;
  ssize_t got = read(pipeEnds[0], &report, sizeof report);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, ssize_t(sizeof report)) << "the child process ended without a report";
  ASSERT_STREQ(report.Error, "");
  EXPECT_STREQ(report.EnglishTitle, "This is a multi lingual testform for Non-Latin scripts");
  EXPECT_STREQ(report.FormCaption, "This is a multi lingual testform [Russian]");
  EXPECT_STREQ(report.RussianTitle, "This is a multi lingual testform [Russian]")
      << "the X server's title of the window";
  EXPECT_GT(report.MenuBarPixelsChanged, 100) << "the menu bar shows other texts";
  EXPECT_GT(report.CaptionPixelsChanged, 0) << "the caption bar shows the new caption";
  EXPECT_GE(report.ColoursShown, 4) << "the window shows a rendered form, not a blank surface";
}

}  // namespace
