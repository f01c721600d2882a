#pragma once
// Text entry: TCustomEdit and TEdit (one line), the editing state that
// TMemo and the combo box's edit field share with it, and the program's
// text clipboard.
//
// Offsets into a text are bytes. A text shown in a font whose Charset is
// DEFAULT_CHARSET is UTF-8, and caret and selection never fall inside one
// of its characters; in any other charset every byte is a character.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/forms.h"
#include "platform/controls/win_control.h"

// ---- Clipboard

// The text on the clipboard. Without a backend that installs a real
// clipboard the text lives in this process, shared by all its controls.
String ClipboardText();
void SetClipboardText(const String& Text);
using TClipboardReader = std::function<String()>;
using TClipboardWriter = std::function<void(const String& Text)>;
// For a backend with a system clipboard; empty functions restore the
// process-wide text.
void SetClipboardHandlers(TClipboardReader Reader, TClipboardWriter Writer);

// ---- Measuring

// A device context with a font selected, for measuring text outside painting.
class TTextMeasure {
 public:
  explicit TTextMeasure(TFont* Font);
  ~TTextMeasure();
  TTextMeasure(const TTextMeasure&) = delete;
  TTextMeasure& operator=(const TTextMeasure&) = delete;
  int Width(const String& Text);
  // The height of a line: the font's cell height.
  int Height();

 private:
  HDC FDC;
  HGDIOBJ FOld;
};

// ---- Editing state

// The text of an edit field with its caret and selection, and the editing
// operations that keys and the clipboard perform on them. It knows nothing
// of windows: the control that holds it shows it and tells about changes.
class TEditState {
 public:
  // What a key or character did.
  enum TResult { erNone, erMoved, erChanged, erRefused };

  String Text;
  int Anchor = 0;     // the end of the selection that stays put
  int Caret = 0;      // the end that moves, where the caret is drawn
  int MaxLength = 0;  // in bytes; 0 is no limit
  bool Utf8 = true;
  bool MultiLine = false;  // line breaks are CR LF and count as one character

  int SelStart() const { return Anchor < Caret ? Anchor : Caret; }
  int SelEnd() const { return Anchor < Caret ? Caret : Anchor; }
  int SelLength() const { return SelEnd() - SelStart(); }
  String SelText() const { return Text.substr(SelStart(), SelLength()); }
  // Both ends are clamped to the text and moved off the middle of a character.
  void Select(int AAnchor, int ACaret);
  void MoveCaret(int Pos, bool Extend);
  void SetText(const String& Value);

  int NextChar(int Pos) const;
  int PrevChar(int Pos) const;
  int NextWord(int Pos) const;
  int PrevWord(int Pos) const;
  // The word (or run of blanks) around Pos.
  void WordAt(int Pos, int& Start, int& End) const;
  // Pos moved back to the start of the character it is in.
  int Snap(int Pos) const;

  // Replaces the selection with S and puts the caret after it. When the
  // text would grow past MaxLength, S is cut to fit if Truncate, else
  // refused whole. False when any of S was left out.
  bool ReplaceSelection(const String& S, bool Truncate);
  // Typing a character: a byte, which may be part of a multi-byte
  // character (kept until the character is complete). erRefused when it
  // would pass MaxLength.
  TResult TypeChar(char Ch);
  // Deleting: the selection, or the character before (Backspace) or after
  // the caret.
  TResult DeleteBack();
  TResult DeleteForward();
  // Left, Right, Home and End (Ctrl moves by words and to the ends of the
  // text); erNone for other keys.
  TResult MoveKey(int Key, bool Shift, bool Ctrl);

  // One level of undo, which the next Undo redoes.
  void RememberForUndo();
  bool CanUndo() const { return FCanUndo; }
  bool Undo();
  void ClearUndo() { FCanUndo = false; }

 private:
  String FUndoText;
  int FUndoAnchor = 0;
  int FUndoCaret = 0;
  bool FCanUndo = false;
  String FPendingChar;      // the first bytes of a multi-byte character being typed
  bool FTypingRun = false;  // characters typed one after another undo together
};

// ---- TCustomEdit

class TCustomEdit : public TWinControl {
  DECLARE_CLASS(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // The most bytes the user may type or paste (EM_LIMITTEXT); 0 is no
  // limit. Text set by the program is not cut. Typing past it is refused
  // and the parent gets EN_MAXTEXT.
  int MaxLength() const { return FEdit.MaxLength; }
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Shown instead of each character when not #0; such text cannot be copied.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  // Select the whole text when the edit gets the focus.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  // Show the selection only while focused.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // bsNone or bsSingle (the sunken border).
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // Set when the user changed the text; cleared when the program sets it.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  int SelStart() const { return FEdit.SelStart(); }
  // Puts the caret there, with nothing selected.
  void SetSelStart(int Value);
  int SelLength() const { return FEdit.SelLength(); }
  // Selects from SelStart on.
  void SetSelLength(int Value);
  String SelText() const { return FEdit.SelText(); }
  // Replaces the selection, as typing would but without the length limit.
  void SetSelText(const String& Value);
  int CaretPos() const { return FEdit.Caret; }
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(String()); }
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return FEdit.CanUndo(); }
  void Undo();
  void ClearUndo() { FEdit.ClearUndo(); }

  // Fires after every change of the text, by the user or the program
  // (through EN_CHANGE when the edit has a window).
  TNotifyEvent OnChange;

 protected:
  // A line as shown: where it starts in the text and how many bytes it
  // shows (without its line break). X holds the x of every character
  // boundary from the line's left edge, filled when first needed.
  struct TVisualLine {
    int Start = 0;
    int Length = 0;
    std::vector<int> Offsets;
    std::vector<int> X;
  };

  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  // The edit's own handling of input, after the events had their say.
  void DefaultHandler(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  String GetText() const override { return FEdit.Text; }
  void SetText(const String& Value) override;
  void FontChanged() override;
  void BoundsChanged() override;
  virtual void Change();

  // ---- For multi-line descendants
  virtual bool IsMultiLine() const { return false; }
  // Splits the text into the lines shown; a single-line edit has one.
  virtual void BuildLines(std::vector<TVisualLine>& Lines);
  // The client area less the border (and scroll bars), where text goes.
  virtual TRect TextArea();
  // The width a line may take in the text area, less the margins.
  int TextWidthAvailable();
  virtual TAlignment LineAlignment() const { return taLeftJustify; }
  // Paints what lies outside the text area (a memo's scroll bars).
  virtual void PaintDecorations(HDC DC) {}
  // The scroll position changed (first line or horizontal offset).
  virtual void ScrollChanged() {}
  // Whether a typed control character goes into the text (a memo's Enter and Tab).
  virtual bool WantsChar(char Ch) const { return false; }

  TEditState& EditState() { return FEdit; }
  const std::vector<TVisualLine>& VisualLines();
  int LineHeight();
  int VisibleLineCount();
  int TopLine() const { return FTopLine; }
  void SetTopLine(int Value);
  int ScrollX() const { return FScrollX; }
  void SetScrollX(int Value);
  // The widest line, for horizontal scrolling.
  int ContentWidth();
  int LineOfOffset(int Offset);
  int LineWidth(int Line);
  // Where the first line's text starts, in client coordinates, scrolled.
  TPoint TextOrigin();
  // Client coordinates of the caret place before Offset (top of its line).
  TPoint PointOfOffset(int Offset);
  int OffsetAtPoint(TPoint Point);
  void ScrollCaretIntoView();
  // The character boundaries from Start to End and the width of the text
  // from Start to each of them.
  void MeasureSpan(int Start, int End, std::vector<int>& Offsets, std::vector<int>& X);
  // The text or its layout changed: lines are split again when next needed.
  void InvalidateLayout() { FLayoutValid = false; }
  // Stores a text the user produced: the window keeps a copy, the caret is
  // brought into view, the parent gets EN_CHANGE. False when a handler
  // freed the control.
  bool TextEdited();
  // Tells the parent window (WM_COMMAND with the notification code).
  void NotifyParent(WORD Code);
  // Line breaks are CR LF in a multi-line text; lone CR or LF become CR LF.
  String AdjustText(const String& Value) const;


 private:
  void HandleKeyDown(TMessage& Message);
  void HandleChar(TMessage& Message);
  void HandleMouse(TMessage& Message);
  void HandleSetText(TMessage& Message);
  bool HandleEditMessage(TMessage& Message);
  void ApplyResult(TEditState::TResult Result);
  // The selection changed without the text: repaint, bring the caret into view.
  void SelectionChanged();
  void MoveVertical(int Lines, bool Extend);
  void MeasureLine(TVisualLine& Line);
  // The line's shift for Alignment, when it is narrower than the area.
  int AlignShift(int Line);
  // X of Offset from the line's left edge, and the offset nearest to X.
  int XInLine(int Line, int Offset);
  int OffsetInLine(int Line, int X);
  String ShownText(int Start, int Length) const;
  bool Utf8() const;
  void PaintLines(TCanvas* Canvas);

  TEditState FEdit;
  TCanvas* FCanvas;
  bool FReadOnly = false;
  char FPasswordChar = 0;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FModified = false;
  bool FSelecting = false;  // the left button is down and drags the selection
  int FTopLine = 0;
  int FScrollX = 0;
  int FCaretX = -1;  // the x that Up and Down keep; -1 when none is kept
  bool FLayoutValid = false;
  std::vector<TVisualLine> FLines;
  int FLineHeight = 0;
};

class TEdit : public TCustomEdit {
  DECLARE_CLASS(TEdit, TCustomEdit)

 public:
  explicit TEdit(TComponent* AOwner);
  static void Publish(TClassBuilder<TEdit>& c);
};
