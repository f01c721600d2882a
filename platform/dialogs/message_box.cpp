/*
 * Builds and runs message boxes and a one-line input box. MessageBox and the MessageDlg functions
 * turn their arguments into a row of buttons, an icon and a caption, and BuildMessageForm measures
 * the text and lays the box out. RunAndFree then shows it and returns the modal result, which is
 * the clicked button's ID. InputQuery lays out its own form with the same margins and button
 * sizes. The forms are created without an owner, so the code that holds one must free it.
 */
#include "platform/dialogs/message_box.h"

// Sections: the icon; laying a box out; MessageBox; MessageDlg and
// ShowMessage; input boxes.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/file_system.h"
#include "platform/windows/win_api.h"

// ---- The icon -------------------------------------------------------------------------

// The 32 by 32 picture beside a box's text, drawn for one of the MB_ICON kinds.
class TMessageIcon : public TCustomControl {
  DECLARE_CLASS(TMessageIcon, TCustomControl)

 public:
  explicit TMessageIcon(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 32, 32); }
  UINT Kind = MB_ICONASTERISK;

 protected:
  void Paint() override;

 private:
  void DrawSign(const String& Sign, TColor Color, int Size, int Top);
};

REGISTER_CLASS(TMessageIcon)

void TMessageIcon::DrawSign(const String& Sign, TColor Color, int Size, int Top) {
  TCanvas* Canvas = this->Canvas();
  Canvas->Font()->SetName("Arial");
  Canvas->Font()->SetSize(Size);
  Canvas->Font()->SetStyle(TFontStyles{fsBold});
  Canvas->Font()->SetColor(Color);
  TRect Place = Rect(0, Top, 32, 32);
  DrawCaptionText(Canvas, Sign, Place, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TMessageIcon::Paint() {
  TCanvas* Canvas = this->Canvas();
  // The shapes leave the corners of the square uncovered, so the whole area is filled with the
  // control's colour first.
  Canvas->Brush()->SetColor(Color());
  Canvas->FillRect(ClientRect());
  // The cross below leaves the pen 4 wide, so the width is reset before each drawing.
  Canvas->Pen()->SetWidth(1);
  switch (Kind) {
    case MB_ICONHAND:
      // A TColor holds blue, green and red from high to low byte: 0x0000FF is red, 0x00FFFF yellow
      // and 0x800000 dark blue.
      Canvas->Pen()->SetColor(TColor(0x000080));
      Canvas->Brush()->SetColor(TColor(0x0000FF));
      Canvas->Ellipse(1, 1, 31, 31);
      Canvas->Pen()->SetColor(clWhite);
      Canvas->Pen()->SetWidth(4);
      Canvas->MoveTo(10, 10);
      Canvas->LineTo(22, 22);
      Canvas->MoveTo(22, 10);
      Canvas->LineTo(10, 22);
      break;
    case MB_ICONEXCLAMATION:
      Canvas->Pen()->SetColor(clBlack);
      Canvas->Brush()->SetColor(TColor(0x00FFFF));
      Canvas->Polygon({Point(16, 1), Point(31, 29), Point(1, 29)});
      DrawSign("!", clBlack, 15, 6);
      break;
    case MB_ICONQUESTION:
    case MB_ICONASTERISK:
      Canvas->Pen()->SetColor(TColor(0x800000));
      Canvas->Brush()->SetColor(clWhite);
      Canvas->Ellipse(1, 1, 31, 31);
      DrawSign(Kind == MB_ICONQUESTION ? "?" : "i", TColor(0xC00000), 16, 4);
      break;
    default:
      break;
  }
}

// ---- Laying a box out -------------------------------------------------------------------

namespace {

// Id is both the control's ID and, once the form is built, its modal result.
struct TBoxButton {
  int Id;
  String Caption;
};

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int MaxTextWidth = 420;

// Icon, text and a centred row of buttons; the buttons' IDs are also their
// modal results. DefaultIndex names the button Enter clicks, CancelIndex
// the one Esc and the close box click (-1: none, and no close box).
TDialogForm* BuildMessageForm(const String& Text, const String& Caption, UINT Icon,
                              const std::vector<TBoxButton>& Buttons, int DefaultIndex,
                              int CancelIndex, HWND Owner) {
  auto* Form = new TDialogForm(nullptr);
  // Nothing else owns the form yet, so a failure during the layout must free it before the
  // exception goes on.
  try {
    Form->SetOwnerWindow(Owner);
    Form->SetCaption(Caption);
    if (CancelIndex < 0) Form->SetBorderIcons(TBorderIcons{});
    Form->HandleNeeded();

    // The width is the limit at which the text wraps; measuring replaces the rectangle with the
    // space really needed.
    TRect Extent = Rect(0, 0, MaxTextWidth, 0);
    const UINT Format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    // Empty text is measured as one space, so the label still gets the height of a line.
    MeasureCaptionText(Form->Font(), Text.empty() ? String(" ") : Text, Extent, Format);
    int TextWidth = std::min<int>(Extent.Width(), MaxTextWidth) + 2;
    int TextHeight = Extent.Height();
    int TextLeft = Icon ? Margin + IconSize + Margin : Margin;
    int ContentHeight = std::max(Icon ? IconSize : 0, TextHeight);
    int Count = static_cast<int>(Buttons.size());
    // Two buttons take 2 * 75 + 6 = 156. No buttons give -6, which does no harm because the client
    // width below is at least 120.
    int RowWidth = Count * ButtonWidth + (Count - 1) * ButtonGap;
    TRect TitleExtent = Rect(0, 0, 0, 0);
    MeasureCaptionText(Form->Font(), Caption, TitleExtent, DT_SINGLELINE | DT_NOPREFIX);
    // The widest need wins. With an icon, text 100 wide needs 56 + 102 + 12 = 170 and two buttons
    // need 156 + 24 = 180, so under a short title the box is 180 wide and the row starts at 12.
    int ClientWidth = std::max(
        {TextLeft + TextWidth + Margin, RowWidth + 2 * Margin, int(TitleExtent.Width()) + 60, 120});
    int ButtonTop = Margin + ContentHeight + 14;
    Form->SetClientSize(ClientWidth, ButtonTop + ButtonHeight + Margin);

    if (Icon) {
      auto* Picture = Form->Add<TMessageIcon>(IDC_MESSAGE_ICON, Margin, Margin, IconSize, IconSize);
      Picture->Kind = Icon;
    }
    // The text is centred beside a taller icon: 13 high against 32, it starts at 12 + 9 = 21. Text
    // taller than the icon starts at the margin.
    TDialogLabel* Label =
        Form->AddLabel(IDC_MESSAGE_TEXT, Text, TextLeft, Margin + (ContentHeight - TextHeight) / 2,
                       TextWidth, TextHeight);
    // An ampersand in the message is shown as it is, in line with the DT_NOPREFIX used for
    // measuring.
    Label->SetShowAccelChar(false);
    int Left = (ClientWidth - RowWidth) / 2;
    for (int I = 0; I < Count; ++I) {
      TButton* Button = Form->AddButton(Buttons[I].Id, Buttons[I].Caption,
                                        Left + I * (ButtonWidth + ButtonGap), ButtonTop);
      Button->SetModalResult(Buttons[I].Id);
      // The default button also gets the focus first. An index of -1 matches no button.
      if (I == DefaultIndex) {
        Form->SetDefaultButton(Button);
        Form->SetInitialControl(Button);
      }
      if (I == CancelIndex) Form->SetCancelButton(Button);
    }
  } catch (...) {
    Form->Free();
    throw;
  }
  return Form;
}

// Runs the box and frees it, also when the loop raises.
int RunAndFree(TForm* Form, HWND IdleReceiver = nullptr) {
  // The deleter calls Free, the way these forms are released, in place of a plain delete.
  std::unique_ptr<TForm, void (*)(TForm*)> Owned(Form, [](TForm* F) { F->Free(); });
  TModalResult Result;
  // IdleReceiver matters just for a TDialogForm; other forms run through ShowModal without it.
  if (auto* Dialog = dynamic_cast<TDialogForm*>(Form))
    Result = Dialog->RunModal(IdleReceiver);
  else
    Result = Form->ShowModal();
  return Result;
}

}  // namespace

// ---- MessageBox -------------------------------------------------------------------------

int MessageBox(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type) {
  std::vector<TBoxButton> Buttons;
  int CancelIndex = -1;
  switch (Type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      Buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
      CancelIndex = 1;
      break;
    // CancelIndex stays -1 here and for Yes/No, so the user must pick a button: Esc and a close
    // box have no answer to give.
    case MB_ABORTRETRYIGNORE:
      Buttons = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
      break;
    case MB_YESNOCANCEL:
      Buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
      CancelIndex = 2;
      break;
    case MB_YESNO:
      Buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}};
      break;
    case MB_RETRYCANCEL:
      Buttons = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
      CancelIndex = 1;
      break;
    // Takes MB_OK and unknown types alike. Esc then counts as OK, the sole answer.
    default:
      Buttons = {{IDOK, "OK"}};
      CancelIndex = 0;
      break;
  }
  // MB_DEFBUTTON2 is 0x100 and gives index 1. MB_DEFBUTTON3 on a box with two buttons gives 2 and
  // is cut back to 1. This comes before Help is added, so Help cannot become the default that way.
  int DefaultIndex = std::min<int>((Type & MB_DEFMASK) >> 8, int(Buttons.size()) - 1);
  if (Type & MB_HELP) Buttons.push_back({IDHELP, "&Help"});
  UINT Icon = Type & MB_ICONMASK;
  // An unknown icon value becomes 0, and the text then starts at the left margin.
  if (Icon != MB_ICONHAND && Icon != MB_ICONQUESTION && Icon != MB_ICONEXCLAMATION &&
      Icon != MB_ICONASTERISK)
    Icon = 0;
  // A handle to a window that is gone is dropped, and the box runs without an owner.
  if (Owner && !IsWindow(Owner)) Owner = nullptr;
  TDialogForm* Form = BuildMessageForm(Text ? Text : "", Caption ? Caption : "Error", Icon, Buttons,
                                       DefaultIndex, CancelIndex, Owner);
  if (Type & MB_HELP) {
    auto* Help = dynamic_cast<TButton*>(FindControl(GetDlgItem(Form->Handle(), IDHELP)));
    // BuildMessageForm gave Help its ID as the modal result. mrNone takes that back, so a click on
    // Help leaves the box open.
    Help->SetModalResult(mrNone);
    Help->OnClick = [Owner](TObject*) {
      // The owner is tested again because it may have been destroyed while the box was up.
      if (Owner && IsWindow(Owner)) SendMessage(Owner, WM_HELP, 0, 0);
    };
  }
  return RunAndFree(Form);
}

// ---- MessageDlg and ShowMessage ---------------------------------------------------------------

namespace {

String ApplicationTitle() {
  // Without a title the program's file name serves, less its folder and extension: "Demo.exe"
  // gives "Demo".
  if (!Application->Title().empty()) return Application->Title();
  return ChangeFileExt(ExtractFileName(Application->ExeName()), "");
}

String DialogCaption(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning:
      return "Warning";
    case mtError:
      return "Error";
    case mtInformation:
      return "Information";
    case mtConfirmation:
      return "Confirm";
    default:
      return ApplicationTitle();
  }
}

UINT DialogIcon(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning:
      return MB_ICONEXCLAMATION;
    case mtError:
      return MB_ICONHAND;
    case mtInformation:
      return MB_ICONASTERISK;
    case mtConfirmation:
      return MB_ICONQUESTION;
    default:
      return 0;
  }
}

struct TDialogButtonKind {
  TMsgDlgBtn Button;
  int Id;
  const char* Caption;
};

// In the order of TMsgDlgBtn. The Help button's ID is IDHELP; it gives no result.
constexpr TDialogButtonKind DialogButtonKinds[] = {
    {mbYes, mrYes, "&Yes"},       {mbNo, mrNo, "&No"},
    {mbOK, mrOk, "OK"},           {mbCancel, mrCancel, "Cancel"},
    {mbHelp, IDHELP, "&Help"},    {mbAbort, mrAbort, "&Abort"},
    {mbRetry, mrRetry, "&Retry"}, {mbIgnore, mrIgnore, "&Ignore"},
    {mbAll, mrAll, "&All"},
};

int IndexOf(const std::vector<TBoxButton>& Buttons, int Id) {
  for (size_t I = 0; I < Buttons.size(); ++I)
    if (Buttons[I].Id == Id) return static_cast<int>(I);
  return -1;
}

// The order of Ids is the order of preference, whatever the order of the buttons. Gives -1 when
// none is present.
int FirstPresent(const std::vector<TBoxButton>& Buttons, std::initializer_list<int> Ids) {
  for (int Id : Ids)
    if (int I = IndexOf(Buttons, Id); I >= 0) return I;
  return -1;
}

TDialogForm* BuildMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                Longint HelpCtx) {
  std::vector<TBoxButton> Row;
  // The buttons follow the table, since a set has no order of its own: mbCancel and mbYes come out
  // as Yes, Cancel.
  for (const TDialogButtonKind& Kind : DialogButtonKinds)
    if (Buttons.Contains(Kind.Button)) Row.push_back({Kind.Id, Kind.Caption});
  // Yes/No/Cancel gives default 0 and cancel 2; Yes/No gives 0 and 1. Abort/Retry/Ignore has no
  // preferred default and falls back to its first button, and its cancel index is -1, so it has no
  // close box.
  int DefaultIndex = FirstPresent(Row, {mrOk, mrYes});
  if (DefaultIndex < 0 && !Row.empty()) DefaultIndex = 0;
  int CancelIndex = FirstPresent(Row, {mrCancel, mrNo, mrOk});
  TDialogForm* Form = BuildMessageForm(Msg, DialogCaption(DlgType), DialogIcon(DlgType), Row,
                                       DefaultIndex, CancelIndex, DefaultOwnerWindow());
  if (Buttons.Contains(mbHelp)) {
    auto* Help = dynamic_cast<TButton*>(FindControl(GetDlgItem(Form->Handle(), IDHELP)));
    Help->SetModalResult(mrNone);
    // HelpCtx is captured by value because the click comes after this function has returned.
    Help->OnClick = [HelpCtx](TObject*) { Application->HelpContext(HelpCtx); };
  }
  return Form;
}

}  // namespace

// The form is returned without being run. The caller owns it and has to free it.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  return BuildMessageDialog(Msg, DlgType, Buttons, 0);
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Longint HelpCtx) {
  return RunAndFree(BuildMessageDialog(Msg, DlgType, Buttons, HelpCtx));
}

int MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Longint HelpCtx,
                  int X, int Y) {
  TDialogForm* Form = BuildMessageDialog(Msg, DlgType, Buttons, HelpCtx);
  Form->PlaceAt(X, Y);
  return RunAndFree(Form);
}

void ShowMessage(const String& Msg) {
  // mtCustom gives a box without an icon, under the application's title.
  MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0);
}

// ---- Input boxes ----------------------------------------------------------------------------

bool InputQuery(const String& Caption, const String& Prompt, String& Value) {
  auto* Form = new TDialogForm(nullptr);
  // Frees the form on each way out, including an exception. The edit's text is therefore copied to
  // Value before the return.
  std::unique_ptr<TForm, void (*)(TForm*)> Owned(Form, [](TForm* F) { F->Free(); });
  Form->SetOwnerWindow(DefaultOwnerWindow());
  Form->SetCaption(Caption);
  Form->HandleNeeded();
  TRect Extent = Rect(0, 0, MaxTextWidth, 0);
  // Unlike a message, the prompt is measured without DT_NOPREFIX, so an ampersand can mark an
  // access key.
  MeasureCaptionText(Form->Font(), Prompt.empty() ? String(" ") : Prompt, Extent, DT_WORDBREAK);
  int ClientWidth = std::max<int>(Extent.Width() + 2 * Margin, 260);
  int PromptHeight = Extent.Height();
  // For a prompt 13 high the edit field starts at 12 + 13 + 4 = 29 and the buttons at 29 + 21 + 14
  // = 64, in a client area 99 high.
  int EditTop = Margin + PromptHeight + 4;
  int ButtonTop = EditTop + 21 + 14;
  Form->SetClientSize(ClientWidth, ButtonTop + ButtonHeight + Margin);
  Form->AddLabel(IDC_STATIC, Prompt, Margin, Margin, ClientWidth - 2 * Margin, PromptHeight);
  TEdit* Edit = Form->AddEdit(edt1, Margin, EditTop, ClientWidth - 2 * Margin);
  Edit->SetMaxLength(255);
  Edit->SetTextProp(Value);
  // Centres the pair: at the minimum width of 260, OK starts at (260 - 150 - 6) / 2 = 52 and
  // Cancel at 133.
  int Left = (ClientWidth - 2 * ButtonWidth - ButtonGap) / 2;
  TButton* Ok = Form->AddButton(IDOK, "OK", Left, ButtonTop);
  Ok->SetModalResult(mrOk);
  TButton* Cancel = Form->AddButton(IDCANCEL, "Cancel", Left + ButtonWidth + ButtonGap, ButtonTop);
  Cancel->SetModalResult(mrCancel);
  Form->SetDefaultButton(Ok);
  Form->SetCancelButton(Cancel);
  Form->SetInitialControl(Edit);
  // Any result but OK leaves the caller's Value untouched.
  if (Form->RunModal() != mrOk) return false;
  Value = Edit->Text();
  return true;
}

String InputBox(const String& Caption, const String& Prompt, const String& Default) {
  String Value = Default;
  // The result can be ignored: after a cancel Value still holds Default, which is then returned.
  InputQuery(Caption, Prompt, Value);
  return Value;
}
