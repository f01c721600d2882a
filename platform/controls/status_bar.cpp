/*
 * Paints a strip of text panels and works out where each one lies. No rectangles are stored:
 * PanelRect adds up the widths on each call, and both Paint and PanelAt use it, so drawing and hit
 * testing agree. A changed panel reports through Changed to its collection, whose Update
 * invalidates the whole bar. In simple mode one text takes the place of the panels, which keep
 * their contents. The size grip depends on the parent form's border and takes its room from the
 * last panel or the simple text.
 */
#include "platform/controls/status_bar.h"

#include <algorithm>

#include "platform/controls/forms.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/windows/win_api.h"

namespace {

// The bar keeps a thin band above its panels, and a gap between them.
constexpr int TopBand = 2;
constexpr int PanelGap = 2;

}  // namespace

// ---- Registration ------------------------------------------------------------------

REGISTER_CLASS(TStatusPanel)
REGISTER_CLASS(TStatusPanels)
REGISTER_CLASS(TStatusBar)

void TStatusPanel::Publish(TClassBuilder<TStatusPanel>& c) {
  c.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify);
  c.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered);
  c.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, psText);
  c.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  c.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

void TStatusBar::Publish(TClassBuilder<TStatusBar>& c) {
  c.Publish("Align", alBottom);
  c.Publish("Color", clBtnFace);
  c.Publish({"Enabled", "Font"});
  c.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  c.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false);
  c.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  c.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
  c.Publish({"Visible", "OnClick", "OnDblClick"});
  c.Property("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::OnDrawPanel);
  c.Publish({"OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- TStatusPanel --------------------------------------------------------------------

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

// Copies the fields directly and reports once at the end, where the setters would report each
// change separately. A source of another type is left to the base class.
void TStatusPanel::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TStatusPanel*>(Source);
  if (!other) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = other->FText;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  FBevel = other->FBevel;
  FStyle = other->FStyle;
  Changed(false);
}

String TStatusPanel::GetDisplayName() const {
  return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

void TStatusPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TStatusPanel::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  // Passes true where the other setters pass false, because a new width also moves the panels to
  // the right of this one.
  Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed(false);
}

// ---- TStatusPanels ----------------------------------------------------------------------

TStatusPanels::TStatusPanels(TStatusBar* StatusBar) : FStatusBar(StatusBar) {
  SetOwner(StatusBar);
}

void TStatusPanels::Update(TCollectionItem*) {
  if (FStatusBar) FStatusBar->Invalidate();
}

// ---- TStatusBar: behaviour --------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(new TStatusPanels(this)) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
  delete FPanels;
}

void TStatusBar::SetSimplePanel(bool Value) {
  if (FSimplePanel == Value) return;
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
  if (FSimpleText == Value) return;
  FSimpleText = Value;
  // The text is kept while the panels are showing; SetSimplePanel repaints when it comes into
  // view.
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  Invalidate();
}

// Looks at the direct parent only: a bar placed on another control inside a form shows no grip.
bool TStatusBar::GripShown() {
  if (!FSizeGrip || Parent() == nullptr) return false;
  auto* form = dynamic_cast<TCustomForm*>(Parent());
  return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

// A square in the bottom right corner, no taller than the bar. With a client area of 150 by 19 and
// a scroll bar width of 17 it is (133, 2, 150, 19). It does not check whether the grip is shown,
// so callers ask GripShown first.
TRect TStatusBar::GripRect() {
  TRect client = ClientRect();
  int size = std::min(GetSystemMetrics(SM_CXVSCROLL), client.Height());
  return Rect(client.right - size, client.bottom - size, client.right, client.bottom);
}

// With two panels of width 50, a client width of 150 and no grip, panel 0 spans 0 to 50 and panel
// 1 spans 52 to 150, its own width being ignored. Negative widths count as 0. Index must name an
// existing panel, except in simple mode, where it is not used.
TRect TStatusBar::PanelRect(int Index) {
  TRect client = ClientRect();
  int right = GripShown() ? GripRect().left : client.right;
  if (FSimplePanel) return Rect(0, TopBand, right, client.bottom);
  int left = 0;
  for (int i = 0; i < Index; ++i) left += std::max(FPanels->Items(i)->Width(), 0) + PanelGap;
  TStatusPanel* panel = FPanels->Items(Index);
  int panelRight =
      Index == FPanels->Count() - 1 ? std::max(right, left) : left + std::max(panel->Width(), 0);
  return Rect(left, TopBand, panelRight, client.bottom);
}

// The band on top and the gaps belong to no panel: after a first panel of width 50, x 50 and 51
// give -1.
int TStatusBar::PanelAt(int X, int Y) {
  if (FSimplePanel) return -1;
  for (int i = 0; i < FPanels->Count(); ++i) {
    TRect r = PanelRect(i);
    if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) return i;
  }
  return -1;
}

void TStatusBar::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && !Enabled()) return;
  // The base class handles the message first, so the repaint is asked for after its own work on
  // the new size.
  TCustomControl::WndProc(Message);
  // The last panel and the grip follow the width.
  if (Message.Msg == WM_SIZE) Invalidate();
}

// ---- Painting ---------------------------------------------------------------------------

void TStatusBar::DrawPanelText(const String& Text, TRect Rect, TAlignment Alignment) {
  if (Text.empty()) return;
  TCanvas* canvas = Canvas();
  TRect inner = Rect;
  inner.left += 2;
  inner.right -= 2;
  if (inner.right <= inner.left) return;
  SIZE extent = canvas->TextExtent(Text);
  // Text wider than the panel starts at the left edge whatever the alignment, so its beginning
  // stays readable. For an inner span of 2 to 48 and a text 60 wide, right alignment would give
  // -12 and std::max makes it 2.
  int x = inner.left;
  if (Alignment == taRightJustify)
    x = std::max(inner.left, static_cast<int>(inner.right - extent.cx));
  else if (Alignment == taCenter)
    x = std::max(inner.left, static_cast<int>((inner.left + inner.right - extent.cx) / 2));
  int y = (Rect.top + Rect.bottom - extent.cy) / 2;
  // A clear brush leaves the background already painted in the panel; the solid style is put back
  // below for later fills.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(inner, x, y, Text);
  canvas->Brush()->SetStyle(bsSolid);
}

void TStatusBar::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  if (FSimplePanel) {
    // Index 0 is fine even when there are no panels, since simple mode returns before looking one
    // up. BF_ADJUST shrinks r to the inside of the edge, so the text does not touch it.
    RECT r = PanelRect(0);
    DrawEdge(canvas->Handle(), &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DrawPanelText(FSimpleText, r, taLeftJustify);
  } else {
    for (int i = 0; i < FPanels->Count(); ++i) {
      TStatusPanel* panel = FPanels->Items(i);
      RECT r = PanelRect(i);
      if (r.right <= r.left) continue;
      if (panel->Bevel() != pbNone)
        DrawEdge(canvas->Handle(), &r,
                 panel->Bevel() == pbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                 BF_RECT | BF_ADJUST);
      if (panel->Style() == psOwnerDraw) {
        DrawPanel(panel, r);
        // The owner's drawing may have left another font or brush on the shared canvas, so both
        // are set back before the next panel is drawn.
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
      } else {
        DrawPanelText(panel->Text(), r, panel->Alignment());
      }
    }
  }
  if (GripShown()) {
    RECT grip = GripRect();
    DrawFrameControl(canvas->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}
