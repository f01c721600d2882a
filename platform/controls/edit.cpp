/*
 * Implements a text edit control that does its own editing, layout and painting instead of leaving
 * them to the system's edit window. Keys, mouse and EM_ messages change a TEditState, which holds
 * the text, the selection and one undo step and knows nothing of windows. Its result then leads to
 * SelectionChanged or TextEdited, which scroll, repaint and notify. Layout is built lazily:
 * VisualLines splits the text into lines, and character positions are measured per line on first
 * use. Offsets are byte offsets throughout, and any change to text, font or bounds must invalidate
 * the layout before it is read again.
 */
#include "platform/controls/edit.h"

// Sections: measuring; clipboard; editing state; registration and life; properties;
// messages; keyboard and mouse; layout; painting.

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

namespace {

// Pixels between the border and the text.
constexpr int TextMarginX = 2;
// Counts at the top only: TextOrigin adds it once and VisibleLineCount subtracts it once.
constexpr int TextMarginY = 1;

// Line ends count as blanks, so word moves cross from one line to the next.
bool IsBlank(char Ch) {
  return Ch == ' ' || Ch == '\t' || Ch == '\r' || Ch == '\n';
}

// Gives the byte count that a lead byte announces, so 0xE2 gives 3. Continuation bytes and values
// from 0xF8 up give 1, which makes the caller treat them as complete.
int Utf8SequenceLength(unsigned char Lead) {
  if (Lead >= 0xC0 && Lead < 0xE0) return 2;
  if (Lead >= 0xE0 && Lead < 0xF0) return 3;
  if (Lead >= 0xF0 && Lead < 0xF8) return 4;
  return 1;
}

// Covers the mouse and keyboard ranges, which a disabled control must ignore.
bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

// The text used when no clipboard handlers are set. Like the two handlers below, it is created on
// first use and never deleted, so it stays usable while other static objects are being destroyed.
String& ProcessClipboard() {
  static auto* text = new String;
  return *text;
}
TClipboardReader& ClipboardReader() {
  static auto* reader = new TClipboardReader;
  return *reader;
}
TClipboardWriter& ClipboardWriter() {
  static auto* writer = new TClipboardWriter;
  return *writer;
}

}  // namespace

// ---- Measuring -------------------------------------------------------------------------

TTextMeasure::TTextMeasure(TFont* Font) : FDC(CreateCompatibleDC(nullptr)) {
  // The font stays selected for the object's whole life, so its handle must remain valid that
  // long. The previous object is kept for the destructor.
  FOld = SelectObject(FDC, Font->Handle());
}

// The old object goes back before the DC is deleted, since a font must not be left selected in a
// DC when its owner deletes it.
TTextMeasure::~TTextMeasure() {
  SelectObject(FDC, FOld);
  DeleteDC(FDC);
}

int TTextMeasure::Width(const String& Text) {
  return Text.empty() ? 0 : GetTextExtent(FDC, Text).cx;
}

int TTextMeasure::Height() {
  TEXTMETRIC metrics;
  GetTextMetrics(FDC, &metrics);
  return metrics.tmHeight;
}

// ---- Clipboard ---------------------------------------------------------------------

String ClipboardText() {
  // Reader and writer are tested separately, so setting just one of them sends the other direction
  // to the in-process text.
  return ClipboardReader() ? ClipboardReader()() : ProcessClipboard();
}

void SetClipboardText(const String& Text) {
  if (ClipboardWriter())
    ClipboardWriter()(Text);
  else
    ProcessClipboard() = Text;
}

// Passing empty handlers returns to the in-process text.
void SetClipboardHandlers(TClipboardReader Reader, TClipboardWriter Writer) {
  ClipboardReader() = std::move(Reader);
  ClipboardWriter() = std::move(Writer);
}

// ---- Editing state -------------------------------------------------------------------

int TEditState::Snap(int Pos) const {
  int size = static_cast<int>(Text.size());
  Pos = std::clamp(Pos, 0, size);
  // Continuation bytes have the form 10xxxxxx, so the mask 0xC0 leaves 0x80 for them and for no
  // other byte.
  if (Utf8)
    while (Pos > 0 && Pos < size && (static_cast<unsigned char>(Text[Pos]) & 0xC0) == 0x80) --Pos;
  if (MultiLine && Pos > 0 && Pos < size && Text[Pos - 1] == '\r' && Text[Pos] == '\n') --Pos;
  return Pos;
}

// Expects an offset that is already snapped. In multi-line text "\r\n" is one step, as it is in
// PrevChar, so the caret cannot stop between the two.
int TEditState::NextChar(int Pos) const {
  int size = static_cast<int>(Text.size());
  if (Pos >= size) return size;
  if (MultiLine && Text[Pos] == '\r' && Pos + 1 < size && Text[Pos + 1] == '\n') return Pos + 2;
  ++Pos;
  if (Utf8)
    while (Pos < size && (static_cast<unsigned char>(Text[Pos]) & 0xC0) == 0x80) ++Pos;
  return Pos;
}

int TEditState::PrevChar(int Pos) const {
  if (Pos <= 0) return 0;
  if (MultiLine && Pos >= 2 && Text[Pos - 1] == '\n' && Text[Pos - 2] == '\r') return Pos - 2;
  --Pos;
  if (Utf8)
    while (Pos > 0 && (static_cast<unsigned char>(Text[Pos]) & 0xC0) == 0x80) --Pos;
  return Pos;
}

// Skips the rest of the current word and then the blanks after it, so in "ab  cd" offset 1 leads
// to 4, the start of "cd".
int TEditState::NextWord(int Pos) const {
  int size = static_cast<int>(Text.size());
  while (Pos < size && !IsBlank(Text[Pos])) ++Pos;
  while (Pos < size && IsBlank(Text[Pos])) ++Pos;
  return Pos;
}

// Goes the other way round, blanks first and then the word, so it ends at a word's start. In "ab
// cd" offset 4 leads to 0.
int TEditState::PrevWord(int Pos) const {
  while (Pos > 0 && IsBlank(Text[Pos - 1])) --Pos;
  while (Pos > 0 && !IsBlank(Text[Pos - 1])) --Pos;
  return Pos;
}

// Finds the run of blanks or non-blanks around Pos. In "ab  cd" offset 3 gives 2 to 4. The run
// does not cross a "\r\n" line end on either side, and empty text gives 0 to 0.
void TEditState::WordAt(int Pos, int& Start, int& End) const {
  int size = static_cast<int>(Text.size());
  int p = Snap(Pos);
  // Behind the last character there is nothing to look at, so the last character decides.
  if (p == size && p > 0) p = PrevChar(p);
  bool blank = p < size && IsBlank(Text[p]);
  Start = p;
  while (Start > 0 && IsBlank(Text[Start - 1]) == blank && Text[Start - 1] != '\n') --Start;
  End = p;
  while (End < size && IsBlank(Text[End]) == blank && Text[End] != '\r') ++End;
}

// Every explicit selection passes through here. It drops a half-received character and ends the
// typing run, so text typed after a caret move gets its own undo step.
void TEditState::Select(int AAnchor, int ACaret) {
  Anchor = Snap(AAnchor);
  Caret = Snap(ACaret);
  FPendingChar.clear();
  FTypingRun = false;
}

// Extending keeps the anchor and moves the caret alone; otherwise both land on Pos and the
// selection is empty.
void TEditState::MoveCaret(int Pos, bool Extend) {
  Select(Extend ? Anchor : Pos, Pos);
}

// The undo state is left as it was, so callers that replace the whole text follow this with
// ClearUndo.
void TEditState::SetText(const String& Value) {
  Text = Value;
  Anchor = Caret = 0;
  FPendingChar.clear();
  FTypingRun = false;
}

// Replaces the selection with S and leaves the caret behind the inserted text. The result is false
// when MaxLength did not let all of S in: with Truncate the part that fits is inserted, without it
// nothing changes. Undo is left to the caller, which must call RememberForUndo first.
bool TEditState::ReplaceSelection(const String& S, bool Truncate) {
  int start = SelStart(), length = SelLength();
  String insert = S;
  bool all = true;
  if (MaxLength > 0) {
    // The selected bytes are about to go, so they count as free. With a limit of 10, 8 bytes of
    // text and 3 of them selected, room is 5. Text already over the limit gives 0 rather than a
    // negative number.
    int room = std::max(0, MaxLength - (static_cast<int>(Text.size()) - length));
    if (static_cast<int>(insert.size()) > room) {
      all = false;
      if (!Truncate) return false;
      // Here cut is less than the size of insert, so insert[cut] exists. The cut moves back until
      // it splits neither a UTF-8 character nor a "\r\n" pair.
      int cut = room;
      if (Utf8)
        while (cut > 0 && (static_cast<unsigned char>(insert[cut]) & 0xC0) == 0x80) --cut;
      if (cut > 0 && insert[cut - 1] == '\r' && insert[cut] == '\n') --cut;
      insert.resize(cut);
    }
  }
  Text.replace(start, length, insert);
  Anchor = Caret = start + static_cast<int>(insert.size());
  return all;
}

// Takes one byte at a time, as WM_CHAR delivers it. In UTF-8 a character of several bytes is
// collected first: for C3 A9 the first call stores C3 and returns erNone, the second inserts both
// bytes.
TEditState::TResult TEditState::TypeChar(char Ch) {
  String typed(1, Ch);
  auto byte = static_cast<unsigned char>(Ch);
  if (Utf8 && byte >= 0x80) {
    if ((byte & 0xC0) == 0x80) {
      // A continuation byte with no lead byte before it is dropped.
      if (FPendingChar.empty()) return erNone;
      FPendingChar += Ch;
      if (static_cast<int>(FPendingChar.size()) <
          Utf8SequenceLength(static_cast<unsigned char>(FPendingChar[0])))
        return erNone;
      typed.swap(FPendingChar);
      FPendingChar.clear();
    } else if (Utf8SequenceLength(byte) > 1) {
      FPendingChar = typed;
      return erNone;
    }
  } else {
    FPendingChar.clear();
  }
  // Only the first character of a run saves the undo state, so one Undo takes back the whole run.
  // The flag is set afterwards because RememberForUndo clears it.
  if (!FTypingRun) RememberForUndo();
  FTypingRun = true;
  return ReplaceSelection(typed, false) ? erChanged : erRefused;
}

TEditState::TResult TEditState::DeleteBack() {
  if (SelLength() == 0) {
    if (Caret == 0) return erNone;
    // With nothing selected, the previous character is selected and then replaced by nothing. As
    // the undo state is saved after that, Undo brings the character back selected.
    Anchor = PrevChar(Caret);
  }
  RememberForUndo();
  ReplaceSelection(String(), false);
  return erChanged;
}

TEditState::TResult TEditState::DeleteForward() {
  if (SelLength() == 0) {
    // At the end of the text there is nothing to delete, and leaving early keeps the saved undo
    // state.
    if (Caret >= static_cast<int>(Text.size())) return erNone;
    Caret = NextChar(Caret);
  }
  RememberForUndo();
  ReplaceSelection(String(), false);
  return erChanged;
}

// Moves within the text as a whole, with no idea of lines; HandleKeyDown deals with line-wise keys
// itself. Extending always works from the caret, so Shift can also shrink a selection.
TEditState::TResult TEditState::MoveKey(int Key, bool Shift, bool Ctrl) {
  int size = static_cast<int>(Text.size());
  switch (Key) {
    case VK_LEFT:
      // A plain arrow key first collapses the selection to its left or right end, without a
      // further step.
      if (!Shift && !Ctrl && SelLength() > 0)
        MoveCaret(SelStart(), false);
      else
        MoveCaret(Ctrl ? PrevWord(Caret) : PrevChar(Caret), Shift);
      return erMoved;
    case VK_RIGHT:
      if (!Shift && !Ctrl && SelLength() > 0)
        MoveCaret(SelEnd(), false);
      else
        MoveCaret(Ctrl ? NextWord(Caret) : NextChar(Caret), Shift);
      return erMoved;
    case VK_HOME:
      MoveCaret(0, Shift);
      return erMoved;
    case VK_END:
      MoveCaret(size, Shift);
      return erMoved;
    default:
      return erNone;
  }
}

// There is one level of undo, so each call overwrites the state saved before. Ending the typing
// run here makes the next typed character save again.
void TEditState::RememberForUndo() {
  FUndoText = Text;
  FUndoAnchor = Anchor;
  FUndoCaret = Caret;
  FCanUndo = true;
  FTypingRun = false;
}

// Exchanges the current and the saved state, so a second Undo brings back what the first one
// removed.
bool TEditState::Undo() {
  if (!FCanUndo) return false;
  std::swap(Text, FUndoText);
  std::swap(Anchor, FUndoAnchor);
  std::swap(Caret, FUndoCaret);
  // The exchanged offsets go through Snap again, which keeps them valid for the text they now
  // belong to.
  Select(Anchor, Caret);
  FTypingRun = false;
  return true;
}

// ---- Registration and life ------------------------------------------------------------

REGISTER_CLASS(TCustomEdit)
REGISTER_CLASS(TEdit)

void TEdit::Publish(TClassBuilder<TEdit>& c) {
  // The values given for TabStop and Color agree with what the TCustomEdit constructor sets;
  // change them together.
  c.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true);
  c.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle);
  c.Publish("Color", clWindow);
  c.Publish({"Enabled", "Font"});
  c.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true);
  c.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint"});
  c.Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar, '\0');
  c.Publish("PopupMenu");
  c.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  c.Publish({"ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Publish({"Text", "Visible"});
  c.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  c.Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
             "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TCanvas) {
  SetBounds(Left(), Top(), 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
  // Names the whole set again, since assigning replaces it: the flags TControl starts with, plus
  // csFixedHeight.
  SetControlStyle(
      TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
  FEdit.Utf8 = Utf8();
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

TCustomEdit::~TCustomEdit() {
  delete FCanvas;
}

// Carries properties set before the window existed into its creation. The text comes from FEdit,
// where this class keeps it.
void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "Edit";
  Params.Caption = FEdit.Text;
  Params.Style |= IsMultiLine() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
}

// ---- Properties ------------------------------------------------------------------------

bool TCustomEdit::Utf8() const {
  // Text in the default charset is handled as UTF-8; in other charsets each byte is one character.
  return Font()->Charset() == DEFAULT_CHARSET;
}

// With a window the change goes through WM_SETTEXT, so HandleSetText does the rest and outside
// callers of SetWindowText get the same treatment. Equal text is dropped on both paths, so it
// raises no change event.
void TCustomEdit::SetText(const String& Value) {
  String text = AdjustText(Value);
  if (HandleAllocated()) {
    if (text != FEdit.Text) SetWindowText(Handle(), text.c_str());
    return;
  }
  if (text == FEdit.Text) return;
  FEdit.SetText(text);
  FEdit.ClearUndo();
  FModified = false;
  FTopLine = FScrollX = 0;
  InvalidateLayout();
  TextChanged();
  // Without a window there is no EN_CHANGE to wait for.
  Change();
}

// Brings all line ends of multi-line text to "\r\n": "a\nb\rc" becomes "a\r\nb\r\nc". Text that
// already has this form comes out unchanged, so applying it twice does no harm.
String TCustomEdit::AdjustText(const String& Value) const {
  if (!IsMultiLine()) return Value;
  String result;
  result.reserve(Value.size());
  for (size_t i = 0; i < Value.size(); ++i) {
    char ch = Value[i];
    if (ch == '\r') {
      result += "\r\n";
      if (i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
    } else if (ch == '\n') {
      result += "\r\n";
    } else {
      result += ch;
    }
  }
  return result;
}

// Zero means no limit, and negative values become zero. Text that is already longer is not cut.
void TCustomEdit::SetMaxLength(int Value) {
  FEdit.MaxLength = std::max(0, Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) {
    LONG style = GetWindowLong(Handle(), GWL_STYLE);
    // The style bit of a living window follows the field, for code that reads the window style.
    SetWindowLong(Handle(), GWL_STYLE, Value ? style | ES_READONLY : style & ~LONG(ES_READONLY));
  }
}

// The layout holds measured widths of the shown characters, so a different mask needs new
// measurements.
void TCustomEdit::SetPasswordChar(char Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  InvalidateLayout();
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value) {
  FHideSelection = Value;
  Invalidate();
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  InvalidateLayout();
  Invalidate();
}

void TCustomEdit::SetSelStart(int Value) {
  FEdit.Select(Value, Value);
  SelectionChanged();
}

// Keeps the start and puts the caret at the new end; a negative length gives an empty selection.
void TCustomEdit::SetSelLength(int Value) {
  int start = FEdit.SelStart();
  FEdit.Select(start, start + std::max(0, Value));
  SelectionChanged();
}

void TCustomEdit::SetSelText(const String& Value) {
  // Text inserted by code is not held to MaxLength, so the limit is lifted for this one call and
  // then put back.
  int limit = FEdit.MaxLength;
  FEdit.MaxLength = 0;
  FEdit.RememberForUndo();
  FEdit.ReplaceSelection(AdjustText(Value), false);
  FEdit.MaxLength = limit;
  TextEdited();
}

void TCustomEdit::SelectAll() {
  FEdit.Select(0, static_cast<int>(FEdit.Text.size()));
  SelectionChanged();
}

void TCustomEdit::ClearSelection() {
  if (FReadOnly || FEdit.SelLength() == 0) return;
  ApplyResult(FEdit.DeleteForward());
}

// Masked text is not given out, and an empty selection leaves the clipboard's content alone.
void TCustomEdit::CopyToClipboard() {
  if (FPasswordChar || FEdit.SelLength() == 0) return;
  SetClipboardText(FEdit.SelText());
}

void TCustomEdit::CutToClipboard() {
  if (FPasswordChar || FReadOnly || FEdit.SelLength() == 0) return;
  CopyToClipboard();
  ClearSelection();
}

// Pasting inserts as much as MaxLength allows and reports the rest with EN_MAXTEXT, unlike typing,
// where a character that does not fit is refused.
void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly) return;
  String text = ClipboardText();
  // One line takes the clipboard's first line only.
  if (!IsMultiLine()) text = text.substr(0, text.find_first_of("\r\n"));
  text = AdjustText(text);
  String before = FEdit.Text;
  FEdit.RememberForUndo();
  bool all = FEdit.ReplaceSelection(text, true);
  // Notifications run foreign handlers that may destroy this control. The token is held locally,
  // so it can still be read afterwards, when members no longer can.
  std::shared_ptr<const bool> life = AliveToken();
  // Pasting text equal to the selection changes nothing, so it raises no change event, but the
  // caret has still moved.
  if (FEdit.Text != before) {
    if (!TextEdited()) return;
  } else {
    SelectionChanged();
  }
  if (!all && *life) NotifyParent(EN_MAXTEXT);
}

void TCustomEdit::Undo() {
  if (FEdit.Undo()) TextEdited();
}

void TCustomEdit::Change() {
  OnChange(this);
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  FEdit.Utf8 = Utf8();
  // Zero makes LineHeight measure again with the new font.
  FLineHeight = 0;
  InvalidateLayout();
}

void TCustomEdit::BoundsChanged() {
  TWinControl::BoundsChanged();
  InvalidateLayout();
}

// ---- Messages ----------------------------------------------------------------------------

void TCustomEdit::NotifyParent(WORD Code) {
  if (!HandleAllocated()) return;
  HWND wnd = Handle();
  // For a popup window GetParent returns the owner, which must not get these notifications.
  if (!(GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) return;
  if (HWND parent = GetParent(wnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), Code),
                reinterpret_cast<LPARAM>(wnd));
}

// Runs after every edit by user or code. The result is false when a handler destroyed the control,
// and the caller must then not touch any member.
bool TCustomEdit::TextEdited() {
  FModified = true;
  InvalidateLayout();
  if (HandleAllocated()) {
    // The window manager keeps a copy, for those who read the window's record.
    TMessage store{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FEdit.Text.c_str()), 0};
    // The qualified call skips this class's own WM_SETTEXT handling, which would reset the caret
    // and clear the undo state.
    TWinControl::DefaultHandler(store);
  }
  ScrollCaretIntoView();
  Invalidate();
  std::shared_ptr<const bool> life = AliveToken();
  // With a parent, Change is reached through EN_CHANGE, which comes back as CN_COMMAND. Without
  // one nobody would send it back, so Change is called here.
  if (!HandleAllocated() || !GetParent(Handle())) {
    Change();
    return *life;
  }
  NotifyParent(EN_UPDATE);
  if (!*life) return false;
  NotifyParent(EN_CHANGE);
  return *life;
}

// Turns the outcome of an editing step into repainting and notifications; erNone needs neither.
void TCustomEdit::ApplyResult(TEditState::TResult Result) {
  switch (Result) {
    case TEditState::erMoved:
      SelectionChanged();
      break;
    case TEditState::erChanged:
      TextEdited();
      break;
    case TEditState::erRefused:
      NotifyParent(EN_MAXTEXT);
      break;
    default:
      break;
  }
}

void TCustomEdit::SelectionChanged() {
  ScrollCaretIntoView();
  Invalidate();
}

// Replaces the whole text as a fresh start: no undo, not modified, scrolled to the beginning. It
// differs from TextEdited in that and in sending no EN_UPDATE.
void TCustomEdit::HandleSetText(TMessage& Message) {
  const char* text = reinterpret_cast<const char*>(Message.LParam);
  FEdit.SetText(AdjustText(text ? text : ""));
  FEdit.ClearUndo();
  FModified = false;
  FTopLine = FScrollX = 0;
  InvalidateLayout();
  TMessage store{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FEdit.Text.c_str()), 0};
  TWinControl::DefaultHandler(store);
  Message.Result = TRUE;
  std::shared_ptr<const bool> life = AliveToken();
  TextChanged();
  if (*life) NotifyParent(EN_CHANGE);
}

// Edit messages are tried first, then the text messages, whose answers come from FEdit; the rest
// goes to the base class.
void TCustomEdit::WndProc(TMessage& Message) {
  if (IsInputMessage(Message.Msg) && !Enabled()) return;
  if (HandleEditMessage(Message)) return;
  switch (Message.Msg) {
    case WM_SETTEXT:
      HandleSetText(Message);
      return;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(Message.LParam);
      int room = static_cast<int>(Message.WParam);
      if (!buffer || room <= 0) {
        Message.Result = 0;
        return;
      }
      // One byte is kept for the terminating zero, which the result does not count. With room for
      // 4, "hello" gives "hel" and 3.
      int count = std::min(room - 1, static_cast<int>(FEdit.Text.size()));
      std::copy_n(FEdit.Text.data(), count, buffer);
      buffer[count] = 0;
      Message.Result = count;
      return;
    }
    case WM_GETTEXTLENGTH:
      Message.Result = static_cast<LRESULT>(FEdit.Text.size());
      return;
    case CN_COMMAND:
      // The parent reflects this control's own notification, and this is where it becomes the
      // OnChange event.
      if (HIWORD(Message.WParam) == EN_CHANGE) Change();
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

// The EM_ messages and the clipboard messages; false for any other.
bool TCustomEdit::HandleEditMessage(TMessage& Message) {
  // Several messages use -1 for "the current position", so both parameters are needed as signed
  // numbers.
  auto wparamInt = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  auto lparamInt = static_cast<int>(Message.LParam);
  switch (Message.Msg) {
    case EM_GETSEL: {
      int start = FEdit.SelStart(), end = FEdit.SelEnd();
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(start);
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(end);
      // The packed result has 16 bits for each end and is capped at 0xFFFF; the two pointers
      // receive the full offsets.
      Message.Result = MAKELRESULT(static_cast<WORD>(std::min(start, 0xFFFF)),
                                   static_cast<WORD>(std::min(end, 0xFFFF)));
      return true;
    }
    case EM_SETSEL: {
      int size = static_cast<int>(FEdit.Text.size());
      // A negative start drops the selection at the caret, while a negative end means the end of
      // the text. So 0 and -1 select everything.
      if (wparamInt < 0)
        FEdit.Select(FEdit.Caret, FEdit.Caret);
      else
        FEdit.Select(wparamInt, lparamInt < 0 ? size : lparamInt);
      SelectionChanged();
      return true;
    }
    case EM_REPLACESEL:
      SetSelText(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
      return true;
    case EM_LIMITTEXT:
      SetMaxLength(wparamInt);
      return true;
    case EM_GETLIMITTEXT:
      Message.Result = FEdit.MaxLength > 0 ? FEdit.MaxLength : 0x7FFFFFFE;
      return true;
    case EM_SETREADONLY:
      SetReadOnly(Message.WParam != 0);
      Message.Result = TRUE;
      return true;
    case EM_SETPASSWORDCHAR:
      SetPasswordChar(static_cast<char>(Message.WParam));
      return true;
    case EM_GETPASSWORDCHAR:
      Message.Result = static_cast<unsigned char>(FPasswordChar);
      return true;
    case EM_GETMODIFY:
      Message.Result = FModified;
      return true;
    case EM_SETMODIFY:
      FModified = Message.WParam != 0;
      return true;
    case EM_CANUNDO:
      Message.Result = FEdit.CanUndo();
      return true;
    case EM_UNDO:
    case WM_UNDO:
      // Read before Undo, whose notifications may end the control's life.
      Message.Result = FEdit.CanUndo();
      Undo();
      return true;
    case EM_EMPTYUNDOBUFFER:
      FEdit.ClearUndo();
      return true;
    case EM_GETLINECOUNT:
      Message.Result = static_cast<LRESULT>(VisualLines().size());
      return true;
    case EM_LINEINDEX: {
      const auto& lines = VisualLines();
      int line = wparamInt < 0 ? LineOfOffset(FEdit.Caret) : wparamInt;
      Message.Result = line < static_cast<int>(lines.size()) ? lines[line].Start : -1;
      return true;
    }
    case EM_LINELENGTH:
      Message.Result = VisualLines()[LineOfOffset(wparamInt < 0 ? FEdit.Caret : wparamInt)].Length;
      return true;
    case EM_LINEFROMCHAR:
      Message.Result = LineOfOffset(wparamInt < 0 ? FEdit.SelStart() : wparamInt);
      return true;
    case EM_GETLINE: {
      const auto& lines = VisualLines();
      auto* buffer = reinterpret_cast<char*>(Message.LParam);
      if (wparamInt < 0 || wparamInt >= static_cast<int>(lines.size()) || !buffer) {
        Message.Result = 0;
        return true;
      }
      // The caller passes the buffer's size in its first WORD, which must be read before the copy
      // overwrites it. No terminating zero is added.
      int room = *reinterpret_cast<WORD*>(buffer);
      int count = std::min(room, lines[wparamInt].Length);
      std::copy_n(FEdit.Text.data() + lines[wparamInt].Start, count, buffer);
      Message.Result = count;
      return true;
    }
    case EM_GETFIRSTVISIBLELINE:
      Message.Result = FTopLine;
      return true;
    case EM_LINESCROLL:
      SetTopLine(FTopLine + lparamInt);
      Message.Result = TRUE;
      return true;
    case EM_SCROLLCARET:
      ScrollCaretIntoView();
      return true;
    case EM_POSFROMCHAR: {
      TPoint p = PointOfOffset(wparamInt);
      Message.Result = MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
      return true;
    }
    case EM_CHARFROMPOS: {
      TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      int offset = OffsetAtPoint(p);
      Message.Result =
          MAKELRESULT(static_cast<WORD>(offset), static_cast<WORD>(LineOfOffset(offset)));
      return true;
    }
    case WM_CUT:
      CutToClipboard();
      return true;
    case WM_COPY:
      CopyToClipboard();
      return true;
    case WM_PASTE:
      PasteFromClipboard();
      return true;
    case WM_CLEAR:
      ClearSelection();
      return true;
    default:
      return false;
  }
}

// ---- Keyboard and mouse --------------------------------------------------------------------

void TCustomEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
      HandleKeyDown(Message);
      return;
    case WM_CHAR:
      HandleChar(Message);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      HandleMouse(Message);
      return;
    case WM_CAPTURECHANGED:
      FSelecting = false;
      break;
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      return;
    case WM_SETFOCUS: {
      TWinControl::DefaultHandler(Message);
      // Selects everything only when focus arrives with the left button up. After a click the
      // mouse decides where the caret goes.
      if (FAutoSelect && !IsMultiLine() && GetKeyState(VK_LBUTTON) >= 0)
        FEdit.Select(0, static_cast<int>(FEdit.Text.size()));
      Invalidate();
      NotifyParent(EN_SETFOCUS);
      return;
    }
    case WM_KILLFOCUS:
      FSelecting = false;
      TWinControl::DefaultHandler(Message);
      Invalidate();
      NotifyParent(EN_KILLFOCUS);
      return;
    default:
      break;
  }
  TWinControl::DefaultHandler(Message);
}

void TCustomEdit::HandleKeyDown(TMessage& Message) {
  int key = static_cast<int>(Message.WParam);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // FCaretX is the column that vertical moves try to keep; any other key forgets it, and -1 means
  // none is held.
  if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) FCaretX = -1;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      ApplyResult(FEdit.MoveKey(key, shift, ctrl));
      return;
    case VK_HOME:
    case VK_END:
      // In multi-line text Home and End stay within the visual line, and with Ctrl they go to the
      // ends of the whole text.
      if (IsMultiLine() && !ctrl) {
        const TVisualLine& line = VisualLines()[LineOfOffset(FEdit.Caret)];
        FEdit.MoveCaret(key == VK_HOME ? line.Start : line.Start + line.Length, shift);
        SelectionChanged();
      } else {
        ApplyResult(FEdit.MoveKey(key, shift, ctrl));
      }
      return;
    case VK_UP:
    case VK_DOWN:
      if (IsMultiLine())
        MoveVertical(key == VK_UP ? -1 : 1, shift);
      else
        ApplyResult(FEdit.MoveKey(key == VK_UP ? VK_LEFT : VK_RIGHT, shift, ctrl));
      return;
    case VK_PRIOR:
    case VK_NEXT:
      if (IsMultiLine()) {
        // One line less than fits, so a line of the old page stays in view; at least 1, so the key
        // always moves.
        int page = std::max(1, VisibleLineCount() - 1);
        MoveVertical(key == VK_PRIOR ? -page : page, shift);
      }
      return;
    case VK_DELETE:
      if (shift)
        CutToClipboard();
      else if (!FReadOnly)
        ApplyResult(FEdit.DeleteForward());
      return;
    case VK_INSERT:
      if (ctrl)
        CopyToClipboard();
      else if (shift)
        PasteFromClipboard();
      return;
    default:
      return;
  }
}

void TCustomEdit::HandleChar(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  auto byte = static_cast<unsigned char>(ch);
  FCaretX = -1;
  // The clipboard keys come before the read-only test so that copying works in a read-only
  // control; paste and cut make that test themselves.
  switch (byte) {
    case 0x03:  // Ctrl+C
      CopyToClipboard();
      return;
    case 0x16:  // Ctrl+V
      PasteFromClipboard();
      return;
    case 0x18:  // Ctrl+X
      CutToClipboard();
      return;
    case 0x1A:  // Ctrl+Z
      Undo();
      return;
    case 0x08:  // Backspace
      if (!FReadOnly) ApplyResult(FEdit.DeleteBack());
      return;
    default:
      break;
  }
  if (FReadOnly) return;
  if (byte < 0x20 || byte == 0x7F) {
    if (!WantsChar(ch)) return;
    if (ch == '\r') {
      // Enter inserts both bytes of the line end in one piece and bypasses TypeChar, so it saves
      // the undo state itself. This also ends the typing run.
      FEdit.RememberForUndo();
      ApplyResult(FEdit.ReplaceSelection("\r\n", false) ? TEditState::erChanged
                                                        : TEditState::erRefused);
      return;
    }
  }
  ApplyResult(FEdit.TypeChar(ch));
}

void TCustomEdit::HandleMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      FCaretX = -1;
      FEdit.MoveCaret(OffsetAtPoint(p), (Message.WParam & MK_SHIFT) != 0);
      FSelecting = true;
      // With the mouse captured, moves outside the window still arrive, so a drag can go past the
      // edge.
      SetCapture(Handle());
      SelectionChanged();
      return;
    case WM_MOUSEMOVE:
      if (!FSelecting) return;
      FEdit.MoveCaret(OffsetAtPoint(p), true);
      SelectionChanged();
      return;
    case WM_LBUTTONUP:
      if (!FSelecting) return;
      // Cleared before the capture is released, as ReleaseCapture sends WM_CAPTURECHANGED at once.
      FSelecting = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      return;
    case WM_LBUTTONDBLCLK: {
      int start, end;
      FEdit.WordAt(OffsetAtPoint(p), start, end);
      FEdit.Select(start, end);
      SelectionChanged();
      return;
    }
    default:
      return;
  }
}

// Moves by lines and keeps the column. From x 60 through a line only 20 wide, the caret stops at
// that line's end and returns to 60 on the next longer one.
void TCustomEdit::MoveVertical(int Count, bool Extend) {
  int line = LineOfOffset(FEdit.Caret);
  // The x to keep is measured from the text's edge, so scrolling on the way keeps it.
  if (FCaretX < 0) FCaretX = PointOfOffset(FEdit.Caret).x - TextOrigin().x;
  int target = std::clamp(line + Count, 0, static_cast<int>(VisualLines().size()) - 1);
  FEdit.MoveCaret(OffsetInLine(target, FCaretX), Extend);
  SelectionChanged();
}

// ---- Layout -------------------------------------------------------------------------------

const std::vector<TCustomEdit::TVisualLine>& TCustomEdit::VisualLines() {
  if (!FLayoutValid) {
    FLines.clear();
    FEdit.MultiLine = IsMultiLine();
    BuildLines(FLines);
    if (FLines.empty()) FLines.emplace_back();
    FLayoutValid = true;
  }
  return FLines;
}

// This version makes the whole text one line, whatever its width; what does not fit is reached by
// scrolling sideways.
void TCustomEdit::BuildLines(std::vector<TVisualLine>& Result) {
  TVisualLine line;
  line.Length = static_cast<int>(FEdit.Text.size());
  Result.push_back(line);
}

TRect TCustomEdit::TextArea() {
  TRect r = ClientRect();
  if (FBorderStyle != bsNone) InflateRect(&r, -2, -2);
  return r;
}

// The extra pixel leaves room for the caret behind the last character. A client width of 100 with
// a border gives 96 for the area and 91 here.
int TCustomEdit::TextWidthAvailable() {
  return TextArea().Width() - 2 * TextMarginX - 1;
}

int TCustomEdit::LineHeight() {
  // At least 1, since line heights are used as divisors.
  if (FLineHeight <= 0) FLineHeight = std::max(1, TTextMeasure(Font()).Height());
  return FLineHeight;
}

int TCustomEdit::VisibleLineCount() {
  TRect area = TextArea();
  // Counts full lines: an area 40 high with lines of 13 gives 39 / 13 = 3. A control too low for
  // one line still counts one.
  return std::max(1, (area.Height() - TextMarginY) / LineHeight());
}

void TCustomEdit::SetTopLine(int Value) {
  // The last page stays full: with 10 lines and 3 visible, the top line goes up to 7.
  int last = std::max(0, static_cast<int>(VisualLines().size()) - VisibleLineCount());
  Value = std::clamp(Value, 0, last);
  if (Value == FTopLine) return;
  FTopLine = Value;
  ScrollChanged();
  Invalidate();
}

void TCustomEdit::SetScrollX(int Value) {
  Value = std::max(0, Value);
  if (Value == FScrollX) return;
  FScrollX = Value;
  ScrollChanged();
  Invalidate();
}

// Masks each character, not each byte, so a two-byte UTF-8 character shows as one mask sign.
String TCustomEdit::ShownText(int Start, int Length) const {
  if (!FPasswordChar) return FEdit.Text.substr(Start, Length);
  int count = 0;
  for (int pos = Start; pos < Start + Length; pos = FEdit.NextChar(pos)) ++count;
  return String(count, FPasswordChar);
}

// Fills two parallel lists: X[i] is the distance from the span's start to the character at
// Offsets[i]. Both begin with Start and 0 and end with End and the full width. Each width is
// measured over the whole prefix, not summed from single characters, so it matches how the text is
// drawn in one piece.
void TCustomEdit::MeasureSpan(int Start, int End, std::vector<int>& Offsets, std::vector<int>& X) {
  TTextMeasure measure(Font());
  Offsets.assign(1, Start);
  X.assign(1, 0);
  for (int pos = Start; pos < End;) {
    pos = std::min(FEdit.NextChar(pos), End);
    Offsets.push_back(pos);
    X.push_back(measure.Width(ShownText(Start, pos - Start)));
  }
}

void TCustomEdit::MeasureLine(TVisualLine& Line) {
  // A measured line has at least the entry for its start, so an empty list means not measured yet.
  if (!Line.X.empty()) return;
  MeasureSpan(Line.Start, Line.Start + Line.Length, Line.Offsets, Line.X);
}

int TCustomEdit::LineWidth(int Line) {
  VisualLines();
  MeasureLine(FLines[Line]);
  return FLines[Line].X.back();
}

int TCustomEdit::ContentWidth() {
  int widest = 0;
  for (int i = 0; i < static_cast<int>(VisualLines().size()); ++i)
    widest = std::max(widest, LineWidth(i));
  return widest;
}

int TCustomEdit::LineOfOffset(int Offset) {
  const auto& lines = VisualLines();
  auto it = std::upper_bound(lines.begin(), lines.end(), Offset,
                             [](int value, const TVisualLine& l) { return value < l.Start; });
  return std::max(0, static_cast<int>(it - lines.begin()) - 1);
}

int TCustomEdit::AlignShift(int Line) {
  TAlignment alignment = LineAlignment();
  if (alignment == taLeftJustify) return 0;
  // A line wider than the space is not shifted, so its beginning stays reachable by scrolling.
  int room = TextWidthAvailable() - LineWidth(Line);
  if (room <= 0) return 0;
  return alignment == taRightJustify ? room : room / 2;
}

int TCustomEdit::XInLine(int Line, int Offset) {
  VisualLines();
  TVisualLine& l = FLines[Line];
  MeasureLine(l);
  // An offset inside a character gives that character's left edge, and one past the line gives the
  // line's end.
  auto it = std::upper_bound(l.Offsets.begin(), l.Offsets.end(), Offset);
  size_t index = it == l.Offsets.begin() ? 0 : static_cast<size_t>(it - l.Offsets.begin()) - 1;
  return l.X[index];
}

// The inverse of XInLine, with X measured from the text's origin. The nearer edge of a character
// wins: for a character from 0 to 7 the border is (0 + 7 + 1) / 2 = 4, so 3 gives its start and 4
// its end.
int TCustomEdit::OffsetInLine(int Line, int X) {
  VisualLines();
  TVisualLine& l = FLines[Line];
  MeasureLine(l);
  int x = X - AlignShift(Line);
  for (size_t k = 0; k + 1 < l.X.size(); ++k)
    if (x < (l.X[k] + l.X[k + 1] + 1) / 2) return l.Offsets[k];
  return l.Offsets.back();
}

// Includes the sideways scroll but not FTopLine, so callers subtract the top line themselves.
TPoint TCustomEdit::TextOrigin() {
  TRect area = TextArea();
  return Point(area.left + TextMarginX - FScrollX, area.top + TextMarginY);
}

TPoint TCustomEdit::PointOfOffset(int Offset) {
  int line = LineOfOffset(Offset);
  TPoint origin = TextOrigin();
  return Point(origin.x + AlignShift(line) + XInLine(line, Offset),
               origin.y + (line - FTopLine) * LineHeight());
}

int TCustomEdit::OffsetAtPoint(TPoint Point) {
  TPoint origin = TextOrigin();
  // Integer division would round a point just above the text to row 0. Row -1 picks the line above
  // the top one, so dragging upwards scrolls.
  int row = Point.y < origin.y ? -1 : (Point.y - origin.y) / LineHeight();
  int line = std::clamp(FTopLine + row, 0, static_cast<int>(VisualLines().size()) - 1);
  return OffsetInLine(line, Point.x - origin.x);
}

void TCustomEdit::ScrollCaretIntoView() {
  int line = LineOfOffset(FEdit.Caret);
  int visible = VisibleLineCount();
  if (line < FTopLine)
    SetTopLine(line);
  else if (line >= FTopLine + visible)
    SetTopLine(line - visible + 1);
  int width = TextWidthAvailable();
  if (width <= 0) return;
  // When everything fits, an old sideways scroll is taken back, for example after deleting text.
  if (ContentWidth() < width) {
    SetScrollX(0);
    return;
  }
  int x = AlignShift(line) + XInLine(line, FEdit.Caret);
  // Scrolls a quarter of the width further than needed, so that typing at the edge does not scroll
  // at each character. With a width of 100, no scroll and the caret at 100, the new scroll is 26.
  if (x < FScrollX)
    SetScrollX(x - width / 4);
  else if (x >= FScrollX + width)
    SetScrollX(x - width + 1 + width / 4);
}

// ---- Painting --------------------------------------------------------------------------------

void TCustomEdit::PaintWindow(HDC DC) {
  FCanvas->SetHandle(DC);
  try {
    FCanvas->Font()->Assign(Font());
    TRect client = ClientRect();
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(Color());
    FCanvas->FillRect(client);
    if (FBorderStyle != bsNone) DrawEdge(DC, &client, EDGE_SUNKEN, BF_RECT);
    // The clip limits the text to the area inside the border. It is undone before
    // PaintDecorations, which may draw outside that area.
    int saved = SaveDC(DC);
    TRect area = TextArea();
    IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
    PaintLines(FCanvas);
    RestoreDC(DC, saved);
    PaintDecorations(DC);
  } catch (...) {
    // The canvas must not keep a DC that is valid only for this paint, so it is detached on
    // failure too.
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

void TCustomEdit::PaintLines(TCanvas* Canvas) {
  bool focused = Focused();
  bool showSelection = FEdit.SelLength() > 0 && (focused || !FHideSelection);
  TColor textColor = Enabled() ? Font()->Color() : clGrayText;
  int height = LineHeight();
  TPoint origin = TextOrigin();
  int count = static_cast<int>(VisualLines().size());
  // One line more than fits completely, for the part of a line visible at the bottom.
  int last = std::min(count, FTopLine + VisibleLineCount() + 1);
  for (int i = FTopLine; i < last; ++i) {
    const TVisualLine& line = FLines[i];
    String shown = ShownText(line.Start, line.Length);
    int x = origin.x + AlignShift(i);
    int y = origin.y + (i - FTopLine) * height;
    if (!shown.empty()) {
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->Font()->SetColor(textColor);
      Canvas->TextOut(x, y, shown);
    }
    if (!showSelection) continue;
    // The part of the selection that lies in this line; a line outside the selection gets from >=
    // to and is skipped.
    int from = std::max(FEdit.SelStart(), line.Start);
    int to = std::min(FEdit.SelEnd(), line.Start + line.Length);
    if (from >= to) continue;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->Font()->SetColor(clHighlightText);
    // Draws the whole line again at the same place, clipped to the selected part, so the
    // highlighted characters sit exactly over the normal ones.
    Canvas->TextRect(Rect(x + XInLine(i, from), y, x + XInLine(i, to), y + height), x, y, shown);
  }
  // The caret is part of the painting, one pixel wide, so moving it needs a repaint.
  if (focused) {
    TPoint caret = PointOfOffset(FEdit.Caret);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWindowText);
    Canvas->FillRect(Rect(caret.x, caret.y, caret.x + 1, caret.y + height));
  }
}
