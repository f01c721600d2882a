// Keys that act on the whole form: Enter and Esc pressed in any control reach
// the default and cancel buttons, and accelerators ("&Name") focus or click
// the control they belong to, as a person uses a dialog from the keyboard.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/group_box.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/memo.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/speed_button.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// A small data-entry form: a name edit with its label, a list, a combo box,
// a memo, a check box and the OK (default) and Cancel (cancel) buttons.
class DialogKeysTest : public testing::Test {
 public:
  // Runs before each test, and is also called by hand in loops that need an unchanged form for
  // every case. It overwrites all the control pointers but leaves the clicked list as it was.
  void SetUp() override {
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Person");
    form->SetBounds(0, 0, 400, 320);
    nameLabel = Add<TLabel>(form, "&Name:", 10, 12);
    name = Add<TEdit>(form, "", 80, 10);
    // Gives the label's accelerator its target: Alt+N goes to the edit, since the label itself
    // takes no focus.
    nameLabel->SetFocusControl(name);
    towns = Add<TListBox>(form, "", 10, 40);
    towns->SetHeight(60);
    for (const char* town : {"Oslo", "Bergen", "Tromsø"}) towns->Items()->Add(town);
    towns->SetItemIndex(0);
    kinds = Add<TComboBox>(form, "", 150, 40);
    kinds->SetStyle(csDropDownList);
    for (const char* kind : {"Customer", "Supplier"}) kinds->Items()->Add(kind);
    notes = Add<TMemo>(form, "", 10, 110);
    notes->SetHeight(60);
    remember = Add<TCheckBox>(form, "&Remember", 10, 180);
    ok = Add<TButton>(form, "&OK", 150, 250);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = Add<TButton>(form, "Cancel", 240, 250);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // The recorded text is the caption as set, ampersand included, so tests expect "&OK" and not
    // "OK". The cast holds because the handler is only given to these three controls, each of
    // which is a TControl.
    for (TControl* c : std::initializer_list<TControl*>{remember, ok, cancel})
      c->OnClick = [this](TObject* Sender) {
        clicked.push_back(static_cast<TControl*>(Sender)->Caption());
      };
  }
  // The form owns each control made by Add, so freeing it frees them too. The pointers dangle from
  // here until SetUp runs again, so a manual TearDown must be followed directly by SetUp.
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // Owner and parent differ on purpose: the form owns the control and frees it, while Parent
  // decides where it sits and what Left and Top are relative to. An empty Caption is not set at
  // all, and the size keeps its default unless the caller changes it.
  template <class T>
  T* Add(TWinControl* Parent, const String& Caption, int Left, int Top) {
    auto* control = new T(form);
    control->SetParent(Parent);
    control->SetLeft(Left);
    control->SetTop(Top);
    if (!Caption.empty()) control->SetCaption(Caption);
    return control;
  }
  // The form shown modally while Action runs as a person's input; the result it ends with.
  // mrAbort when the form was still open afterwards.
  TModalResult RunModal(std::function<void()> Action) {
    TTestkitSession session;
    // Must be queued before ShowModal, which does not return until the form has a result. Action
    // is copied into the closure, so it stays valid until the queue runs it.
    Queue([this, Action] {
      Action();
      // Ends the modal loop when the input did not; without it ShowModal would wait for ever. A
      // result that a button has already set is kept, so mrAbort tells the caller that no button
      // closed the form.
      if (form->ModalResult() == mrNone) form->SetModalResult(mrAbort);
    });
    return form->ShowModal();
  }

  TForm* form = nullptr;
  TLabel* nameLabel = nullptr;
  TEdit* name = nullptr;
  TListBox* towns = nullptr;
  TComboBox* kinds = nullptr;
  TMemo* notes = nullptr;
  TCheckBox* remember = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  // Captions in the order of the clicks. A test that checks several steps has to clear it between
  // them.
  std::vector<String> clicked;
};

// ---- Enter and Esc ------------------------------------------------------------------------------

TEST_F(DialogKeysTest, EnterAndEscInAnyControlEndTheModalFormThroughItsButtons) {
  struct TCase {
    const char* Name;
    std::function<TWinControl*(DialogKeysTest&)> Control;
    int Key;
    TModalResult Expected;
    const char* Clicked;
  };
  // The last case shows that a focused button takes Enter for itself: Cancel is clicked although
  // OK is the default button.
  const TCase cases[] = {
      {"edit, Enter", [](DialogKeysTest& t) { return t.name; }, VK_RETURN, mrOk, "&OK"},
      {"edit, Esc", [](DialogKeysTest& t) { return t.name; }, VK_ESCAPE, mrCancel, "Cancel"},
      {"list box, Enter", [](DialogKeysTest& t) { return t.towns; }, VK_RETURN, mrOk, "&OK"},
      {"list box, Esc", [](DialogKeysTest& t) { return t.towns; }, VK_ESCAPE, mrCancel, "Cancel"},
      {"combo box, Enter", [](DialogKeysTest& t) { return t.kinds; }, VK_RETURN, mrOk, "&OK"},
      {"check box, Esc", [](DialogKeysTest& t) { return t.remember; }, VK_ESCAPE, mrCancel,
       "Cancel"},
      {"cancel button, Enter", [](DialogKeysTest& t) { return t.cancel; }, VK_RETURN, mrCancel,
       "Cancel"},
  };
  // All cases share one form, so each pass has to undo what it leaves behind: the key handler and
  // the recorded clicks.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWinControl* control = c.Control(*this);
    form->SetActiveControl(control);
    std::vector<char> typed;
    // The handler refers to this pass's local vector, so it is removed again below before the
    // vector goes out of scope.
    control->OnKeyPress = [&](TObject*, char& Key) { typed.push_back(Key); };
    EXPECT_EQ(RunModal([&] { PressKey(control->Handle(), c.Key); }), c.Expected);
    EXPECT_EQ(clicked, std::vector<String>{c.Clicked});
    EXPECT_TRUE(typed.empty()) << "the key was a command; its character is not typing";
    // The check box must not have been toggled on the way, even when it held the focus.
    EXPECT_EQ(remember->State(), cbUnchecked);
    control->OnKeyPress = nullptr;
    clicked.clear();
  }
}

TEST_F(DialogKeysTest, KeysTheFocusedControlKeepsClickNothing) {
  struct TCase {
    const char* Name;
    std::function<void(DialogKeysTest&)> Prepare;
    std::function<TWinControl*(DialogKeysTest&)> Control;
    int Key;
  };
  // Only the first two cases touch the button. In the others it could be clicked, and the focused
  // control is what keeps the key from it.
  const TCase cases[] = {
      {"a disabled default button", [](DialogKeysTest& t) { t.ok->SetEnabled(false); },
       [](DialogKeysTest& t) { return t.name; }, VK_RETURN},
      {"a default button on a disabled panel of its own",
       [](DialogKeysTest& t) {
         // OK itself stays enabled and only its parent is disabled, so looking at the button's own
         // flag would not be enough. Its new position, 10, 20, is relative to the group box.
         auto* box = t.Add<TGroupBox>(t.form, "Actions", 140, 230);
         box->SetBounds(140, 230, 200, 60);
         t.ok->SetParent(box);
         t.ok->SetBounds(10, 20, 75, 25);
         box->SetEnabled(false);
       },
       [](DialogKeysTest& t) { return t.name; }, VK_RETURN},
      {"an edit whose OnKeyDown takes Enter",
       [](DialogKeysTest& t) {
         // Setting Key to 0 marks the key as handled, so it goes no further.
         t.name->OnKeyDown = [](TObject*, Word& Key, TShiftState) { Key = 0; };
       },
       [](DialogKeysTest& t) { return t.name; }, VK_RETURN},
      {"a memo that wants returns, Enter", [](DialogKeysTest&) {},
       [](DialogKeysTest& t) { return t.notes; }, VK_RETURN},
      {"a memo that wants returns, Esc", [](DialogKeysTest&) {},
       [](DialogKeysTest& t) { return t.notes; }, VK_ESCAPE},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Prepare leaves lasting changes, such as a disabled button, so every case starts from a newly
    // built form. The last one is freed by the fixture's own TearDown.
    TearDown();
    SetUp();
    c.Prepare(*this);
    TWinControl* control = c.Control(*this);
    form->SetActiveControl(control);
    // The mrAbort comes from RunModal itself and means the key left the form open.
    EXPECT_EQ(RunModal([&] { PressKey(control->Handle(), c.Key); }), mrAbort);
    EXPECT_TRUE(clicked.empty());
  }
}

TEST_F(DialogKeysTest, MemoTakesEnterAsANewLineUnlessItDoesNotWantReturns) {
  form->Show();
  notes->SetTextProp("first");
  // Puts the caret after the five characters of "first", so that Enter adds a line at the end and
  // does not split the word.
  SendMessage(notes->Handle(), EM_SETSEL, 5, 5);
  PressKey(notes->Handle(), VK_RETURN);
  TypeText(notes->Handle(), "second");
  EXPECT_EQ(notes->Lines()->Count(), 2);
  EXPECT_EQ(notes->Text(), "first\r\nsecond");
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(form->ModalResult(), mrNone);

  // The same key in the same memo now goes to the default button, and the text stays as it was.
  notes->SetWantReturns(false);
  PressKey(notes->Handle(), VK_RETURN);
  EXPECT_EQ(notes->Text(), "first\r\nsecond");
  EXPECT_EQ(clicked, std::vector<String>{"&OK"});
}

TEST_F(DialogKeysTest, DroppedDownComboBoxClosesOnEnterBeforeEnterReachesTheForm) {
  form->Show();
  kinds->SetItemIndex(0);
  PressKey(kinds->Handle(), VK_F4);
  ASSERT_TRUE(kinds->DroppedDown());
  // Down moves the choice from item 0 to item 1, and Enter then accepts it and closes the list.
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  EXPECT_FALSE(kinds->DroppedDown());
  EXPECT_EQ(kinds->ItemIndex(), 1);
  EXPECT_TRUE(clicked.empty()) << "Enter chose in the list";
  PressKey(VK_F4);
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(kinds->DroppedDown());
  EXPECT_TRUE(clicked.empty()) << "Esc closed the list";
  // With the list closed, nothing in the combo box needs Enter, so this third command key is the
  // first to reach the form. The single entry in clicked proves that the two before it did not.
  PressKey(VK_RETURN);
  EXPECT_EQ(clicked, std::vector<String>{"&OK"});
}

// ---- Accelerators -------------------------------------------------------------------------------

TEST_F(DialogKeysTest, AcceleratorsFocusOrClickTheirControl) {
  struct TCase {
    const char* Name;
    std::function<TWinControl*(DialogKeysTest&)> From;
    int Key;
    bool Alt;
    std::function<TWinControl*(DialogKeysTest&)> FocusedAfter;
    std::vector<String> Clicked;
    String NameText;  // what the edit shows afterwards
  };
  // Clicking a button by accelerator leaves the focus where it was, while a check box takes the
  // focus as well. Without Alt a letter counts as an accelerator only if the focused control does
  // not take typing; in the edit, O without Shift arrives as "o".
  const TCase cases[] = {
      {"Alt+N from the list: the label's edit",
       [](DialogKeysTest& t) { return t.towns; },
       'N',
       true,
       [](DialogKeysTest& t) { return t.name; },
       {},
       ""},
      {"Alt+O from the edit: OK clicked",
       [](DialogKeysTest& t) { return t.name; },
       'O',
       true,
       [](DialogKeysTest& t) { return t.name; },
       {"&OK"},
       ""},
      {"Alt+R from the edit: the check box focused and toggled",
       [](DialogKeysTest& t) { return t.name; },
       'R',
       true,
       [](DialogKeysTest& t) { return t.remember; },
       {"&Remember"},
       ""},
      {"plain O on the check box, which takes no typing: OK clicked",
       [](DialogKeysTest& t) { return t.remember; },
       'O',
       false,
       [](DialogKeysTest& t) { return t.remember; },
       {"&OK"},
       ""},
      {"plain N on the OK button: the label's edit",
       [](DialogKeysTest& t) { return t.ok; },
       'N',
       false,
       [](DialogKeysTest& t) { return t.name; },
       {},
       ""},
      {"plain O in the edit is typing",
       [](DialogKeysTest& t) { return t.name; },
       'O',
       false,
       [](DialogKeysTest& t) { return t.name; },
       {},
       "o"},
      {"Alt+X matches nothing",
       [](DialogKeysTest& t) { return t.towns; },
       'X',
       true,
       [](DialogKeysTest& t) { return t.towns; },
       {},
       ""},
  };
  form->Show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    name->SetTextProp("");
    remember->SetChecked(false);
    // Cleared after the check box is reset, so that a click raised by unchecking it is not counted
    // for this case.
    clicked.clear();
    PressKey(c.From(*this)->Handle(), c.Key, TKeyModifiers{.Alt = c.Alt});
    EXPECT_EQ(GetFocus(), c.FocusedAfter(*this)->Handle());
    EXPECT_EQ(clicked, c.Clicked);
    EXPECT_EQ(name->Text(), c.NameText);
  }
  EXPECT_EQ(form->ModalResult(), mrOk) << "OK's accelerator sets the result as a click does";
}

TEST_F(DialogKeysTest, AcceleratorsOfUnusableControlsAreNotTaken) {
  struct TCase {
    const char* Name;
    std::function<void(DialogKeysTest&)> Prepare;
    int Key;
  };
  // In the last caption the doubled ampersand stands for a plain one and G is the accelerator, so
  // S matches nothing.
  const TCase cases[] = {
      {"disabled button", [](DialogKeysTest& t) { t.ok->SetEnabled(false); }, 'O'},
      {"hidden button", [](DialogKeysTest& t) { t.ok->SetVisible(false); }, 'O'},
      {"label of a disabled edit", [](DialogKeysTest& t) { t.name->SetEnabled(false); }, 'N'},
      {"disabled label", [](DialogKeysTest& t) { t.nameLabel->SetEnabled(false); }, 'N'},
      {"label without accelerators",
       [](DialogKeysTest& t) { t.nameLabel->SetShowAccelChar(false); }, 'N'},
      {"label without a focus control",
       [](DialogKeysTest& t) { t.nameLabel->SetFocusControl(nullptr); }, 'N'},
      {"a doubled ampersand is no accelerator",
       [](DialogKeysTest& t) { t.ok->SetCaption("Save && &Go"); }, 'S'},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    form->Show();
    c.Prepare(*this);
    // The list is neither the target of N nor of O, so focus that stays here, with no click
    // recorded, shows the key was not taken.
    towns->SetFocus();
    PressKey(towns->Handle(), c.Key, TKeyModifiers{.Alt = true});
    EXPECT_EQ(GetFocus(), towns->Handle());
    EXPECT_TRUE(clicked.empty());
  }
}

TEST_F(DialogKeysTest, AcceleratorsReachControlsInsideContainers) {
  auto* box = Add<TGroupBox>(form, "&Payment", 200, 100);
  box->SetBounds(200, 100, 180, 110);
  auto* card = Add<TRadioButton>(box, "&Card", 10, 20);
  // The accelerator is the letter after the ampersand, here A, not the first letter of the
  // caption. Sharing a parent puts both radio buttons in one group, so checking this one unchecks
  // the other.
  auto* cash = Add<TRadioButton>(box, "C&ash", 10, 45);
  card->SetChecked(true);
  auto* bold = new TSpeedButton(form);
  bold->SetParent(form);
  bold->SetBounds(200, 220, 23, 22);
  bold->SetCaption("&B");
  // A group index other than 0 makes the button stay down when clicked, which is what Down is
  // checked for below.
  bold->SetGroupIndex(1);
  bold->SetAllowAllUp(true);
  int boldClicks = 0;
  bold->OnClick = [&](TObject*) { ++boldClicks; };
  form->Show();
  name->SetFocus();

  PressKey('A', TKeyModifiers{.Alt = true});
  EXPECT_EQ(GetFocus(), cash->Handle());
  EXPECT_TRUE(cash->Checked());
  EXPECT_FALSE(card->Checked());

  // Moves the focus out of the group first; otherwise finding it on the radio button would prove
  // nothing. The tab stop is the checked button, which the step before changed from Card to Cash.
  name->SetFocus();
  PressKey('P', TKeyModifiers{.Alt = true});
  EXPECT_EQ(GetFocus(), cash->Handle()) << "the group's accelerator focuses its tab stop";

  PressKey('B', TKeyModifiers{.Alt = true});
  EXPECT_TRUE(bold->Down());
  EXPECT_EQ(boldClicks, 1);
}

}  // namespace
