/*
 * Paints and drives the labels, group frames and radio buttons of dialogs, and copies fonts out of
 * font handles. Labels and frames only draw and keep out of the mouse's way. Radio buttons store
 * no group: Group works it out from the order of the sibling windows at each call, so moving a
 * window or changing GroupStart regroups them at once. A user's click, or an arrow key that turns
 * into one, checks a button through SetChecked, which then clears the rest of the group.
 */
#include "platform/dialogs/dialog_controls.h"

// Sections: fonts from handles; TDialogLabel; TDialogGroup; TDialogRadio.

#include <algorithm>

#include "platform/controls/check_box.h"
#include "platform/controls/label.h"
#include "platform/controls/look.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TDialogLabel)
REGISTER_CLASS(TDialogGroup)
REGISTER_CLASS(TDialogRadio)

// ---- Fonts from handles ------------------------------------------------------------

void AssignFontHandle(TFont* Font, HFONT Handle) {
  LOGFONT Description;
  // GetObject returns the number of bytes it wrote; anything but a full LOGFONT means the handle
  // is not a usable font, and Font stays as it was.
  if (!Handle || GetObject(Handle, sizeof Description, &Description) != sizeof Description) return;
  // The handle belongs to whoever sent it: the font adopts a copy.
  TFont Copy;
  Copy.SetHandle(CreateFontIndirect(Description));
  // A LOGFONT carries no colour, so the old one is put into the copy before Assign overwrites the
  // whole font.
  Copy.SetColor(Font->Color());
  Font->Assign(&Copy);
}

// ---- TDialogLabel --------------------------------------------------------------------

TDialogLabel::TDialogLabel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csOpaque});
  SetBounds(0, 0, 65, 13);
}

TDialogLabel::~TDialogLabel() = default;

void TDialogLabel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  WNDCLASS Static;
  // A null instance looks among the system's classes. Name, style and default procedure are taken
  // together, so messages the label does not handle reach the procedure that belongs to its class.
  if (GetClassInfo(nullptr, "Static", &Static)) {
    Params.WinClassName = "Static";
    Params.ClassStyle = Static.style;
    FDefWndProc = Static.lpfnWndProc;
  }
}

void TDialogLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TDialogLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

void TDialogLabel::SetPathEllipsis(bool Value) {
  if (FPathEllipsis == Value) return;
  FPathEllipsis = Value;
  Invalidate();
}

void TDialogLabel::SetSunken(bool Value) {
  if (FSunken == Value) return;
  FSunken = Value;
  Invalidate();
}

void TDialogLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
}

void TDialogLabel::WndProc(TMessage& Message) {
  // A label takes no input; clicks fall to the dialog.
  if (IsMouseMessage(Message.Msg)) return;
  TCustomControl::WndProc(Message);
}

void TDialogLabel::Paint() {
  TCanvas* Canvas = this->Canvas();
  TRect Client = ClientRect();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  Canvas->FillRect(Client);
  TRect Text = Client;
  if (FSunken) {
    TRect Frame = Client;
    DrawEdge(Canvas->Handle(), &Frame, BDR_SUNKENOUTER, BF_RECT);
    // Keeps the text off the frame: a client area of 65 by 13 leaves 61 by 11 for the text.
    InflateRect(&Text, -2, -1);
  }
  // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top. If both
  // WordWrap and PathEllipsis are set, wrapping wins.
  UINT Format = FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!FWordWrap) Format |= DT_VCENTER;
  if (FPathEllipsis && !FWordWrap) Format |= DT_PATH_ELLIPSIS;
  if (!FShowAccelChar) Format |= DT_NOPREFIX;
  if (FAlignment == taCenter) Format |= DT_CENTER;
  if (FAlignment == taRightJustify) Format |= DT_RIGHT;
  DrawCaptionText(Canvas, Caption(), Text, Format, Enabled());
}

// ---- TDialogGroup ----------------------------------------------------------------------

TDialogGroup::TDialogGroup(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption});
  SetBounds(0, 0, 185, 105);
}

TDialogGroup::~TDialogGroup() = default;

void TDialogGroup::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // A transparent window is painted after the siblings beneath it, so the frame is drawn over
  // finished controls.
  Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TDialogGroup::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      // The framed controls show through: only the frame and caption are drawn.
      Message.Result = 1;
      return;
    case WM_NCHITTEST:
      // Makes the system look for the next window of this thread under the mouse, which is how the
      // framed controls get their clicks.
      Message.Result = HTTRANSPARENT;
      return;
    default:
      if (IsMouseMessage(Message.Msg)) return;
      TCustomControl::WndProc(Message);
  }
}

void TDialogGroup::Paint() {
  TCanvas* Canvas = this->Canvas();
  TRect Client = ClientRect();
  TRect Line = Rect(0, 0, 0, 0);
  // Measures a digit rather than the caption, so that an empty caption still gives a line height.
  // The frame's top edge then runs through the middle of that line: a height of 13 puts it at 13 /
  // 2 - 1 = 5.
  MeasureCaptionText(Font(), "0", Line, DT_SINGLELINE);
  int CaptionHeight = Line.bottom;
  TRect Frame = Rect(0, CaptionHeight / 2 - 1, Client.right, Client.bottom);
  DrawEdge(Canvas->Handle(), &Frame, EDGE_ETCHED, BF_RECT);
  String Text = Caption();
  if (Text.empty()) return;
  TRect Place = Rect(8, 0, 0, CaptionHeight);
  MeasureCaptionText(Font(), Text, Place, DT_SINGLELINE);
  // Opens a gap in the frame for the caption. A caption measured from 8 to 48 clears 6 to 50 and
  // is then drawn from 8 again. The right end stops 6 pixels short of the client edge, so a long
  // caption leaves the frame's corner standing.
  Place.left -= 2;
  Place.right = std::min<LONG>(Place.right + 2, Client.right - 6);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  Canvas->FillRect(Place);
  Place.left += 2;
  DrawCaptionText(Canvas, Text, Place, DT_SINGLELINE, Enabled());
}

// ---- TDialogRadio ----------------------------------------------------------------------

TDialogRadio::TDialogRadio(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
}

TDialogRadio::~TDialogRadio() = default;

void TDialogRadio::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  // The plain radio style, not the automatic one: SetChecked does the unchecking within the group.
  Params.Style |= BS_RADIOBUTTON;
  if (FGroupStart) Params.Style |= WS_GROUP;
}

void TDialogRadio::SetGroupStart(bool Value) {
  FGroupStart = Value;
  // Without a window the flag is enough, as CreateParams reads it later; a live window gets its
  // style bit changed in place.
  if (!HandleAllocated()) return;
  LONG Style = GetWindowLong(Handle(), GWL_STYLE);
  SetWindowLong(Handle(), GWL_STYLE, Value ? Style | LONG(WS_GROUP) : Style & ~LONG(WS_GROUP));
}

std::vector<TDialogRadio*> TDialogRadio::Group() {
  // The group follows the window order, as a dialog's groups do.
  std::vector<TDialogRadio*> Radios;
  if (!Parent() || !Parent()->HandleAllocated()) return {this};
  // Siblings that are not radio buttons are passed over and do not end a group: a radio button, an
  // edit box and a second radio button without GroupStart make one group of two.
  for (HWND Child = GetWindow(Parent()->Handle(), GW_CHILD); Child;
       Child = GetWindow(Child, GW_HWNDNEXT))
    if (auto* Radio = dynamic_cast<TDialogRadio*>(FindControl(Child))) Radios.push_back(Radio);
  auto Self = std::find(Radios.begin(), Radios.end(), this);
  if (Self == Radios.end()) return {this};
  // Take A, B, C, D with GroupStart on A and C. From B, First steps back to A and Last stops at C,
  // giving A and B. Last starts after this button, because one that begins a group would otherwise
  // stop the search at itself. The first radio button begins a group even without the flag.
  auto First = Self;
  while (First != Radios.begin() && !(*First)->FGroupStart) --First;
  auto Last = Self + 1;
  while (Last != Radios.end() && !(*Last)->FGroupStart) ++Last;
  return std::vector<TDialogRadio*>(First, Last);
}

void TDialogRadio::SetCheckedAlone(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  Invalidate();
}

void TDialogRadio::SetChecked(bool Value) {
  // Goes on to the others even if this button was already checked, which clears any second check
  // left by BM_SETCHECK. Unchecking touches no other button, so a group may end up with none
  // checked.
  SetCheckedAlone(Value);
  if (!Value) return;
  for (TDialogRadio* Other : Group())
    if (Other != this) Other->SetCheckedAlone(false);
}

void TDialogRadio::ButtonClicked() {
  // Taken before the change, so that Click is not called on a button that has been freed
  // meanwhile.
  std::shared_ptr<const bool> Alive = AliveToken();
  SetChecked(true);
  if (*Alive) Click();
}

bool TDialogRadio::MoveInGroup(bool Forward) {
  std::vector<TDialogRadio*> Radios = Group();
  int Count = static_cast<int>(Radios.size());
  int Self = static_cast<int>(std::find(Radios.begin(), Radios.end(), this) - Radios.begin());
  // Walks round the group with wrapping and skips buttons that cannot take the focus. With three
  // buttons, going back from index 0 tries (0 + 2) % 3 = 2, then (0 + 1) % 3 = 1. Step stays below
  // Count, so the button never picks itself, and a group of one returns false.
  for (int Step = 1; Step < Count; ++Step) {
    TDialogRadio* Next =
        Radios[static_cast<size_t>((Self + (Forward ? Step : Count - Step)) % Count)];
    if (!Next->CanFocus()) continue;
    Next->SetFocus();
    // The click may run a handler that frees this button, so nothing of it is used afterwards.
    Next->Perform(BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

void TDialogRadio::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BM_GETCHECK:
      Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED;
      return;
    case BM_SETCHECK:
      SetCheckedAlone(Message.WParam == BST_CHECKED);
      return;
    case WM_KEYDOWN:
      if (Message.WParam == VK_UP || Message.WParam == VK_LEFT || Message.WParam == VK_DOWN ||
          Message.WParam == VK_RIGHT) {
        // If there was nowhere to move, the key goes on to the base class like any other.
        if (MoveInGroup(Message.WParam == VK_DOWN || Message.WParam == VK_RIGHT)) return;
      }
      break;
    default:
      break;
  }
  TButtonControl::WndProc(Message);
}

void TDialogRadio::Paint() {
  // Built from the current state at each painting, so a change of FChecked needs no more than
  // Invalidate.
  UINT State = DFCS_BUTTONRADIO;
  if (FChecked) State |= DFCS_CHECKED;
  if (Pressed()) State |= DFCS_PUSHED;
  PaintCheckButton(Canvas(), ClientRect(), State, taRightJustify, Caption(), Enabled(), Focused(),
                   Color());
}
