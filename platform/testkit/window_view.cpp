/*
 * Reads the state of a window into a plain view and turns such views into text for failure
 * messages. It also holds the tests that finding and input rely on: whether a window is shown and
 * enabled up to its top level, and whether two texts match once their "&" marks are stripped.
 */
#include "platform/testkit/window_view.h"

#include "platform/controls/win_control.h"
#include "platform/windows/win_api.h"

namespace {

bool IsChildWindow(HWND Wnd) {
  return (static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)) & WS_CHILD) != 0;
}

bool EnabledUpToTopLevel(HWND Wnd) {
  for (HWND Current = Wnd; Current; Current = GetParent(Current)) {
    if (!IsWindowEnabled(Current)) return false;
    // A popup's owner being disabled does not disable the popup.
    if (!IsChildWindow(Current)) break;
  }
  return true;
}

// Counts the parent steps from Wnd up to Ancestor: 1 for a direct child, 2 for a grandchild.
int DepthBelow(HWND Ancestor, HWND Wnd) {
  int Depth = 0;
  for (HWND Current = Wnd; Current && Current != Ancestor; Current = GetParent(Current)) ++Depth;
  return Depth;
}

}  // namespace

TWindowView ReadWindow(HWND Wnd) {
  TWindowView View;
  // A window that is gone gives a view with its default values.
  if (!IsWindow(Wnd)) return View;
  View.Wnd = Wnd;
  View.ClassName = GetClassName(Wnd);
  View.Text = GetWindowText(Wnd);
  // Only a child window has a control ID; for other windows that slot belongs to the menu.
  if (IsChildWindow(Wnd)) View.Id = GetDlgCtrlID(Wnd);
  if (TWinControl* Control = FindControl(Wnd)) View.Name = Control->Name();
  View.Visible = IsWindowVisible(Wnd);
  View.Enabled = EnabledUpToTopLevel(Wnd);
  View.Focused = GetFocus() == Wnd;
  View.Active = GetActiveWindow() == Wnd;
  return View;
}

bool IsWindowUsable(HWND Wnd) {
  return IsWindow(Wnd) && IsWindowVisible(Wnd) && EnabledUpToTopLevel(Wnd);
}

// A single "&" is dropped, also at the end of the text, and a doubled one becomes one: "&Save &&
// E&xit" gives "Save & Exit".
String StripAccelerators(const String& Text) {
  String Result;
  Result.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '&') {
      Result += Text[I];
    } else if (I + 1 < Text.size() && Text[I + 1] == '&') {
      Result += '&';
      ++I;
    }
  }
  return Result;
}

// Both sides are stripped, so a caption "R && D" is matched by "R && D" but not by "R & D", whose
// single mark disappears.
bool TextMatches(const String& Actual, const String& Wanted) {
  return Actual == Wanted || StripAccelerators(Actual) == StripAccelerators(Wanted);
}

std::vector<String> VisibleChildTexts(HWND Parent) {
  std::vector<String> Texts;
  EnumChildWindows(Parent, [&](HWND Child) {
    if (IsWindowVisible(Child)) Texts.push_back(GetWindowText(Child));
    return TRUE;
  });
  return Texts;
}

String DescribeWindow(HWND Wnd) {
  if (!IsWindow(Wnd)) return "(a window that no longer exists)";
  TWindowView View = ReadWindow(Wnd);
  String Line = View.ClassName + " \"" + View.Text + "\"";
  if (View.Id) Line += " id " + std::to_string(View.Id);
  if (!View.Name.empty()) Line += " name " + View.Name;
  String States;
  auto AddState = [&](bool On, const char* Word) {
    if (!On) return;
    // The first state opens the bracket and later ones add a comma, as in " (hidden, disabled)".
    States += States.empty() ? " (" : ", ";
    States += Word;
  };
  AddState(!View.Visible, "hidden");
  AddState(!View.Enabled, "disabled");
  AddState(View.Active, "active");
  AddState(View.Focused, "focused");
  if (!States.empty()) States += ")";
  return Line + States;
}

String DescribeWindowTree(HWND Wnd) {
  String Result = DescribeWindow(Wnd);
  if (!IsWindow(Wnd)) return Result;
  EnumChildWindows(Wnd, [&](HWND Child) {
    Result += "\n" + String(2 * DepthBelow(Wnd, Child), ' ') + DescribeWindow(Child);
    return TRUE;
  });
  return Result;
}

String DescribeTopLevelWindows() {
  String Result;
  EnumWindows([&](HWND Wnd) {
    Result += "\n  " + DescribeWindow(Wnd);
    return TRUE;
  });
  // Every entry starts with a line break; substr(1) removes the first one and keeps the indent.
  return Result.empty() ? String("(none)") : Result.substr(1);
}
