/*
 * Keeps one radio button per line of Items and lays them out in columns inside the frame. A change
 * to Items runs ItemsChange, then UpdateButtons, then ArrangeButtons; while loading, this waits
 * for Loaded. A button's click comes back through ButtonClick, which sets FItemIndex and fires the
 * group's own Click. FUpdating mutes that path while the group sets the checks itself.
 */
#include "platform/controls/radio_group.h"

#include <algorithm>

#include "platform/controls/label.h"
#include "platform/controls/menus.h"
#include "platform/graphics/text_output.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TCustomRadioGroup)
REGISTER_CLASS(TRadioGroup)

void TRadioGroup::Publish(TClassBuilder<TRadioGroup>& c) {
  c.Publish({"Align", "Caption", "Color"});
  c.Property("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns, 1);
  c.Publish({"Enabled", "Font"});
  c.Property("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex, -1);
  c.Property("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems);
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
             "Visible", "OnClick", "OnEnter", "OnExit"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(new TStringList) {
  // Clicks are the buttons'; a click on the frame is nothing.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  FItems->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChange);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The buttons are not deleted here: they were created with the group as their owner.
  delete FItems;
}

void TCustomRadioGroup::SetItemIndex(int Value) {
  // The buttons may not exist yet while loading, so the value is stored as it is; Loaded brings it
  // into range.
  if (Loading()) {
    FItemIndex = Value;
    return;
  }
  // With 3 buttons, 7 becomes 2 and -5 becomes -1. Without buttons any value becomes -1.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  if (FItemIndex == Value) return;
  // Needed for -1 above all, where no newly checked button would uncheck the old one. Unchecking
  // fires no click.
  if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  // The button's click comes back through ButtonClick and fires OnClick.
  if (Value >= 0) FButtons[static_cast<size_t>(Value)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ItemsChange(TObject*) {
  if (Loading()) return;
  // With index 4 and 3 items left, the last item, 2, is checked instead; an empty list gives -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::ButtonClick(TObject* Sender) {
  if (FUpdating) return;
  auto it = std::find(FButtons.begin(), FButtons.end(), Sender);
  if (it == FButtons.end()) return;
  FItemIndex = static_cast<int>(it - FButtons.begin());
  Click();
}

void TCustomRadioGroup::UpdateButtons() {
  int count = FItems->Count();
  while (ButtonCount() > count) {
    TRadioButton* button = FButtons.back();
    // Taken out of the list before it is freed, so the list never holds a button that is being
    // destroyed.
    FButtons.pop_back();
    button->Free();
  }
  while (ButtonCount() < count) {
    auto* button = new TRadioButton(this);
    button->AfterConstruction();
    button->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClick);
    FButtons.push_back(button);
    button->SetParent(this);
  }
  // SetChecked(true) below fires the button's OnClick, which would otherwise be reported as a
  // click on the group.
  FUpdating = true;
  for (int i = 0; i < count; ++i) {
    TRadioButton* button = FButtons[static_cast<size_t>(i)];
    button->SetCaption(FItems->Strings(i));
    button->SetEnabled(Enabled());
    button->SetChecked(i == FItemIndex);
  }
  FUpdating = false;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
  // An empty list would make perColumn 0, and the row height below divides by it.
  if (FButtons.empty() || IsDestroying()) return;
  int count = ButtonCount();
  // Rounded up so that all buttons fit: 7 buttons in 3 columns give (7 + 2) / 3 = 3 per column,
  // filled 3, 3 and 1.
  int perColumn = (count + FColumns - 1) / FColumns;
  // Below the caption, inside the frame.
  TRect area = Rect(8, CaptionHeight(), Width() - 4, Height() - 4);
  int columnWidth = std::max<int>(0, area.Width()) / FColumns;
  int rowHeight = std::max<int>(0, area.Height()) / perColumn;
  // Pixels lost in the division are split above and below: 4 rows in a height of 50 are 12 each,
  // and the 2 left over move the top down by 1.
  int top = area.top + (std::max<int>(0, area.Height()) - rowHeight * perColumn) / 2;
  // With 3 per column, button 4 lands in column 4 / 3 = 1, row 4 % 3 = 1.
  for (int i = 0; i < count; ++i)
    FButtons[static_cast<size_t>(i)]->SetBounds(area.left + (i / perColumn) * columnWidth,
                                                top + (i % perColumn) * rowHeight, columnWidth,
                                                rowHeight);
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  // Must come before UpdateButtons, which checks the button at this index.
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  UpdateButtons();
}

void TCustomRadioGroup::BoundsChanged() {
  TCustomGroupBox::BoundsChanged();
  ArrangeButtons();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  // The area for the buttons starts at CaptionHeight, which can change with the font.
  ArrangeButtons();
}

void TCustomRadioGroup::EnabledChanged() {
  TCustomGroupBox::EnabledChanged();
  for (TRadioButton* button : FButtons) button->SetEnabled(Enabled());
}

void TCustomRadioGroup::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGroupBox::Notification(AComponent, Operation);
  // A button removed by other means leaves the list here, so no dangling pointer stays behind.
  // Other components match nothing.
  if (Operation == opRemove)
    FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), AComponent), FButtons.end());
}
