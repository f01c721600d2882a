// EditLanguages: the language editor between a read and a write of the
// language file. The editor itself lives in the editor library, whose
// registration (InstallLanguageEditor) installs its runner here.

#include "platform/controls/application.h"
#include "platform/designer/form_designer.h"
#include "platform/dialogs/message_box.h"
#include "runtime/polyverb.h"

namespace {
// Runs the installed language editor on a component's table, reading the language file before and
// writing it after an accepted edit. One runner serves the whole program. At run time
// EditLanguages leaves a translated form in its first language while the editor works, then
// switches back.
TLanguageEditorRunner EditorRunner = nullptr;
}

void SetLanguageEditorRunner(TLanguageEditorRunner Runner) {
  EditorRunner = Runner;
}
TLanguageEditorRunner LanguageEditorRunner() {
  return EditorRunner;
}

void TPolyverb::EditLanguages() {
  if (ItemCount() == 0) return;
  if (!EditorRunner) {
    MessageDlg("The language editor is not linked into this program", mtError, {mbOK}, 0);
    return;
  }
  // Name and ID are copied out, because the load below can replace the entries themselves.
  String name;
  Integer id = 0;
  {
    TCursorScope hourglass;
    if (ItemIndex() < 0 && Items()->Count() > 0) SetItemIndex(0);
    if (TLangItem* entry = SelectedEntry()) {
      name = entry->Text;
      id = entry->ID;
    }
  }
  bool runTime = !Designing();
  bool leftLanguage = runTime && Item(0) && !name.empty() && name != Item(0)->Text;
  if (leftLanguage) SetLanguage(Item(0)->Text, false);
  if (!FLanguageFile.empty()) LoadFromLanguageFile(FLanguageFile);
  {
    TCursorScope hourglass;
    RefreshBindings();
    CaptureBaseValues();
  }
  int result = EditorRunner(this);
  // A cancelled edit skips the file but still reaches the rebuild below.
  if (result == mrOk) {
    if (!runTime)
      if (TFormDesigner* designer = FindRootDesigner(this)) designer->Modified();
    if (!FLanguageFile.empty()) SaveToLanguageFile();
  }
  RebuildItems(true);
  if (leftLanguage && SetLanguage(name, true)) {
    // The rebuilt list may hold the language on another line, so its ID finds it.
    for (int line = 0; line < Items()->Count(); ++line)
      if (TLangItem* entry = LineEntry(line); entry && entry->ID == id) {
        SetItemIndex(line);
        break;
      }
  }
}
