/*
 * Drives menus as a user would and checks which item handlers ran and which menu messages the form
 * received. The fixture adds a File menu to the form of TestkitFormTest and wraps the form's
 * WindowProc, so tests can read the outcome from Clicked and FormMessages. Menu bar tests name an
 * item by its path and act at once. Popup tests need a TTestkitSession first, then a queued
 * answer, and only then the call that opens the popup, because that call does not return until the
 * popup is closed.
 */
#include "platform/testkit/menu_driver.h"

#include <gmock/gmock.h>

#include "testkit_test_support.h"

namespace {

using testing::HasSubstr;

class MenuDriverTest : public TestkitFormTest {
 protected:
  void SetUp() override {
    TestkitFormTest::SetUp();
    auto* Bar = new TMainMenu(Form);
    TMenuItem* File = AddItem(Bar->Items(), "&File");
    // The shortcut becomes part of the text that is read back, after a tab: "&Open\tCtrl+O".
    AddItem(File, "&Open")->SetShortCut(scCtrl | 'O');
    // The entries of this menu are a disabled item, a separator, a checked item and a submenu
    // besides the plain one. ReadMenuBar's test addresses them by index 0 to 4, so a new entry
    // belongs at the end.
    AddItem(File, "&Save")->SetEnabled(false);
    AddItem(File, "-");
    AddItem(File, "&Wrap")->SetChecked(true);
    TMenuItem* Recent = AddItem(File, "&Recent");
    AddItem(Recent, "First");
    Form->SetMenu(Bar);
    // The form's own messages, as they reach it.
    TWndMethod Previous = Form->WindowProc;
    // Notes the message before handing it on, so the list keeps the order of arrival even when
    // handling one message causes another. Each message must still go to the previous procedure,
    // or the form stops working.
    Form->WindowProc = [this, Previous](TMessage& Message) {
      if (Message.Msg == WM_INITMENU || Message.Msg == WM_INITMENUPOPUP ||
          Message.Msg == WM_COMMAND || Message.Msg == WM_ENTERMENULOOP ||
          Message.Msg == WM_EXITMENULOOP)
        FormMessages.push_back(Message.Msg);
      Previous(Message);
    };
  }

  TMenuItem* AddItem(TMenuItem* Parent, const String& Caption) {
    auto* Item = new TMenuItem(Form);
    Item->SetCaption(Caption);
    // The caption is captured by value and logged with its & mark, so expectations say "&Open"
    // even where the path said "Open".
    Item->OnClick = [this, Caption](TObject*) { Clicked.push_back(Caption); };
    Parent->Add(Item);
    return Item;
  }

  std::vector<String> Clicked;
  std::vector<UINT> FormMessages;
};

TEST_F(MenuDriverTest, ChooseMenuReachesTheItemThroughTheMessagesOfAMenuLoop) {
  ChooseMenu(Form->Handle(), "File|Open");

  EXPECT_EQ(Clicked, std::vector<String>{"&Open"});
  // The command comes last: the menu loop has already ended when the form gets WM_COMMAND.
  EXPECT_EQ(FormMessages, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP,
                                             WM_EXITMENULOOP, WM_COMMAND}));
}

TEST_F(MenuDriverTest, PathsNameItemsWithOrWithoutTheirMarksAndShortcuts) {
  // The & marks and the text after the tab may be given or left out. The third path goes down
  // through a submenu.
  for (const char* Path : {"&File|&Open\tCtrl+O", "&File|Open", "File|&Recent|First"})
    ChooseMenu(Form->Handle(), Path);
  EXPECT_EQ(Clicked, (std::vector<String>{"&Open", "&Open", "First"}));
}

struct TBadPath {
  const char* Path;
  const char* Complaint;
};

class BadMenuPathTest : public MenuDriverTest, public testing::WithParamInterface<TBadPath> {};

TEST_P(BadMenuPathTest, IsRefusedAsAPersonCouldNotChooseIt) {
  // The exception is caught by hand because its message is checked as well as its type.
  try {
    ChooseMenu(Form->Handle(), GetParam().Path);
    ADD_FAILURE() << "chose " << GetParam().Path;
  } catch (const ETestkitError& E) {
    EXPECT_THAT(E.Message(), HasSubstr(GetParam().Complaint));
  }
  EXPECT_TRUE(Clicked.empty());
  // The menu loop is closed again whatever went wrong.
  EXPECT_EQ(std::count(FormMessages.begin(), FormMessages.end(), WM_ENTERMENULOOP),
            std::count(FormMessages.begin(), FormMessages.end(), WM_EXITMENULOOP));
}

// Each path fails for a different reason. For a name that is not there, the complaint lists the
// items of the menu where the search stopped and marks the disabled ones.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadMenuPathTest,
    testing::Values(TBadPath{"File|Save", "\"&Save\" of \"File|Save\" is disabled"},
                    TBadPath{"File|Close", "\"&Open\tCtrl+O\"\n  \"&Save\" (disabled)"},
                    TBadPath{"File|Recent", "opens a submenu"},
                    TBadPath{"File|Open|More", "has no submenu"},
                    TBadPath{"Edit|Copy", "No menu item \"Edit\""}));

TEST_F(MenuDriverTest, ReadMenuBarShowsTheItemsAPersonSeesWhenOpeningTheMenu) {
  std::vector<TMenuEntry> Items = ReadMenuBar(Form->Handle(), "File");

  ASSERT_EQ(Items.size(), 5u);
  EXPECT_EQ(Items[0].Text, "&Open\tCtrl+O");
  EXPECT_FALSE(Items[1].Enabled);
  EXPECT_TRUE(Items[2].Separator);
  EXPECT_TRUE(Items[3].Checked);
  EXPECT_FALSE(Items[0].Checked);
  EXPECT_TRUE(Items[4].HasSubMenu);
  // Reading opens and closes the menu like a choice does, but no WM_COMMAND follows.
  EXPECT_EQ(FormMessages,
            (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
  // Without a path, the entries of the menu bar itself are read.
  EXPECT_EQ(ReadMenuBar(Form->Handle()).at(0).Text, "&File");
}

class PopupMenuTest : public MenuDriverTest {
 protected:
  void SetUp() override {
    // The base fixtures must run first, since they create Form and Left.
    MenuDriverTest::SetUp();
    Popup = new TPopupMenu(Form);
    AddItem(Popup->Items(), "Test &1");
    AddItem(Popup->Items(), "Test &2");
    Left->SetPopupMenu(Popup);
  }
  TPopupMenu* Popup = nullptr;
  std::vector<TTestkitFailure> Failures;
};

TEST_F(PopupMenuTest, AQueuedChoiceAnswersThePopupMenuARightClickOpens) {
  TTestkitSession Session;
  QueuePopupChoice("Test 2");
  RightClick(Left->Handle());
  EXPECT_EQ(Clicked, std::vector<String>{"Test &2"});
}

TEST_F(PopupMenuTest, IdleActionsQueuedBeforeTheChoiceRunWhileThePopupIsOpen) {
  TTestkitSession Session;
  std::vector<String> Texts;
  // The check runs inside RightClick, while the popup is open, so it can read the menu and capture
  // locals by reference.
  QueueCheck([&](HWND) {
    for (const TMenuEntry& Item : ReadMenu(Session.OpenPopupMenu())) Texts.push_back(Item.Text);
  });
  QueuePopupChoice("Test 1");
  RightClick(Left->Handle());
  EXPECT_EQ(Texts, (std::vector<String>{"Test &1", "Test &2"}));
  EXPECT_EQ(Clicked, std::vector<String>{"Test &1"});
  // Once the popup has closed, the session no longer reports an open menu.
  EXPECT_EQ(Session.OpenPopupMenu(), nullptr);
}

TEST_F(PopupMenuTest, ADismissedPopupChoosesNothing) {
  TTestkitSession Session;
  QueuePopupDismiss();
  RightClick(Left->Handle());
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenuTest, APopupWithNoChoiceQueuedFailsAndChoosesNothing) {
  // The reporter collects the failure, which would otherwise fail this test through Google Test.
  TTestkitSession Session([this](const TTestkitFailure& F) { Failures.push_back(F); });
  RightClick(Left->Handle());
  EXPECT_TRUE(Clicked.empty());
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_THAT(Failures[0].Message, HasSubstr("no choice queued"));
  EXPECT_THAT(Failures[0].Message, HasSubstr("\"Test &2\""));
}

TEST_F(PopupMenuTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
  HMENU Raw = CreatePopupMenu();
  AppendMenu(Raw, MF_STRING, 42, "Forty-two");
  TTestkitSession Session;
  // Each TrackPopupMenu call uses up one queued choice, and two calls follow.
  QueuePopupChoice("Forty-two");
  QueuePopupChoice("Forty-two");

  // With TPM_RETURNCMD the chosen id is the return value and the owner gets no command.
  EXPECT_EQ(TrackPopupMenu(Raw, TPM_RETURNCMD, 0, 0, 0, Form->Handle(), nullptr), 42);
  EXPECT_EQ(std::count(FormMessages.begin(), FormMessages.end(), WM_COMMAND), 0);

  EXPECT_EQ(TrackPopupMenu(Raw, 0, 0, 0, 0, Form->Handle(), nullptr), TRUE);
  EXPECT_EQ(std::count(FormMessages.begin(), FormMessages.end(), WM_COMMAND), 0)
      << "posted, not sent";
  // The posted command waits in the message queue, so the count rises from 0 to 1 only here.
  ProcessMessages();
  EXPECT_EQ(std::count(FormMessages.begin(), FormMessages.end(), WM_COMMAND), 1);
  // No component owns this raw menu, so the test has to destroy it.
  DestroyMenu(Raw);
}

}  // namespace
