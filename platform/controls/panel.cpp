/*
 * Sets up a panel's window and paints its edge and caption. The setters ignore a value already in
 * force; those for the bevels and the border width call Realign as well as Invalidate, because the
 * edge takes room from the surface inside it. The window's own border is separate from this drawn
 * edge: it is a window style applied in CreateParams.
 */
#include "platform/controls/panel.h"

#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/controls/menus.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TCustomPanel)
REGISTER_CLASS(TPanel)

void TPanel::Publish(TClassBuilder<TPanel>& c) {
  c.Publish("Align");
  // The last argument here equals the field's initialiser in the class, as do those of the
  // properties below; change both together.
  c.Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter);
  c.Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone);
  c.Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised);
  c.Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
  c.Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, bsNone);
  c.Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0);
  c.Publish("Caption");
  // A panel has its own colour unless told to follow its parent.
  c.Publish("Color", clBtnFace);
  c.Publish({"Enabled", "Font"});
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
             "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
             "OnMouseUp"});
}

// ---- Behaviour ---------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csOpaque, csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

TCustomPanel::~TCustomPanel() = default;

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle != bsNone) Params.Style |= WS_BORDER;
}

void TCustomPanel::WndProc(TMessage& Message) {
  // A disabled panel swallows mouse messages here, so the base class never sees them and
  // Message.Result stays as it came.
  if (IsMouseMessage(Message.Msg) && !Enabled()) return;
  TCustomControl::WndProc(Message);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // Raised to 1 before the comparison, so setting 0 on a panel of width 1 changes nothing. A bevel
  // is removed with bvNone, not by its width.
  if (Value < 1) Value = 1;
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (Value < 0) Value = 0;
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style read when the window is made, so a change needs a new window.
  // During loading the value is just stored.
  if (!Loading()) RecreateWnd();
}

// ---- Painting ------------------------------------------------------------------------------

void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  // Each Frame3D call draws a ring and shrinks r by its width, so the calls must run from the
  // outside in. A client area of 185 x 41 with one bevel of 1 and a border of 2 leaves
  // (3,3)-(182,38) for the fill and the caption.
  TRect r = ClientRect();
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    bool lowered = cut == bvLowered;
    Frame3D(canvas, r, lowered ? clBtnShadow : clBtnHighlight,
            lowered ? clBtnHighlight : clBtnShadow, FBevelWidth);
  };
  bevel(FBevelOuter);
  // The same colour on both sides gives a flat ring instead of a bevel.
  Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  // DT_VCENTER works only together with DT_SINGLELINE. Left alignment adds no flag below, since
  // DT_LEFT is 0.
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  if (FAlignment == taCenter) flags |= DT_CENTER;
  if (FAlignment == taRightJustify) flags |= DT_RIGHT;
  DrawCaptionText(canvas, Caption(), r, flags, Enabled());
}
