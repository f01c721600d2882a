#pragma once
// For the backend tests: windows of a recording class that log the messages
// they get and let a test answer some of them, pixels of rendered surfaces,
// and a place for PNG files beside the test program.

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/backends/menu_tracker.h"
#include "platform/graphics/color.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/win_api.h"

struct TMessageRecord {
  HWND Wnd = nullptr;
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
};

// A surface that frees itself.
using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
inline TSurface Own(cairo_surface_t* Surface) {
  return TSurface(Surface, cairo_surface_destroy);
}

// The opaque colour of a pixel, as a COLORREF.
inline COLORREF PixelAt(cairo_surface_t* Surface, int X, int Y) {
  cairo_surface_flush(Surface);
  EXPECT_TRUE(X >= 0 && Y >= 0 && X < cairo_image_surface_get_width(Surface) &&
              Y < cairo_image_surface_get_height(Surface))
      << "pixel " << X << "," << Y << " is outside the surface";
  const unsigned char* Row =
      cairo_image_surface_get_data(Surface) + Y * cairo_image_surface_get_stride(Surface);
  uint32_t P = reinterpret_cast<const uint32_t*>(Row)[X];
  return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
}

// The directory of the test program, where people find the PNG files.
inline String TestProgramDirectory() {
  char Path[PATH_MAX];
  ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  String Program = Length > 0 ? String(Path, size_t(Length)) : String(".");
  return Program.substr(0, Program.rfind('/'));
}

// Runs Work in a child process and returns its result (-1 when the child
// did not end normally). For code that starts SDL: the child ends with
// _exit, so what the X and D-Bus libraries keep for the process never
// reaches the leak checker.
inline int RunInChildProcess(const std::function<int()>& Work) {
  pid_t Child = fork();
  if (Child == 0) _exit(Work());
  int Status = 0;
  if (Child < 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status)) return -1;
  return WEXITSTATUS(Status);
}

class BackendTest : public testing::Test {
 public:
  static constexpr const char* RecorderClass = "BackendRecorder";
  // Same procedure, a red class background: the erased client shows.
  static constexpr const char* RedClass = "BackendRedRecorder";

 protected:
  BackendTest() {
    Current = this;
    static bool Registered = [] {
      WNDCLASS Class;
      Class.lpfnWndProc = WindowProcOf(&RecordingProc);
      Class.lpszClassName = RecorderClass;
      RegisterClass(&Class);
      Class.lpszClassName = RedClass;
      Class.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
      return RegisterClass(&Class) != 0;
    }();
    EXPECT_TRUE(Registered);
  }
  ~BackendTest() override {
    while (CancelMenu()) {
    }
    ClearMenuAnswers();
    DestroyAllWindows();
    SetIdleHandler(nullptr);
    Current = nullptr;
  }

  HWND MakeTopLevel(const char* Text, DWORD Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    const char* Class = RecorderClass, RECT Rect = Bounds(40, 30, 300, 200)) {
    return CreateWindowEx(0, Class, Text, Style, Rect.left, Rect.top, Rect.Width(), Rect.Height(),
                          nullptr, nullptr, nullptr, nullptr);
  }
  HWND MakeChild(HWND Parent, RECT Rect, DWORD Style = WS_VISIBLE,
                 const char* Class = RecorderClass) {
    return CreateWindowEx(0, Class, "", WS_CHILD | Style, Rect.left, Rect.top, Rect.Width(),
                          Rect.Height(), Parent, nullptr, nullptr, nullptr);
  }

  // From now on logs only these messages, and forgets what was logged.
  void Watch(std::set<UINT> Messages) {
    Watched = std::move(Messages);
    Log.clear();
  }
  std::vector<TMessageRecord> Log;
  // Answers a message instead of DefWindowProc when it returns true.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> Answer;

 private:
  std::set<UINT> Watched{0xFFFFFFFF};
  static inline BackendTest* Current = nullptr;

  static LRESULT RecordingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Current && Current->Watched.count(Msg)) Current->Log.push_back({Wnd, Msg, WParam, LParam});
    LRESULT Result = 0;
    if (Current && Current->Answer && Current->Answer(Wnd, Msg, WParam, LParam, Result))
      return Result;
    return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
};
