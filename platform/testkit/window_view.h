#pragma once
// Reading windows as a person sees them: their texts, whether they are shown
// and usable, which one has the focus; and one-line descriptions that the
// testkit's failure messages are made of.

#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

struct TWindowView {
  HWND Wnd = nullptr;
  String ClassName;
  String Text;
  // The control ID of a child window; 0 for a top-level window.
  int Id = 0;
  // The Name of the control that owns the window; empty for a window no control owns.
  String Name;
  // Shown, itself and through all its ancestors.
  bool Visible = false;
  // Enabled, itself and through all its parents up to its top-level window.
  bool Enabled = false;
  bool Focused = false;
  bool Active = false;
};

// A window that does not exist reads as an empty view (Wnd null).
TWindowView ReadWindow(HWND Wnd);

// A person can click or type into it: it exists, is shown and is enabled
// through all its ancestors (a modal form disables the others).
bool IsWindowUsable(HWND Wnd);

// The text a person reads: "&&" becomes "&" and every other "&" goes.
String StripAccelerators(const String& Text);
// The testkit's rule for finding by text: equal, or equal once the
// accelerator marks are stripped from both ("Yes" finds "&Yes").
bool TextMatches(const String& Actual, const String& Wanted);

// The texts of the shown descendants of Parent, depth first in z-order.
std::vector<String> VisibleChildTexts(HWND Parent);

// One line, for messages: TButton "&Yes" id 6 name YesButton (hidden, disabled).
String DescribeWindow(HWND Wnd);
// The window, then each descendant on its own line, indented by depth.
String DescribeWindowTree(HWND Wnd);
// Every top-level window in z-order, one per line; "(none)" when there is none.
String DescribeTopLevelWindows();
