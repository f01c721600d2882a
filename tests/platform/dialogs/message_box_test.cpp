/*
 * Tests the modal boxes: MessageBox, MessageDlg, ShowMessage, InputQuery and InputBox. Each of
 * these calls blocks until the box is answered, so a test queues its checks and clicks first and
 * then makes the call, and the session plays the steps inside the box's loop. Steps are used up in
 * order, so those for one box must be queued before its call and end with one that closes it.
 * MessageBox answers with ID constants and MessageDlg with mr constants. Window spies on the owner
 * show what it hears while a box opens or asks for help.
 */
#include "platform/dialogs/message_box.h"

#include <gmock/gmock.h>

#include "dialogs_test_support.h"
#include "platform/testkit/testkit.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Adds nothing to the base; it gives these tests their own suite name and a base for the
// parameterized fixtures below.
class MessageBoxTest : public DialogTest {};

// The texts of the box's buttons, in child order.
std::vector<String> ButtonTexts(HWND Box) {
  std::vector<String> Texts;
  EnumChildWindows(Box, [&](HWND Child) {
    // The button ids run from IDOK (1) to IDHELP (9). Other children, such as the message text and
    // the icon, have ids outside that range and are skipped.
    if (GetDlgCtrlID(Child) >= IDOK && GetDlgCtrlID(Child) <= IDHELP)
      Texts.push_back(GetWindowText(Child));
    // TRUE keeps the enumeration going; FALSE would stop it after the first child.
    return TRUE;
  });
  return Texts;
}

// ---- MessageBox

TEST_F(MessageBoxTest, ButtonsFoundByEnumerationCanBeRenamedBeforeTheBoxIsAnswered) {
  // What a translator does with a box it cannot design: find the buttons by
  // their texts among the box's child windows and give them new ones.
  HWND Box = nullptr;
  // The step captures by reference, which works because MessageBox returns before these locals go
  // out of scope.
  Queue([&] {
    Box = GetActiveWindow();
    EnumChildWindows(Box, [](HWND Child) {
      // The buttons read \"&Yes\" and \"&No\", so the accelerator mark is removed before
      // comparing.
      String Text = StripAccelerators(GetWindowText(Child));
      if (Text == "Yes") SetWindowText(Child, "&Ja");
      if (Text == "No") SetWindowText(Child, "&Nein");
      return TRUE;
    });
    SetWindowText(Box, "Frage");
  });
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Frage");
    EXPECT_THAT(ButtonTexts(Active), ElementsAre("&Ja", "&Nein"));
  });
  // The click finds the button by its new text, yet the result is still IDNO: the answer depends
  // on the button's id and not on its caption.
  QueueClick("&Nein");

  EXPECT_EQ(
      MessageBox(Owner->Handle(), "Save the changes?", "Question", MB_YESNO | MB_ICONQUESTION),
      IDNO);
  EXPECT_NE(Box, nullptr);
  EXPECT_FALSE(IsWindow(Box)) << "the box is destroyed before MessageBox returns";
}

TEST_F(MessageBoxTest, TheWindowItTakesTheActivationFromLearnsTheBoxsHandle) {
  std::vector<LPARAM> Deactivations;
  TWindowSpy Spy(Owner->Handle(), [&](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The high word of WParam tells whether the window is minimized, so only the low word is
    // compared. For WA_INACTIVE, LParam holds the handle of the window that takes the activation.
    if (Msg == WM_ACTIVATE && LOWORD(WParam) == WA_INACTIVE) Deactivations.push_back(LParam);
  });
  HWND Box = nullptr;
  QueueCheck([&](HWND Active) {
    Box = Active;
    EXPECT_EQ(GetParent(Active), Owner->Handle()) << "the box belongs to its owner";
    EXPECT_EQ(GetClassName(Active), "#32770");
  });
  QueueClick("OK");

  EXPECT_EQ(MessageBox(Owner->Handle(), "Done.", "Note", MB_OK), IDOK);
  // The owner must lose the activation exactly once; a second message would mean another change of
  // active window while the box was up.
  ASSERT_EQ(Deactivations.size(), 1u);
  // The box is gone by now, so the handles are only compared as values and not used.
  EXPECT_EQ(reinterpret_cast<HWND>(Deactivations[0]), Box);
  EXPECT_EQ(GetActiveWindow(), Owner->Handle()) << "the owner is active again";
}

TEST_F(MessageBoxTest, ABoxCanBeTakenOverThroughItsWindowProcedure) {
  // The box's procedure is replaced while it opens (when the owner hears it
  // lose the activation) and the replacement renames a button whenever the
  // box is activated, so the box shows the new text from the start.
  std::unique_ptr<TWindowSpy> TakeOver;
  // TakeOver is declared before this spy, so the spy is destroyed first and its handler cannot run
  // once TakeOver is gone.
  TWindowSpy OwnerSpy(Owner->Handle(), [&](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The test of TakeOver lets just the first deviation through, so the box is not wrapped a
    // second time if the owner is deactivated again.
    if (Msg != WM_ACTIVATE || WParam != WA_INACTIVE || TakeOver) return;
    // The box is wrapped while the owner is still handling its deactivation. This has to come
    // before the box's own WM_ACTIVATE, or the inner handler would miss the activation that does
    // the renaming.
    TakeOver = std::make_unique<TWindowSpy>(
        reinterpret_cast<HWND>(LParam), [](HWND Box, UINT Msg, WPARAM, LPARAM) {
          if (Msg != WM_ACTIVATE) return;
          EnumChildWindows(Box, [](HWND Child) {
            if (StripAccelerators(GetWindowText(Child)) == "Cancel")
              SetWindowText(Child, "&Abbrechen");
            return TRUE;
          });
        });
  });
  QueueCheck(
      [](HWND Active) { EXPECT_THAT(ButtonTexts(Active), ElementsAre("OK", "&Abbrechen")); });
  // The renamed button must still give IDCANCEL.
  QueueClick("&Abbrechen");

  EXPECT_EQ(MessageBox(Owner->Handle(), "Go on?", "Query", MB_OKCANCEL), IDCANCEL);
}

// One kind of box: the flags, the button texts in child order with their accelerator marks, the
// exact text to click, and the id MessageBox must return.
struct TBoxCase {
  UINT Type;
  std::vector<String> Buttons;
  const char* Click;
  int Result;
};

class MessageBoxKindTest : public MessageBoxTest, public testing::WithParamInterface<TBoxCase> {};

TEST_P(MessageBoxKindTest, ShowsTheKindsButtonsAndReturnsTheOneClicked) {
  const TBoxCase& Case = GetParam();
  // The buttons are checked before the click, since the box no longer exists once MessageBox has
  // returned.
  QueueCheck(
      [&](HWND Active) { EXPECT_THAT(ButtonTexts(Active), ElementsAreArray(Case.Buttons)); });
  QueueClick(Case.Click);
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", Case.Type), Case.Result);
}

// Some rows add an icon flag to show that it does not change the buttons. MB_HELP adds a button to
// the set, so MB_OK | MB_HELP gives OK and Help.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxKindTest,
    testing::Values(
        TBoxCase{MB_OK, {"OK"}, "OK", IDOK},
        TBoxCase{MB_OKCANCEL, {"OK", "Cancel"}, "Cancel", IDCANCEL},
        TBoxCase{MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, "&Retry", IDRETRY},
        TBoxCase{MB_ABORTRETRYIGNORE | MB_ICONHAND,
                 {"&Abort", "&Retry", "&Ignore"},
                 "&Ignore",
                 IDIGNORE},
        TBoxCase{MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, "&Yes", IDYES},
        TBoxCase{MB_YESNO | MB_ICONEXCLAMATION, {"&Yes", "&No"}, "&No", IDNO},
        TBoxCase{MB_RETRYCANCEL | MB_ICONASTERISK, {"&Retry", "Cancel"}, "&Retry", IDRETRY},
        TBoxCase{MB_OK | MB_HELP, {"OK", "&Help"}, "OK", IDOK}));

// One key pressed in a box with the given flags, and the id that must come back.
struct TKeyCase {
  UINT Type;
  int Key;
  int Result;
};

class MessageBoxKeyTest : public MessageBoxTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(MessageBoxKeyTest, EnterClicksTheDefaultButtonAndEscTheCancellingOne) {
  const TKeyCase& Case = GetParam();
  Queue([&] { PressKey(Case.Key); });
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", Case.Type), Case.Result);
}

// Enter follows the default button: a Yes/No box gives IDYES, but with MB_DEFBUTTON2 the second
// button is the default and the result is IDNO. Esc gives IDCANCEL where there is a Cancel button,
// and IDOK in a box with OK alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeyTest,
    testing::Values(TKeyCase{MB_YESNO, VK_RETURN, IDYES},
                    TKeyCase{MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
                    TKeyCase{MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
                    TKeyCase{MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL}, TKeyCase{MB_OK, VK_ESCAPE, IDOK},
                    TKeyCase{MB_OKCANCEL, VK_ESCAPE, IDCANCEL}));

TEST_F(MessageBoxTest, TheCloseBoxCancelsOnlyBoxesThatCanBeCancelled) {
  QueueClose();
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", MB_OKCANCEL), IDCANCEL);
  // With OK as its sole button, a box that is told to close answers IDOK.
  QueueClose();
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", MB_OK), IDOK);

  // A Yes/No box has no close box and stays up when told to close.
  QueueClose();
  // The check runs after the close request, so finding the caption still active shows that the
  // request was ignored. The click on No is then what ends the call.
  QueueCheck([](HWND Active) { EXPECT_EQ(GetWindowText(Active), "Caption"); });
  QueueClick("&No");
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", MB_YESNO), IDNO);
}

// The owner is null here too, so the box must also work without one. The ampersand has to come
// back as it was given and not be taken for an accelerator mark.
TEST_F(MessageBoxTest, ANullCaptionReadsErrorAndTheTextKeepsItsAmpersands) {
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Error");
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)), "Fish & chips");
  });
  QueueClick("OK");
  MessageBox(nullptr, "Fish & chips", nullptr, MB_OK);
}

TEST_F(MessageBoxTest, TheHelpButtonTellsTheOwnerAndLeavesTheBoxOpen) {
  int HelpRequests = 0;
  TWindowSpy Spy(Owner->Handle(), [&](HWND, UINT Msg, WPARAM, LPARAM) {
    if (Msg == WM_HELP) ++HelpRequests;
  });
  // Help must not end the box, because the OK click queued next still needs it. The single WM_HELP
  // is counted at the owner's window procedure.
  QueueClick("&Help");
  QueueClick("OK");
  EXPECT_EQ(MessageBox(Owner->Handle(), "Text", "Caption", MB_OK | MB_HELP), IDOK);
  EXPECT_EQ(HelpRequests, 1);
}

TEST_F(MessageBoxTest, TwoBoxesInARowAreTwoWindows) {
  HWND First = nullptr, Second = nullptr;
  QueueCheck([&](HWND Active) { First = Active; });
  QueueClick("OK");
  MessageBox(Owner->Handle(), "One", "Box", MB_OK);
  QueueCheck([&](HWND Active) { Second = Active; });
  QueueClick("OK");
  MessageBox(Owner->Handle(), "Two", "Box", MB_OK);
  // Both windows are destroyed by now, so the two saved handles must differ as values: the second
  // box may not reuse the first one's handle.
  EXPECT_NE(First, Second);
  EXPECT_FALSE(IsWindow(First));
  EXPECT_FALSE(IsWindow(Second));
}

// ---- MessageDlg

struct TDialogCase {
  // A set has no order, so Texts follows the order of the box and not the order written in the
  // row: mbYes, mbAll, mbNo shows Yes, No, All, and mbRetry, mbCancel shows Cancel, Retry.
  TMsgDlgButtons Buttons;
  std::vector<String> Texts;
  const char* Click;
  // A modal result such as mrNo, not an ID constant as in TBoxCase.
  int Result;
};

class MessageDlgButtonsTest : public MessageBoxTest,
                              public testing::WithParamInterface<TDialogCase> {};

TEST_P(MessageDlgButtonsTest, ReturnsTheModalResultOfTheButtonClicked) {
  const TDialogCase& Case = GetParam();
  QueueCheck([&](HWND Active) { EXPECT_THAT(ButtonTexts(Active), ElementsAreArray(Case.Texts)); });
  QueueClick(Case.Click);
  // The last argument is the help context; 0 is passed where the test has no use for help.
  EXPECT_EQ(MessageDlg("Message", mtConfirmation, Case.Buttons, 0), Case.Result);
}

// Two of the sets appear twice with different clicks, so the result is seen to depend on the
// button and not on the set.
INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MessageDlgButtonsTest,
    testing::Values(
        TDialogCase{mbYesNoCancel, {"&Yes", "&No", "Cancel"}, "&No", mrNo},
        TDialogCase{mbYesNoCancel, {"&Yes", "&No", "Cancel"}, "Cancel", mrCancel},
        TDialogCase{mbOKCancel, {"OK", "Cancel"}, "OK", mrOk},
        TDialogCase{TMsgDlgButtons{mbYes, mbNo}, {"&Yes", "&No"}, "&Yes", mrYes},
        TDialogCase{mbAbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, "&Abort", mrAbort},
        TDialogCase{mbAbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, "&Ignore", mrIgnore},
        TDialogCase{TMsgDlgButtons{mbYes, mbAll, mbNo}, {"&Yes", "&No", "&All"}, "&All", mrAll},
        TDialogCase{TMsgDlgButtons{mbRetry, mbCancel}, {"Cancel", "&Retry"}, "&Retry", mrRetry}));

// A message type with the caption it must give and whether the box gets an icon.
struct TTypeCase {
  TMsgDlgType Type;
  const char* Caption;
  bool HasIcon;
};

class MessageDlgTypeTest : public MessageBoxTest, public testing::WithParamInterface<TTypeCase> {};

TEST_P(MessageDlgTypeTest, TitlesTheBoxAfterItsType) {
  // mtCustom has no caption of its own and takes the application's title, so the title needs a
  // text that the checks can recognize.
  Application->SetTitle("Polyverb tests");
  QueueCheck([&](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), GetParam().Caption);
    // Without an icon the control is not merely hidden: GetDlgItem must find nothing.
    EXPECT_EQ(GetDlgItem(Active, IDC_MESSAGE_ICON) != nullptr, GetParam().HasIcon);
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)), "Message");
  });
  QueueClick("OK");
  EXPECT_EQ(MessageDlg("Message", GetParam().Type, TMsgDlgButtons{mbOK}, 0), mrOk);
  // Application outlives the test, so the title is cleared again for the tests that follow.
  Application->SetTitle("");
}

INSTANTIATE_TEST_SUITE_P(Types, MessageDlgTypeTest,
                         testing::Values(TTypeCase{mtWarning, "Warning", true},
                                         TTypeCase{mtError, "Error", true},
                                         TTypeCase{mtInformation, "Information", true},
                                         TTypeCase{mtConfirmation, "Confirm", true},
                                         TTypeCase{mtCustom, "Polyverb tests", false}));

TEST_F(MessageBoxTest, MessageDlgsHelpButtonOpensTheHelpAtItsContext) {
  std::vector<int> Opened;
  Application->SetHelpFile("polyverb.hlp");
  // SetHelpViewer returns the viewer it replaces. The new one captures Opened by reference, so the
  // old one must be put back before this test returns.
  auto Previous = TApplication::SetHelpViewer([&](const String&, int Context) {
    Opened.push_back(Context);
    return true;
  });
  // Help opens the viewer and leaves the box up, so the Yes click that follows gives the result.
  // The context 1234 passed to MessageDlg must reach the viewer once, unchanged.
  QueueClick("&Help");
  QueueClick("&Yes");
  EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbHelp}, 1234), mrYes);
  TApplication::SetHelpViewer(Previous);
  Application->SetHelpFile("");
  EXPECT_THAT(Opened, ElementsAre(1234));
}

// A MessageDlg without Cancel takes No as the cancelling button, so Esc gives mrNo. With Cancel
// present, closing gives mrCancel. Enter takes the default, which is Yes in the last set.
TEST_F(MessageBoxTest, EscAndCloseGiveTheCancellingButtonsResult) {
  Queue([] { PressKey(VK_ESCAPE); });
  EXPECT_EQ(MessageDlg("Message", mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0), mrNo);
  QueueClose();
  EXPECT_EQ(MessageDlg("Message", mtWarning, mbOKCancel, 0), mrCancel);
  Queue([] { PressKey(VK_RETURN); });
  EXPECT_EQ(MessageDlg("Message", mtWarning, mbYesNoCancel, 0), mrYes);
}

TEST_F(MessageBoxTest, ShowMessageShowsTheTextWithAnOkButton) {
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)), "Hello");
    EXPECT_THAT(ButtonTexts(Active), ElementsAre("OK"));
  });
  QueueClick("OK");
  ShowMessage("Hello");
}

// ---- Input boxes

TEST_F(MessageBoxTest, InputQueryReturnsWhatWasTypedWhenOkIsClicked) {
  // Serves as both input and output: the box starts with this text, and OK writes the typed text
  // back.
  String Value = "old";
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Rename");
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDOK)), "OK");
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDCANCEL)), "Cancel");
  });
  // No control is named, so the text goes to whatever has the focus; the edit field must have it
  // as soon as the box opens.
  QueueType("new name");
  QueueClick("OK");
  EXPECT_TRUE(InputQuery("Rename", "New name:", Value));
  EXPECT_EQ(Value, "new name") << "the old text was selected, so typing replaced it";
}

TEST_F(MessageBoxTest, InputQueryLeavesTheValueOnCancel) {
  String Value = "old";
  QueueType("other");
  QueueClick("Cancel");
  EXPECT_FALSE(InputQuery("Rename", "New name:", Value));
  EXPECT_EQ(Value, "old");

  QueueType("typed");
  Queue([] { PressKey(VK_ESCAPE); });
  // InputBox has no separate success flag: on Esc it returns the default it was given, and on
  // Enter the typed text.
  EXPECT_EQ(InputBox("Rename", "New name:", "default"), "default");
  QueueType("typed");
  Queue([] { PressKey(VK_RETURN); });
  EXPECT_EQ(InputBox("Rename", "New name:", "default"), "typed");
}

// ---- Pictures

TEST_F(MessageBoxTest, RendersEachKindOfBoxToPng) {
  // Each box gets its own pair of steps just before its call: a picture while it is up, then a
  // click that closes it. Any button of the box would do for closing, since the results are not
  // checked.
  QueueCheck([](HWND) { RenderActiveWindow("message_box_question"); });
  QueueClick("&Yes");
  MessageBox(Owner->Handle(), "Do you want to save the changes to the language file?", "Polyverb",
             MB_YESNOCANCEL | MB_ICONQUESTION);
  QueueCheck([](HWND) { RenderActiveWindow("message_box_error"); });
  QueueClick("&Abort");
  // The long text with a line break shows how the box lays out several lines beside an icon.
  MessageBox(Owner->Handle(),
             "The file cannot be read.\nIt may be in use by another program, or the disk may be "
             "damaged; the operation can be tried again or left out.",
             "Error", MB_ABORTRETRYIGNORE | MB_ICONHAND);
  QueueCheck([](HWND) { RenderActiveWindow("message_dlg_warning"); });
  QueueClick("OK");
  MessageDlg("The language file has changed.", mtWarning, TMsgDlgButtons{mbOK, mbCancel, mbHelp},
             0);
  QueueCheck([](HWND) { RenderActiveWindow("message_dlg_information"); });
  QueueClick("&All");
  MessageDlg("Replace every occurrence?", mtInformation,
             TMsgDlgButtons{mbYes, mbNo, mbAll, mbCancel}, 0);
  QueueCheck([](HWND) { RenderActiveWindow("show_message"); });
  QueueClick("OK");
  ShowMessage("Hello");
  String Value = "Deutsch";
  QueueCheck([](HWND) { RenderActiveWindow("input_query"); });
  QueueClick("OK");
  InputQuery("New language", "Name of the new language:", Value);
}

}  // namespace
