#pragma once
// TComboDropList: the list a combo box drops down. It is a list box of the
// combo box's own items (their model is shared, the combo box changes it and
// says so) in a top-level popup window of class "ComboLBox", owned by the
// combo box's form, that lives while the list is down.
//
// It never takes the focus: the combo box keeps it, and its keys move the
// list's selection, which is the item shown highlighted. The list holds the
// mouse capture, so a press outside it closes it; the mouse over an item
// highlights it and a release on one picks it. Rows are drawn by the combo
// box (ODT_COMBOBOX, through its parent for owner-drawn styles).

#include "platform/controls/list_box.h"

class TCustomComboBox;

class TComboDropList : public TCustomListBox {
  DECLARE_CLASS(TComboDropList, TCustomListBox)

 public:
  TComboDropList(TCustomComboBox* Combo, TItemList* Items);

  using TCustomListBox::ItemDeleted;
  using TCustomListBox::ItemInserted;
  using TCustomListBox::ItemsReset;
  using TCustomListBox::Viewport;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  TRect InnerRect() override;
  int HeightOf(int Index) const override;

 private:
  void HandleMouse(UINT Msg, TPoint Point);
  int ItemUnder(TPoint Point);

  TCustomComboBox* FCombo;
};
