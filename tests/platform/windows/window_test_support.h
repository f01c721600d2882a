#pragma once
// A fixture for window-manager tests: windows of a recording class that log
// the messages they receive and then pass them to DefWindowProc. Every
// window is destroyed when the test ends.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "platform/windows/win_api.h"

struct TLogEntry {
  HWND Wnd = nullptr;
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  bool operator==(const TLogEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TLogEntry& E) {
  return Out << "{wnd " << E.Wnd << ", msg 0x" << std::hex << E.Msg << std::dec << ", w "
             << E.WParam << ", l " << E.LParam << "}";
}

inline LPARAM AsLParam(HWND Wnd) {
  return reinterpret_cast<LPARAM>(Wnd);
}

inline WPARAM AsWParam(HWND Wnd) {
  return reinterpret_cast<WPARAM>(Wnd);
}

class WindowTest : public testing::Test {
 public:
  static constexpr const char* RecorderClass = "PolyverbRecorder";

 protected:
  WindowTest() {
    Current = this;
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS Class;
      Class.lpfnWndProc = WindowProcOf(&RecordingProc);
      Class.lpszClassName = RecorderClass;
      Registered = RegisterClass(&Class) != 0;
    }
  }
  ~WindowTest() override {
    DestroyAllWindows();
    SetIdleHandler(nullptr);
    Current = nullptr;
  }

  HWND MakeTopLevel(const char* Text, DWORD Style = WS_OVERLAPPEDWINDOW, HWND Owner = nullptr) {
    return CreateWindowEx(0, RecorderClass, Text, Style, 10, 10, 200, 150, Owner, nullptr, nullptr,
                          nullptr);
  }
  HWND MakeChild(HWND Parent, int Id, const char* Text = "", DWORD Style = WS_VISIBLE) {
    return CreateWindowEx(0, RecorderClass, Text, WS_CHILD | Style, 0, 0, 50, 20, Parent,
                          reinterpret_cast<HMENU>(intptr_t(Id)), nullptr, nullptr);
  }

  // From now on logs only these messages (all when empty), and forgets what was logged.
  void Watch(std::set<UINT> Messages) {
    Watched = std::move(Messages);
    Log.clear();
  }
  // Messages logged since the last call.
  std::vector<TLogEntry> TakeLog() {
    std::vector<TLogEntry> Result = std::move(Log);
    Log.clear();
    return Result;
  }
  std::vector<UINT> TakeMessages(HWND Wnd) {
    std::vector<UINT> Result;
    for (const TLogEntry& E : TakeLog())
      if (E.Wnd == Wnd) Result.push_back(E.Msg);
    return Result;
  }

  std::vector<TLogEntry> Log;

 private:
  std::set<UINT> Watched;
  static inline WindowTest* Current = nullptr;

  static LRESULT RecordingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Current && (Current->Watched.empty() || Current->Watched.count(Msg)))
      Current->Log.push_back({Wnd, Msg, WParam, LParam});
    return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
};
