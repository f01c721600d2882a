#pragma once
// TPComboBox: an owner-drawn, drop-down-list combo box that shows an
// optional icon beside each entry's text, with alignments and margins for
// both. Each list position has an icon slot the control owns; the slots are
// independent of Items.Objects, which descendants use for their own data.

#include <vector>

#include "platform/controls/combo_box.h"

class TIcon;

DECLARE_ENUM(TOwnAlign, oaLeft, oaRight, oaCenter)
DECLARE_EVENT(TLoadedEvent, void(TObject* Sender));
DECLARE_EVENT(TDrawingItemEvent, void(TObject* Sender, Integer Index));

class TPComboBox : public TCustomComboBox {
  DECLARE_CLASS(TPComboBox, TCustomComboBox)

 public:
  explicit TPComboBox(TComponent* AOwner);
  ~TPComboBox() override;
  static void Publish(TClassBuilder<TPComboBox>& c);

  // Puts a copy of Icon in the slot of a position (growing the slots as
  // needed); false when Icon is null or copying fails. No repaint.
  bool SetIcon(Integer Index, TIcon* Icon);
  // The icon of a position, still owned by the control; null when none.
  TIcon* GetIcon(Integer Index) const;
  // Frees a position's icon and repaints; false when it had none.
  bool DeleteIcon(Integer Index);
  // Refills the list; the translation component overrides it.
  virtual void RebuildItems(bool Reapply) {}

  // The built-in drawing, installed as OnDrawItem.
  void DrawListItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);

  bool ShowIcons() const { return FShowIcons; }
  void SetShowIcons(bool Value);
  TOwnAlign AlignIcon() const { return FAlignIcon; }
  void SetAlignIcon(TOwnAlign Value);
  TOwnAlign AlignText() const { return FAlignText; }
  void SetAlignText(TOwnAlign Value);
  Integer TextMargin() const { return FTextMargin; }
  void SetTextMargin(Integer Value);
  Integer IconMargin() const { return FIconMargin; }
  void SetIconMargin(Integer Value);
  bool ResizeIcon() const { return FResizeIcon; }
  void SetResizeIcon(bool Value);
  // At design time a new height re-creates the window with ItemHeight = Height - 6;
  // at run time the height follows ItemHeight and this does nothing.
  void SetHeightProp(Integer Value);

  TDrawingItemEvent OnDrawingItem;
  TLoadedEvent OnLoaded;

 protected:
  void Loaded() override;
  void CreateParams(TCreateParams& Params) override;
  void DropDown() override;
  void WndProc(TMessage& Message) override;

 private:
  bool FShowIcons = false;
  Integer FTextMargin = 5;
  Integer FIconMargin = 1;
  TOwnAlign FAlignIcon = oaLeft;
  TOwnAlign FAlignText = oaLeft;
  bool FResizeIcon = false;
  Integer FSavedFontHeight = 0;
  std::vector<TIcon*> FIcons;
};
