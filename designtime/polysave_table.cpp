// The own language tables of the save-to and load-from dialogs: English
// and Swedish. The load-from caption keeps its "%s", which becomes the
// file's name.

#include "designtime/dialog_table.h"

namespace {

const char* const kLanguageNames[] = {"English", "Swedish"};

// clang-format off
const TDialogTextRow kSaveRows[] = {
  {"TPolySaveTo", "Caption", -1, {"Save to", "Spara till"}},
  {"Label4", "Caption", -1, {"Select the forms to export *:", "Välj formulär att exportera *:"}},
  {"Label1", "Caption", -1, {"Select languages to export *:", "Välj språk att exportera *:"}},
  {"Label2", "Caption", -1, {"* Only applicable on exports to textfiles", "* Gäller bara export till textfiler"}},
  {"OKBtn", "Caption", -1, {"OK", "OK"}},
  {"CancelBtn", "Caption", -1, {"Cancel", "Avbryt"}},
  {"Polyverb1", "Items", 0, {"English", "Engelska"}},
  {"Polyverb1", "Items", 1, {"Swedish", "Svenska"}},
};

const TDialogTextRow kLoadRows[] = {
  {"TPolyLoadFrom", "Caption", -1, {"Load from %s", "Hämta från %s"}},
  {"Label4", "Caption", -1, {"Select the forms to import:", "Välj formulär att importera:"}},
  {"Label1", "Caption", -1, {"Select languages to import:", "Välj språk att importera:"}},
  {"Label3", "Caption", -1, {"Forms which does not exist in this context:", "Formulär som saknas i detta sammanhang:"}},
  {"Label2", "Caption", -1, {"Languages which will be created:", "Språk som kommer att skapas:"}},
  {"OKBtn", "Caption", -1, {"OK", "OK"}},
  {"CancelBtn", "Caption", -1, {"Cancel", "Avbryt"}},
  {"Polyverb1", "Items", 0, {"English", "Engelska"}},
  {"Polyverb1", "Items", 1, {"Swedish", "Svenska"}},
};
// clang-format on

}  // namespace

const TDialogTable& PolySaveToTable() {
  static const TDialogTable table{"36000", kLanguageNames, kSaveRows, {}};
  return table;
}

const TDialogTable& PolyLoadFromTable() {
  static const TDialogTable table{"36000", kLanguageNames, kLoadRows, {}};
  return table;
}
