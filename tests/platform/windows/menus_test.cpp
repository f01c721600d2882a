/*
 * Checks the menu functions: system menus, editing items by position or command, owner-drawn
 * items, menu bars and their windows, and popup tracking. Most tests build small menus and read
 * them back, some through Lines, which turns one menu level into comparable records. A search by
 * command also enters submenus, while a position counts only within the given menu, and several
 * tests rely on that difference. A menu attached to a window or to another menu is destroyed with
 * it; a loose one has to be destroyed by its user.
 */
#include "window_test_support.h"

namespace {

using Menus = WindowTest;

struct TMenuLine {
  String Text;
  UINT Id;
  bool Separator;
  bool operator==(const TMenuLine&) const = default;
};

// Lets GoogleTest print readable lines when a comparison fails. A separator has no text, so dashes
// stand in for it.
std::ostream& operator<<(std::ostream& Out, const TMenuLine& L) {
  return Out << (L.Separator ? String("----") : L.Text) << " #" << std::hex << L.Id;
}

// Reads by position, because separators share the ID 0 and popup items report -1, so a command
// could not tell them apart. Submenus are not entered.
std::vector<TMenuLine> Lines(HMENU Menu) {
  std::vector<TMenuLine> Result;
  for (int I = 0; I < GetMenuItemCount(Menu); ++I) {
    bool Separator = GetMenuState(Menu, UINT(I), MF_BYPOSITION) & MF_SEPARATOR;
    Result.push_back(
        {GetMenuString(Menu, UINT(I), MF_BYPOSITION), GetMenuItemID(Menu, I), Separator});
  }
  return Result;
}

TEST_F(Menus, TheSystemMenuHoldsTheStandardCommandsInOrder) {
  HWND Form = MakeTopLevel("Form", WS_OVERLAPPEDWINDOW);
  HMENU System = GetSystemMenu(Form, FALSE);
  ASSERT_TRUE(IsMenu(System));
  EXPECT_EQ(GetSystemMenu(Form, FALSE), System) << "the window keeps its copy";
  EXPECT_EQ(Lines(System), (std::vector<TMenuLine>{{"&Restore", SC_RESTORE, false},
                                                   {"&Move", SC_MOVE, false},
                                                   {"&Size", SC_SIZE, false},
                                                   {"Mi&nimize", SC_MINIMIZE, false},
                                                   {"Ma&ximize", SC_MAXIMIZE, false},
                                                   {"", 0, true},
                                                   {"&Close\tAlt+F4", SC_CLOSE, false}}));
  HWND NoSystemMenu = MakeTopLevel("Tool", WS_POPUP);
  EXPECT_EQ(GetSystemMenu(NoSystemMenu, FALSE), nullptr);
}

TEST_F(Menus, ACaptionChangedByCommandReadsBackAndRevertRestoresTheStandardMenu) {
  HWND Form = MakeTopLevel("Form", WS_OVERLAPPEDWINDOW);
  HMENU System = GetSystemMenu(Form, FALSE);
  // The accented letter takes two bytes in UTF-8. The lengths below count bytes, 14 for the whole
  // caption, not letters.
  const char Swedish[] = "&St\xC3\xA4ng\tAlt+F4";
  ASSERT_TRUE(ModifyMenu(System, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, Swedish));
  char Buffer[256];
  EXPECT_EQ(GetMenuString(System, SC_CLOSE, Buffer, 256, MF_BYCOMMAND), int(sizeof Swedish - 1));
  EXPECT_STREQ(Buffer, Swedish);
  // A buffer of 4 holds three bytes and the terminating zero, and the result is the length copied,
  // not the full length.
  EXPECT_EQ(GetMenuString(System, SC_CLOSE, Buffer, 4, MF_BYCOMMAND), 3) << "cut to the buffer";
  EXPECT_STREQ(Buffer, "&St");
  // Without a buffer the full length is returned, which lets a caller size one first.
  EXPECT_EQ(GetMenuString(System, SC_CLOSE, nullptr, 0, MF_BYCOMMAND), int(sizeof Swedish - 1));
  EXPECT_EQ(GetMenuString(System, SC_TASKLIST, Buffer, 256, MF_BYCOMMAND), 0) << "no such command";
  EXPECT_STREQ(Buffer, "");
  EXPECT_EQ(GetMenuItemID(System, 6), SC_CLOSE) << "the item kept its place";

  // Reverting discards the window's copy and returns null. The old handle is dead from here on, so
  // the menu has to be fetched again, which creates a fresh standard copy.
  EXPECT_EQ(GetSystemMenu(Form, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(System));
  EXPECT_EQ(GetMenuString(GetSystemMenu(Form, FALSE), SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
}

TEST_F(Menus, TheSystemMenuGraysWhatDoesNotFitWhenItOpens) {
  HWND Dialog = MakeTopLevel("Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU);
  HMENU System = GetSystemMenu(Dialog, FALSE);
  // The graying happens in the default handling of this message, not when the menu is created.
  // TRUE in the high word of LParam marks it as the window's system menu.
  SendMessage(Dialog, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(System), MAKELPARAM(0, TRUE));
  EXPECT_EQ(GetMenuState(System, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED)
      << "not minimized or maximized";
  EXPECT_EQ(GetMenuState(System, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED)
      << "no sizing frame";
  EXPECT_EQ(GetMenuState(System, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(System, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(Menus, AnItemMadeOwnerDrawnKeepsItsTextAndIsMeasuredByItsOwner) {
  HWND Form = MakeTopLevel("Form");
  HMENU Bar = CreateMenu(), File = CreatePopupMenu();
  AppendMenu(File, MF_STRING, 101, "&Open");
  AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(File), "File");
  SetMenu(Form, Bar);

  MENUITEMINFO Info;
  // Only the type is changed; the text set by AppendMenu must survive, as the check of "&Open"
  // below shows.
  Info.fMask = MIIM_TYPE;
  Info.fType = MFT_OWNERDRAW;
  ASSERT_TRUE(SetMenuItemInfo(Bar, 101, FALSE, &Info)) << "found by command inside the submenu";
  EXPECT_EQ(GetMenuState(File, 0, MF_BYPOSITION) & MF_OWNERDRAW, MF_OWNERDRAW);
  MENUITEMINFO Read;
  Read.fMask = MIIM_FTYPE | MIIM_ID;
  ASSERT_TRUE(GetMenuItemInfo(File, 0, TRUE, &Read));
  EXPECT_EQ(Read.fType, MFT_OWNERDRAW);
  EXPECT_EQ(Read.wID, 101u);
  EXPECT_EQ(GetMenuString(File, 101, MF_BYCOMMAND), "&Open");

  Info.fMask = MIIM_DATA;
  Info.dwItemData = 0xC0FFEE;
  SetMenuItemInfo(File, 0, TRUE, &Info);
  // The form's present procedure is kept so that Measure can hand each message on to it.
  WNDPROC Recorder = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Form, GWL_WNDPROC));
  MEASUREITEMSTRUCT Seen;
  WNDPROC Measure = MakeObjectInstance(TWindowProcedure([&](HWND W, UINT M, WPARAM P, LPARAM L) {
    if (M == WM_MEASUREITEM) {
      auto* Item = reinterpret_cast<MEASUREITEMSTRUCT*>(L);
      // The copy is taken before the sizes are filled in, so it holds what the owner was given.
      // The structure itself need not outlive the call.
      Seen = *Item;
      // The owner answers by writing into the structure, and MeasureOwnerDrawnMenuItem returns
      // these numbers through Width and Height.
      Item->itemWidth = 60;
      Item->itemHeight = 16;
    }
    return CallWindowProc(Recorder, W, M, P, L);
  }));
  SetWindowLongPtr(Form, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Measure));
  UINT Width = 0, Height = 0;
  EXPECT_TRUE(MeasureOwnerDrawnMenuItem(Form, File, 0, &Width, &Height));
  EXPECT_EQ(Seen.CtlType, ODT_MENU);
  EXPECT_EQ(Seen.itemID, 101u);
  EXPECT_EQ(Seen.itemData, 0xC0FFEEu);
  EXPECT_EQ(Width, 60u);
  EXPECT_EQ(Height, 16u);
  EXPECT_FALSE(MeasureOwnerDrawnMenuItem(Form, Bar, 0, &Width, &Height))
      << "the File item is not owner-drawn";
  FreeObjectInstance(Measure);
}

TEST_F(Menus, TypeMaskCombinationsAreRefused) {
  HMENU Menu = CreatePopupMenu();
  AppendMenu(Menu, MF_STRING, 1, "One");
  MENUITEMINFO Info;
  // MIIM_TYPE already covers the text, so it cannot be combined with the newer MIIM_STRING. The
  // same structure is accepted below once MIIM_TYPE is gone.
  Info.fMask = MIIM_TYPE | MIIM_STRING;
  Info.dwTypeData = const_cast<char*>("Two");
  SetLastError(0);
  EXPECT_FALSE(SetMenuItemInfo(Menu, 1, FALSE, &Info));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  Info.fMask = MIIM_STRING;
  EXPECT_TRUE(SetMenuItemInfo(Menu, 1, FALSE, &Info));
  char Buffer[8];
  MENUITEMINFO Read;
  Read.fMask = MIIM_STRING;
  Read.dwTypeData = Buffer;
  // On the way in this is the room in the buffer, on the way out the length of the text without
  // its terminating zero: 8 becomes 3.
  Read.cch = sizeof Buffer;
  GetMenuItemInfo(Menu, 0, TRUE, &Read);
  EXPECT_STREQ(Buffer, "Two");
  EXPECT_EQ(Read.cch, 3u);
  DestroyMenu(Menu);
}

TEST_F(Menus, ItemsAreInsertedChangedAndTakenOutByPositionOrCommand) {
  HMENU Bar = CreateMenu(), Edit = CreatePopupMenu();
  AppendMenu(Bar, MF_STRING, 1, "&File");
  AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Edit), "&Edit");
  AppendMenu(Edit, MF_STRING, 20, "&Copy");
  // With MF_BYCOMMAND the second argument names the item to insert before, so "Cu&t" lands ahead
  // of "&Copy".
  InsertMenu(Edit, 20, MF_BYCOMMAND | MF_STRING, 19, "Cu&t");
  // An item without text becomes a separator, even with MF_STRING given.
  InsertMenu(Bar, 0, MF_BYPOSITION | MF_STRING, 0, nullptr);
  EXPECT_EQ(Lines(Bar), (std::vector<TMenuLine>{
                            {"", 0, true}, {"&File", 1, false}, {"&Edit", UINT(-1), false}}));
  EXPECT_EQ(Lines(Edit), (std::vector<TMenuLine>{{"Cu&t", 19, false}, {"&Copy", 20, false}}));
  // The high byte of a popup item's state holds the number of items in its submenu and the low
  // byte its flags; two items give 0x0200 plus MF_POPUP.
  EXPECT_EQ(GetMenuState(Bar, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP)
      << "popup items count their submenu";
  EXPECT_EQ(GetSubMenu(Bar, 2), Edit);

  // CheckMenuItem returns the state before the call, so the two results look reversed. Item 20
  // lies in the submenu and is reached through Bar by its command.
  EXPECT_EQ(CheckMenuItem(Bar, 20, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(Bar, 20, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(Bar, 1, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
  EXPECT_EQ(GetMenuState(Bar, 1, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(Bar, 99, MF_BYCOMMAND), DWORD(-1));
  EXPECT_EQ(GetMenuState(Bar, 99, MF_BYCOMMAND), UINT(-1));

  // After removal the submenu belongs to the caller again, so it can be appended once more; it
  // returns to position 2, where DeleteMenu then destroys it together with the item.
  EXPECT_TRUE(RemoveMenu(Bar, 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(Edit)) << "removing keeps the submenu";
  AppendMenu(Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(Edit), "&Edit");
  EXPECT_TRUE(DeleteMenu(Bar, 2, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(Edit)) << "deleting destroys it";
  EXPECT_TRUE(DestroyMenu(Bar));
  EXPECT_EQ(GetMenuItemCount(Bar), -1);
  EXPECT_NE(CreateMenu(), Bar) << "menu handles are never reused";
}

TEST_F(Menus, AMenuBarBelongsToTopLevelWindowsAndDiesWithThem) {
  HWND Form = MakeTopLevel("Form");
  HWND Child = MakeChild(Form, 1);
  HMENU Bar = CreateMenu();
  SetLastError(0);
  EXPECT_FALSE(SetMenu(Child, Bar));
  EXPECT_EQ(GetLastError(), ERROR_CHILD_WINDOW_MENU);
  // The refused call left Bar unattached, so it can still be given to the form, which from now on
  // owns it.
  EXPECT_TRUE(SetMenu(Form, Bar));
  EXPECT_EQ(GetMenu(Form), Bar);
  DestroyWindow(Form);
  EXPECT_FALSE(IsMenu(Bar));
}

TEST_F(Menus, TrackPopupMenuGoesToTheBackend) {
  HWND Form = MakeTopLevel("Form");
  HMENU Popup = CreatePopupMenu();
  EXPECT_FALSE(TrackPopupMenu(Popup, TPM_RETURNCMD, 10, 20, 0, Form, nullptr)) << "no backend";
  TTrackPopupMenuHandler Previous =
      SetTrackPopupMenuHandler([&](HMENU Menu, UINT, int X, int Y, HWND Owner) {
        // The answer is 42 only if menu, position and owner all arrive unchanged. With
        // TPM_RETURNCMD that number is the result of TrackPopupMenu.
        return Menu == Popup && X == 10 && Y == 20 && Owner == Form ? 42 : 0;
      });
  EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 10, 20, 0, Form, nullptr), 42);
  // The handler refers to the local Popup, so the previous one must be put back before the test
  // returns.
  SetTrackPopupMenuHandler(Previous);
  DestroyMenu(Popup);
}

}  // namespace
