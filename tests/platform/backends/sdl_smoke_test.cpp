// The one test of a real window: a form shown by the SDL backend on an X
// server of its own (Xvfb), its pixels read back from the SDL window.
//
// The work runs in a child process, which starts Xvfb on a free display
// (-displayfd) and reports through a pipe; the child ends with _exit, so the
// X and SDL libraries' process-long allocations never reach a leak checker.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/backends/backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/backends/sdl_backend.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/graphics/color.h"
#include "platform/windows/win_api.h"
#include "support/x_server.h"

namespace {

// What the child saw; Error is empty when all went well.
struct TSnapshot {
  char Error[200] = {};
  COLORREF Caption = 0;
  COLORREF Client = 0;
  COLORREF Frame = 0;
  bool MenuOpened = false;   // by a click on the menu bar
  bool ItemClicked = false;  // by a click on the item in the dropped-down menu
};

COLORREF ReadPixel(SDL_Surface* Surface, int X, int Y) {
  SDL_LockSurface(Surface);
  const Uint8* Row = static_cast<const Uint8*>(Surface->pixels) + Y * Surface->pitch;
  Uint32 Pixel = 0;
  std::memcpy(&Pixel, Row + X * Surface->format->BytesPerPixel,
              std::min<int>(4, Surface->format->BytesPerPixel));
  SDL_UnlockSurface(Surface);
  Uint8 R, G, B;
  SDL_GetRGB(Pixel, Surface->format, &R, &G, &B);
  return RGB(R, G, B);
}

// A click of the left button at a point of an SDL window, as SDL reports it.
void Click(SDL_Window* Window, int X, int Y) {
  for (Uint32 Type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event Event{};
    Event.button.type = Type;
    Event.button.windowID = SDL_GetWindowID(Window);
    Event.button.button = SDL_BUTTON_LEFT;
    Event.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    Event.button.clicks = 1;
    Event.button.x = X;
    Event.button.y = Y;
    SDL_PushEvent(&Event);
  }
}

// Handles events and messages until Done, a bounded number of times.
bool PumpUntil(const std::function<bool()>& Done) {
  for (int Round = 0; Round < 100; ++Round) {
    Application->ProcessMessages();
    PresentSdlWindows();
    if (Done()) return true;
    PumpSdlEvents(20);
  }
  return Done();
}

void Fail(TSnapshot& Snapshot, const char* Message) {
  std::snprintf(Snapshot.Error, sizeof Snapshot.Error, "%s (SDL: %s)", Message, SDL_GetError());
}

TSnapshot ShowFormOnScreen(const String& XvfbProgram) {
  TSnapshot Snapshot;
  TXServer Server;
  if (!Server.Start(XvfbProgram)) {
    Fail(Snapshot, "Xvfb did not start");
    return Snapshot;
  }
  setenv("DISPLAY", Server.Display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (InitBackend("sdl") != TBackendKind::Sdl) {
    Fail(Snapshot, "the SDL backend did not start");
    return Snapshot;
  }
  TForm* Form = new TForm(Application);
  Form->SetCaption("Hi");
  Form->SetBounds(50, 40, 300, 200);
  Form->SetColor(clTeal);
  auto* Menu = new TMainMenu(Form);
  auto* File = new TMenuItem(Form);
  File->SetCaption("&File");
  Menu->Items()->Add(File);
  auto* Open = new TMenuItem(Form);
  Open->SetCaption("&Open");
  Open->OnClick = [&Snapshot](TObject*) { Snapshot.ItemClicked = true; };
  File->Add(Open);
  Form->SetMenu(Menu);
  Form->Show();
  HWND Wnd = Form->Handle();
  SDL_Window* Window = nullptr;
  // Until the window is on the screen with its first frame and nothing waits.
  PumpUntil([&] {
    Window = SdlWindowOf(Wnd);
    return Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_SHOWN) && !HasPendingMessages();
  });
  SDL_Surface* Surface = Window ? SDL_GetWindowSurface(Window) : nullptr;
  if (!Surface) {
    Fail(Snapshot, "the form has no SDL window");
  } else {
    TNonClientLayout Layout = LayoutNonClient(Wnd);
    Snapshot.Caption = ReadPixel(Surface, Layout.Caption.left + 150, Layout.Caption.top + 1);
    Snapshot.Client = ReadPixel(Surface, Layout.Client.left + 100, Layout.Client.top + 80);
    Snapshot.Frame = ReadPixel(Surface, 2, 100);
    int X, Y;
    SDL_GetWindowPosition(Window, &X, &Y);
    if (X != 50 || Y != 40) Fail(Snapshot, "the SDL window is not where the form is");
    // The drop-down lies over the form, so both clicks land in the form's SDL window.
    RECT Item;
    MenuBarItemScreenRect(Wnd, 0, Item);
    Click(Window, (Item.left + Item.right) / 2 - 50, (Item.top + Item.bottom) / 2 - 40);
    Snapshot.MenuOpened = PumpUntil([] { return ActiveMenuTracking() != nullptr; });
    if (Snapshot.MenuOpened) {
      TMenuLevel Level = ActiveMenuTracking()->Levels.at(0);
      const TMenuItemBox& Box = Level.Layout.Items.at(0);
      Click(Window, Level.Rect.left - 50 + (Box.Rect.left + Box.Rect.right) / 2,
            Level.Rect.top - 40 + (Box.Rect.top + Box.Rect.bottom) / 2);
      PumpUntil([&] { return Snapshot.ItemClicked; });
    }
  }
  delete Form;
  ShutdownBackend();
  return Snapshot;
}

TEST(SdlSmoke, ShowsAFormInARealWindow) {
  String Xvfb = FindProgram("Xvfb");
  if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (./dev installs it)";
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    close(Pipe[0]);
    TSnapshot Snapshot = ShowFormOnScreen(Xvfb);
    ssize_t Written = write(Pipe[1], &Snapshot, sizeof Snapshot);
    _exit(Written == ssize_t(sizeof Snapshot) ? 0 : 1);
  }
  close(Pipe[1]);
  TSnapshot Snapshot;
  ssize_t Got = read(Pipe[0], &Snapshot, sizeof Snapshot);
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  ASSERT_EQ(Got, ssize_t(sizeof Snapshot)) << "the child process ended without a report";
  ASSERT_STREQ(Snapshot.Error, "");
  EXPECT_EQ(Snapshot.Caption, GetSysColor(COLOR_ACTIVECAPTION)) << "the shown form is active";
  EXPECT_EQ(Snapshot.Client, COLORREF(clTeal)) << "the form's colour";
  EXPECT_EQ(Snapshot.Frame, GetSysColor(COLOR_ACTIVEBORDER)) << "the sizeable frame";
  EXPECT_TRUE(Snapshot.MenuOpened) << "a click on File drops its menu down";
  EXPECT_TRUE(Snapshot.ItemClicked) << "a click on Open reaches its OnClick";
}

}  // namespace
