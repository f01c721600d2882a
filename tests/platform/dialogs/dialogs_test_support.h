#pragma once
// For the dialog tests: an owner form that is active when a box or dialog
// opens, a testkit session to answer the nested loops, the messages a
// window gets (through a replaced window procedure), and PNG files of the
// boxes beside the test program for people to look at.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

// The directory of the test program (the build directory's tests folder).
inline String TestProgramDirectory() {
  char Path[PATH_MAX];
  ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  String Program = Length > 0 ? String(Path, size_t(Length)) : String(".");
  return Program.substr(0, Program.rfind('/'));
}

// Writes the active window to dialogs_<Name>.png beside the test program.
inline void RenderActiveWindow(const String& Name) {
  HWND Active = GetActiveWindow();
  ASSERT_TRUE(Active) << "no active window to render for " << Name;
  String File = TestProgramDirectory() + "/dialogs_" + Name + ".png";
  RenderWindowToPng(Active, File);
  struct stat Info {};
  EXPECT_TRUE(stat(File.c_str(), &Info) == 0 && Info.st_size > 0) << File;
}

// The direct children of a window, in child order.
inline std::vector<HWND> ChildWindows(HWND Parent) {
  std::vector<HWND> Children;
  for (HWND Child = GetWindow(Parent, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
    Children.push_back(Child);
  return Children;
}

// Puts a procedure in front of a window's own, as code that subclasses a
// window by its handle does, until the spy goes or the window goes.
class TWindowSpy {
 public:
  using THandler = std::function<void(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)>;

  TWindowSpy(HWND Wnd, THandler Handler) : FWnd(Wnd), FHandler(std::move(Handler)) {
    FInstance = MakeObjectInstance(TWindowProcedure(
        [this](HWND W, UINT M, WPARAM P, LPARAM L) { return Procedure(W, M, P, L); }));
    FOld = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(
        SetWindowLong(Wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FInstance)))));
  }
  ~TWindowSpy() {
    if (IsWindow(FWnd) && GetWindowLong(FWnd, GWL_WNDPROC) ==
                              static_cast<LONG>(reinterpret_cast<intptr_t>(FInstance)))
      SetWindowLong(FWnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FOld)));
    FreeObjectInstance(FInstance);
  }
  TWindowSpy(const TWindowSpy&) = delete;
  TWindowSpy& operator=(const TWindowSpy&) = delete;

 private:
  LRESULT Procedure(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    LRESULT Result = CallWindowProc(FOld, Wnd, Msg, WParam, LParam);
    FHandler(Wnd, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY)
      SetWindowLong(Wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FOld)));
    return Result;
  }

  HWND FWnd;
  THandler FHandler;
  WNDPROC FInstance = nullptr;
  WNDPROC FOld = nullptr;
};

// An active owner form, and a testkit session for the boxes it opens.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    Owner = TCustomForm::Create<TForm>(nullptr);
    Owner->SetCaption("Owner form");
    Owner->SetBounds(100, 100, 500, 400);
    Owner->Show();
  }
  void TearDown() override {
    Owner->Free();
    DestroyAllWindows();
  }

  TTestkitSession Session;
  TCustomForm* Owner = nullptr;
};
