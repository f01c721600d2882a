#include "designtime/dialog_support.h"

#include <dlfcn.h>

#include <vector>

#include "platform/controls/application.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/text_case.h"
#include "runtime/pbuttons.h"
#include "runtime/polyverb.h"

namespace {

// A help file named without a directory lies beside the program that links
// the editor, or where an installation keeps it beside the design package
// (polyverb/ next to the editor's library), or else where the editor's
// sources keep it.
String EditorHelpFile(const String& Name) {
  if (Name.find('/') != String::npos) return Name;
  std::vector<String> places = {ExtractFilePath(Application->ExeName())};
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&EditorHelpFile), &info) && info.dli_fname)
    places.push_back(ExtractFilePath(info.dli_fname) + "polyverb/");
  for (const String& place : places)
    if (FileExists(place + Name)) return place + Name;
  return String(POLYVERB_HELP_DIR) + "/" + Name;
}

// Switches the buttons' translation on for its life.
class TTranslateScope {
 public:
  explicit TTranslateScope(TPButtons* Buttons) : FButtons(Buttons) { FButtons->SetTranslate(true); }
  ~TTranslateScope() { FButtons->SetTranslate(false); }
  TTranslateScope(const TTranslateScope&) = delete;
  TTranslateScope& operator=(const TTranslateScope&) = delete;

 private:
  TPButtons* FButtons;
};

}  // namespace

void ShowDialogHelp(TPolyverb* Polyverb) {
  String saved = Application->HelpFile();
  Application->SetHelpFile(EditorHelpFile(Polyverb->GetUserString("Helpfile")));
  struct TRestore {
    String Saved;
    ~TRestore() { Application->SetHelpFile(Saved); }
  } restore{saved};
  Application->HelpContext(StrToInt(Polyverb->GetUserString("HelpContextNr")));
}

bool IsLanFileName(const String& FileName) {
  return FileName.size() >= 4 && UpperCase(FileName.substr(FileName.size() - 4)) == ".LAN";
}

bool IsEditLanguagesKey(Word Key, TShiftState Shift) {
  return Key == 0x45 && Shift.Contains(ssCtrl) && Shift.Contains(ssAlt);
}

int TranslatedMessageBox(TPButtons* Buttons, const String& Text, TMsgDlgType Type,
                         TMsgDlgButtons ButtonSet, const String& Title) {
  if (!Title.empty()) Buttons->SetTitle(Title);
  struct TRestoreTitle {
    TPButtons* Buttons;
    ~TRestoreTitle() { Buttons->SetTitle(""); }
  } restoreTitle{Buttons};
  TTranslateScope translate(Buttons);
  return MessageDlg(Text, Type, ButtonSet, 0);
}

bool TranslatedInputQuery(TPButtons* Buttons, const String& Caption, const String& Prompt,
                          String& Value) {
  TTranslateScope translate(Buttons);
  return InputQuery(Caption, Prompt, Value);
}
