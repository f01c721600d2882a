/*
 * Supplies the designer's context-menu verbs for a translation component and locates the package's
 * help file. The verb count, the captions and the actions are tied together by index alone, so the
 * three methods must change together. Only the language verb touches the selected component; the
 * other two work without one.
 */
#include "designtime/package/polyverb_component_editor.h"

#include <dlfcn.h>

#include "designtime/package/polyverb_property_editors.h"
#include "platform/controls/application.h"
#include "platform/rtl/file_system.h"
#include "runtime/polyverb.h"

namespace {

constexpr const char* HelpFileName = "POLYVERB.HLP";
constexpr int HelpContentsTopic = 10;

}  // namespace

// dladdr on this function's own address yields the path of the module that contains it, so the
// search starts there even when the host program lies elsewhere.
String PackageHelpFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PackageHelpFile), &info) && info.dli_fname) {
    String beside = ExtractFilePath(info.dli_fname) + HelpFileName;
    if (FileExists(beside)) return beside;
  }
  return String(POLYVERB_HELP_DIR) + "/" + HelpFileName;
}

int TPolyverbEditor::GetVerbCount() {
  return 3;
}

String TPolyverbEditor::GetVerb(int Index) {
  switch (Index) {
    case 0:
      return "About ...";
    case 1:
      return "Help Contents";
    case 2:
      return "Edit Languages";
    default:
      return {};
  }
}

void TPolyverbEditor::ExecuteVerb(int Index) {
  switch (Index) {
    case 0:
      ShowPolyverbAbout();
      break;
    case 1: {
      // The designer's own help file comes back once the topic was shown.
      String ownHelpFile = Application->HelpFile();
      Application->SetHelpFile(PackageHelpFile());
      Application->HelpContext(HelpContentsTopic);
      Application->SetHelpFile(ownHelpFile);
      break;
    }
    case 2:
      if (auto* component = dynamic_cast<TPolyverb*>(Component())) component->EditLanguages();
      break;
    default:
      break;
  }
}
