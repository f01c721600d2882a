/*
 * Checks how the window manager relates windows to each other: enumeration, sibling walks, parents
 * and owners, visibility, dialog items and lookup by class and text. Each test starts from the
 * same six-window tree, built anew before its body runs and destroyed by the base fixture
 * afterwards. The handles are members, so tests can name windows in expected sequences and in a
 * table of member pointers. Many expectations rest on sibling order, which follows creation until
 * a test moves a window.
 */
#include "window_test_support.h"

namespace {

class WindowTree : public WindowTest {
 protected:
  // Parent: A (hidden) with A1 and A2 (disabled), then B with B1.
  void SetUp() override {
    // The default style has no WS_VISIBLE, so the whole tree starts out hidden on screen.
    Parent = MakeTopLevel("Parent");
    // Style 0 replaces the default WS_VISIBLE. Only A lacks the bit; A1 and A2 below it keep their
    // own.
    A = MakeChild(Parent, 1, "A", 0);
    A1 = MakeChild(A, 11, "A1");
    A2 = MakeChild(A, 12, "A2", WS_VISIBLE | WS_DISABLED);
    B = MakeChild(Parent, 2, "B");
    B1 = MakeChild(B, 21, "B1");
  }
  std::vector<HWND> Enumerated(HWND From) {
    std::vector<HWND> Result;
    EnumChildWindows(From, [&](HWND Wnd) {
      Result.push_back(Wnd);
      return TRUE;
    });
    return Result;
  }

 public:
  // Public because tests derive from this class and form pointers such as &WindowTree::A, which
  // C++ refuses for protected members named through the base.
  HWND Parent, A, A1, A2, B, B1;
};

TEST_F(WindowTree, EnumChildWindowsGoesDepthFirstInZOrderIncludingHiddenAndDisabled) {
  EXPECT_EQ(Enumerated(Parent), (std::vector<HWND>{A, A1, A2, B, B1}));
  // The flags make the zero position and size ignored, so only the sibling order changes. B1 moves
  // forward with B because children are visited right after their parent.
  SetWindowPos(B, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Enumerated(Parent), (std::vector<HWND>{B, B1, A, A1, A2}));
  EXPECT_EQ(Enumerated(A), (std::vector<HWND>{A1, A2}));
}

// Records the window before testing it, so the disabled window that ends the enumeration is itself
// in the list.
BOOL StopAtDisabled(HWND Wnd, LPARAM Data) {
  reinterpret_cast<std::vector<HWND>*>(Data)->push_back(Wnd);
  return IsWindowEnabled(Wnd);
}

TEST_F(WindowTree, EnumerationStopsWhenTheCallbackSaysSo) {
  std::vector<HWND> Seen;
  // A stop by the callback still counts as success. A2 is the first disabled window, so B and B1
  // are not reached.
  EXPECT_TRUE(EnumChildWindows(Parent, StopAtDisabled, reinterpret_cast<LPARAM>(&Seen)));
  EXPECT_EQ(Seen, (std::vector<HWND>{A, A1, A2}));
}

TEST_F(WindowTree, WindowsDestroyedDuringTheEnumerationAreSkipped) {
  std::vector<HWND> Seen;
  EnumChildWindows(Parent, [&](HWND Wnd) {
    Seen.push_back(Wnd);
    // B goes while A is being visited, before its own turn, and takes its child B1 along.
    if (Wnd == A) DestroyWindow(B);
    return TRUE;
  });
  EXPECT_EQ(Seen, (std::vector<HWND>{A, A1, A2}));
}

TEST_F(WindowTree, EnumChildWindowsOfAGoneWindowFails) {
  DestroyWindow(A);
  // Cleared so that the code read below can only come from the failing enumeration.
  SetLastError(0);
  EXPECT_FALSE(EnumChildWindows(A, [](HWND) { return TRUE; }));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

struct TRelationCase {
  const char* Name;
  HWND WindowTree::*From;
  UINT Command;
  HWND WindowTree::*Expected;  // null member: no window
};

TEST_F(WindowTree, GetWindowWalksSiblingsInZOrder) {
  const TRelationCase Cases[] = {
      {"first child", &WindowTree::Parent, GW_CHILD, &WindowTree::A},
      {"next sibling", &WindowTree::A, GW_HWNDNEXT, &WindowTree::B},
      {"no sibling after the last", &WindowTree::B, GW_HWNDNEXT, nullptr},
      {"previous sibling", &WindowTree::B, GW_HWNDPREV, &WindowTree::A},
      {"first sibling", &WindowTree::A2, GW_HWNDFIRST, &WindowTree::A1},
      {"last sibling", &WindowTree::A1, GW_HWNDLAST, &WindowTree::A2},
      {"a child has no owner", &WindowTree::A1, GW_OWNER, nullptr},
      {"childless window", &WindowTree::B1, GW_CHILD, nullptr},
  };
  for (const TRelationCase& Case : Cases) {
    // A null member pointer must not be applied to an object, so it is turned into a null handle
    // first.
    HWND Expected = Case.Expected ? this->*Case.Expected : nullptr;
    EXPECT_EQ(GetWindow(this->*Case.From, Case.Command), Expected) << Case.Name;
  }
}

TEST_F(WindowTree, ParentsAndOwners) {
  // A1 is a child window, yet it is passed as owner; the checks below show the owner resolved to
  // Parent.
  HWND Popup = MakeTopLevel("Popup", WS_POPUP, A1);
  HWND Overlapped = MakeTopLevel("Owned", WS_OVERLAPPED, A1);
  EXPECT_EQ(GetParent(A1), A);
  EXPECT_EQ(GetParent(Parent), nullptr);
  EXPECT_EQ(GetWindow(Popup, GW_OWNER), Parent) << "the owner is the top-level window";
  EXPECT_EQ(GetParent(Popup), Parent) << "a popup reports its owner";
  EXPECT_EQ(GetParent(Overlapped), nullptr);
  EXPECT_EQ(GetAncestor(A1, GA_ROOT), Parent);
  EXPECT_EQ(GetAncestor(Parent, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(Parent, A1));
  EXPECT_FALSE(IsChild(A1, Parent));
  EXPECT_FALSE(IsChild(Parent, Parent));
}

TEST_F(WindowTree, SetParentMovesAWindowToTheTopOfItsNewSiblings) {
  // The return value is the previous parent, here B.
  EXPECT_EQ(SetParent(B1, A), B);
  EXPECT_EQ(GetParent(B1), A);
  EXPECT_EQ(GetWindow(A, GW_CHILD), B1);
  EXPECT_EQ(GetWindow(B, GW_CHILD), nullptr);
  SetLastError(0);
  EXPECT_EQ(SetParent(A, A1), nullptr) << "a window cannot go below itself";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A null parent makes A a top-level window, placed in front of Parent.
  EXPECT_EQ(SetParent(A, nullptr), Parent);
  EXPECT_EQ(GetTopWindow(nullptr), A);
}

TEST_F(WindowTree, VisibleOnlyWhenEveryAncestorIs) {
  EXPECT_FALSE(IsWindowVisible(A1)) << "its parent A is hidden";
  EXPECT_FALSE(IsWindowVisible(B1)) << "the top-level window is hidden";
  ShowWindow(Parent, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(B1));
  EXPECT_FALSE(IsWindowVisible(A1));
  EXPECT_TRUE(GetWindowLong(A1, GWL_STYLE) & WS_VISIBLE) << "its own style still says visible";
}

TEST_F(WindowTree, DialogItemsAreDirectChildrenFoundByID) {
  HWND Dialog = CreateWindowEx(0, "#32770", "Dialog", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  HWND Label = CreateWindowEx(0, "Static", "Name:", WS_CHILD, 0, 0, 10, 10, Dialog,
                              reinterpret_cast<HMENU>(intptr_t(0xFFFF)), nullptr, nullptr);
  HWND Ok = CreateWindowEx(0, "Button", "OK", WS_CHILD, 0, 0, 10, 10, Dialog,
                           reinterpret_cast<HMENU>(intptr_t(IDOK)), nullptr, nullptr);
  EXPECT_EQ(GetDlgItem(Dialog, IDOK), Ok);
  EXPECT_EQ(GetDlgItem(Dialog, -1), Label) << "-1 is the 16-bit 0xFFFF of unnamed labels";
  EXPECT_EQ(GetDlgCtrlID(Ok), IDOK);
  EXPECT_EQ(GetDlgItem(Parent, 11), nullptr) << "grandchildren are not dialog items";
  EXPECT_TRUE(SetDlgItemText(Dialog, IDOK, "&Okay"));
  // Room for three characters and the terminator: "&Okay" is cut to "&Ok" and the count returned
  // is 3.
  char Buffer[4];
  EXPECT_EQ(GetDlgItemText(Dialog, IDOK, Buffer, sizeof Buffer), 3u);
  EXPECT_STREQ(Buffer, "&Ok");
  EXPECT_FALSE(SetDlgItemText(Dialog, 1234, "missing")) << "a missing item is skipped";
  // The final TRUE marks the value as signed here and in the read below; without it -12 would not
  // survive the trip through UINT.
  SetDlgItemInt(Dialog, IDOK, UINT(-12), TRUE);
  BOOL Translated = FALSE;
  EXPECT_EQ(int(GetDlgItemInt(Dialog, IDOK, &Translated, TRUE)), -12);
  EXPECT_TRUE(Translated);
}

TEST_F(WindowTree, FindWindowMatchesClassWithoutCaseAndTextExactly) {
  EXPECT_EQ(FindWindow("polyverbrecorder", "Parent"), Parent);
  EXPECT_EQ(FindWindow(nullptr, "parent"), nullptr);
  // Null class and text match any window, so the search that starts after A yields the next child,
  // B.
  EXPECT_EQ(FindWindowEx(Parent, A, nullptr, nullptr), B);
}

}  // namespace
