#include "runtime/pdialogs.h"

// Sections: finding controls and writing into them; TPOpenDialog;
// TPSaveDialog.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs_texts.h"

REGISTER_CLASS(TPOpenDialog)
REGISTER_CLASS(TPSaveDialog)

// ---- Finding controls and writing into them -----------------------------------------------

bool TimeToRelabel(const TMessage& Message, HWND Dialog, UINT Trigger, bool& CaptionsSet) {
  // The first activation comes while the dialog is still hidden, before
  // its trigger; later ones find it shown.
  bool Regained = Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) != WA_INACTIVE &&
                  HIWORD(Message.WParam) == 0 && Dialog && IsWindowVisible(Dialog);
  if (Message.Msg == WM_SETFOCUS || Regained) CaptionsSet = false;
  if (CaptionsSet || !Dialog || (Message.Msg != Trigger && !Regained)) return false;
  CaptionsSet = true;
  return true;
}

HWND FindDialogControl(HWND Dialog, TPDialogControl Control) {
  HWND Wnd = GetDlgItem(Dialog, Control.Id);
  for (int Step = Control.Offset; Wnd && Step > 0; --Step) Wnd = GetWindow(Wnd, GW_HWNDNEXT);
  for (int Step = Control.Offset; Wnd && Step < 0; ++Step) Wnd = GetWindow(Wnd, GW_HWNDPREV);
  return Wnd;
}

void SetDialogControlText(HWND Dialog, TPDialogControl Control, const String& Text) {
  if (HWND Wnd = FindDialogControl(Dialog, Control))
    SetWindowText(Wnd, Text.substr(0, 255).c_str());
}

void GiveDialogFont(HWND Dialog, const std::vector<TPDialogControl>& Controls, TFont* Font,
                    TFontDelivery Delivery) {
  WPARAM Handle = reinterpret_cast<WPARAM>(Font->Handle());
  for (TPDialogControl Control : Controls) {
    HWND Wnd = FindDialogControl(Dialog, Control);
    if (!Wnd) continue;
    if (Delivery == TFontDelivery::Sent)
      SendMessage(Wnd, WM_SETFONT, Handle, 0);
    else
      PostMessage(Wnd, WM_SETFONT, Handle, 0);
  }
}

namespace {

// The open and save dialogs' controls that take the font.
const std::vector<TPDialogControl> FileDialogFonts = {
    {stc3}, {edt1}, {lst1}, {stc2},     {cmb1},    {IDC_STATIC}, {stc1}, {lst2},
    {stc4}, {cmb2}, {IDOK}, {IDCANCEL}, {pshHelp}, {chx1},       {psh14}};

}  // namespace

// ---- TPOpenDialog ------------------------------------------------------------------------

const std::vector<TPDialogCaption<TPOpenDialog>>& TPOpenDialog::Captions() {
  using T = TPOpenDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionFileName", &T::FCaptionFileName, "Filename:", {stc3}},
      {"CaptionTypeList", &T::FCaptionTypeList, "File type:", {stc2}},
      {"CaptionDirectory", &T::FCaptionDirectory, "Directory", {IDC_STATIC}},
      {"CaptionDrives", &T::FCaptionDrives, "Drives", {stc4}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
      {"CaptionReadOnly", &T::FCaptionReadOnly, "&Read only", {chx1}},
      {"CaptionNetwork", &T::FCaptionNetwork, "&Network", {psh14}},
  };
  return List;
}

void TPOpenDialog::Publish(TClassBuilder<TPOpenDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPOpenDialog::Font, &TPOpenDialog::SetFont);
}

TPOpenDialog::TPOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner), FFont(new TFont) {
  SetDefaultCaptions(*this, Captions());
  SetTitle("Open");
}

TPOpenDialog::~TPOpenDialog() {
  delete FFont;
}

void TPOpenDialog::WndProc(TMessage& Message) {
  TOpenDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_WINDOWPOSCHANGED, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), nullptr, Captions(), FileDialogFonts, FFont,
                     TFontDelivery::Sent);
}

// ---- TPSaveDialog ------------------------------------------------------------------------

const std::vector<TPDialogCaption<TPSaveDialog>>& TPSaveDialog::Captions() {
  using T = TPSaveDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionFileName", &T::FCaptionFileName, "Filename:", {stc3}},
      {"CaptionTypeList", &T::FCaptionTypeList, "File type:", {stc2}},
      {"CaptionDirectory", &T::FCaptionDirectory, "Directory", {IDC_STATIC}},
      {"CaptionDrives", &T::FCaptionDrives, "Drives", {stc4}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
      {"CaptionReadOnly", &T::FCaptionReadOnly, "Read only", {chx1}},
      {"CaptionNetwork", &T::FCaptionNetwork, "&Network", {psh14}},
  };
  return List;
}

void TPSaveDialog::Publish(TClassBuilder<TPSaveDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPSaveDialog::Font, &TPSaveDialog::SetFont);
}

TPSaveDialog::TPSaveDialog(TComponent* AOwner) : TSaveDialog(AOwner), FFont(new TFont) {
  SetDefaultCaptions(*this, Captions());
  SetTitle("Save");
}

TPSaveDialog::~TPSaveDialog() {
  delete FFont;
}

void TPSaveDialog::WndProc(TMessage& Message) {
  TSaveDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_ENTERIDLE, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), nullptr, Captions(), FileDialogFonts, FFont,
                     TFontDelivery::Posted);
}
