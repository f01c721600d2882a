// The property browser's own language table. Accelerators ("&") are chosen
// so that no two controls of the dialog share one in a language; the filter
// check boxes named after properties keep those names in every language.

#include "designtime/dialog_table.h"

namespace {

const char* const kLanguageNames[] = {"English",    "Swedish", "Dutch",
                                      "Indonesian", "Danish",  "German"};

// Texts in English, Swedish, Dutch, Indonesian, Danish and German; a null
// text leaves the English one. The buttons, the selector's lines and the
// input box's buttons are the rows every dialog shares.
// clang-format off
const TDialogTextRow kRows[] = {
  {"TAddPropertiesForm", "Caption", -1, {"Browse properties for ", "Bläddra bland egenskaper för ", "Eigenschappen bekijken voor ", "Jelajahi properti untuk ", "Gennemse egenskaber for ", "Eigenschaften durchsuchen für "}},
  {"SrcLabel", "Caption", -1, {"Available properties:", "Tillgängliga egenskaper:", "Beschikbare eigenschappen:", "Properti tersedia:", "Tilgængelige egenskaber:", "Verfügbare Eigenschaften:"}},
  {"DstLabel", "Caption", -1, {"Properties to change:", "Egenskaper att ändra:", "Te wijzigen eigenschappen:", "Properti yang diubah:", "Egenskaber der ændres:", "Zu ändernde Eigenschaften:"}},
  {"IncludeBtn", "Caption", -1, {">> &INSERT >>", ">> &INFOGA >>", ">> &INVOEGEN >>", ">> &SISIPKAN >>", ">> &INDSÆT >>", ">> E&INFÜGEN >>"}},
  {"ExcludeBtn", "Caption", -1, {"<< &REMOVE<<", "<< &TA BORT<<", "<< &VERWIJDER<<", "<< &HAPUS<<", "<< &FJERN<<", "<< EN&TFERNEN<<"}},
  {"ExpandBtn", "Caption", -1, {"E&xpand All", "&Expandera alla", "&Alles uitvouwen", "B&uka semua", "&Udvid alle", "&Alle aufklappen"}},
  {"NewString", "Caption", -1, {"&New string", "&Ny sträng", "&Nieuwe tekst", "&Teks baru", "&Ny streng", "&Neuer Text"}},
  {"GroupBox1", "Caption", -1, {"Property filter:", "Egenskapsfilter:", "Eigenschapsfilter:", "Filter properti:", "Egenskabsfilter:", "Eigenschaftsfilter:"}},
  {"AllCheckBox", "Caption", -1, {"All", "Alla", "Alle", "Semua", "Alle", "Alle"}},
  // Messages, fetched with GetUserString.
  {"Polyverb1", "#ExpandBtn_Expand", -1, {"E&xpand All", "&Expandera alla", "&Alles uitvouwen", "B&uka semua", "&Udvid alle", "&Alle aufklappen"}},
  {"Polyverb1", "#ExpandBtn_Collapse", -1, {"C&ollapse All", "F&äll ihop alla", "Alles &dichtvouwen", "Tutu&p semua", "Fol&d alle sammen", "Alle &einklappen"}},
  {"Polyverb1", "#NewString_Title", -1, {"New user defined string", "Ny användardefinierad sträng", "Nieuwe eigen tekst", "Teks baru buatan pengguna", "Ny brugerdefineret streng", "Neuer benutzerdefinierter Text"}},
  {"Polyverb1", "#NewString_Name", -1, {"Identifier", "Identifierare", "Naam", "Pengenal", "Identifikator", "Bezeichner"}},
  {"Polyverb1", "#Helpfile", -1, {"POLYVERB.HLP", nullptr, nullptr, nullptr, nullptr, nullptr}},
  {"Polyverb1", "#HelpContextNr", -1, {"260", nullptr, nullptr, nullptr, nullptr, nullptr}},
};
// clang-format on

}  // namespace

const TDialogTable& AddPropertiesTable() {
  static const TDialogTable table{
      "36000",
      kLanguageNames,
      {kRows, DialogButtonRows(), DialogLanguageNameRows(), DialogBoxButtonRows()},
      {}};
  return table;
}
