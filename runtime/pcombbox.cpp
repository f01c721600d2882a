/*
 * Paints the entries of a combo box itself, each as text with an optional icon from a slot of the
 * same index. The constructor installs DrawListItem as the drawing handler; the property setters
 * only store a value and invalidate, and the next paint reads it. DropDown leaves a font height
 * behind for that painting. A size change passes from WndProc to SetHeightProp, which acts at
 * design time only.
 */
#include "runtime/pcombbox.h"

#include <cmath>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/text_output.h"

REGISTER_CLASS(TPComboBox)

namespace {

// v * 0.5 to the nearest integer, an exact half to the even neighbour.
int Half(int v) {
  // In the default rounding mode Half(5) is 2 and Half(7) is 4, where integer division would give
  // 3 for 7.
  return static_cast<int>(std::nearbyint(v * 0.5));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

void TPComboBox::Publish(TClassBuilder<TPComboBox>& c) {
  // The values given last for the alignments, margins, ResizeIcon and ShowIcons equal the field
  // initialisers in the class, and Visible's equals what the constructor sets; change both places
  // together.
  c.Property("AlignIcon", &TPComboBox::AlignIcon, &TPComboBox::SetAlignIcon, oaLeft);
  c.Property("AlignText", &TPComboBox::AlignText, &TPComboBox::SetAlignText, oaLeft);
  c.Publish("Align");
  c.Publish("Color", clWindow);
  c.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount,
             8);
  c.Publish({"Enabled", "Font"});
  c.Property("Height", &TControl::Height, &TPComboBox::SetHeightProp);
  c.Property("IconMargin", &TPComboBox::IconMargin, &TPComboBox::SetIconMargin, 1);
  c.Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight, 16);
  c.Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
  c.Publish("PopupMenu");
  c.Property("ResizeIcon", &TPComboBox::ResizeIcon, &TPComboBox::SetResizeIcon, false);
  c.Publish("ShowHint");
  c.Property("ShowIcons", &TPComboBox::ShowIcons, &TPComboBox::SetShowIcons, false);
  c.Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false);
  c.Publish("Text");
  c.Property("TextMargin", &TPComboBox::TextMargin, &TPComboBox::SetTextMargin, 5);
  c.Publish("Visible", false);
  c.Property("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange);
  c.Publish("OnClick");
  c.Property("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem);
  c.Property("OnDrawingItem", &TPComboBox::OnDrawingItem, &TPComboBox::OnDrawingItem);
  c.Publish({"OnEnter", "OnExit"});
  c.Property("OnLoaded", &TPComboBox::OnLoaded, &TPComboBox::OnLoaded);
  c.Publish({"OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Life ---------------------------------------------------------------------------------

TPComboBox::TPComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  SetStyle(csOwnerDrawFixed);
  SetVisible(false);
  // OnDrawItem is also published, so a handler assigned to it later takes the place of the
  // built-in drawing.
  OnDrawItem = TDrawItemEvent(this, &TPComboBox::DrawListItem);
}

TPComboBox::~TPComboBox() {
  for (TIcon* icon : FIcons) delete icon;
}

void TPComboBox::Loaded() {
  TCustomComboBox::Loaded();
  OnLoaded(this);
}

// ---- Icon slots -----------------------------------------------------------------------------

bool TPComboBox::SetIcon(Integer Index, TIcon* Icon) {
  if (!Icon || Index < 0) return false;
  try {
    // Growing fills the gap with null slots: with two slots, Index 4 makes five, and 2 and 3 stay
    // empty.
    if (FIcons.size() < static_cast<size_t>(Index) + 1)
      FIcons.resize(static_cast<size_t>(Index) + 1);
    TIcon*& slot = FIcons[static_cast<size_t>(Index)];
    // An existing icon object is reused, so a pointer obtained earlier from GetIcon stays valid
    // and shows the new image.
    if (!slot) slot = new TIcon;
    slot->Assign(Icon);
    return true;
  } catch (...) {
    return false;
  }
}

TIcon* TPComboBox::GetIcon(Integer Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FIcons.size()) return nullptr;
  return FIcons[static_cast<size_t>(Index)];
}

bool TPComboBox::DeleteIcon(Integer Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= FIcons.size()) return false;
  TIcon*& slot = FIcons[static_cast<size_t>(Index)];
  if (!slot) return false;
  delete slot;
  // The slot is emptied, not erased, so the icons after it keep their positions. Pointers from
  // GetIcon to this icon are dead from here on.
  slot = nullptr;
  Invalidate();
  return true;
}

// ---- Properties ---------------------------------------------------------------------------------

void TPComboBox::SetShowIcons(bool Value) {
  if (FShowIcons == Value) return;
  // Switching icons off leaves the owner-drawn style alone, because DrawListItem still has to draw
  // the text.
  if (Value) SetStyle(csOwnerDrawFixed);
  FShowIcons = Value;
  Invalidate();
}

void TPComboBox::SetAlignIcon(TOwnAlign Value) {
  if (FAlignIcon == Value) return;
  FAlignIcon = Value;
  Invalidate();
}

void TPComboBox::SetAlignText(TOwnAlign Value) {
  if (FAlignText == Value) return;
  FAlignText = Value;
  Invalidate();
}

void TPComboBox::SetTextMargin(Integer Value) {
  if (FTextMargin == Value) return;
  FTextMargin = Value;
  Invalidate();
}

void TPComboBox::SetIconMargin(Integer Value) {
  if (FIconMargin == Value) return;
  FIconMargin = Value;
  Invalidate();
}

void TPComboBox::SetResizeIcon(bool Value) {
  if (FResizeIcon == Value) return;
  FResizeIcon = Value;
  Invalidate();
}

void TPComboBox::SetHeightProp(Integer Value) {
  if (Value == Height() || !ComponentState().Contains(csDesigning)) return;
  SetStyle(csDropDown);
  // A height of 22 gives an ItemHeight of 16; a height of 6 or less keeps the old ItemHeight, as
  // the result would not be positive.
  if (Value - 6 > 0) SetItemHeight(Value - 6);
  SetStyle(csOwnerDrawFixed);
  // Two toggles, so Sorted ends with the value it had.
  SetSorted(!Sorted());
  SetSorted(!Sorted());
  // Does nothing in this class; a descendant that overrides it refills its list here.
  RebuildItems(false);
}

// ---- Window
// ---------------------------------------------------------------------------------------

void TPComboBox::CreateParams(TCreateParams& Params) {
  TCustomComboBox::CreateParams(Params);
  Params.Style |= 0x0006;
}

void TPComboBox::WndProc(TMessage& Message) {
  TCustomComboBox::WndProc(Message);
  // For WM_SIZE the high word of LParam is the new client height. At run time SetHeightProp
  // returns at once.
  if (Message.Msg == WM_SIZE) SetHeightProp(HIWORD(static_cast<uintptr_t>(Message.LParam)));
}

void TPComboBox::DropDown() {
  TCustomComboBox::DropDown();
  // Once the font has been set to the control's height, later drops find the two equal and skip
  // this, so the saved height is not overwritten by the enlarged one.
  if (Font()->Height() != Height()) {
    FSavedFontHeight = Font()->Height();
    Font()->SetHeight(Height());
  }
}

// ---- Drawing
// -----------------------------------------------------------------------------------------

void TPComboBox::DrawListItem(TWinControl* Control, Integer Index, TRect Rect,
                              TOwnerDrawState State) {
  // Runs before the slot is read, so a handler can still supply this entry's icon; SetIcon does
  // not invalidate and so starts no further repaint.
  OnDrawingItem(this, Index);
  TCanvas* canvas = Canvas();
  canvas->FillRect(Rect);
  TRect inner = Rect;
  inner.left += 1;
  inner.right -= 1;
  // Zero means DropDown has saved nothing yet, and the canvas font stays as it is.
  if (FSavedFontHeight != 0) canvas->Font()->SetHeight(FSavedFontHeight);

  bool iconDrawn = false;
  TRect icon = inner;
  TIcon* source = GetIcon(Index);
  if (source && FShowIcons && source->Handle()) {
    // The icon goes onto a bitmap filled with the control's colour first: its transparent parts
    // then show that colour, and the bitmap can be stretched to the row.
    TBitmap bitmap;
    bitmap.SetSize(32, 32);
    bitmap.Canvas()->Brush()->SetColor(Color());
    bitmap.Canvas()->FillRect(::Rect(0, 0, 32, 32));
    bitmap.Canvas()->Draw(0, 0, source);
    if (!FResizeIcon) {
      icon.top -= 2;
      icon.bottom += 2;
    }
    int h = icon.bottom - icon.top;
    switch (FAlignIcon) {
      case oaLeft:
        // In a row 16 high starting at x 0, with the default margin, the icon starts at 2 and ends
        // at 18 when resized, or at 34 with its full 32 pixels.
        icon.left += FIconMargin;
        icon.right = icon.left + (FResizeIcon ? h : bitmap.Width());
        break;
      case oaRight:
        icon.right -= FIconMargin;
        icon.left = FResizeIcon ? icon.right - (h - FIconMargin) : icon.right - bitmap.Width();
        break;
      case oaCenter:
        icon.left = Half(icon.right - icon.left) - Half(h);
        icon.right = icon.left + h;
        break;
    }
    // Centres the full-size bitmap one pixel above the middle. For a row from 0 to 40, top is -2
    // and h is 44, so the result is -2 + 22 - 17 = 3.
    if (!FResizeIcon) icon.top = icon.top + Half(h) - (Half(bitmap.Height()) + 1);
    if (FResizeIcon)
      canvas->StretchDraw(icon, &bitmap);
    else
      canvas->Draw(icon.left, icon.top, &bitmap);
    iconDrawn = true;
  }

  String text = Items()->Strings(Index);
  SIZE extent = canvas->TextExtent(text);
  // Sits one pixel or so above the middle as well: a row from 0 to 16 with text 13 high gives 8 -
  // (6 + 1) = 1.
  int y = Rect.top + Half(Rect.bottom - Rect.top) - (Half(extent.cy) + 1);
  int x = inner.left + FTextMargin;
  switch (FAlignText) {
    case oaLeft:
      // Only an icon on the same side moves the text. With default margins and a row 16 high at x
      // 0, text starts at 6 without an icon, at 22 beside a resized one and at 39 beside a
      // full-size one.
      if (iconDrawn && FAlignIcon == oaLeft)
        x = FResizeIcon ? inner.left + (icon.bottom - icon.top) + FTextMargin
                        : icon.right + FTextMargin;
      break;
    case oaRight:
      x = (iconDrawn && FAlignIcon == oaRight) ? icon.left - extent.cx - FTextMargin
                                               : inner.right - extent.cx - FTextMargin;
      break;
    case oaCenter:
      x = Half(inner.right - inner.left) - Half(extent.cx);
      break;
  }
  RECT clip = inner;
  // Text too long for the row is cut at the inner rectangle, one pixel inside each side.
  ExtTextOut(canvas->Handle(), x, y, ETO_CLIPPED, &clip, text.c_str(),
             static_cast<UINT>(text.size()), nullptr);
}
