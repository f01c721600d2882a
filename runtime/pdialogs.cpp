/*
 * Writes translated captions, a title and a font into the controls of an open or save dialog.
 * TimeToRelabel decides from the dialog's messages when that is due, and WriteDialogTexts does it,
 * finding each control by id and sibling offset. The two dialog classes differ in their tables,
 * which name the controls, the triggering message and how the font is delivered.
 */
#include "runtime/pdialogs.h"

// Sections: finding controls and writing into them; TPOpenDialog;
// TPSaveDialog.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"

// ---- Finding controls and writing into them -----------------------------------------------

bool TimeToRelabel(const TMessage& Message, HWND Dialog, UINT Trigger, bool& CaptionsSet) {
  // The first activation comes while the dialog is still hidden, before
  // its trigger; later ones find it shown.
  bool Regained = Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) != WA_INACTIVE &&
                  HIWORD(Message.WParam) == 0 && Dialog && IsWindowVisible(Dialog);
  // Clearing the flag lets the texts be written again. A regained activation goes on to return
  // true at once, while WM_SETFOCUS, unless it is itself the trigger, waits for the next trigger.
  if (Message.Msg == WM_SETFOCUS || Regained) CaptionsSet = false;
  if (CaptionsSet || !Dialog || (Message.Msg != Trigger && !Regained)) return false;
  CaptionsSet = true;
  return true;
}

HWND FindDialogControl(HWND Dialog, TPDialogControl Control) {
  HWND Wnd = GetDlgItem(Dialog, Control.Id);
  // At most one of the two loops runs: offset 2 takes the second sibling after the control, -1 the
  // one before it. Running past either end gives null.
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
  // WM_SETFONT does not hand over ownership, so Font must keep this handle alive while the
  // controls use it, and with posted delivery also until the messages are handled.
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

void WriteDialogTexts(HWND Wnd, const TPDialogTexts& Texts, const String* Title,
                      const std::vector<String>& Captions, TFont* Font) {
  if (!Wnd) return;
  if (Title && !Title->empty()) SetWindowText(Wnd, Title->c_str());
  // Captions pairs with Texts.Captions by index and must not be longer. An empty caption keeps the
  // dialog's own text.
  for (size_t i = 0; i < Captions.size(); ++i)
    if (!Captions[i].empty()) SetDialogControlText(Wnd, Texts.Captions[i].Control, Captions[i]);
  GiveDialogFont(Wnd, Texts.FontControls, Font, Texts.Delivery);
}

// The open and save dialogs' controls that take the font.
constexpr TPDialogControl FileDialogFonts[] = {
    {stc3}, {edt1}, {lst1}, {stc2},     {cmb1},    {IDC_STATIC}, {stc1}, {lst2},
    {stc4}, {cmb2}, {IDOK}, {IDCANCEL}, {pshHelp}, {chx1},       {psh14}};

// ---- TPOpenDialog -----------------------------------------------------------------------

const TPDialogTexts& TPOpenDialog::Texts() {
  // Built on the first call and shared from then on; being static, it can serve Publish and the
  // base constructor before any object is complete.
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_OPEN_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(FileDialogFonts),
      .Trigger = WM_WINDOWPOSCHANGED,
      .Delivery = TFontDelivery::Sent,
      .FontProperty = "Font",
      .Title = nullptr,
  };
  return texts;
}

TPOpenDialog::TPOpenDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {
  SetTitle("Open");
}

void TPOpenDialog::Publish(TClassBuilder<TPOpenDialog>& c) {
  PublishTexts(c, Texts());
}

// ---- TPSaveDialog -----------------------------------------------------------------------

const TPDialogTexts& TPSaveDialog::Texts() {
  // WM_ENTERIDLE can arrive many times while the dialog waits for input, so the CaptionsSet flag
  // in TimeToRelabel is what keeps the texts from being rewritten each time.
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_SAVE_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(FileDialogFonts),
      .Trigger = WM_ENTERIDLE,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = nullptr,
  };
  return texts;
}

TPSaveDialog::TPSaveDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {
  SetTitle("Save");
}

void TPSaveDialog::Publish(TClassBuilder<TPSaveDialog>& c) {
  PublishTexts(c, Texts());
}

REGISTER_CLASS(TPOpenDialog)
REGISTER_CLASS(TPSaveDialog)
