/*
 * Opens menus without a screen and checks what a choice returns or posts to the owner window. Menu
 * tracking is one state for the whole process: ActiveMenuTracking() gives the open menu and its
 * levels, and is null once the menu has closed. TrackPopupMenu waits in a loop, so a test queues
 * an answer or sets an idle handler before calling it. OpenMenuBarItem and OpenSystemMenu return
 * with the menu still open, and the test goes on with direct mouse, key or choice calls. Posted
 * commands are then read back with TakePosted.
 */
#include "platform/backends/menu_tracker.h"

#include "backends_test_support.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/window_painter.h"

namespace {

// The command ids tell the menus apart: 10 to 13 belong to Popup, 100 and up to the menu bar, so
// an id alone shows which menu a choice came from.
class MenuTracker : public BackendTest {
 protected:
  MenuTracker() {
    Owner = MakeTopLevel("Owner");
    Popup = CreatePopupMenu();
    AppendMenu(Popup, MF_STRING, 10, "&Open");
    AppendMenu(Popup, MF_STRING, 11, "&Save\tCtrl+S");
    AppendMenu(Popup, MF_SEPARATOR, 0, nullptr);
    AppendMenu(Popup, MF_STRING | MF_GRAYED, 12, "&Grayed");
    HMENU More = CreatePopupMenu();
    AppendMenu(More, MF_STRING, 13, "&Deep");
    // With MF_POPUP the id parameter carries the submenu's handle, hence the cast. Popup owns More
    // from here on and destroys it along with itself.
    AppendMenu(Popup, MF_POPUP, reinterpret_cast<UINT_PTR>(More), "&More");
  }
  // Popup is attached to no window, so destroying Owner would not free it.
  ~MenuTracker() override { DestroyMenu(Popup); }

  // A menu bar File (Open, Exit) / Edit (Copy) / Help (About) on Owner.
  void GiveOwnerAMenuBar() {
    HMENU Bar = CreateMenu(), File = CreatePopupMenu(), Edit = CreatePopupMenu();
    AppendMenu(File, MF_STRING, 100, "&Open");
    AppendMenu(File, MF_STRING, 101, "E&xit");
    AppendMenu(Edit, MF_STRING, 200, "&Copy");
    AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(File), "&File");
    AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Edit), "&Edit");
    // Help is a plain command in the bar itself, with no drop-down.
    AppendMenu(Bar, MF_STRING, 300, "&Help");
    // The window owns its menu bar and destroys it with itself, so the fixture keeps no handle to
    // it.
    SetMenu(Owner, Bar);
  }

  // The message posted to Owner, if any (WM_PAINT is made, not posted).
  MSG TakePosted() {
    MSG Message;
    // A WM_PAINT comes back for as long as the window has an invalid area; without the
    // ValidateRect below this loop would not end.
    while (PeekMessage(&Message, Owner, 0, 0, PM_REMOVE))
      if (Message.message != WM_PAINT)
        return Message;
      else
        ValidateRect(Message.hwnd, nullptr);
    // An empty queue gives a message number of 0, which the tests compare against.
    return MSG();
  }

  HWND Owner = nullptr;
  HMENU Popup = nullptr;
};

TEST_F(MenuTracker, QueuedAnswersChooseWhatTrackPopupMenuReturns) {
  struct TCase {
    const char* Name;
    std::function<void()> Queue;
    UINT Expected;
  };
  // A text matches with or without its & and without the part after the tab, and is also looked
  // for in submenus. A refused or unknown choice gives 0, just like a cancel.
  const TCase Cases[] = {
      {"text as shown", [] { QueueMenuChoice("&Open"); }, 10},
      {"text without its prefix", [] { QueueMenuChoice("Open"); }, 10},
      {"label without the shortcut", [] { QueueMenuChoice("Save"); }, 11},
      {"an item of a submenu", [] { QueueMenuChoice("Deep"); }, 13},
      {"a command", [] { QueueMenuCommand(11); }, 11},
      {"a grayed item", [] { QueueMenuChoice("&Grayed"); }, 0},
      {"a text that is not there", [] { QueueMenuChoice("Close"); }, 0},
      {"a cancel", [] { QueueMenuCancel(); }, 0},
      {"nothing queued", [] {}, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Queue();
    // With TPM_RETURNCMD the BOOL result is really the chosen command id, and 0 means that nothing
    // was chosen.
    EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 50, 60, 0, Owner, nullptr), BOOL(Case.Expected));
    EXPECT_EQ(ActiveMenuTracking(), nullptr) << "the menu closed";
    EXPECT_EQ(TakePosted().message, 0u) << "TPM_RETURNCMD posts nothing";
  }
  EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 50, 60, 0, Owner, nullptr), 0)
      << "every answer was used once";
}

// Without TPM_RETURNCMD the result only says that the call succeeded; the id, 11, travels in the
// wParam of WM_COMMAND.
TEST_F(MenuTracker, WithoutReturnCmdTheChoiceIsPostedAsACommand) {
  QueueMenuChoice("&Save");
  EXPECT_EQ(TrackPopupMenu(Popup, 0, 50, 60, 0, Owner, nullptr), TRUE);
  MSG Posted = TakePosted();
  EXPECT_EQ(Posted.message, WM_COMMAND);
  EXPECT_EQ(Posted.wParam, 11u);
}

TEST_F(MenuTracker, AnOpenPopupWaitsForTheIdleHandlerToAnswerIt) {
  Watch({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_ENTERIDLE, WM_EXITMENULOOP});
  int Idles = 0;
  RECT Shown{};
  // Runs inside TrackPopupMenu, since no answer is queued. Returning true tells the menu loop that
  // something was done.
  SetIdleHandler([&] {
    ++Idles;
    const TMenuTracking* Tracking = ActiveMenuTracking();
    if (!Tracking || Tracking->Levels.empty()) return false;
    // Copied now, because the tracking is gone once the item is chosen.
    Shown = Tracking->Levels[0].Rect;
    TSurface Surface = Own(RenderWindowToSurface(Owner));
    // The surface starts at Owner's left edge, screen x 40, so a popup at 250 begins at 210 in it.
    // The window is 300 wide, and the surface must reach the popup's right edge even when that
    // lies beyond the window.
    EXPECT_GE(cairo_image_surface_get_width(Surface.get()), Shown.right - 40)
        << "the rendering shows the open menu";
    return ChooseMenuItem("&Save");
  });

  EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 250, 160, 0, Owner, nullptr), 11);

  EXPECT_EQ(Idles, 1);
  EXPECT_EQ(Shown.left, 250);
  EXPECT_EQ(Shown.top, 160);
  std::vector<UINT> Messages;
  for (const TMessageRecord& R : Log) Messages.push_back(R.Msg);
  EXPECT_EQ(Messages, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP,
                                         WM_ENTERIDLE, WM_EXITMENULOOP}));
  // The indexes follow the order checked above: 2 is WM_INITMENUPOPUP with the menu's handle, 3 is
  // WM_ENTERIDLE with its reason.
  EXPECT_EQ(Log[2].WParam, reinterpret_cast<WPARAM>(Popup));
  EXPECT_EQ(Log[3].WParam, MSGF_MENU);
}

TEST_F(MenuTracker, PopupsKeepToTheScreenAndTheirAlignment) {
  struct TCase {
    const char* Name;
    UINT Flags;
    POINT At;
    bool FromRight, FromBottom;
  };
  const TCase Cases[] = {
      {"left and top", TPM_LEFTALIGN, {100, 100}, false, false},
      {"right aligned", TPM_RIGHTALIGN, {300, 100}, true, false},
      {"bottom aligned", TPM_BOTTOMALIGN, {100, 300}, false, true},
      {"past the screen's corner", TPM_LEFTALIGN, {5000, 5000}, true, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    RECT Shown{};
    SetIdleHandler([&] {
      Shown = ActiveMenuTracking()->Levels[0].Rect;
      return CancelMenu();
    });
    TrackPopupMenu(Popup, Case.Flags | TPM_RETURNCMD, Case.At.x, Case.At.y, 0, Owner, nullptr);
    int ScreenX = GetSystemMetrics(SM_CXSCREEN), ScreenY = GetSystemMetrics(SM_CYSCREEN);
    // Only the last case is changed by this: 5000 becomes the screen's width and height, and the
    // popup's right and bottom edges must lie there.
    POINT Expected{std::min<LONG>(Case.At.x, ScreenX), std::min<LONG>(Case.At.y, ScreenY)};
    EXPECT_EQ(Case.FromRight ? Shown.right : Shown.left, Expected.x);
    EXPECT_EQ(Case.FromBottom ? Shown.bottom : Shown.top, Expected.y);
  }
}

TEST_F(MenuTracker, MenuBarChoicesArePostedAsCommands) {
  GiveOwnerAMenuBar();
  ASSERT_TRUE(OpenMenuBarItem(Owner, "File"));
  // Valid only while the menu is open, so it is not used after the choice below.
  const TMenuTracking* Tracking = ActiveMenuTracking();
  ASSERT_TRUE(Tracking);
  EXPECT_EQ(OpenMenuBarPosition(Owner), 0);
  ASSERT_EQ(Tracking->Levels.size(), 1u);
  EXPECT_EQ(Tracking->Levels[0].Menu, GetSubMenu(GetMenu(Owner), 0));
  RECT Item;
  ASSERT_TRUE(MenuBarItemScreenRect(Owner, 0, Item));
  EXPECT_EQ(Tracking->Levels[0].Rect.left, Item.left) << "dropped down under its entry";
  EXPECT_EQ(Tracking->Levels[0].Rect.top, Item.bottom);

  EXPECT_TRUE(ChooseMenuItem("E&xit"));

  EXPECT_EQ(ActiveMenuTracking(), nullptr);
  EXPECT_EQ(OpenMenuBarPosition(Owner), -1);
  MSG Posted = TakePosted();
  EXPECT_EQ(Posted.message, WM_COMMAND);
  EXPECT_EQ(Posted.wParam, 101u);
  // A zero lParam marks a menu command; a control would send its window handle here.
  EXPECT_EQ(Posted.lParam, 0);
}

TEST_F(MenuTracker, TheMouseChoosesWhatIsPaintedUnderIt) {
  GiveOwnerAMenuBar();
  RECT File, Edit;
  ASSERT_TRUE(MenuBarItemScreenRect(Owner, 0, File));
  ASSERT_TRUE(MenuBarItemScreenRect(Owner, 1, Edit));
  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  // Moving over the next entry of the bar drops its menu down instead.
  MenuMouseMove({(Edit.left + Edit.right) / 2, (Edit.top + Edit.bottom) / 2});
  ASSERT_EQ(OpenMenuBarPosition(Owner), 1);
  // Taken after the move, because Edit's drop-down has replaced File's as level 0.
  const TMenuLevel& Level = ActiveMenuTracking()->Levels.at(0);
  const TMenuItemBox* Copy = FindMenuItemBox(Level.Layout.Items, 0);
  ASSERT_TRUE(Copy);
  // Item boxes are measured from the menu's own corner, while the mouse calls take screen points,
  // so the level's position is added.
  POINT OnCopy{Level.Rect.left + (Copy->Rect.left + Copy->Rect.right) / 2,
               Level.Rect.top + (Copy->Rect.top + Copy->Rect.bottom) / 2};
  MenuMouseMove(OnCopy);
  EXPECT_EQ(ActiveMenuTracking()->Levels[0].Highlight, 0);

  MenuMouseDown(OnCopy);
  MenuMouseUp(OnCopy);

  EXPECT_EQ(ActiveMenuTracking(), nullptr);
  EXPECT_EQ(TakePosted().wParam, 200u);
}

TEST_F(MenuTracker, AClickOutsideTheMenusCancelsThem) {
  GiveOwnerAMenuBar();
  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  RECT Window;
  GetWindowRect(Owner, &Window);
  // Owner covers 40,30 to 340,230, so this presses at 335,225, far from File's drop-down. The
  // press alone cancels, without a release.
  MenuMouseDown({Window.right - 5, Window.bottom - 5});
  EXPECT_EQ(ActiveMenuTracking(), nullptr);
  EXPECT_EQ(TakePosted().message, 0u);
}

TEST_F(MenuTracker, KeysMoveThroughTheMenusAndChoose) {
  GiveOwnerAMenuBar();
  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  // Nothing is highlighted at first, so the first Down goes to item 0 and the second to item 1.
  MenuKeyDown(VK_DOWN);
  MenuKeyDown(VK_DOWN);
  EXPECT_EQ(ActiveMenuTracking()->Levels[0].Highlight, 1) << "E&xit";
  // Exit has no submenu to open, so Right moves on along the bar.
  MenuKeyDown(VK_RIGHT);
  EXPECT_EQ(OpenMenuBarPosition(Owner), 1) << "on to Edit, its first item highlighted";
  EXPECT_EQ(ActiveMenuTracking()->Levels[0].Highlight, 0);
  MenuKeyDown(VK_RETURN);
  EXPECT_EQ(TakePosted().wParam, 200u);

  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  MenuChar('q');
  EXPECT_EQ(OpenMenuBarPosition(Owner), 0) << "no item has that mnemonic";
  MenuChar('X');
  EXPECT_EQ(TakePosted().wParam, 101u) << "E&xit by its mnemonic, in either case";

  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  // One Escape ends the whole tracking instead of going back to the bar.
  MenuKeyDown(VK_ESCAPE);
  EXPECT_EQ(ActiveMenuTracking(), nullptr);
}

TEST_F(MenuTracker, SystemMenuChoicesArePostedAsSystemCommands) {
  ASSERT_TRUE(OpenSystemMenu(Owner));
  // A refused choice leaves the menu open, which is why Close can be chosen next without opening
  // it again.
  EXPECT_FALSE(ChooseMenuItem("&Restore")) << "grayed for a window that is neither minimized nor "
                                              "maximized";
  EXPECT_TRUE(ChooseMenuItem("&Close"));
  MSG Posted = TakePosted();
  EXPECT_EQ(Posted.message, WM_SYSCOMMAND);
  EXPECT_EQ(Posted.wParam, SC_CLOSE);
}

TEST_F(MenuTracker, ANewMenuClosesOneThatNobodyWaitsFor) {
  GiveOwnerAMenuBar();
  ASSERT_TRUE(OpenMenuBarItem(Owner, 0));
  // Both menus have an &Open, with id 10 in Popup and 100 in File; the result 10 shows that the
  // answer went to the new popup.
  QueueMenuChoice("&Open");
  EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 10, 10, 0, Owner, nullptr), 10);
  EXPECT_EQ(OpenMenuBarPosition(Owner), -1);
  EXPECT_EQ(TakePosted().message, 0u) << "the cancelled drop-down posts no command";
}

}  // namespace
