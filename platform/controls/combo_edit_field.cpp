/*
 * Turns mouse, key and character input into edits on the inherited TEditState and draws the
 * result. Positions are measured as widths of text prefixes in FFont, shifted by ScrollX, so
 * OffsetAt and Paint must use the same one-pixel left margin. Key and Char tell the caller whether
 * the text changed, and the caller does the reporting.
 */
#include "platform/controls/combo_edit_field.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

// ---- Measuring -------------------------------------------------------------------------------

int TComboEditField::XOf(int Offset) {
  // Snap adjusts the offset before the prefix is cut.
  return TTextMeasure(FFont).Width(Text.substr(0, Snap(Offset)));
}

int TComboEditField::OffsetAt(int X) {
  int x = X - FTextRect().left - 1 + ScrollX;
  TTextMeasure measure(FFont);
  int previous = 0, previousWidth = 0;
  int size = static_cast<int>(Text.size());
  while (previous < size) {
    int next = NextChar(previous);
    int width = measure.Width(Text.substr(0, next));
    // The switch to the next offset comes halfway through a character: if it spans 10 to 17, the
    // midpoint is (10 + 17 + 1) / 2 = 14, so x = 13 gives the offset before it and 14 the one
    // after.
    if (x < (previousWidth + width + 1) / 2) return previous;
    previous = next;
    previousWidth = width;
  }
  return size;
}

void TComboEditField::ScrollCaret() {
  int width = FTextRect().Width() - 2;
  if (width <= 0) return;
  // Text that fits is never left scrolled, for instance after a deletion.
  if (TTextMeasure(FFont).Width(Text) < width) {
    ScrollX = 0;
    return;
  }
  int x = XOf(Caret);
  // Jumps a quarter of the width past the caret, so that it doesn't scroll at each character. With
  // a width of 100 and ScrollX 0, a caret at 100 sets ScrollX to 100 - 100 + 1 + 25 = 26.
  if (x < ScrollX)
    ScrollX = std::max(0, x - width / 4);
  else if (x >= ScrollX + width)
    ScrollX = x - width + 1 + width / 4;
}

// ---- Mouse and keys ----------------------------------------------------------------------------

void TComboEditField::Press(int X, bool Double, bool Shift) {
  if (Double) {
    int start, end;
    WordAt(OffsetAt(X), start, end);
    Select(start, end);
  } else {
    MoveCaret(OffsetAt(X), Shift);
    Selecting = true;
  }
  ScrollCaret();
}

void TComboEditField::Drag(int X) {
  MoveCaret(OffsetAt(X), true);
  ScrollCaret();
}

bool TComboEditField::Key(int Key, bool Shift, bool Ctrl, bool& Changed) {
  Changed = false;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      MoveKey(Key, Shift, Ctrl);
      ScrollCaret();
      return true;
    case VK_DELETE:
      // Shift+Delete cuts: the copy has to come first, while the selection still exists.
      if (Shift) Copy();
      Changed = DeleteForward() == erChanged;
      return true;
    case VK_INSERT:
      if (Ctrl) Copy();
      if (Shift) Changed = Paste();
      return true;
    default:
      return false;
  }
}

bool TComboEditField::Char(char Ch) {
  switch (static_cast<unsigned char>(Ch)) {
    case 0x03:  // Ctrl+C
      Copy();
      return false;
    case 0x16:  // Ctrl+V
      return Paste();
    case 0x18:  // Ctrl+X
      Copy();
      // The SelLength test keeps Ctrl+X from deleting anything when nothing is selected.
      return SelLength() > 0 && DeleteForward() == erChanged;
    case 0x1A:  // Ctrl+Z
      return Undo();
    case 0x08:  // Backspace
      return DeleteBack() == erChanged;
    case 0x7F:
      return false;
    default:
      return static_cast<unsigned char>(Ch) >= 0x20 && TypeChar(Ch) == erChanged;
  }
}

void TComboEditField::Copy() {
  if (SelLength() > 0) SetClipboardText(SelText());
}

bool TComboEditField::Paste() {
  String pasted = ClipboardText();
  // Without a line break find_first_of returns npos, and substr then keeps the whole text.
  pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
  String before = Text;
  RememberForUndo();
  ReplaceSelection(pasted, true);
  // Compares the texts, so pasting what was already selected doesn't count as a change.
  return Text != before;
}

// ---- Painting ----------------------------------------------------------------------------------

void TComboEditField::Paint(HDC DC, TCanvas* Canvas, int LineHeight, bool Focused, bool Enabled) {
  TRect area = FTextRect();
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  Canvas->SetHandle(DC);
  Canvas->Font()->Assign(FFont);
  int x = area.left + 1 - ScrollX;
  int y = area.top + (area.Height() - LineHeight) / 2;
  if (!Text.empty()) {
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(Enabled ? FFont->Color() : clGrayText);
    Canvas->TextOut(x, y, Text);
  }
  if (Focused && SelLength() > 0) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->Font()->SetColor(clHighlightText);
    // Draws the whole text again from the same origin, clipped to the selection, so the
    // highlighted letters fall exactly on the plain ones.
    Canvas->TextRect(Rect(x + XOf(SelStart()), y, x + XOf(SelEnd()), y + LineHeight), x, y, Text);
  }
  if (Focused) {
    int caret = x + XOf(Caret);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWindowText);
    Canvas->FillRect(Rect(caret, y, caret + 1, y + LineHeight));
  }
  // The canvas lets go of the DC, which belongs to the caller, before its state is restored.
  Canvas->SetHandle(nullptr);
  RestoreDC(DC, saved);
}
