// The copy-from dialog's own language table.

#include "designtime/dialog_table.h"

namespace {

const char* const kLanguageNames[] = {"English",    "Swedish", "Dutch",
                                      "Indonesian", "Danish",  "German"};

// Texts in English, Swedish, Dutch, Indonesian, Danish and German; a null
// text leaves the English one. The caption of Overwrite keeps its "%s",
// which becomes the receiving language's name. The buttons and the
// selector's lines are the rows every dialog shares.
// clang-format off
const TDialogTextRow kRows[] = {
  {"TCopyFromForm", "Caption", -1, {"Copy from dialog", "Kopiera från", "Kopiëren van", "Salin dari", "Kopiér fra", "Kopieren von"}},
  {"CopyFromLabel", "Caption", -1, {"Copy properties from language:", "Kopiera egenskaper från språket:", "Eigenschappen kopiëren uit taal:", "Salin properti dari bahasa:", "Kopiér egenskaber fra sproget:", "Eigenschaften kopieren aus Sprache:"}},
  {"LanguageList", "Items", 0, {"None (only update values)", "Inget (uppdatera bara värden)", "Geen (alleen waarden bijwerken)", "Tidak ada (hanya perbarui nilai)", "Intet (opdatér kun værdier)", "Keine (nur Werte aktualisieren)"}},
  {"Overwrite", "Caption", -1, {"Overwrite existing properties in %s", "Skriv över befintliga egenskaper i %s", "Bestaande eigenschappen in %s overschrijven", "Timpa properti yang ada di %s", "Overskriv eksisterende egenskaber i %s", "Vorhandene Eigenschaften in %s überschreiben"}},
  {"SetValues", "Caption", -1, {"Set property values based on:", "Sätt egenskapsvärden utifrån:", "Eigenschapswaarden ontlenen aan:", "Tetapkan nilai properti berdasarkan:", "Sæt egenskabsværdier ud fra:", "Eigenschaftswerte übernehmen aus:"}},
  {"Design", "Caption", -1, {"Design time language", "Språket vid design", "Taal tijdens het ontwerpen", "Bahasa saat desain", "Sproget ved design", "Sprache beim Entwurf"}},
  {"Selected", "Caption", -1, {"Language selected above", "Språket som valts ovan", "Hierboven gekozen taal", "Bahasa yang dipilih di atas", "Sproget valgt ovenfor", "Oben gewählte Sprache"}},
  {"ExternalProp", "Caption", -1, {"Other forms properties that has the same object names", "Andra formulärs egenskaper med samma objektnamn", "Andere formulieren, zelfde objectnamen", "Properti formulir lain, nama objek sama", "Andre formularers egenskaber, samme objektnavne", "Andere Formulare mit gleichen Objektnamen"}},
  {"Polyverb1", "#Helpfile", -1, {"POLYVERB.HLP", nullptr, nullptr, nullptr, nullptr, nullptr}},
  {"Polyverb1", "#HelpContextNr", -1, {"270", nullptr, nullptr, nullptr, nullptr, nullptr}},
};
// clang-format on

}  // namespace

const TDialogTable& CopyFromTable() {
  static const TDialogTable table{
      "36000", kLanguageNames, {kRows, DialogButtonRows(), DialogLanguageNameRows()}, {}};
  return table;
}
