#pragma once
// TComboEditField: the edit field of a csDropDown or csSimple combo box: one
// line of text with its caret, selection and undo (TEditState), scrolled
// sideways to keep the caret in view. It keeps no window: the combo box says
// where the text goes and in which font, captures the mouse for it, repaints
// after every call and reports a changed text.

#include <functional>

#include "platform/controls/edit.h"

class TComboEditField : public TEditState {
 public:
  TComboEditField(TFont* Font, std::function<TRect()> TextRect)
      : FFont(Font), FTextRect(std::move(TextRect)) {}

  int ScrollX = 0;         // how far the text is scrolled to the left, in pixels
  bool Selecting = false;  // the left button drags a selection

  // Where Offset is drawn, from the start of the text.
  int XOf(int Offset);
  // The offset nearest to a client X coordinate.
  int OffsetAt(int X);
  void ScrollCaret();

  // The left button: a press places the caret (a double click selects the
  // word) and, unless double, starts a selection that Drag extends.
  void Press(int X, bool Double, bool Shift);
  void Drag(int X);

  // Left, Right, Home, End, Delete and Insert; false for any other key.
  // Changed says whether the text changed.
  bool Key(int Key, bool Shift, bool Ctrl, bool& Changed);
  // A typed character or Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Backspace; true
  // when the text changed.
  bool Char(char Ch);
  void Copy();
  // The clipboard's first line in place of the selection; true when the text changed.
  bool Paste();

  // LineHeight: the height of the caret and the selection.
  void Paint(HDC DC, TCanvas* Canvas, int LineHeight, bool Focused, bool Enabled);

 private:
  TFont* FFont;
  std::function<TRect()> FTextRect;
};
