#pragma once
// TRadioGroup: a group box of radio buttons, one per line of Items. The
// buttons belong to the group (they are made again whenever Items changes and
// are not stored in form files); ItemIndex is the checked one.

#include <vector>

#include "platform/controls/group_box.h"
#include "platform/controls/radio_button.h"
#include "platform/rtl/string_list.h"

class TCustomRadioGroup : public TCustomGroupBox {
  DECLARE_CLASS(TCustomRadioGroup, TCustomGroupBox)

 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  // The buttons' captions; owned by the group. A change rebuilds the buttons
  // and keeps ItemIndex when it is still in range.
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  // The checked item, or -1. OnClick fires whenever another item becomes
  // checked: by the user's click or arrow keys, and also when the program
  // sets ItemIndex (as the class library does). Re-checking the checked item
  // fires nothing.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // 1 to 16; the buttons fill the columns from top to bottom, left to right.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);

  // The group's own buttons, in Items order.
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TRadioButton* Buttons(int Index) const { return FButtons.at(static_cast<size_t>(Index)); }

 protected:
  void Loaded() override;
  void BoundsChanged() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TCustomRadioGroup;

 private:
  void ItemsChange(TObject* Sender);
  void ButtonClick(TObject* Sender);
  void UpdateButtons();
  void ArrangeButtons();

  TStringList* FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1;
  int FColumns = 1;
  // Set while the group checks a button itself: that is no click.
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  DECLARE_CLASS(TRadioGroup, TCustomRadioGroup)

 public:
  using TCustomRadioGroup::TCustomRadioGroup;
  static void Publish(TClassBuilder<TRadioGroup>& c);
};
