// A component derived from a common dialog overrides WndProc, calls the
// inherited one and so sees the messages of the dialog window; at the right
// moments it can write its own texts into the dialog's controls.

#include "platform/dialogs/common_dialog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "dialogs_test_support.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/graphics/font.h"
#include "platform/testkit/testkit.h"

namespace {

using testing::Contains;

// What a subclass sees: each message after the inherited handling, and
// whether the dialog was the active window at that moment.
struct TSeen {
  // The bare message number; the parameters are not kept, so a test can ask whether and when a
  // message came but not what it carried.
  UINT Msg;
  bool DialogActive;
};

// Works as a component derived from any of the common dialogs would: it overrides WndProc, lets
// the inherited one act and then notes the message. Handle is reached through this-> because Base
// is a template parameter, whose members are not found by plain name.
template <class Base>
class TWatchedDialog : public Base {
 public:
  TWatchedDialog() : Base(nullptr) {}
  std::vector<TSeen> Seen;
  std::function<void(TWatchedDialog*, TMessage&)> React;
  HWND DialogHandle() const { return this->Handle(); }

 protected:
  void WndProc(TMessage& Message) override {
    Base::WndProc(Message);
    // Noted after the inherited call, so a message sent while another is being handled lands in
    // the list before the outer one. The active window is likewise the one left after handling.
    Seen.push_back({Message.Msg, GetActiveWindow() == this->Handle()});
    if (React) React(this, Message);
  }
};

// Returns the position of the first such message, or of the last one when Last is set, and -1 when
// there is none. With the message at 2 and 5 the results are 2 and 5. The -1 makes a "greater
// than" check against a valid position fail for a message that never came.
int IndexOf(const std::vector<TSeen>& Seen, UINT Msg, bool Last = false) {
  int Found = -1;
  for (int I = 0; I < int(Seen.size()); ++I)
    if (Seen[size_t(I)].Msg == Msg) {
      Found = I;
      if (!Last) break;
    }
  return Found;
}

// One matching message is enough; others of the same number may have come while a different window
// was active.
bool SeenWhileActive(const std::vector<TSeen>& Seen, UINT Msg) {
  return std::any_of(Seen.begin(), Seen.end(),
                     [&](const TSeen& S) { return S.Msg == Msg && S.DialogActive; });
}

class CommonDialogTest : public DialogTest {};

// ---- The messages a subclass sees

template <class Base>
std::vector<TSeen> WatchModalDialog() {
  // Opens the dialog, cancels it and hands back a copy of what it saw, since the dialog object
  // ends with this function. The queued check runs before the click and proves that a window was
  // up at all.
  TWatchedDialog<Base> Dialog;
  HWND Seen = nullptr;
  QueueCheck([&](HWND Active) { Seen = Active; });
  QueueClick("Cancel");
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_TRUE(Seen);
  EXPECT_EQ(Dialog.DialogHandle(), nullptr) << "no handle once the dialog is gone";
  return Dialog.Seen;
}

template <class Base>
void ExpectTheDialogsMessages(const char* Name) {
  // Adds the dialog's name to each failure below, as the same checks run for six dialogs.
  SCOPED_TRACE(Name);
  std::vector<TSeen> Seen = WatchModalDialog<Base>();
  int Init = IndexOf(Seen, WM_INITDIALOG);
  int Focus = IndexOf(Seen, WM_SETFOCUS);
  // These two assertions stop the function early, so Focus is a real position and not -1 in the
  // comparisons that follow.
  ASSERT_GE(Init, 0);
  ASSERT_GT(Focus, Init) << "the controls exist and are filled before the dialog shows";
  // The focus moves on to a control while WM_SETFOCUS is handled.
  EXPECT_TRUE(SeenWhileActive(Seen, WM_KILLFOCUS));
  // IndexOf gives the first occurrence, so this covers every position message: none at all may
  // come before WM_SETFOCUS.
  EXPECT_GT(IndexOf(Seen, WM_WINDOWPOSCHANGED), Focus);
  EXPECT_GT(IndexOf(Seen, WM_WINDOWPOSCHANGING), Focus)
      << "no position message reaches the dialog before it is active";
  EXPECT_TRUE(SeenWhileActive(Seen, WM_SETFOCUS));
  EXPECT_TRUE(SeenWhileActive(Seen, WM_WINDOWPOSCHANGED));
  EXPECT_TRUE(SeenWhileActive(Seen, WM_WINDOWPOSCHANGING));
  EXPECT_TRUE(SeenWhileActive(Seen, WM_ENTERIDLE)) << "the modal loop's idle messages";
  EXPECT_GE(IndexOf(Seen, WM_ACTIVATE), 0);
  EXPECT_GE(IndexOf(Seen, WM_COMMAND), 0) << "the Cancel button's click";
  // Compared with the last WM_COMMAND, so no command may reach the dialog after its window has
  // begun to go.
  EXPECT_GT(IndexOf(Seen, WM_DESTROY), IndexOf(Seen, WM_COMMAND, true));
}

TEST_F(CommonDialogTest, ASubclassSeesTheMessagesOfEveryModalDialog) {
  ExpectTheDialogsMessages<TOpenDialog>("open");
  ExpectTheDialogsMessages<TSaveDialog>("save");
  ExpectTheDialogsMessages<TPrintDialog>("print");
  ExpectTheDialogsMessages<TPrinterSetupDialog>("printer setup");
  ExpectTheDialogsMessages<TFontDialog>("font");
  ExpectTheDialogsMessages<TColorDialog>("colour");
}

TEST_F(CommonDialogTest, ASubclassSeesTheMessagesOfAModelessDialog) {
  TWatchedDialog<TFindDialog> Dialog;
  // Execute returns while this dialog is still open, so its messages can be checked directly
  // without queueing anything.
  ASSERT_TRUE(Dialog.Execute());
  EXPECT_GE(IndexOf(Dialog.Seen, WM_INITDIALOG), 0);
  EXPECT_TRUE(SeenWhileActive(Dialog.Seen, WM_SETFOCUS));
  EXPECT_TRUE(SeenWhileActive(Dialog.Seen, WM_KILLFOCUS));
  HWND Wnd = Dialog.DialogHandle();
  TypeText(GetDlgItem(Wnd, edt1), "x");
  // Typing into an edit box can itself send WM_COMMAND to the dialog. Clearing the list afterwards
  // ties the one found below to the button.
  Dialog.Seen.clear();
  Click(FindChildByText(Wnd, "&Find Next"));
  ASSERT_GE(IndexOf(Dialog.Seen, WM_COMMAND), 0);
}

TEST_F(CommonDialogTest, ASubclassCanSwallowACommand) {
  // Taking WM_COMMAND IDOK away from the dialog keeps it open.
  struct TStubborn : TWatchedDialog<TColorDialog> {
    int Refused = 0;

   protected:
    void WndProc(TMessage& Message) override {
      // The low word of WParam holds the control's identifier. Only the first OK is refused;
      // without the count the dialog could never be closed by that button.
      if (Message.Msg == WM_COMMAND && LOWORD(Message.WParam) == IDOK && Refused == 0) {
        ++Refused;
        // Returning without the inherited call means that neither the dialog nor the list in
        // TWatchedDialog gets this message.
        return;
      }
      TWatchedDialog<TColorDialog>::WndProc(Message);
    }
  } Dialog;
  QueueClick("OK");
  QueueCheck([&](HWND Active) {
    EXPECT_EQ(Active, Dialog.DialogHandle()) << "the first OK was taken away";
  });
  QueueClick("OK");
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.Refused, 1);
}

// ---- Writing texts at the moments relabelling code uses

struct TRelabelCase {
  const char* Name;
  // Builds the relabelling dialog for one case. The caller owns the result, and the list must
  // outlive it because the dialog keeps the pointer.
  std::function<TCommonDialog*(UINT Trigger, std::vector<String>* Problems)> Make;
  UINT Trigger;
  bool Modeless;
};

// Writes "<id>!" into a few controls and a title the first time the trigger
// message arrives after WM_SETFOCUS, as relabelling code does, and posts it a font.
template <class Base>
class TRelabelling : public Base {
 public:
  TRelabelling(UINT Trigger, std::vector<String>* Problems)
      : Base(nullptr), FTrigger(Trigger), FProblems(Problems) {
    FFont.SetName("DejaVu Serif");
    FFont.SetSize(12);
  }

 protected:
  void WndProc(TMessage& Message) override {
    Base::WndProc(Message);
    // Each WM_SETFOCUS allows the texts to be written again, and FDone then holds back further
    // triggers, so a message that arrives constantly, such as WM_ENTERIDLE, does not rewrite them
    // each time.
    if (Message.Msg == WM_SETFOCUS) FDone = false;
    if (Message.Msg != FTrigger || FDone) return;
    // The texts go to the active window, not to Handle(), as relabelling code does it. If another
    // window were active they would land there, which is why a mismatch is recorded and the test
    // looks at the owner's caption.
    HWND Dialog = GetActiveWindow();
    if (Dialog != this->Handle()) FProblems->push_back("the dialog is not the active window");
    SetWindowText(Dialog, "Title!");
    SetDlgItemText(Dialog, IDOK, "OK!");
    SetDlgItemText(Dialog, IDCANCEL, "Cancel!");
    // Only some of the dialogs have edt1. Its label is reached as the control just before it in
    // child order.
    if (HWND Edit = GetDlgItem(Dialog, edt1)) {
      SetWindowText(GetWindow(Edit, GW_HWNDPREV), "Before!");
      // Posted, not sent, so the font arrives only when messages are next processed. FFont is a
      // member so that its handle is still valid by then.
      PostMessage(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Handle()), 0);
    }
    FDone = true;
  }

 private:
  UINT FTrigger;
  std::vector<String>* FProblems;
  TFont FFont;
  bool FDone = false;
};

// DialogTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RelabelTest : public DialogTest, public testing::WithParamInterface<TRelabelCase> {};

void ExpectRelabelled(HWND Dialog) {
  EXPECT_EQ(GetWindowText(Dialog), "Title!");
  EXPECT_EQ(GetWindowText(GetDlgItem(Dialog, IDOK)), "OK!");
  EXPECT_EQ(GetWindowText(GetDlgItem(Dialog, IDCANCEL)), "Cancel!");
  if (HWND Edit = GetDlgItem(Dialog, edt1)) {
    EXPECT_EQ(GetWindowText(GetWindow(Edit, GW_HWNDPREV)), "Before!");
    EXPECT_EQ(FindControl(Edit)->Font()->Name(), "DejaVu Serif") << "the posted font arrived";
  }
}

TEST_P(RelabelTest, TextsWrittenAtTheTriggerStay) {
  // Declared before the dialog so that it is destroyed after it, as the dialog holds a pointer to
  // this list.
  std::vector<String> Problems;
  std::unique_ptr<TCommonDialog> Dialog(GetParam().Make(GetParam().Trigger, &Problems));
  if (GetParam().Modeless) {
    ASSERT_TRUE(Dialog->Execute());
    // Delivers the posted WM_SETFONT. The modal dialogs need no such call because their own loop
    // processes messages.
    ProcessMessages();
    ExpectRelabelled(Dialog->Handle());
  } else {
    QueueCheck([](HWND Active) { ExpectRelabelled(Active); });
    // The button is found by its new text, so the click itself depends on the relabelling having
    // worked.
    QueueClick("Cancel!");
    EXPECT_FALSE(Dialog->Execute());
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Problems.empty()) << Problems.front();
  EXPECT_EQ(Owner->Caption(), "Owner form") << "nothing was written into the owner";
}

template <class Base>
std::function<TCommonDialog*(UINT, std::vector<String>*)> Relabelling() {
  return [](UINT Trigger, std::vector<String>* Problems) -> TCommonDialog* {
    return new TRelabelling<Base>(Trigger, Problems);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, RelabelTest,
    testing::Values(TRelabelCase{"Open", Relabelling<TOpenDialog>(), WM_WINDOWPOSCHANGED, false},
                    TRelabelCase{"Save", Relabelling<TSaveDialog>(), WM_ENTERIDLE, false},
                    TRelabelCase{"Print", Relabelling<TPrintDialog>(), WM_WINDOWPOSCHANGED, false},
                    TRelabelCase{"PrinterSetup", Relabelling<TPrinterSetupDialog>(),
                                 WM_WINDOWPOSCHANGED, false},
                    TRelabelCase{"Find", Relabelling<TFindDialog>(), WM_KILLFOCUS, true},
                    TRelabelCase{"Replace", Relabelling<TReplaceDialog>(), WM_KILLFOCUS, true},
                    TRelabelCase{"Font", Relabelling<TFontDialog>(), WM_WINDOWPOSCHANGED, false},
                    TRelabelCase{"Color", Relabelling<TColorDialog>(), WM_WINDOWPOSCHANGING,
                                 false}),
    [](const testing::TestParamInfo<TRelabelCase>& Info) { return String(Info.param.Name); });

TEST_F(CommonDialogTest, OnShowAndOnCloseFireAroundTheDialog) {
  TColorDialog Dialog(nullptr);
  std::vector<String> Events;
  Dialog.OnShow = [&](TObject*) {
    Events.push_back("show");
    EXPECT_TRUE(GetDlgItem(Dialog.Handle(), COLOR_BOX1)) << "the controls exist";
  };
  Dialog.OnClose = [&](TObject*) { Events.push_back("close"); };
  QueueCheck([&](HWND) { Events.push_back("up"); });
  QueueClick("Cancel");
  Dialog.Execute();
  // The queued "up" falls between the two events, so OnShow comes before the dialog handles any
  // queued step and OnClose after it has been cancelled.
  EXPECT_EQ(Events, (std::vector<String>{"show", "up", "close"}));
}

}  // namespace

namespace {

struct TPublishedCase {
  const char* Class;
  std::vector<const char*> Properties;
};

class PublishedTest : public testing::TestWithParam<TPublishedCase> {};

TEST_P(PublishedTest, FormFilesReachTheComponentsProperties) {
  // Class and properties are looked up by their names as text, the way a form file refers to them,
  // so a class that compiles but is not registered fails here.
  TClass Class = GetClass(GetParam().Class);
  ASSERT_TRUE(Class) << GetParam().Class << " is not registered";
  for (const char* Name : GetParam().Properties)
    EXPECT_TRUE(GetPropInfo(Class, Name)) << GetParam().Class << "." << Name;
}

// Events such as OnShow, OnFind and OnApply are published like other properties and are looked up
// in the same way.
INSTANTIATE_TEST_SUITE_P(
    Components, PublishedTest,
    testing::Values(
        TPublishedCase{"TOpenDialog",
                       {"DefaultExt", "FileName", "Filter", "FilterIndex", "InitialDir", "Options",
                        "Title", "HelpContext", "OnShow"}},
        TPublishedCase{"TSaveDialog", {"Filter", "Options", "Title", "OnClose"}},
        TPublishedCase{"TPrintDialog",
                       {"Copies", "Collate", "FromPage", "ToPage", "MinPage", "MaxPage", "Options",
                        "PrintRange", "PrintToFile"}},
        TPublishedCase{"TPrinterSetupDialog", {"HelpContext"}},
        TPublishedCase{"TFindDialog", {"FindText", "Options", "OnFind"}},
        TPublishedCase{"TReplaceDialog", {"FindText", "ReplaceText", "OnReplace", "OnFind"}},
        TPublishedCase{"TFontDialog",
                       {"Font", "Device", "MinFontSize", "MaxFontSize", "Options", "OnApply"}},
        TPublishedCase{"TColorDialog", {"Color", "CustomColors", "Options", "Ctl3D"}}));

}  // namespace
