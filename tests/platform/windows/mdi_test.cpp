/*
 * Exercises an MDI frame: a client window hosting documents, the window menu that lists them, and
 * the frame menu exchanged through WM_MDISETMENU. The fixture builds frame, menus and client
 * before each test; tests then add documents with NewDocument and drive them by messages, mainly
 * to the client. The client numbers its children from FirstChildId upwards, and the same numbers
 * serve as control IDs and as the commands of the menu entries, so list, numbering and activation
 * must stay in step.
 */
#include "window_test_support.h"

namespace {

class Mdi : public WindowTest {
 protected:
  // Documents take this ID and the ones after it, so other menu commands must stay clear of that
  // range; the fixture's own item uses 1.
  static constexpr UINT FirstChildId = 0xFF00;

  void SetUp() override {
    // A registered class outlives the single test, and registering the same name again would fail.
    // The flag becomes true only on success, so a failed registration is tried again by the next
    // test.
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS Class;
      Class.lpfnWndProc = WindowProcOf(&DocumentProc);
      Class.lpszClassName = "PolyverbDocument";
      Registered = RegisterClass(&Class) != 0;
    }
    Frame = MakeTopLevel("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    FrameMenu = CreateMenu();
    WindowMenu = CreatePopupMenu();
    AppendMenu(WindowMenu, MF_STRING, 1, "&Cascade");
    AppendMenu(FrameMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(WindowMenu), "&Window");
    SetMenu(Frame, FrameMenu);
    // The client receives the window menu and the first ID through its creation parameter, so the
    // menu must exist before the client is created.
    CLIENTCREATESTRUCT Create{WindowMenu, FirstChildId};
    Client = CreateWindowEx(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, Frame, nullptr,
                            nullptr, &Create);
    ASSERT_NE(Client, nullptr);
  }

  HWND NewDocument(const char* Title) {
    return CreateMDIWindow("PolyverbDocument", Title, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, Client, nullptr, 0);
  }
  HWND Active() { return reinterpret_cast<HWND>(SendMessage(Client, WM_MDIGETACTIVE, 0, 0)); }

  // Records the activation messages while a test has set Log, then passes everything on to
  // DefMDIChildProc, which does the actual MDI work such as activation and closing.
  static LRESULT DocumentProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_MDIACTIVATE && Log) Log->push_back({Wnd, Msg, WParam, LParam});
    return DefMDIChildProc(Wnd, Msg, WParam, LParam);
  }
  // Static because the window procedure is a plain function without access to the fixture. It
  // points to a vector local to a test, which must set it back to null before that vector goes
  // away.
  static inline std::vector<TLogEntry>* Log = nullptr;

  HWND Frame = nullptr, Client = nullptr;
  HMENU FrameMenu = nullptr, WindowMenu = nullptr;
};

TEST_F(Mdi, SettingTheMenuReturnsTheFrameMenuItReplaced) {
  HMENU NewFrameMenu = CreateMenu();
  HMENU Old = reinterpret_cast<HMENU>(
      SendMessage(Client, WM_MDISETMENU, reinterpret_cast<WPARAM>(NewFrameMenu), 0));
  EXPECT_EQ(Old, FrameMenu);
  EXPECT_EQ(GetMenu(Frame), NewFrameMenu);
  // A zero WParam leaves the frame menu alone and a zero LParam would leave the window menu alone,
  // so each can be changed separately.
  Old = reinterpret_cast<HMENU>(
      SendMessage(Client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(WindowMenu)));
  EXPECT_EQ(Old, NewFrameMenu) << "without a new frame menu the current one stays and is returned";
  EXPECT_EQ(GetMenu(Frame), NewFrameMenu);
  EXPECT_EQ(SendMessage(Client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(NewFrameMenu));
}

TEST_F(Mdi, TheWindowMenuListsTheChildrenWithTheActiveOneChecked) {
  HWND First = NewDocument("Report");
  HWND Second = NewDocument("Letter");
  EXPECT_EQ(Active(), Second);
  EXPECT_EQ(GetDlgCtrlID(First), int(FirstChildId));
  EXPECT_EQ(GetDlgCtrlID(Second), int(FirstChildId + 1));
  // The four items are "&Cascade", a separator and the two documents.
  ASSERT_EQ(GetMenuItemCount(WindowMenu), 4);
  EXPECT_EQ(GetMenuString(WindowMenu, FirstChildId, MF_BYCOMMAND), "&1 Report");
  EXPECT_EQ(GetMenuString(WindowMenu, FirstChildId + 1, MF_BYCOMMAND), "&2 Letter");
  EXPECT_EQ(GetMenuState(WindowMenu, FirstChildId + 1, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

  // A caption changed for another language is listed after the re-read.
  SetWindowText(First, "Bericht");
  SendMessage(Client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(WindowMenu));
  EXPECT_EQ(GetMenuString(WindowMenu, FirstChildId, MF_BYCOMMAND), "&1 Bericht");
  EXPECT_EQ(GetMenuItemCount(WindowMenu), 4) << "the list is replaced, not repeated";

  HMENU OtherWindowMenu = CreatePopupMenu();
  SendMessage(Client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(OtherWindowMenu));
  EXPECT_EQ(GetMenuItemCount(WindowMenu), 1) << "only the menu's own item is left";
  // Just the two documents: an empty menu needs no separator in front of the list. The old menu
  // lost its separator along with its entries and went from four items to one.
  EXPECT_EQ(GetMenuItemCount(OtherWindowMenu), 2);
}

TEST_F(Mdi, ActivationTellsBothChildrenAndDestroyingActivatesTheNext) {
  std::vector<TLogEntry> Activations;
  Log = &Activations;
  HWND First = NewDocument("One");
  HWND Second = NewDocument("Two");
  // Creating the documents activated them and was logged, so that part is dropped.
  Activations.clear();
  SendMessage(Client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(First), 0);
  // Both children get the same parameters, the loser in WParam and the winner in LParam. A child
  // tells which role it has by comparing them with its own handle.
  EXPECT_EQ(Activations,
            (std::vector<TLogEntry>{{Second, WM_MDIACTIVATE, AsWParam(Second), AsLParam(First)},
                                    {First, WM_MDIACTIVATE, AsWParam(Second), AsLParam(First)}}));
  EXPECT_EQ(GetFocus(), First) << "the frame is active, so the child gets the focus";

  // Starts as TRUE so that the FALSE checked below must have been written by the message.
  BOOL Maximized = TRUE;
  EXPECT_EQ(reinterpret_cast<HWND>(
                SendMessage(Client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&Maximized))),
            First);
  EXPECT_FALSE(Maximized);

  SendMessage(First, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(First));
  EXPECT_EQ(Active(), Second);
  // Second had FirstChildId + 1 and the entry "&2 Two"; with First gone it moves up to
  // FirstChildId and "&1 Two".
  EXPECT_EQ(GetDlgCtrlID(Second), int(FirstChildId)) << "the IDs close up";
  EXPECT_EQ(GetMenuString(WindowMenu, FirstChildId, MF_BYCOMMAND), "&1 Two");
  Log = nullptr;
}

TEST_F(Mdi, ChoosingAChildInTheWindowMenuActivatesIt) {
  HWND First = NewDocument("One");
  NewDocument("Two");
  // Stands for a choice in the window menu: the default frame procedure takes a command in the
  // child range as a request to activate that child.
  DefFrameProc(Frame, Client, WM_COMMAND, MAKEWPARAM(FirstChildId, 0), 0);
  EXPECT_EQ(Active(), First);
  SendMessage(Client, WM_MDINEXT, 0, 0);
  EXPECT_NE(Active(), First);
}

TEST_F(Mdi, AMaximizedChildFillsTheClientArea) {
  HWND Child = NewDocument("Doc");
  SendMessage(Client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(Child), 0);
  RECT ClientArea, ChildClient;
  GetClientRect(Client, &ClientArea);
  GetClientRect(Child, &ChildClient);
  EXPECT_EQ(ChildClient, ClientArea);
  POINT Origin{0, 0};
  // Equal sizes do not prove equal places, so the child's top left corner is mapped into the
  // client as well. Its caption and borders then lie outside the visible area.
  MapWindowPoints(Child, Client, &Origin, 1);
  EXPECT_EQ(Origin, (POINT{0, 0}));
  BOOL Maximized = FALSE;
  SendMessage(Client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&Maximized));
  EXPECT_TRUE(Maximized);
}

TEST_F(Mdi, ChildrenHaveTheirOwnSystemMenu) {
  HWND Child = NewDocument("Doc");
  HMENU System = GetSystemMenu(Child, FALSE);
  int Count = GetMenuItemCount(System);
  // Two more than a top-level window has, with the Next command at the end. Close shows Ctrl+F4
  // because Alt+F4 closes the frame.
  ASSERT_EQ(Count, 9);
  EXPECT_EQ(GetMenuString(System, SC_CLOSE, MF_BYCOMMAND), "&Close\tCtrl+F4");
  EXPECT_EQ(GetMenuItemID(System, Count - 1), SC_NEXTWINDOW);
  EXPECT_EQ(GetMenuString(System, SC_NEXTWINDOW, MF_BYCOMMAND), "&Next\tCtrl+F6");
}

}  // namespace
