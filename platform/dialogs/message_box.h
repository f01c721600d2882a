#pragma once
// Message boxes and input boxes: the system's MessageBox and the class
// library's MessageDlg, ShowMessage, InputQuery and InputBox.
//
// Each box is a top-level dialog window (see dialog_form.h) whose text and
// buttons are child windows with their texts ("&Yes", "&No", "OK",
// "Cancel", ...) and control IDs equal to the results they give (IDYES,
// IDOK, ... which are mrYes, mrOk, ...). It belongs to the window that was
// active, takes the activation from it when shown (so that window gets
// WM_ACTIVATE with the box's handle), runs a nested message loop until a
// button is clicked, and is destroyed before the call returns.

#include "platform/controls/forms.h"
#include "platform/rtl/typinfo.h"
#include "platform/windows/messages.h"

// ---- MessageBox types: buttons, icon, default button, modality.

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_HELP = 0x00004000;
inline constexpr UINT MB_NOFOCUS = 0x00008000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x00020000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr UINT MB_RIGHT = 0x00080000;
inline constexpr UINT MB_RTLREADING = 0x00100000;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
inline constexpr UINT MB_MODEMASK = 0x00003000;
inline constexpr UINT MB_MISCMASK = 0x0000C000;

// The control IDs of a message box's icon and text.
inline constexpr int IDC_MESSAGE_ICON = 0x0014;
inline constexpr int IDC_MESSAGE_TEXT = 0xFFFF;

// Shows Text in a box titled Caption ("Error" when null) with the buttons,
// icon and default button that Type names, owned by Owner (which may be
// null). Returns the ID of the button clicked: IDOK, IDCANCEL, IDABORT,
// IDRETRY, IDIGNORE, IDYES or IDNO. Esc and the close box give IDCANCEL in
// a box with a Cancel button and IDOK in a box with OK alone; boxes of
// other kinds have no close box and ignore Esc. MB_HELP adds a Help button
// that sends WM_HELP to Owner and leaves the box open.
int MessageBox(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type);

// ---- The class library's message dialogs.

DECLARE_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
DECLARE_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbHelp, mbAbort, mbRetry, mbIgnore, mbAll)
DECLARE_SET(TMsgDlgButtons, TMsgDlgBtn)

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The box of MessageDlg as a form, not yet shown: titled "Warning",
// "Error", "Information", "Confirm" or (mtCustom) the application's title,
// with the type's icon, and one button per member of Buttons in the order
// of TMsgDlgBtn. Each button's ModalResult (and control ID) is the result
// it gives; the Help button gives none. The caller shows and frees it.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// Shows the box of CreateMessageDialog and returns the modal result of the
// button clicked (mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore,
// mrAll). The Help button opens the help at HelpCtx
// (Application->HelpContext) and leaves the box open. Enter clicks OK (or
// Yes); Esc and the close box click Cancel (or No, or OK) when the box has
// such a button.
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Longint HelpCtx);
// The same with the box's top-left corner at X, Y on the screen.
int MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Longint HelpCtx,
                  int X, int Y);

// A box with Msg and an OK button, titled with the application's title.
void ShowMessage(const String& Msg);

// Asks for a line of text in a box titled Caption, with Prompt above an
// edit box that starts with Value (selected). True, with Value set to what
// the edit box holds, when OK is clicked; false, Value untouched, on Cancel.
bool InputQuery(const String& Caption, const String& Prompt, String& Value);
// As InputQuery; returns the text on OK and Default on Cancel.
String InputBox(const String& Caption, const String& Prompt, const String& Default);
