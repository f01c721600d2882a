// Push buttons, bitmap buttons, speed buttons, check boxes, radio buttons and
// radio groups, driven as a person drives them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/panel.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/speed_button.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Gives each test a shown form, helpers to put controls on it, and two logs: the captions of
// clicked controls and the WM_COMMAND notifications the form received. Both logs grow until
// cleared, so a test that loops over cases empties them between rounds.
class ButtonsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The form has no owner, so nothing else frees it; TearDown does.
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Buttons");
    form->SetBounds(0, 0, 400, 300);
    form->Show();
  }
  void TearDown() override {
    form->Free();
    // Comes after the form has been freed and removes whatever windows a test left behind, so that
    // the next test starts without them.
    DestroyAllWindows();
  }

  // Creates a control at the given place with its default size. The form is the owner even when
  // Parent names another container; without a Parent the form is both.
  template <class T>
  T* Add(const String& Caption, int Left, int Top, TWinControl* Parent = nullptr) {
    auto* control = new T(form);
    control->SetParent(Parent ? Parent : form);
    control->SetLeft(Left);
    control->SetTop(Top);
    control->SetCaption(Caption);
    return control;
  }
  // Counts OnClick and logs the caption of the control clicked.
  void Watch(TControl* Control) {
    // Replaces any earlier OnClick of the control. Watched controls share one log, so it also
    // shows the order in which they were clicked.
    Control->OnClick = [this](TObject* Sender) {
      clicked.push_back(static_cast<TControl*>(Sender)->Caption());
    };
  }
  // The window notifications (WM_COMMAND code, sending window) the form's window gets.
  void WatchNotifications() {
    // The old window procedure is kept and called after recording, so the form still handles the
    // message. A second call in the same test would wrap the wrapper and record each notification
    // twice.
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [this, previous](TMessage& M) {
      // LParam carries the window of the sending control; it is zero for commands from menus and
      // accelerators, which are left out.
      if (M.Msg == WM_COMMAND && M.LParam != 0)
        notifications.push_back({HIWORD(M.WParam), reinterpret_cast<HWND>(M.LParam)});
      previous(M);
    };
  }
  // Sends the press and the release straight to the window, in its client coordinates. MK_LBUTTON
  // is set only on the press, since WParam lists the buttons held and after the release none is.
  static void SendClick(HWND Wnd, int X, int Y) {
    SendMessage(Wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    SendMessage(Wnd, WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
  }
  // BM_GETSTATE also reports check and focus bits, so the pushed bit is masked out.
  static bool Pushed(HWND Wnd) { return (SendMessage(Wnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

  TForm* form = nullptr;
  std::vector<String> clicked;
  // The notification code and the control's window, in order of arrival.
  std::vector<std::pair<WORD, HWND>> notifications;
};

// ---- Radio groups -------------------------------------------------------------------------

TRadioGroup* AddColours(TForm* Form) {
  // Red, Green and Blue get the indices 0, 1 and 2, which the tests below rely on. The form owns
  // the group.
  auto* group = new TRadioGroup(Form);
  group->SetParent(Form);
  group->SetBounds(10, 10, 160, 110);
  group->SetCaption("Colour");
  group->Items()->Add("Red");
  group->Items()->Add("Green");
  group->Items()->Add("Blue");
  return group;
}

TEST_F(ButtonsTest, ClickingARadioGroupItemSelectsItAndFiresOnClickOnce) {
  struct TCase {
    int Start;
    const char* Item;
    int ExpectedIndex;
    int ExpectedClicks;
  };
  // A start of -1 means that nothing is selected yet.
  const TCase cases[] = {
      {-1, "Red", 0, 1},
      {0, "Blue", 2, 1},
      {1, "Green", 1, 0},  // the selected item again: nothing changes, nothing fires
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    TRadioGroup* group = AddColours(form);
    // Must precede the OnClick assignment: setting the index in code fires OnClick too and would
    // be counted as a click.
    group->SetItemIndex(c.Start);
    int clicks = 0;
    group->OnClick = [&](TObject* Sender) {
      EXPECT_EQ(Sender, group);
      EXPECT_EQ(group->ItemIndex(), c.ExpectedIndex) << "OnClick sees the new ItemIndex";
      ++clicks;
    };
    Click(FindChildByText(group->Handle(), c.Item));
    EXPECT_EQ(group->ItemIndex(), c.ExpectedIndex);
    EXPECT_EQ(clicks, c.ExpectedClicks);
    // Asks the button windows themselves, so a group whose ItemIndex is right but whose buttons
    // show something else fails.
    for (int i = 0; i < group->ButtonCount(); ++i)
      EXPECT_EQ(SendMessage(group->Buttons(i)->Handle(), BM_GETCHECK, 0, 0),
                i == c.ExpectedIndex ? LRESULT(BST_CHECKED) : LRESULT(BST_UNCHECKED))
          << "button " << i;
    // The next round builds its group at the same place on the same form, so this one has to go
    // first.
    group->Free();
  }
}

TEST_F(ButtonsTest, RadioGroupRebuildsItsButtonsWhenItemsChange) {
  TRadioGroup* group = AddColours(form);
  group->SetItemIndex(2);
  ASSERT_EQ(group->ButtonCount(), 3);
  // Blue was selected at index 2. With Red gone only the indices 0 and 1 remain, so 2 becomes 1,
  // which is Blue again.
  group->Items()->Delete(0);
  EXPECT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(GetWindowText(group->Buttons(0)->Handle()), "Green");
  EXPECT_EQ(group->ItemIndex(), 1) << "the last item, now out of range, clamps to the new last";
  EXPECT_TRUE(group->Buttons(1)->Checked());
  group->Items()->Add("Black");
  EXPECT_EQ(GetWindowText(group->Buttons(2)->Handle()), "Black");
  EXPECT_FALSE(group->Buttons(2)->Checked());
  EXPECT_EQ(GetParent(group->Buttons(2)->Handle()), group->Handle());
  // Columns fill from top to bottom: of three buttons in two columns, 0 and 1 stand in the first
  // and 2 starts the second.
  group->SetColumns(2);
  EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left()) << "first column";
  EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left()) << "second column";
  group->Items()->Clear();
  EXPECT_EQ(group->ButtonCount(), 0);
  EXPECT_EQ(group->ItemIndex(), -1);
}

TEST_F(ButtonsTest, RadioGroupSurvivesAHandlerThatRefillsItsItems) {
  TRadioGroup* group = AddColours(form);
  // As a language switch does: the handler replaces the items, and with
  // them the button that is still handling the click.
  group->OnClick = [&](TObject*) {
    group->Items()->Clear();
    group->Items()->Add("Rouge");
    group->Items()->Add("Vert");
  };
  // Blue is item 2 when the click starts, but the refilled list ends at index 1. After the handler
  // returns, the group must neither touch the old button nor put the clicked index back.
  Click(FindChildByText(group->Handle(), "Blue"));
  EXPECT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(group->ItemIndex(), -1) << "clearing the items cleared the selection";
  EXPECT_EQ(GetWindowText(group->Buttons(1)->Handle()), "Vert");
  EXPECT_FALSE(group->Buttons(0)->Checked() || group->Buttons(1)->Checked());
}

TEST_F(ButtonsTest, SettingItemIndexInCodeChecksTheButtonAndFiresOnClick) {
  TRadioGroup* group = AddColours(form);
  int clicks = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  group->SetItemIndex(1);
  // The same index again is no change, which is why the count stays at one.
  group->SetItemIndex(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(group->Buttons(1)->Checked());
  // Seven lies beyond the last index 2. The clicks were compared before this call, so whether it
  // fires is not part of the check.
  group->SetItemIndex(7);
  EXPECT_EQ(group->ItemIndex(), 2) << "clamped to the last item";
  EXPECT_FALSE(group->Buttons(1)->Checked());
}

// ---- Disabled controls ----------------------------------------------------------------------

TEST_F(ButtonsTest, DisabledButtonsIgnoreTheMouse) {
  // Make is a function so that each control comes into being in its own round, after the one
  // before has been freed.
  struct TCase {
    const char* Kind;
    std::function<TControl*()> Make;
    // The control to disable: the button itself or a parent of it.
    std::function<TControl*(TControl*)> Disabled;
  };
  auto self = [](TControl* c) { return c; };
  const TCase cases[] = {
      {"TButton", [&] { return Add<TButton>("Push", 10, 10); }, self},
      {"TBitBtn", [&] { return Add<TBitBtn>("Bits", 10, 10); }, self},
      {"TCheckBox", [&] { return Add<TCheckBox>("Check", 10, 10); }, self},
      {"TRadioButton", [&] { return Add<TRadioButton>("Radio", 10, 10); }, self},
      {"TSpeedButton", [&] { return Add<TSpeedButton>("Speed", 10, 10); }, self},
      {"TButton on a disabled panel",
       [&] {
         // Here only the panel is disabled; the button's own Enabled is left alone, so the button
         // has to take its parent's state into account.
         auto* panel = Add<TPanel>("", 10, 10);
         return Add<TButton>("Inner", 5, 5, panel);
       },
       [](TControl* c) -> TControl* { return c->Parent(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TControl* control = c.Make();
    Watch(control);
    TControl* disabled = c.Disabled(control);
    disabled->SetEnabled(false);
    // A speed button is no TWinControl and has no window of its own, so its mouse messages go to
    // the form at the button's position plus 5.
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      HWND wnd = windowed->Handle();
      SendClick(wnd, 5, 5);
      // BM_CLICK skips the mouse altogether, and a disabled button must ignore it as well.
      SendMessage(wnd, BM_CLICK, 0, 0);
      // No capture means that the press was not even begun, rather than begun and then dropped.
      EXPECT_EQ(GetCapture(), nullptr);
      EXPECT_FALSE(Pushed(wnd));
      EXPECT_EQ(SendMessage(wnd, BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
    } else {
      SendClick(form->Handle(), control->Left() + 5, control->Top() + 5);
      // The cast holds because the speed button is the one entry in the table without a window.
      EXPECT_EQ(static_cast<TSpeedButton*>(control)->State(), bsUp);
    }
    EXPECT_TRUE(clicked.empty());
    // In the panel case this is the panel, not the button.
    disabled->Free();
  }
}

// ---- Pressing, modal results, Enter and Esc ---------------------------------------------------

TEST_F(ButtonsTest, ButtonLooksPushedOnlyWhileTheMouseHoldsItOverIt) {
  struct TCase {
    const char* Name;
    POINT ReleaseAt;
    int Clicks;
  };
  // A button is 75 wide by default, so x = 20 lies on it and x = 120 beside it.
  const TCase cases[] = {{"released over it", {20, 10}, 1}, {"released beside it", {120, 10}, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* button = Add<TButton>("Hold", 10, 10);
    Watch(button);
    HWND wnd = button->Handle();
    // The press does three things at once: the button looks pushed, takes the capture, so that it
    // hears of moves outside itself, and takes the focus.
    SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_TRUE(Pushed(wnd));
    EXPECT_EQ(GetCapture(), wnd);
    EXPECT_EQ(GetFocus(), wnd);
    SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 10));
    EXPECT_FALSE(Pushed(wnd)) << "the pointer left the button";
    SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 12));
    EXPECT_TRUE(Pushed(wnd)) << "the pointer came back";
    // The pointer travels to the release point before the button goes up, as a real one would. In
    // the second case the button is therefore no longer pushed when the release arrives, and no
    // click follows.
    SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.ReleaseAt.x, c.ReleaseAt.y));
    SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(c.ReleaseAt.x, c.ReleaseAt.y));
    EXPECT_FALSE(Pushed(wnd));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(static_cast<int>(clicked.size()), c.Clicks);
    clicked.clear();
    button->Free();
  }
}

TEST_F(ButtonsTest, ButtonClickTellsTheParentWindowAndMessagesClickIt) {
  auto* button = Add<TButton>("Notify", 10, 10);
  Watch(button);
  WatchNotifications();
  Click(button->Handle());
  SendMessage(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicked.size(), 2u);
  // One notification from the mouse click and one from BM_CLICK. The assertion also guards the
  // access to the first element below.
  ASSERT_EQ(notifications.size(), 2u);
  EXPECT_EQ(notifications[0], std::make_pair(WORD(BN_CLICKED), button->Handle()));
}

TEST_F(ButtonsTest, ButtonWithModalResultClosesTheModalFormWithIt) {
  for (TModalResult result : {mrOk, mrCancel, mrYes, mrAll}) {
    SCOPED_TRACE(result);
    auto* dialog = TCustomForm::Create<TForm>(nullptr);
    dialog->SetCaption("Dialog");
    // Apply keeps the default modal result, mrNone, and so must not end the dialog.
    auto* apply = new TButton(dialog);
    apply->SetParent(dialog);
    apply->SetCaption("Apply");
    auto* done = new TButton(dialog);
    done->SetParent(dialog);
    done->SetTop(40);
    done->SetCaption("Done");
    done->SetModalResult(result);
    Watch(apply);
    Watch(done);
    {
      // The steps are queued before ShowModal because that call returns only when the dialog has
      // closed; they run while it is open. The inner block ends the session before the dialog is
      // freed.
      TTestkitSession session;
      QueueClick("Apply");
      QueueCheck([&](HWND active) {
        EXPECT_EQ(active, dialog->Handle()) << "a button without a result leaves the form open";
        EXPECT_EQ(dialog->ModalResult(), mrNone);
      });
      QueueClick("Done");
      EXPECT_EQ(dialog->ShowModal(), result);
    }
    // Done's OnClick fires as well, although its modal result closes the form.
    EXPECT_EQ(clicked, (std::vector<String>{"Apply", "Done"}));
    EXPECT_FALSE(dialog->Visible());
    clicked.clear();
    dialog->Free();
  }
}

TEST_F(ButtonsTest, EnterClicksTheDefaultOrFocusedButtonAndEscTheCancelButton) {
  auto* check = Add<TCheckBox>("Check", 10, 10);
  auto* ok = Add<TButton>("OK", 10, 40);
  ok->SetDefault(true);
  auto* cancel = Add<TButton>("Cancel", 100, 40);
  cancel->SetCancel(true);
  auto* other = Add<TButton>("Other", 190, 40);
  // The list type is spelled out because the pointers are of different classes and no common type
  // could be deduced from them.
  for (TControl* c : std::initializer_list<TControl*>{check, ok, cancel, other}) Watch(c);
  struct TCase {
    TWinControl* Focused;
    int Key;
    const char* Clicked;
  };
  // Enter goes to the focused button if there is one and otherwise to the default button: from the
  // check box it clicks OK, from Cancel it clicks Cancel. Esc goes to the cancel button wherever
  // the focus is.
  const TCase cases[] = {
      {check, VK_RETURN, "OK"},      {check, VK_ESCAPE, "Cancel"}, {other, VK_RETURN, "Other"},
      {cancel, VK_RETURN, "Cancel"}, {ok, VK_ESCAPE, "Cancel"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Focused->Caption() + (c.Key == VK_RETURN ? " Enter" : " Esc"));
    PressKey(c.Focused->Handle(), c.Key);
    EXPECT_EQ(clicked, std::vector<String>{c.Clicked});
    // Neither key may toggle the check box, even when it has the focus.
    EXPECT_EQ(check->State(), cbUnchecked);
    clicked.clear();
  }
  // With the default button disabled, Enter on the check box must do nothing, not fall through to
  // another button.
  ok->SetEnabled(false);
  PressKey(check->Handle(), VK_RETURN);
  EXPECT_TRUE(clicked.empty()) << "a disabled default button";
}

TEST_F(ButtonsTest, EnterAndEscEndAModalFormThroughItsButtons) {
  struct TCase {
    int Key;
    TModalResult Expected;
  };
  for (const TCase& c : {TCase{VK_RETURN, mrOk}, TCase{VK_ESCAPE, mrCancel}}) {
    auto* dialog = TCustomForm::Create<TForm>(nullptr);
    dialog->SetCaption("Confirm");
    auto* check = new TCheckBox(dialog);
    check->SetParent(dialog);
    check->SetCaption("Remember");
    auto* ok = new TBitBtn(dialog);
    ok->SetParent(dialog);
    ok->SetTop(30);
    // The kind alone makes this the default button with the result mrOk; bkCancel below likewise
    // gives the cancel button and mrCancel.
    ok->SetKind(bkOK);
    auto* cancel = new TBitBtn(dialog);
    cancel->SetParent(dialog);
    cancel->SetTop(60);
    cancel->SetKind(bkCancel);
    // With the focus on a check box the key cannot act on a focused button; it has to find the
    // default or cancel button through the form.
    dialog->SetActiveControl(check);
    {
      TTestkitSession session;
      Queue([&] { PressKey(c.Key); });
      EXPECT_EQ(dialog->ShowModal(), c.Expected);
    }
    dialog->Free();
  }
}

TEST_F(ButtonsTest, DefaultButtonIsFramedUnlessAnotherButtonHasTheFocus) {
  auto* check = Add<TCheckBox>("Check", 10, 10);
  auto* ok = Add<TButton>("OK", 10, 40);
  ok->SetDefault(true);
  auto* other = Add<TButton>("Other", 100, 40);
  // The heavy frame is the outermost ring of the face, in the window-frame colour.
  auto framed = [&] {
    // Recorded calls are text, and rfind with position 0 matches only at the start. The rectangle
    // 0,0,75,25 is the whole face of a button of default size; the colour after it is not
    // compared.
    for (const TDrawRecord& record : RecordPainting(ok->Handle()))
      if (record.Call.rfind("FrameRect(0,0,75,25,", 0) == 0) return true;
    return false;
  };
  check->SetFocus();
  EXPECT_TRUE(framed());
  other->SetFocus();
  EXPECT_FALSE(framed()) << "Enter clicks the focused button now";
  ok->SetFocus();
  EXPECT_TRUE(framed());
  std::vector<String> calls = RecordPaintCalls(ok->Handle());
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const String& call) {
    return call.rfind("DrawFocusRect(", 0) == 0;
  })) << "the focused button shows the focus rectangle";
  // The focus is still on OK here, so Other must draw no focus rectangle.
  calls = RecordPaintCalls(other->Handle());
  EXPECT_FALSE(std::any_of(calls.begin(), calls.end(), [](const String& call) {
    return call.rfind("DrawFocusRect(", 0) == 0;
  }));
}

// ---- Check boxes and radio buttons -------------------------------------------------------------

TEST_F(ButtonsTest, CheckBoxMovesToItsNextStateByClickAndSpaceAndTellsTheParent) {
  struct TCase {
    bool AllowGrayed;
    std::vector<TCheckBoxState> States;
  };
  // Each list starts from an unchecked box. Two states alternate; with AllowGrayed the cycle runs
  // unchecked, grayed, checked, unchecked, so the fourth step is grayed again.
  const TCase cases[] = {
      {false, {cbChecked, cbUnchecked, cbChecked, cbUnchecked}},
      {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
  };
  WatchNotifications();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.AllowGrayed ? "AllowGrayed" : "two states");
    auto* box = Add<TCheckBox>("Remember me", 10, 10);
    box->SetAllowGrayed(c.AllowGrayed);
    Watch(box);
    HWND wnd = box->Handle();
    notifications.clear();
    for (size_t i = 0; i < c.States.size(); ++i) {
      // Even steps use the mouse and odd ones the space bar, so both have to continue from the
      // state the other left.
      if (i % 2 == 0)
        Click(wnd);
      else
        PressKey(wnd, VK_SPACE);
      EXPECT_EQ(box->State(), c.States[i]) << "step " << i;
      // The comparison relies on TCheckBoxState having the same numbers as the BST_ values.
      EXPECT_EQ(SendMessage(wnd, BM_GETCHECK, 0, 0), LRESULT(c.States[i]));
    }
    EXPECT_EQ(clicked.size(), c.States.size());
    // The expected list repeats one entry per step: four steps, four BN_CLICKED from this box.
    EXPECT_EQ(notifications,
              (std::vector<std::pair<WORD, HWND>>(c.States.size(), {WORD(BN_CLICKED), wnd})));
    clicked.clear();
    box->Free();
  }
}

TEST_F(ButtonsTest, CheckBoxStateFromTheWindowFiresNothingFromCodeFiresOnClick) {
  auto* box = Add<TCheckBox>("Box", 10, 10);
  Watch(box);
  // A change that arrives as a window message updates Checked but is not reported as a click.
  SendMessage(box->Handle(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(clicked.empty());
  // As the class library does, a change made by the program is a click too.
  box->SetChecked(false);
  EXPECT_EQ(SendMessage(box->Handle(), BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
  EXPECT_EQ(clicked.size(), 1u);
  box->SetChecked(false);
  EXPECT_EQ(clicked.size(), 1u) << "no change, no click";
}

TEST_F(ButtonsTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
  auto* red = Add<TRadioButton>("Red", 10, 10);
  auto* green = Add<TRadioButton>("Green", 10, 30);
  auto* blue = Add<TRadioButton>("Blue", 10, 50);
  auto* panel = Add<TPanel>("", 150, 10);
  auto* elsewhere = Add<TRadioButton>("Elsewhere", 5, 5, panel);
  // Done before the buttons are watched, as checking one in code fires OnClick and would put
  // "Elsewhere" into the log.
  elsewhere->SetChecked(true);
  for (TControl* c : std::initializer_list<TControl*>{red, green, blue, elsewhere}) Watch(c);
  // The order is red, green, blue, elsewhere. The last stays true throughout, because a button on
  // the panel belongs to another group than those on the form.
  auto checks = [&] {
    return std::vector<bool>{red->Checked(), green->Checked(), blue->Checked(),
                             elsewhere->Checked()};
  };
  Click(red->Handle());
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, true}));
  Click(blue->Handle());
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(SendMessage(red->Handle(), BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
  Click(blue->Handle());
  EXPECT_EQ(clicked, (std::vector<String>{"Red", "Blue"})) << "a checked button clicked again";
  green->SetChecked(true);
  EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(clicked.back(), "Green");
  // Only green has been checked since blue, so the tab stop must have moved along with the check.
  EXPECT_TRUE(green->TabStop());
  EXPECT_FALSE(blue->TabStop()) << "the checked button is the group's tab stop";
  // Down moves from green to its next sibling, blue, and takes both the check and the focus there.
  PressKey(green->Handle(), VK_DOWN);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(GetFocus(), blue->Handle());
  // Without a window the key goes to the one with the focus, blue, the last of the three; the next
  // is red.
  PressKey(VK_DOWN);
  EXPECT_TRUE(red->Checked()) << "the arrow keys wrap around";
}

// ---- Bitmap buttons -----------------------------------------------------------------------------

TEST_F(ButtonsTest, BitBtnKindGivesCaptionModalResultAndGlyph) {
  // What a kind is expected to set on a fresh button: caption, modal result and the Default and
  // Cancel flags.
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
  };
  // Close and Help carry mrNone. For Close this fits the test further down, where the button
  // closes its form instead of clicking.
  const TCase cases[] = {
      {bkOK, "OK", mrOk, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkHelp, "&Help", mrNone, false, false},
      {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},
      {bkClose, "&Close", mrNone, false, false},
      {bkAbort, "Abort", mrAbort, false, false},
      {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false},
      {bkAll, "&All", mrAll, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    auto* button = Add<TBitBtn>("", 10, 10);
    button->SetKind(c.Kind);
    EXPECT_EQ(button->Kind(), c.Kind);
    EXPECT_EQ(GetWindowText(button->Handle()), c.Caption);
    EXPECT_EQ(button->ModalResult(), c.Result);
    EXPECT_EQ(button->Default(), c.Default);
    EXPECT_EQ(button->Cancel(), c.Cancel);
    EXPECT_FALSE(button->Glyph()->Empty());
    button->SetCaption("Mine");
    EXPECT_EQ(button->Kind(), c.Kind) << "the caption is the button's own";
    // 99 matches none of the predefined results in the table, so the button no longer counts as
    // one of that kind and reports bkCustom.
    button->SetModalResult(99);
    EXPECT_EQ(button->Kind(), bkCustom);
    button->Free();
  }
}

TEST_F(ButtonsTest, BitBtnGlyphsShowATickOrACrossInTheirColours) {
  // Counts the opaque pixels by the channel that dominates them.
  auto dominant = [](TBitBtnKind Kind) {
    int green = 0, red = 0;
    for (uint32_t pixel : BitBtnGlyph(Kind).Pixels) {
      // The top byte is alpha; fully transparent pixels belong to the background of the glyph and
      // are not counted.
      if ((pixel >> 24) == 0) continue;
      // Red sits in bits 16 to 23 and green in bits 8 to 15. A pixel with equal parts counts as
      // red, so a single grey or black pixel would already fail the check for a tick.
      int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF;
      (g > r ? green : red)++;
    }
    return std::make_pair(green, red);
  };
  for (TBitBtnKind kind : {bkOK, bkYes}) {
    auto [green, red] = dominant(kind);
    EXPECT_GT(green, 20);
    EXPECT_EQ(red, 0);
  }
  for (TBitBtnKind kind : {bkCancel, bkNo}) {
    auto [green, red] = dominant(kind);
    EXPECT_GT(red, 20);
    EXPECT_EQ(green, 0);
  }
  EXPECT_TRUE(BitBtnGlyph(bkCustom).Empty());
}

TEST_F(ButtonsTest, CloseKindClosesTheFormInsteadOfClicking) {
  auto* other = TCustomForm::Create<TForm>(nullptr);
  other->SetCaption("Other");
  auto* close = new TBitBtn(other);
  close->SetParent(other);
  close->SetKind(bkClose);
  Watch(close);
  other->Show();
  // The form is closed by the button itself: no OnClick is logged, and no modal loop is running
  // that could have ended it.
  Click(close->Handle());
  EXPECT_FALSE(other->Visible());
  EXPECT_TRUE(clicked.empty());
  other->Free();
}

// ---- Speed buttons
// --------------------------------------------------------------------------------

TEST_F(ButtonsTest, SpeedButtonsOfAGroupKeepOneDown) {
  auto* left = Add<TSpeedButton>("L", 10, 10);
  auto* middle = Add<TSpeedButton>("M", 40, 10);
  auto* right = Add<TSpeedButton>("R", 70, 10);
  auto* plain = Add<TSpeedButton>("P", 100, 10);
  // The fourth button, plain, is left out of the group and serves as the contrast: it never stays
  // down.
  for (TSpeedButton* b : {left, middle, right}) b->SetGroupIndex(1);
  for (TSpeedButton* b : {left, middle, right, plain}) Watch(b);
  // One character per button in the order L, M, R, P: its caption when down, a dash when up.
  // "-M--" means that only the middle one is down.
  auto downs = [&] {
    String s;
    for (TSpeedButton* b : {left, middle, right, plain}) s += b->Down() ? b->Caption() : "-";
    return s;
  };
  struct TStep {
    TSpeedButton* Clicked;
    bool AllowAllUp;
    const char* Downs;
  };
  // The steps build on each other. Clicking M a second time leaves it down while AllowAllUp is
  // false; with AllowAllUp the same click releases it and gives "----". The final click on P
  // leaves R down.
  const TStep steps[] = {
      {left, false, "L---"},  {middle, false, "-M--"}, {middle, false, "-M--"},
      {middle, true, "----"}, {right, true, "--R-"},   {plain, true, "--R-"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Clicked->Caption() + (step.AllowAllUp ? " all up" : ""));
    // Set on the left button only, whichever button is clicked next; the steps work only if the
    // whole group takes the value over.
    left->SetAllowAllUp(step.AllowAllUp);
    ClickAt(form->Handle(), step.Clicked->Left() + 5, step.Clicked->Top() + 5);
    EXPECT_EQ(downs(), step.Downs);
    // OnClick fires for each click, also for the one that leaves the group as it was.
    EXPECT_EQ(clicked, std::vector<String>{step.Clicked->Caption()});
    EXPECT_EQ(plain->State(), bsUp);
    clicked.clear();
  }
  EXPECT_TRUE(middle->AllowAllUp()) << "AllowAllUp is the group's";
  // A button of a group that stays down reports bsExclusive, unlike the bsDown of a button that is
  // merely being held.
  EXPECT_EQ(right->State(), bsExclusive);
}

TEST_F(ButtonsTest, SpeedButtonLooksDownWhileHeld) {
  auto* button = Add<TSpeedButton>("S", 10, 10);
  Watch(button);
  // Sent to the form, since the button has no window; 15,15 is 5 pixels inside the button at
  // 10,10.
  SendMessage(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15));
  EXPECT_EQ(button->State(), bsDown);
  SendMessage(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(15, 15));
  EXPECT_EQ(button->State(), bsUp);
  EXPECT_FALSE(button->Down()) << "outside a group a button springs back";
  EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
