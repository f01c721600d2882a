// The own language tables of the save-to and load-from dialogs: English
// and Swedish. The load-from caption keeps its "%s", which becomes the
// file's name. Both take OK and Cancel and the selector's lines English and
// Swedish from the rows every dialog shares.

#include "designtime/dialog_table.h"

namespace {

const char* const kLanguageNames[] = {"English", "Swedish"};

// clang-format off
const TDialogTextRow kSaveRows[] = {
  {"TPolySaveTo", "Caption", -1, {"Save to", "Spara till"}},
  {"Label4", "Caption", -1, {"Select the forms to export *:", "Välj formulär att exportera *:"}},
  {"Label1", "Caption", -1, {"Select languages to export *:", "Välj språk att exportera *:"}},
  {"Label2", "Caption", -1, {"* Only applicable on exports to textfiles", "* Gäller bara export till textfiler"}},
};

const TDialogTextRow kLoadRows[] = {
  {"TPolyLoadFrom", "Caption", -1, {"Load from %s", "Hämta från %s"}},
  {"Label4", "Caption", -1, {"Select the forms to import:", "Välj formulär att importera:"}},
  {"Label1", "Caption", -1, {"Select languages to import:", "Välj språk att importera:"}},
  {"Label3", "Caption", -1, {"Forms which does not exist in this context:", "Formulär som saknas i detta sammanhang:"}},
  {"Label2", "Caption", -1, {"Languages which will be created:", "Språk som kommer att skapas:"}},
};
// clang-format on

}  // namespace

const TDialogTable& PolySaveToTable() {
  static const TDialogTable table{
      "36000",
      kLanguageNames,
      {kSaveRows, DialogButtonRows().first(2), DialogLanguageNameRows().first(2)},
      {}};
  return table;
}

const TDialogTable& PolyLoadFromTable() {
  static const TDialogTable table{
      "36000",
      kLanguageNames,
      {kLoadRows, DialogButtonRows().first(2), DialogLanguageNameRows().first(2)},
      {}};
  return table;
}
