// Edits and memos, driven as a person drives them: typing, selecting with
// keys and mouse, the clipboard, the length limit and what the parent
// window is told; a memo's lines, word wrap and scrolling.

#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/edit.h"
#include "platform/controls/memo.h"
#include "platform/graphics/recording_dc.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Shared fixture for the edit and memo tests. It shows a form and records the two ways a control
// reports a change: the OnChange event, counted in changes, and the WM_COMMAND messages its parent
// window receives, kept in notifications. Tests add their controls to the form, send input to the
// control's window, and then compare the control's state with both records.
class EditsTest : public testing::Test {
 protected:
  // The form has to exist before the hook goes in, and the hook before a test adds controls, so
  // that the messages of those controls are caught. The clipboard outlives a single test, so it is
  // reset here; the password test depends on that when it checks that a refused copy left nothing
  // behind.
  void SetUp() override {
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Edits");
    form->SetBounds(0, 0, 420, 320);
    form->Show();
    // The old window procedure is copied first because the replacement calls it. Without that call
    // the form would stop handling its messages, including the ones that keep it working as a
    // parent.
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [this, previous](TMessage& M) {
      // A WM_COMMAND from a control carries the control's window in LParam and the notification
      // code in the high word of WParam. Menu commands have a zero LParam and are not recorded.
      if (M.Msg == WM_COMMAND && M.LParam != 0)
        notifications.push_back({HIWORD(M.WParam), reinterpret_cast<HWND>(M.LParam)});
      previous(M);
    };
    SetClipboardText("");
  }
  // Freeing the form also frees the controls it owns, which is why tests do not free what they
  // add. Windows still left after that are destroyed so the next test starts with none.
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // Creates a control that has the form as both owner and parent: the owner frees it, the parent
  // shows it. The text is set last, while no OnChange handler is attached yet.
  template <class T>
  T* Add(int Left, int Top, const String& Text = String()) {
    auto* control = new T(form);
    control->SetParent(form);
    control->SetLeft(Left);
    control->SetTop(Top);
    control->SetTextProp(Text);
    return control;
  }
  // OnChange is attached only after the initial text is in place, and notifications is emptied
  // afterwards. Both counts therefore start at zero, and a test that expects three changes sees
  // only those made by its own input. Clearing drops the records of every control, so an edit
  // added later should not be followed by another AddEdit if earlier records still matter.
  TEdit* AddEdit(const String& Text = String()) {
    TEdit* edit = Add<TEdit>(10, 10, Text);
    edit->OnChange = [this](TObject*) { ++changes; };
    notifications.clear();
    return edit;
  }
  // Every control on the form reports to the same list, so a match needs both the code and the
  // sender's window. The handle is read now, so records made under an earlier window of the same
  // control would not count.
  int Notified(WORD Code, TWinControl* From) {
    int count = 0;
    for (auto& [code, wnd] : notifications)
      if (code == Code && wnd == From->Handle()) ++count;
    return count;
  }
  // Where the caret goes for a character offset, in client coordinates.
  static TPoint CharPoint(TWinControl* Edit, int Offset) {
    // EM_POSFROMCHAR packs x into the low word and y into the high word of its result. The casts
    // to SHORT keep the sign, so a character scrolled out to the left or top gives a negative
    // coordinate instead of one near 65535. The 2 added to y moves the point off the top edge of
    // the text line and into it.
    LRESULT at = SendMessage(Edit->Handle(), EM_POSFROMCHAR, static_cast<WPARAM>(Offset), 0);
    return Point(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(at))),
                 static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(at))) + 2);
  }

  // Owned by the fixture from SetUp to TearDown.
  TForm* form = nullptr;
  // Counts OnChange calls from controls whose handler was set by AddEdit or AddMemo; controls made
  // with plain Add do not contribute.
  int changes = 0;
  // Pairs of notification code and sending window, in order of arrival.
  std::vector<std::pair<WORD, HWND>> notifications;
};

// ---- Typing and keys ----------------------------------------------------------------------

TEST_F(EditsTest, TypingInsertsAtTheCaretAndTellsTheParentEachTime) {
  // Three typed characters must give three separate OnChange calls and three EN_CHANGE messages,
  // not one for the whole string. The window text is read as well, because the control and its
  // window must agree on the content.
  TEdit* edit = AddEdit();
  TypeText(edit->Handle(), "abc");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(edit->SelStart(), 3);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Notified(EN_CHANGE, edit), 3);
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(GetWindowText(edit->Handle()), "abc");
}

// One step of a person's input: a key with modifiers, or text typed.
struct TStep {
  // Zero marks a step as typed text; any other value is pressed as a key and Text is then ignored.
  int Key = 0;
  TKeyModifiers Modifiers;
  String Text;
};
// These four helpers keep the case table readable. In the modifiers the first flag is Shift and
// the second is Ctrl.
TStep Key(int VirtualKey) {
  return {VirtualKey, {}, {}};
}
TStep ShiftKey(int VirtualKey) {
  return {VirtualKey, {true, false, false}, {}};
}
TStep CtrlKey(int VirtualKey) {
  return {VirtualKey, {false, true, false}, {}};
}
TStep Type(const String& Text) {
  return {0, {}, Text};
}

// One row of the key table: the starting text and selection, the steps, and the state expected
// after the last step. Offsets and lengths count bytes, not letters, which shows in the UTF-8
// rows. Name becomes part of the generated test's name, so it must be unique and made of letters
// and digits.
struct TEditCase {
  const char* Name;
  String Text;
  int SelStart, SelLength;
  std::vector<TStep> Steps;
  String ExpectedText;
  int ExpectedSelStart, ExpectedSelLength;
  // Decides whether the caret moves by UTF-8 letter or by single byte. Rows that leave it out get
  // the default, which treats a UTF-8 sequence as one letter.
  Byte Charset = DEFAULT_CHARSET;
};
// Failure messages name the case.
void PrintTo(const TEditCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class EditKeysTest : public EditsTest, public testing::WithParamInterface<TEditCase> {};

// The charset is set before any key is pressed because it governs how far a step moves. Focus
// comes before the selection so that nothing done on gaining focus can replace the row's starting
// selection, and the start is set before the length because the length is counted from it.
TEST_P(EditKeysTest, KeysEditAndSelectAsInEveryEditField) {
  const TEditCase& c = GetParam();
  TEdit* edit = AddEdit(c.Text);
  edit->Font()->SetCharset(c.Charset);
  edit->SetFocus();
  edit->SetSelStart(c.SelStart);
  edit->SetSelLength(c.SelLength);
  for (const TStep& step : c.Steps) {
    if (step.Key)
      PressKey(edit->Handle(), step.Key, step.Modifiers);
    else
      TypeText(edit->Handle(), step.Text);
  }
  EXPECT_EQ(edit->Text(), c.ExpectedText);
  EXPECT_EQ(edit->SelStart(), c.ExpectedSelStart);
  EXPECT_EQ(edit->SelLength(), c.ExpectedSelLength);
}

// SelStart is the lower end of the selection whichever way it was made: Shift+Left twice from 4 in
// "hello" gives start 2 and length 2. In the UTF-8 rows the accented letter fills bytes 1 and 2,
// so the caret behind it stands at 3; Backspace removes both bytes and leaves the caret at 1. With
// ANSI_CHARSET the same key removes only byte 2, leaving half of the sequence and the caret at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeysTest,
    testing::Values(
        TEditCase{"BackspaceAtEnd", "hello", 5, 0, {Type("\b")}, "hell", 4, 0},
        TEditCase{"DeleteAtStart", "hello", 0, 0, {Key(VK_DELETE)}, "ello", 0, 0},
        TEditCase{"HomeThenDelete", "hello", 3, 0, {Key(VK_HOME), Key(VK_DELETE)}, "ello", 0, 0},
        TEditCase{"EndThenBackspace", "hello", 0, 0, {Key(VK_END), Type("\b")}, "hell", 4, 0},
        TEditCase{"LeftTwiceThenType",
                  "abc",
                  3,
                  0,
                  {Key(VK_LEFT), Key(VK_LEFT), Type("X")},
                  "aXbc",
                  2,
                  0},
        TEditCase{"ShiftRightSelects",
                  "hello",
                  1,
                  0,
                  {ShiftKey(VK_RIGHT), ShiftKey(VK_RIGHT)},
                  "hello",
                  1,
                  2},
        TEditCase{"ShiftLeftSelectsBackwards",
                  "hello",
                  4,
                  0,
                  {ShiftKey(VK_LEFT), ShiftKey(VK_LEFT)},
                  "hello",
                  2,
                  2},
        TEditCase{"SelectionThenDelete",
                  "hello",
                  1,
                  0,
                  {ShiftKey(VK_RIGHT), ShiftKey(VK_RIGHT), Key(VK_DELETE)},
                  "hlo",
                  1,
                  0},
        TEditCase{"ShiftHomeThenTypeReplaces",
                  "hello world",
                  11,
                  0,
                  {ShiftKey(VK_HOME), Type("x")},
                  "x",
                  1,
                  0},
        TEditCase{"BackspaceDeletesTheSelection", "hello", 1, 3, {Type("\b")}, "ho", 1, 0},
        TEditCase{
            "LeftCollapsesTheSelectionToItsStart", "hello", 1, 3, {Key(VK_LEFT)}, "hello", 1, 0},
        TEditCase{"CtrlRightJumpsAWord", "one two", 0, 0, {CtrlKey(VK_RIGHT)}, "one two", 4, 0},
        TEditCase{"Utf8LetterIsOneCharacter", "h\xC3\xA9llo", 3, 0, {Type("\b")}, "hllo", 1, 0},
        TEditCase{"Utf8LetterTypedByteByByte",
                  "",
                  0,
                  0,
                  {Type("\xC3\xA9"), Key(VK_LEFT)},
                  "\xC3\xA9",
                  0,
                  0},
        TEditCase{"SingleByteCharsetStepsBytes",
                  "h\xC3\xA9llo",
                  3,
                  0,
                  {Type("\b")},
                  "h\xC3llo",
                  2,
                  0,
                  ANSI_CHARSET}),
    [](const testing::TestParamInfo<TEditCase>& info) { return info.param.Name; });

// Typing, Backspace and Delete are each tried, since they reach the control as different messages.
// Home and Shift+Right then select the "f" that Ctrl+C copies, so caret, selection and copying
// still work. The final count shows that the refused input raised no OnChange either.
TEST_F(EditsTest, ReadOnlyRefusesTypingButMovesAndCopies) {
  TEdit* edit = AddEdit("fixed");
  edit->SetReadOnly(true);
  TypeText(edit->Handle(), "x\b");
  PressKey(edit->Handle(), VK_DELETE);
  EXPECT_EQ(edit->Text(), "fixed");
  PressKey(edit->Handle(), VK_HOME);
  PressKey(edit->Handle(), VK_RIGHT, {true, false, false});
  PressKey(edit->Handle(), 'C', {false, true, false});
  EXPECT_EQ(ClipboardText(), "f");
  EXPECT_EQ(changes, 0);
}

// Four characters are typed over the selection, yet one Ctrl+Z brings back "keep". A run of typing
// and the replacement that began it are undone together, not letter by letter.
TEST_F(EditsTest, UndoTakesBackTheLastEdit) {
  TEdit* edit = AddEdit("keep");
  edit->SetFocus();
  edit->SelectAll();
  TypeText(edit->Handle(), "gone");
  PressKey(edit->Handle(), 'Z', {false, true, false});
  EXPECT_EQ(edit->Text(), "keep");
}

// ---- Length limit ----------------------------------------------------------------------------

struct TLimitCase {
  const char* Name;
  bool ByMessage;  // EM_LIMITTEXT, as dialog code sets it, or MaxLength
};
// Failure messages name the case.
void PrintTo(const TLimitCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class EditLimitTest : public EditsTest, public testing::WithParamInterface<TLimitCase> {};

// With a limit of 3, "abc" is accepted and gives three changes, while "d" and "e" are refused and
// give one EN_MAXTEXT each and no change. MaxLength must read 3 in both variants, so a limit set
// by message has to reach the property too.
TEST_P(EditLimitTest, TypingPastMaxLengthIsRefusedAndTheParentHearsEnMaxText) {
  TEdit* edit = AddEdit();
  if (GetParam().ByMessage)
    SendMessage(edit->Handle(), EM_LIMITTEXT, 3, 0);
  else
    edit->SetMaxLength(3);
  TypeText(edit->Handle(), "abcde");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(edit->MaxLength(), 3);
  EXPECT_EQ(Notified(EN_MAXTEXT, edit), 2);
  EXPECT_EQ(Notified(EN_CHANGE, edit), 3);
  EXPECT_EQ(changes, 3);
  // Replacing a selection makes room.
  PressKey(edit->Handle(), VK_LEFT, {true, false, false});
  TypeText(edit->Handle(), "Z");
  EXPECT_EQ(edit->Text(), "abZ");
}

// Both ways of setting the limit run through the same body and must behave alike.
INSTANTIATE_TEST_SUITE_P(Ways, EditLimitTest,
                         testing::Values(TLimitCase{"Property", false},
                                         TLimitCase{"Message", true}),
                         [](const testing::TestParamInfo<TLimitCase>& info) {
                           return info.param.Name;
                         });

// The text holds 2 of 5 characters, so 3 of the 5 pasted ones fit and the rest is dropped. The
// paste is one action and sends one EN_MAXTEXT, unlike typing, which sends one for each refused
// character.
TEST_F(EditsTest, PastingPastMaxLengthKeepsWhatFitsAndSendsEnMaxText) {
  TEdit* edit = AddEdit("ab");
  edit->SetMaxLength(5);
  SetClipboardText("12345");
  edit->SetFocus();
  edit->SetSelStart(2);
  PressKey(edit->Handle(), 'V', {false, true, false});
  EXPECT_EQ(edit->Text(), "ab123");
  EXPECT_EQ(Notified(EN_MAXTEXT, edit), 1);
}

// MaxLength limits what a person enters, not what the program assigns. Such an assignment still
// raises OnChange once, but it does not mark the edit as modified, since that flag stands for the
// user's changes.
TEST_F(EditsTest, TextFromTheProgramIsNotCutByMaxLength) {
  TEdit* edit = AddEdit();
  edit->SetMaxLength(2);
  edit->SetTextProp("longer");
  EXPECT_EQ(edit->Text(), "longer");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(edit->Modified());
}

// ---- Mouse, focus, clipboard ------------------------------------------------------------------

TEST_F(EditsTest, ClickPlacesTheCaretAndShiftClickOrDragSelects) {
  TEdit* edit = AddEdit("hello world");
  ClickAt(edit->Handle(), CharPoint(edit, 2).x, CharPoint(edit, 2).y);
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelLength(), 0);
  ClickAt(edit->Handle(), CharPoint(edit, 7).x, CharPoint(edit, 7).y, {true, false, false});
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelText(), "llo w");

  HWND h = edit->Handle();
  // Both points are worked out before the drag starts, so a scroll or selection change during it
  // cannot shift the target. Offset 11 is the position behind the last letter.
  TPoint from = CharPoint(edit, 6), to = CharPoint(edit, 11);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(edit->SelText(), "world");
  // The edit captures the mouse while dragging and must let go on button up; otherwise later mouse
  // input would keep going to it.
  EXPECT_EQ(GetCapture(), nullptr);
}

// Offset 5 lies inside "two", which covers 4 to 6. The word is selected without the space after
// it.
TEST_F(EditsTest, DoubleClickSelectsAWord) {
  TEdit* edit = AddEdit("one two three");
  TPoint at = CharPoint(edit, 5);
  SendMessage(edit->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(edit->SelText(), "two");
}

// Tab is pressed without naming a window, so it goes to whichever control has the focus. The focus
// is asserted first because the selection lengths mean nothing if Tab went elsewhere. The 6 is the
// whole of "second"; the third edit has AutoSelect off and gets only a caret.
TEST_F(EditsTest, TabIntoAnEditSelectsItsTextWhenAutoSelect) {
  TEdit* first = AddEdit("first");
  TEdit* second = Add<TEdit>(10, 40, "second");
  TEdit* third = Add<TEdit>(10, 70, "third");
  third->SetAutoSelect(false);
  first->SetFocus();
  PressKey(VK_TAB);
  ASSERT_TRUE(second->Focused());
  EXPECT_EQ(second->SelLength(), 6);
  PressKey(VK_TAB);
  ASSERT_TRUE(third->Focused());
  EXPECT_EQ(third->SelLength(), 0);
}

// Typing "<>" and pressing Left puts the caret between the two signs, so the result shows that the
// paste lands at the caret and not at the end. Shift+Insert is used here as the other key for
// pasting; Ctrl+V is covered by the length limit test.
TEST_F(EditsTest, CutCopyAndPasteGoThroughTheProgramsClipboard) {
  TEdit* source = AddEdit("hello world");
  TEdit* target = Add<TEdit>(10, 40);
  source->SetFocus();
  source->SetSelStart(6);
  source->SetSelLength(5);
  PressKey(source->Handle(), 'X', {false, true, false});
  EXPECT_EQ(source->Text(), "hello ");
  EXPECT_EQ(ClipboardText(), "world");
  TypeText(target->Handle(), "<>");
  PressKey(target->Handle(), VK_LEFT);
  PressKey(target->Handle(), VK_INSERT, {true, false, false});
  EXPECT_EQ(target->Text(), "<world>");
  // The messages dialog code sends do the same.
  SendMessage(target->Handle(), EM_SETSEL, 0, 1);
  SendMessage(target->Handle(), WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), "<");
}

// Both leaks are checked: the clipboard and the drawing. Painting goes to a recording device
// context passed in WPARAM, and no recorded call may contain the real text.
TEST_F(EditsTest, PasswordTextIsShownMaskedAndCannotBeCopied) {
  TEdit* edit = AddEdit("secret");
  edit->SetPasswordChar('*');
  edit->SelectAll();
  SendMessage(edit->Handle(), WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), "");
  TRecordingDC dc(200, 40);
  SendMessage(edit->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
  // Looking only for the absence of "secret" would also succeed if nothing were drawn, so the test
  // requires six mask characters as well, one for each letter.
  bool masked = false;
  for (const String& call : dc.Calls()) {
    EXPECT_EQ(call.find("secret"), String::npos) << call;
    if (call.find("'******'") != String::npos) masked = true;
  }
  EXPECT_TRUE(masked);
}

TEST_F(EditsTest, TheSelectionIsHighlightedOnlyWhileFocused) {
  TEdit* edit = AddEdit("abcdef");
  TEdit* other = Add<TEdit>(10, 40);
  // Repaints into a fresh recording on each call, so it reports the present state. A highlight
  // counts only when text is drawn with both the system highlight colours, for the letters and the
  // background.
  auto highlighted = [&] {
    TRecordingDC dc(200, 40);
    SendMessage(edit->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    for (const TDrawRecord& r : dc.Records())
      if (r.Call.rfind("TextOut(", 0) == 0 && r.TextColor == GetSysColor(COLOR_HIGHLIGHTTEXT) &&
          r.BkColor == GetSysColor(COLOR_HIGHLIGHT))
        return true;
    return false;
  };
  edit->SetFocus();
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  EXPECT_TRUE(highlighted());
  other->SetFocus();
  EXPECT_FALSE(highlighted());
  // The focus is still on the other edit here, so the highlight that returns is due to this
  // property alone. The selection itself was kept all along and was only not shown.
  edit->SetHideSelection(false);
  EXPECT_TRUE(highlighted());
}

// Messages are sent straight to the window, so the control itself has to refuse them. The caret is
// put at 1 and the click aimed at offset 4, which makes a click that got through visible in
// SelStart.
TEST_F(EditsTest, DisabledEditIgnoresMouseAndKeys) {
  TEdit* edit = AddEdit("still");
  int downs = 0;
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  edit->SetSelStart(1);
  edit->SetEnabled(false);
  HWND h = edit->Handle();
  TPoint at = CharPoint(edit, 4);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  SendMessage(h, WM_CHAR, 'x', 0);
  SendMessage(h, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(edit->Text(), "still");
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(changes, 0);
}

// The handler destroys the control while the control is still processing the character that raised
// the event, so code after the OnChange call must not touch it. The handle is fetched beforehand
// because the edit pointer is invalid afterwards.
TEST_F(EditsTest, AnEditFreedByItsOwnOnChangeIsLeftAlone) {
  TEdit* edit = AddEdit();
  HWND h = edit->Handle();
  edit->OnChange = [edit](TObject*) { edit->Free(); };
  SendMessage(h, WM_CHAR, 'x', 0);
  EXPECT_FALSE(IsWindow(h));
  // The sum is zero only if the form dropped the edit both as a child control and as an owned
  // component. A pointer left in either list would be used again when TearDown frees the form.
  EXPECT_EQ(form->ControlCount() + form->ComponentCount(), 0);
}

// EM_GETSEL reports the range twice, through the two pointers and packed into the result, and both
// must agree. Replacing 2 to 5 with "ab" removes "234", giving "01ab56789" with the caret behind
// the new text at 2 + 2 = 4.
TEST_F(EditsTest, EditMessagesSelectAndReplaceAsDialogCodeExpects) {
  TEdit* edit = AddEdit("0123456789");
  HWND h = edit->Handle();
  SendMessage(h, EM_SETSEL, 2, 5);
  DWORD start = 0, end = 0;
  LRESULT both =
      SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(both, MAKELRESULT(2, 5));
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("ab"));
  EXPECT_EQ(edit->Text(), "01ab56789");
  EXPECT_EQ(edit->SelStart(), 4);
  EXPECT_EQ(Notified(EN_CHANGE, edit), 1);
  // An end of -1 means the end of the text, so all 9 remaining characters are selected.
  SendMessage(h, EM_SETSEL, 0, -1);
  EXPECT_EQ(edit->SelLength(), 9);
  SetWindowText(h, "new");
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(edit->SelStart(), 0);
  // One change comes from the replacement and one from SetWindowText. Selecting raises none, and
  // setting the window text also resets the modified flag and moves the caret to the start.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY, 0, 0), FALSE);
}

// ---- Memo -----------------------------------------------------------------------------------

class MemoTest : public EditsTest {
 protected:
  // The size matters to the tests that wrap, scroll or align, so they pass it or rely on these
  // defaults. OnChange is attached last, so creating and sizing the memo is not counted.
  TMemo* AddMemo(int Width = 185, int Height = 89) {
    auto* memo = Add<TMemo>(10, 10);
    memo->SetBounds(10, 10, Width, Height);
    memo->OnChange = [this](TObject*) { ++changes; };
    return memo;
  }
  // Reads the lines through the Lines object, which follows the breaks in the text and not those
  // made by word wrap.
  static std::vector<String> LinesOf(TMemo* Memo) {
    std::vector<String> lines;
    for (int i = 0; i < Memo->Lines()->Count(); ++i) lines.push_back(Memo->Lines()->Strings(i));
    return lines;
  }
};

// One row of the lines table. Change may be null; then the row only checks how the text assigned
// from Before is split and normalised.
struct TLinesCase {
  const char* Name;
  String Before;
  std::function<void(TStrings*)> Change;
  String Text;
  std::vector<String> Lines;
};
// Failure messages name the case.
void PrintTo(const TLinesCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MemoLinesTest : public MemoTest, public testing::WithParamInterface<TLinesCase> {};

// The same content is read three ways after each change: as the control's text, the window's text
// and the list of lines. The counter is saved after the first assignment so that only the change
// made through Lines is measured, and it need only grow, since one operation may raise OnChange
// more than once.
TEST_P(MemoLinesTest, LinesAndTextStayInStep) {
  const TLinesCase& c = GetParam();
  TMemo* memo = AddMemo();
  memo->SetTextProp(c.Before);
  int before = changes;
  if (c.Change) c.Change(memo->Lines());
  EXPECT_EQ(memo->Text(), c.Text);
  EXPECT_EQ(GetWindowText(memo->Handle()), c.Text);
  EXPECT_EQ(LinesOf(memo), c.Lines);
  if (c.Change) {
    EXPECT_GT(changes, before) << "OnChange follows a change of Lines";
  }
}

// A break ends a line, so text that ends in one has no empty line after it. Adding follows the
// state of the last line: in an empty memo "a" is stored with its own break, while after an open
// "b" a break is put in front of "c" and none behind it. Deleting the open last line also removes
// the break before it, which leaves "a" and not "a" with a break. Lone CR or LF characters become
// CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoLinesTest,
    testing::Values(
        TLinesCase{"TextSplitsIntoLines", "a\r\nb", nullptr, "a\r\nb", {"a", "b"}},
        TLinesCase{"TrailingBreakIsNoLine", "a\r\nb\r\n", nullptr, "a\r\nb\r\n", {"a", "b"}},
        TLinesCase{"LoneBreaksBecomeCrLf", "a\nb\rc", nullptr, "a\r\nb\r\nc", {"a", "b", "c"}},
        TLinesCase{"AddToEmpty", "", [](TStrings* l) { l->Add("a"); }, "a\r\n", {"a"}},
        TLinesCase{"AddAfterOpenLine",
                   "a\r\nb",
                   [](TStrings* l) { l->Add("c"); },
                   "a\r\nb\r\nc",
                   {"a", "b", "c"}},
        TLinesCase{"InsertFirst",
                   "a\r\nb",
                   [](TStrings* l) { l->Insert(0, "z"); },
                   "z\r\na\r\nb",
                   {"z", "a", "b"}},
        TLinesCase{"PutReplacesOneLine",
                   "a\r\nb\r\nc",
                   [](TStrings* l) { l->Put(1, "B"); },
                   "a\r\nB\r\nc",
                   {"a", "B", "c"}},
        TLinesCase{
            "DeleteMiddle", "a\r\nb\r\nc", [](TStrings* l) { l->Delete(1); }, "a\r\nc", {"a", "c"}},
        TLinesCase{
            "DeleteLastTakesItsBreak", "a\r\nb", [](TStrings* l) { l->Delete(1); }, "a", {"a"}},
        TLinesCase{"LinesTextSetsTheText",
                   "old",
                   [](TStrings* l) { l->SetText("x\ny\n"); },
                   "x\r\ny\r\n",
                   {"x", "y"}},
        TLinesCase{"Clear", "a\r\nb", [](TStrings* l) { l->Clear(); }, "", {}}),
    [](const testing::TestParamInfo<TLinesCase>& info) { return info.param.Name; });

// Three lines have the indexes 0 to 2. Writing to 5 and reading 3, the first index past the end,
// both throw, and the failed write leaves the text as it was instead of filling the gap with empty
// lines.
TEST_F(MemoTest, ALineBeyondTheLastCannotBeSet) {
  TMemo* memo = AddMemo();
  memo->SetTextProp("1\r\n2\r\n3");
  EXPECT_THROW(memo->Lines()->Put(5, "six"), EStringListError);
  EXPECT_THROW(memo->Lines()->Strings(3), EStringListError);
  EXPECT_EQ(memo->Text(), "1\r\n2\r\n3");
}

// Enter arrives as a single CR but is stored as CR LF. Home moves to offset 4, the start of "cd",
// and one Backspace removes both characters of the break, leaving the caret at 2 where the lines
// meet.
TEST_F(MemoTest, EnterStartsALineAndBackspaceJoinsThemAgain) {
  TMemo* memo = AddMemo();
  TypeText(memo->Handle(), "ab\rcd");
  EXPECT_EQ(memo->Text(), "ab\r\ncd");
  EXPECT_EQ(LinesOf(memo), (std::vector<String>{"ab", "cd"}));
  PressKey(memo->Handle(), VK_HOME);
  TypeText(memo->Handle(), "\b");
  EXPECT_EQ(memo->Text(), "abcd");
  EXPECT_EQ(memo->SelStart(), 2);

  memo->SetWantReturns(false);
  TypeText(memo->Handle(), "\r");
  EXPECT_EQ(memo->Text(), "abcd");
}

// The lines start at 0, 8 and 12. From column 4, Down reaches the two-letter line and stops at its
// end, 8 + 2 = 10; the next Down uses the remembered column again, 12 + 4 = 16. Shift+Up from 12
// moves the active end to 8, so the selection takes in "xy" and its break, and End then goes from
// there to 10.
TEST_F(MemoTest, UpAndDownKeepTheColumnAndHomeEndStayOnTheLine) {
  TMemo* memo = AddMemo();
  memo->SetTextProp("abcdef\r\nxy\r\n123456");
  memo->SetFocus();
  memo->SetSelStart(4);  // after "abcd"
  PressKey(memo->Handle(), VK_DOWN);
  EXPECT_EQ(memo->SelStart(), 10) << "end of the short line";
  PressKey(memo->Handle(), VK_DOWN);
  EXPECT_EQ(memo->SelStart(), 16) << "back in the remembered column";
  PressKey(memo->Handle(), VK_HOME);
  EXPECT_EQ(memo->SelStart(), 12);
  PressKey(memo->Handle(), VK_UP, {true, false, false});
  EXPECT_EQ(memo->SelText(), "xy\r\n");
  PressKey(memo->Handle(), VK_END);
  EXPECT_EQ(memo->SelStart(), 10);
}

// EM_GETLINECOUNT counts the lines as shown, Lines counts those in the text. A narrow memo has
// several of the first and still one of the second, so wrapping must not insert breaks into the
// text.
TEST_F(MemoTest, WordWrapBreaksShownLinesNotTheText) {
  TMemo* memo = AddMemo(120, 89);
  memo->SetTextProp("one two three four five six seven eight nine ten");
  LRESULT wrapped = SendMessage(memo->Handle(), EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(wrapped, 2);
  EXPECT_EQ(memo->Lines()->Count(), 1);
  // Each shown line starts at a word.
  for (int line = 1; line < wrapped; ++line) {
    LRESULT start = SendMessage(memo->Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    EXPECT_NE(memo->Text()[static_cast<size_t>(start)], ' ');
    EXPECT_EQ(memo->Text()[static_cast<size_t>(start) - 1], ' ');
  }
  memo->SetWordWrap(false);
  EXPECT_EQ(SendMessage(memo->Handle(), EM_GETLINECOUNT, 0, 0), 1);
}

// The steps build on one another, each starting from the top line the previous one left. Adding
// thirty lines from the program does not scroll the memo; one wheel notch down moves three lines,
// and SB_LINEUP takes one back.
TEST_F(MemoTest, WheelKeysAndScrollBarScroll) {
  TMemo* memo = AddMemo(185, 89);
  memo->SetScrollBars(ssVertical);
  for (int i = 0; i < 30; ++i) memo->Lines()->Add("line " + std::to_string(i));
  HWND h = memo->Handle();
  EXPECT_EQ(memo->TopLine(), 0);
  // The wheel distance is signed and travels in the high word, hence the cast; a negative value
  // scrolls down.
  SendMessage(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(memo->TopLine(), 3);
  SendMessage(h, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(memo->TopLine(), 2);

  // The down arrow of the bar sits at the bottom right, inside the border.
  RECT client;
  GetClientRect(h, &client);
  // Going in by the border and half the bar's thickness gives the middle of the bar, and the same
  // reckoning from the bottom gives the middle of the arrow button.
  int barX = client.right - 2 - ScrollBarThickness() / 2;
  ClickAt(h, barX, client.bottom - 2 - ScrollBarThickness() / 2);
  EXPECT_EQ(memo->TopLine(), 3);
  // Four pixels above the arrow button is the track below the thumb, so this click moves by a page
  // and not by a line.
  ClickAt(h, barX, client.bottom - 2 - ScrollBarThickness() - 4);
  EXPECT_GT(memo->TopLine(), 5) << "a click in the track pages";
  EXPECT_EQ(memo->SelStart(), 0) << "a click on the bar leaves the caret";

  // Ctrl+End moves the caret to the end of the text. Scrolling with the bar left it at 0, so the
  // view has to follow it from there.
  PressKey(h, VK_END, {false, true, false});
  EXPECT_GT(memo->TopLine(), 20) << "the caret at the end is brought into view";
}

TEST_F(MemoTest, AlignmentPlacesShortLinesAtTheRightOrCentre) {
  TMemo* memo = AddMemo(185, 89);
  memo->SetTextProp("x");
  // Paints the memo and returns the x of the first text drawn. "TextOut(" is 8 characters long, so
  // the number parsed from position 8 is the call's first argument.
  auto textX = [&] {
    TRecordingDC dc(200, 100);
    SendMessage(memo->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    for (const String& call : dc.Calls())
      if (call.rfind("TextOut(", 0) == 0) return std::stoi(call.substr(8));
    return -1;
  };
  int left = textX();
  memo->SetAlignment(taCenter);
  int centre = textX();
  memo->SetAlignment(taRightJustify);
  int right = textX();
  // The bounds are loose because border and letter width also count. In a memo 185 wide the middle
  // is near 92, so a centred letter falls between 70 and 110 and a right-aligned one beyond 160.
  EXPECT_LT(left, 10);
  EXPECT_GT(centre, 70);
  EXPECT_LT(centre, 110);
  EXPECT_GT(right, 160);
}

// Without WantTabs the Tab leaves the text at "a" and moves the focus to the next control. With it
// the same character is inserted, and the memo has the focus at the end even though the first Tab
// had taken it away.
TEST_F(MemoTest, TabGoesIntoTheTextOnlyWithWantTabs) {
  TMemo* memo = AddMemo();
  TEdit* next = Add<TEdit>(10, 200);
  TypeText(memo->Handle(), "a\t");
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(memo->Text(), "a");
  memo->SetWantTabs(true);
  TypeText(memo->Handle(), "\tb");
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Text(), "a\tb");
}

}  // namespace
