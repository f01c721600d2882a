/*
 * Keeps a label's size and its painted caption in agreement. Setters for wrapping, accelerator
 * display and automatic sizing settle any pending size under the old setting, change the field and
 * then measure at once, while text, font and load changes ask for a size that may be deferred.
 * Both routes end in DoAutoSize, which measures the same DrawnText with the same TextFlags that
 * Paint later uses. The two caption functions do the DrawText work with nothing but a font, a
 * canvas and a rectangle, so other controls can call them.
 */
#include "platform/controls/label.h"
#include "platform/controls/menus.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"

// ---- Registration ----------------------------------------------------------------

REGISTER_CLASS(TCustomLabel)
REGISTER_CLASS(TLabel)

void TLabel::Publish(TClassBuilder<TLabel>& c) {
  c.Publish("Align");
  // The defaults given here and below for the label's own properties repeat the initial values of
  // the fields in the class, so change both together.
  c.Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, taLeftJustify);
  c.Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true);
  c.Publish({"Caption", "Color", "Enabled"});
  c.Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  c.Publish("Font");
  c.Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, tlTop);
  c.Publish("ParentColor", true);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true);
  c.Publish("ShowHint");
  c.Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false);
  c.Publish("Visible");
  c.Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false);
  c.Publish({"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// ---- Shared caption drawing -----------------------------------------------------------

int DrawCaptionText(TCanvas* Canvas, const String& Text, TRect& Rect, UINT Format, bool Enabled) {
  HDC dc = Canvas->Handle();
  SelectObject(dc, Canvas->Font()->Handle());
  SetBkMode(dc, TRANSPARENT);
  // Disabled text is drawn twice: a highlight copy one pixel right and down, then the
  // shadow-coloured text over it. The reverse order would let the highlight cover the text.
  if (!Enabled) {
    TRect shifted = Rect;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
    DrawText(dc, Text, &shifted, Format);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
    return DrawText(dc, Text, &Rect, Format);
  }
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Canvas->Font()->Color())));
  return DrawText(dc, Text, &Rect, Format);
}

void MeasureCaptionText(TFont* Font, const String& Text, TRect& Rect, UINT Format) {
  // A memory DC is enough for measuring, so a label can be sized before there is anything to paint
  // on. DeleteDC leaves the font alone, which still belongs to Font.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, Font->Handle());
  DrawText(dc, Text, &Rect, Format | DT_CALCRECT);
  DeleteDC(dc);
}

bool IsMouseMessage(UINT Msg) {
  return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST;
}

// ---- Behaviour ---------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::WndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg) && !Enabled()) return;
  // The message stops here whether or not the character matches; Result becomes 1 only when the
  // focus is actually handed over.
  if (Message.Msg == CM_DIALOGCHAR) {
    // The label's accelerator belongs to the control it names.
    if (FFocusControl && Enabled() && FShowAccelChar &&
        IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::WndProc(Message);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  // A pending size keeps the edge of the alignment it was asked under.
  ResolveAutoSize();
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  // Must run while FAutoSize still has its old value: once it is off, AdjustBounds returns early
  // and a size asked for earlier would be lost.
  ResolveAutoSize();
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The notification follows the pointer from the old control to the new one; Notification relies
  // on it to clear the field. Null is allowed and just ends the link.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  // The layout only shifts the text inside the label at paint time, so no new size is needed.
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  // The prefix setting changes the measured width: "&Open" measures as "Open" when it is on, and
  // with the ampersand when it is off.
  ResolveAutoSize();
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  // csOpaque is kept the opposite of FTransparent, in step with Paint, which fills the background
  // only for a label that is not transparent.
  TControlStyle style = ControlStyle();
  if (Value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  ResolveAutoSize();
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::TextChanged() {
  RequestAdjustBounds();
  // Asked for separately because a new text of the same size, or one with AutoSize off, leaves the
  // bounds as they were.
  Invalidate();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  RequestAdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // Requests made while loading return early, so the size is asked for here, once the properties
  // have been read.
  RequestAdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Without this, the next accelerator key would call into a control that is gone.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

UINT TCustomLabel::TextFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  return flags;
}

String TCustomLabel::DrawnText() const {
  String text = Caption();
  // A lone prefix character would leave nothing to measure.
  if (text.empty() || (FShowAccelChar && text == "&")) text += ' ';
  return text;
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || Loading() || IsDestroying()) return;
  DoAutoSize();
}

void TCustomLabel::RequestAdjustBounds() {
  if (!FAutoSize || Loading() || IsDestroying()) return;
  // A wrapped text's width limit is the width the last measurement left, so
  // measuring once for two changes could wrap differently: it measures at once.
  RequestAutoSize(!FWordWrap);
}

void TCustomLabel::DoAutoSize() {
  // Without wrapping the text decides the width; with it, the current width is the limit.
  TRect extent = Rect(0, 0, FWordWrap ? Width() : 0, 0);
  MeasureCaptionText(Font(), DrawnText(), extent, TextFlags());
  // Example: a right-justified label at left 100 and 65 wide whose text now takes 40 moves to 100
  // + 65 - 40 = 125, so its right edge stays at 165.
  int left = Left();
  // A right-justified label keeps its right edge where it was.
  if (FAlignment == taRightJustify) left += Width() - extent.right;
  SetBounds(left, Top(), extent.right, extent.bottom);
}

// ---- Painting ------------------------------------------------------------------------------

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  if (!FTransparent) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
  }
  UINT flags = TextFlags();
  if (FAlignment == taRightJustify) flags |= DT_RIGHT;
  if (FAlignment == taCenter) flags |= DT_CENTER;
  String text = DrawnText();
  TRect r = client;
  if (FLayout != tlTop) {
    // The height is measured at the client width, so wrapped lines break as they will when drawn.
    // In a 50 pixel high label with 17 pixels of text, spare is 33: centred text starts at 16,
    // bottom text at 33.
    TRect extent = Rect(0, 0, client.Width(), 0);
    MeasureCaptionText(Font(), text, extent, TextFlags());
    int spare = client.Height() - extent.bottom;
    r.top += FLayout == tlCenter ? spare / 2 : spare;
  }
  DrawCaptionText(canvas, text, r, flags, Enabled());
}
