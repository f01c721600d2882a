/*
 * Holds the language editor's own texts and hands them out in two forms. The constant rows give
 * one value per language for a component, property and index; LangEditorTable gathers them,
 * together with the button and language name rows that come from dialog_table.h, into a single
 * table built once. BuildLangEditorTable puts that table into a translation component, while
 * LangEditorLanguagesDataBlock turns it into text that ReplaceLangEditorLanguagesData passes on
 * for a form's text. Both paths start from the same table, so a changed row reaches both. The two
 * "System" languages have no column in the rows and get their few values through a function stored
 * in the table.
 */
#include "designtime/langedit_table.h"

#include "designtime/dialog_table.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

namespace {

// Kept as text because it goes into the table as it stands, as the first member in
// LangEditorTable; no code here calculates with it or compares it.
const char* const kTimeStamp = "36000";

// Languages in ID order. The two "System" languages only change fonts and
// the writing direction, so they have rows of their own below.
const char* const kLanguageNames[] = {"English", "Swedish", "Dutch",         "Indonesian",
                                      "Danish",  "German",  "System (DBCS)", "System (R->L)"};

// Texts in English, Swedish, Dutch, Indonesian, Danish and German. A null
// text leaves the value to the English one: only for what is the same in
// every language (the "System" names, the help file and topic, the hidden
// direction check box). Accelerators ("&") are chosen so that no two
// controls of the dialog share one in a language.

// clang-format off
// The form and its labels.
const TDialogTextRow kFormRows[] = {
  {"TLangEditorForm", "Caption", -1, {"Language Editor", "Språkredigerare", "Taaleditor", "Penyunting Bahasa", "Sprogeditor", "Spracheditor"}},
  {"Label1", "Caption", -1, {"Language:", "Språk:", "Taal:", "Bahasa:", "Sprog:", "Sprache:"}},
  {"Label2", "Caption", -1, {"Properties:", "Egenskaper:", "Eigensch.:", "Properti:", "Egenskaber:", "Eigensch.:"}},
  {"Label3", "Caption", -1, {"Icon:", "Ikon:", "Pictogram:", "Ikon:", "Ikon:", "Symbol:"}},
  {"Label4", "Caption", -1, {"Form:", "Formulär:", "Formulier:", "Formulir:", "Formular:", "Formular:"}},
  {"Label5", "Caption", -1, {"New Value:", "Nytt värde:", "Nieuw:", "Nilai baru:", "Ny værdi:", "Neuer Wert:"}},
  {"Label6", "Caption", -1, {"Values:", "Värden:", "Waarden:", "Nilai:", "Værdier:", "Werte:"}},
};
// After the OK, Cancel and Help buttons: the other buttons and the look-up check box.
const TDialogTextRow kButtonRows[] = {
  {"LoadBtn", "Caption", -1, {"Load &from", "Hämta &från", "Laden &uit", "Muat &dari", "Hent &fra", "&Laden aus"}},
  {"SaveBtn", "Caption", -1, {"&Save to", "&Spara till", "&Opslaan in", "&Simpan ke", "&Gem i", "S&peichern in"}},
  {"FormDeleteBtn", "Caption", -1, {"Re&move", "Ta &bort", "&Verwijderen", "&Keluarkan", "Fje&rn", "Ent&fernen"}},
  {"LangImageBrowse", "Caption", -1, {"&Load", "&Läs in", "&Laden", "&Muat", "&Indlæs", "La&den"}},
  {"LangImageClear", "Caption", -1, {"C&lear", "&Rensa", "Leeg&maken", "K&osongkan", "R&yd", "Lee&ren"}},
  {"LangAddBtn", "Caption", -1, {"&Add", "Lägg &till", "&Toevoegen", "&Tambah", "&Tilføj", "Hin&zufügen"}},
  {"LangDeleteBtn", "Caption", -1, {"&Delete", "Ra&dera", "Wi&ssen", "&Hapus", "&Slet", "Lö&schen"}},
  {"LangRenameBtn", "Caption", -1, {"&Rename", "Byt &namn", "&Naam wijzigen", "&Ganti nama", "&Omdøb", "&Umbenennen"}},
  {"PropAddBtn", "Caption", -1, {"&Browse", "Bläddr&a", "&Bladeren", "&Jelajahi", "Genne&mse", "Durchsu&chen"}},
  {"CopyFromBtn", "Caption", -1, {"Co&py from", "&Kopiera från", "&Kopiëren van", "Sal&in dari", "&Kopiér fra", "&Kopieren von"}},
  {"ExpandAllBtn", "Caption", -1, {"E&xpand All", "&Expandera alla", "&Alles uitvouwen", "B&uka semua", "&Udvid alle", "&Alle aufklappen"}},
  {"LookupText", "Caption", -1, {"Look&up", "Slå &upp", "Op&zoeken", "&Cari", "S&lå op", "&Vorschläge"}},
};
// After the selector's lines of the six languages: the "System" names,
// the same in every language, and the file dialog.
const TDialogTextRow kSystemNameRows[] = {
  {"Polyverb1", "Items", 6, {"System (DBCS)", nullptr, nullptr, nullptr, nullptr, nullptr}},
  {"Polyverb1", "Items", 7, {"System (R->L)", nullptr, nullptr, nullptr, nullptr, nullptr}},
  {"POpenDialog1", "CaptionFileName", -1, {"Filename:", "Filnamn:", "Bestandsnaam:", "Nama berkas:", "Filnavn:", "Dateiname:"}},
  {"POpenDialog1", "CaptionTypeList", -1, {"File type:", "Filtyp:", "Bestandstype:", "Jenis berkas:", "Filtype:", "Dateityp:"}},
  {"POpenDialog1", "CaptionDirectory", -1, {"Directory", "Katalog", "Map", "Direktori", "Mappe", "Verzeichnis"}},
  {"POpenDialog1", "CaptionDrives", -1, {"Drives", "Enheter", "Stations", "Drive", "Drev", "Laufwerke"}},
  {"POpenDialog1", "CaptionOK", -1, {"&OK", "&OK", "&OK", "&OK", "&OK", "&OK"}},
  {"POpenDialog1", "CaptionCancel", -1, {"&Cancel", "&Avbryt", "&Annuleren", "&Batal", "&Annuller", "&Abbrechen"}},
  {"POpenDialog1", "CaptionHelp", -1, {"&Help", "&Hjälp", "&Help", "&Bantuan", "&Hjælp", "&Hilfe"}},
  {"POpenDialog1", "CaptionReadOnly", -1, {"&Read only", "&Skrivskyddad", "&Alleen-lezen", "&Hanya baca", "&Skrivebeskyttet", "&Schreibgeschützt"}},
  {"POpenDialog1", "CaptionNetwork", -1, {"&Network", "&Nätverk", "&Netwerk", "&Jaringan", "&Netværk", "&Netzwerk"}},
};
// After the OK and Cancel buttons of the message boxes: Yes and No, then
// the fonts and the messages.
const TDialogTextRow kMoreRows[] = {
  {"PButtons1", "Captions", 2, {"Yes|&Yes", "Yes|&Ja", "Yes|&Ja", "Yes|&Ya", "Yes|&Ja", "Yes|&Ja"}},
  {"PButtons1", "Captions", 3, {"No|&No", "No|&Nej", "No|&Nee", "No|&Tidak", "No|&Nej", "No|&Nein"}},
  // The fonts of the boxes where values are typed (index 3 of Font is its Name).
  {"LanguageListBox", "Font", 3, {"MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"}},
  {"PropList", "Font", 3, {"MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"}},
  {"GridValues", "Font", 3, {"MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"}},
  {"EditDropDown", "Font", 3, {"MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif", "MS Sans Serif"}},
  {"Directional", "Checked", -1, {"false", nullptr, nullptr, nullptr, nullptr, nullptr}},
  // Messages, fetched with GetUserString.
  {"Polyverb1", "#ExpandAllBtn_Expand", -1, {"E&xpand All", "&Expandera alla", "&Alles uitvouwen", "B&uka semua", "&Udvid alle", "&Alle aufklappen"}},
  {"Polyverb1", "#ExpandAllBtn_Collapse", -1, {"Collap&se All", "Fäll &ihop alla", "Alles &dichtvouwen", "Tutu&p semua", "Fol&d alle sammen", "Alle &einklappen"}},
  {"Polyverb1", "#EditDropDown_InvalidValue", -1, {"%s is an invalid value", "%s är ett ogiltigt värde", "%s is een ongeldige waarde", "%s adalah nilai yang tidak sah", "%s er en ugyldig værdi", "%s ist kein gültiger Wert"}},
  {"Polyverb1", "#PropList_Exception", -1, {"An exception error occurred while reading value of property",
    "Ett undantagsfel inträffade när egenskapens värde lästes",
    "Er is een uitzonderingsfout opgetreden bij het lezen van de waarde van de eigenschap",
    "Terjadi galat pengecualian saat membaca nilai properti",
    "Der opstod en undtagelsesfejl under læsning af egenskabens værdi",
    "Beim Lesen des Eigenschaftswerts ist ein Ausnahmefehler aufgetreten"}},
  {"Polyverb1", "#LoadBtn_Title", -1, {"Select a language file", "Välj en språkfil", "Selecteer een taalbestand", "Pilih berkas bahasa", "Vælg en sprogfil", "Sprachdatei auswählen"}},
  {"Polyverb1", "#LoadBtn_Filter", -1, {"Text files (*.TXT)|*.TXT|Language files (*.LAN)|*.LAN",
    "Textfiler (*.TXT)|*.TXT|Språkfiler (*.LAN)|*.LAN",
    "Tekstbestanden (*.TXT)|*.TXT|Taalbestanden (*.LAN)|*.LAN",
    "Berkas teks (*.TXT)|*.TXT|Berkas bahasa (*.LAN)|*.LAN",
    "Tekstfiler (*.TXT)|*.TXT|Sprogfiler (*.LAN)|*.LAN",
    "Textdateien (*.TXT)|*.TXT|Sprachdateien (*.LAN)|*.LAN"}},
  {"Polyverb1", "#LoadBtn_InvalidName", -1, {"Invalid language file: %s", "Ogiltig språkfil: %s", "Ongeldig taalbestand: %s", "Berkas bahasa tidak sah: %s", "Ugyldig sprogfil: %s", "Ungültige Sprachdatei: %s"}},
  {"Polyverb1", "#SaveBtn_NoLangFile", -1, {"%s is not a language file, do you want to overwrite it ?",
    "%s är inte en språkfil. Vill du skriva över den?",
    "%s is geen taalbestand. Wilt u het overschrijven?",
    "%s bukan berkas bahasa. Apakah Anda ingin menimpanya?",
    "%s er ikke en sprogfil. Vil du overskrive den?",
    "%s ist keine Sprachdatei. Möchten Sie sie überschreiben?"}},
  {"Polyverb1", "#SaveBtn_Success", -1, {"The languages data of this form, was successfully saved in file %s &SaveBtn_SuccessHeading& %s",
    "Formulärets språkdata har sparats i filen %s &SaveBtn_SuccessHeading& %s",
    "De taalgegevens van dit formulier zijn opgeslagen in bestand %s &SaveBtn_SuccessHeading& %s",
    "Data bahasa formulir ini berhasil disimpan dalam berkas %s &SaveBtn_SuccessHeading& %s",
    "Formularens sprogdata blev gemt i filen %s &SaveBtn_SuccessHeading& %s",
    "Die Sprachdaten dieses Formulars wurden in der Datei %s &SaveBtn_SuccessHeading& %s gespeichert"}},
  {"Polyverb1", "#SaveBtn_SuccessHeading", -1, {"as heading", "under rubriken", "onder de kop", "dengan judul", "under overskriften", "unter der Überschrift"}},
  {"Polyverb1", "#SaveBtn_Fail", -1, {"Could not save to file %s", "Det gick inte att spara filen %s", "Kan bestand %s niet opslaan", "Tidak dapat menyimpan ke berkas %s", "Filen %s kunne ikke gemmes", "Die Datei %s konnte nicht gespeichert werden"}},
  {"Polyverb1", "#LangAddBtn_NewLangCaption", -1, {"Add a new language", "Lägg till ett nytt språk", "Een nieuwe taal toevoegen", "Tambah bahasa baru", "Tilføj et nyt sprog", "Neue Sprache hinzufügen"}},
  {"Polyverb1", "#LangAddBtn_NewLangName", -1, {"Language name:", "Språkets namn:", "Naam van de taal:", "Nama bahasa:", "Sprogets navn:", "Name der Sprache:"}},
  {"Polyverb1", "#LangAddBtn_Fail", -1, {"Couldn't add %s", "Det gick inte att lägga till %s", "Kan %s niet toevoegen", "Tidak dapat menambahkan %s", "%s kunne ikke tilføjes", "%s konnte nicht hinzugefügt werden"}},
  {"Polyverb1", "#LangDeleteBtn_Title", -1, {"Delete ?", "Radera?", "Wissen?", "Hapus?", "Slet?", "Löschen?"}},
  {"Polyverb1", "#LangDeleteBtn_Prompt", -1, {"Are you sure you want to delete %s",
    "Vill du verkligen radera %s?",
    "Weet u zeker dat u %s wilt wissen?",
    "Apakah Anda yakin ingin menghapus %s?",
    "Er du sikker på, at du vil slette %s?",
    "Möchten Sie %s wirklich löschen?"}},
  {"Polyverb1", "#LangDeleteBtn_Prompt2", -1, {"You will also permanently delete all attached properties",
    "Alla tillhörande egenskaper raderas också för gott.",
    "Alle bijbehorende eigenschappen worden ook definitief gewist.",
    "Semua properti yang terkait juga akan dihapus secara permanen.",
    "Alle tilknyttede egenskaber bliver også slettet permanent.",
    "Alle zugehörigen Eigenschaften werden ebenfalls endgültig gelöscht."}},
  {"Polyverb1", "#LangDeleteBtn_Fail", -1, {"Couldn't delete %s", "Det gick inte att radera %s", "Kan %s niet wissen", "Tidak dapat menghapus %s", "%s kunne ikke slettes", "%s konnte nicht gelöscht werden"}},
  {"Polyverb1", "#LangRenameBtn_Caption", -1, {"Rename language %s", "Byt namn på språket %s", "Naam van taal %s wijzigen", "Ganti nama bahasa %s", "Omdøb sproget %s", "Sprache %s umbenennen"}},
  {"Polyverb1", "#LangRenameBtn_Name", -1, {"New name:", "Nytt namn:", "Nieuwe naam:", "Nama baru:", "Nyt navn:", "Neuer Name:"}},
  {"Polyverb1", "#LangRenameBtn_Exist", -1, {"%s already exist", "%s finns redan", "%s bestaat al", "%s sudah ada", "%s findes allerede", "%s ist bereits vorhanden"}},
  {"Polyverb1", "#LangRenameBtn_Fail", -1, {"Couldn't rename %s", "Det gick inte att byta namn på %s", "Kan de naam van %s niet wijzigen", "Tidak dapat mengganti nama %s", "%s kunne ikke omdøbes", "%s konnte nicht umbenannt werden"}},
  {"Polyverb1", "#LangImageBrowse_Title", -1, {"Select a file with an icon for %s",
    "Välj en fil med en ikon för %s",
    "Selecteer een bestand met een pictogram voor %s",
    "Pilih berkas dengan ikon untuk %s",
    "Vælg en fil med et ikon til %s",
    "Datei mit einem Symbol für %s auswählen"}},
  {"Polyverb1", "#LangImageBrowse_Filter", -1, {"All (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Icons (*.ICO)|*.ICO|Executables (*.EXE)|*.EXE|Libraries (*.DLL)|*.DLL",
    "Alla (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Ikoner (*.ICO)|*.ICO|Program (*.EXE)|*.EXE|Bibliotek (*.DLL)|*.DLL",
    "Alle (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Pictogrammen (*.ICO)|*.ICO|Programma's (*.EXE)|*.EXE|Bibliotheken (*.DLL)|*.DLL",
    "Semua (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Ikon (*.ICO)|*.ICO|Program (*.EXE)|*.EXE|Pustaka (*.DLL)|*.DLL",
    "Alle (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Ikoner (*.ICO)|*.ICO|Programmer (*.EXE)|*.EXE|Biblioteker (*.DLL)|*.DLL",
    "Alle (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Symbole (*.ICO)|*.ICO|Programme (*.EXE)|*.EXE|Bibliotheken (*.DLL)|*.DLL"}},
  {"Polyverb1", "#FormDeleteBtn_Title", -1, {"Remove ?", "Ta bort?", "Verwijderen?", "Keluarkan?", "Fjern?", "Entfernen?"}},
  {"Polyverb1", "#FormDeleteBtn_Prompt", -1, {"Are you sure you want to remove %s",
    "Vill du verkligen ta bort %s?",
    "Weet u zeker dat u %s wilt verwijderen?",
    "Apakah Anda yakin ingin mengeluarkan %s?",
    "Er du sikker på, at du vil fjerne %s?",
    "Möchten Sie %s wirklich entfernen?"}},
  {"Polyverb1", "#Helpfile", -1, {"POLYVERB.HLP", nullptr, nullptr, nullptr, nullptr, nullptr}},
  {"Polyverb1", "#HelpContextNr", -1, {"210", nullptr, nullptr, nullptr, nullptr, nullptr}},
};

// The two "System" languages: the font that shows double-byte and
// right-to-left text, and for right-to-left the caret trick switched on.
struct TSystemRow {
  // Position in kLanguageNames counted from 0, so 6 is "System (DBCS)" and 7 is "System (R->L)".
  // The same two numbers are the Items indexes in kSystemNameRows. A language put in before them
  // shifts both, and then the numbers here, the indexes there and the order of the names have to
  // change together.
  Integer ID;
  // Must be spelled as the dialog's field for that control, for example GridValues, since it is a
  // plain string and the compiler cannot check it against TLangEditorForm.
  const char* CompName;
  // Pairs with Index to name one value. Together with CompName they form the same key as in the
  // translation rows, so {"PropList", "Font", 3} here means the same value as in kMoreRows.
  const char* PropName;
  // -1 for a property that is one value as a whole, such as Checked; otherwise the place of the
  // value inside the property. Font uses 3, its Name, so size, colour and style get no value from
  // these rows.
  Integer Index;
  // One text is enough, where a TDialogTextRow holds six, because the row already names its
  // language in ID. Values that are not strings are written as text too, as "True" for the check
  // box.
  const char* Text;
};
// Language 6 has four rows and language 7 has five, the extra one being Directional. The four font
// rows name exactly the boxes that kMoreRows sets to "MS Sans Serif" for the six translated
// languages, so a box added to one list belongs in the other as well, once for each System
// language. Directional is "false" in the English column of kMoreRows and null in the other five,
// which leaves them with the English value; only language 7 turns it on. Captions and messages
// have no rows here because these two languages translate nothing.
const TSystemRow kSystemRows[] = {
  {6, "LanguageListBox", "Font", 3, "System"},
  {6, "PropList", "Font", 3, "System"},
  {6, "GridValues", "Font", 3, "System"},
  {6, "EditDropDown", "Font", 3, "System"},
  {7, "LanguageListBox", "Font", 3, "System"},
  {7, "PropList", "Font", 3, "System"},
  {7, "GridValues", "Font", 3, "System"},
  {7, "EditDropDown", "Font", 3, "System"},
  {7, "Directional", "Checked", -1, "True"},
};
// clang-format on

}  // namespace

// The table is a static inside the function, so it is put together at the first call, which is
// also when the shared row functions of dialog_table.h are called. The language rules guarantee
// that this happens once, even if two threads arrive together. The reference stays valid until the
// program's statics are destroyed, so callers may keep it.
const TDialogTable& LangEditorTable() {
  // The members are given by position: time stamp, language names, row groups, then the function
  // for the System languages. The groups stand in the order their rows continue each other.
  // kButtonRows follows the OK, Cancel and Help rows; kSystemNameRows goes on with Items 6 and 7
  // after the six language names; kMoreRows goes on with Captions 2 and 3 after the message box
  // buttons. The six texts of a row must keep the order of the first six names in kLanguageNames,
  // so the third text is always the Dutch one.
  static const TDialogTable table{
      kTimeStamp,
      kLanguageNames,
      {kFormRows, DialogButtonRows(), kButtonRows, DialogLanguageNameRows(), kSystemNameRows,
       DialogBoxButtonRows(), kMoreRows},
      [](TPolyverb& Polyverb, Integer ID) {
        // Goes through all the rows without stopping at a match, since one language owns several.
        // With ID 7 the first four rows are passed over and the last five added; with ID 6 it is
        // the first four that are added. For 0 to 5 nothing matches and nothing is added, as those
        // languages take their values from the text rows.
        for (const TSystemRow& row : kSystemRows)
          if (row.ID == ID)
            AddDialogValue(Polyverb, ID, row.CompName, row.PropName, row.Index, row.Text);
      }};
  // Each call returns the same object, and it is const, so no caller can change the texts another
  // one sees.
  return table;
}

// Polyverb receives the result; nothing is returned. The messages are entered under Polyverb1 with
// a "#" before the name, while the dialog asks for them without it: "#LoadBtn_Title" is fetched as
// GetUserString("LoadBtn_Title"). Renaming such a row therefore means changing the call in the
// dialog too. A translation must also keep its %s marks in number and order: SaveBtn_Success is
// formatted with the file first and the section second, in every language.
void BuildLangEditorTable(TPolyverb& Polyverb) {
  BuildDialogTable(Polyverb, LangEditorTable());
}

// Produces the text anew at each call and returns it by value, so the caller owns its copy. Only
// the table goes in, never a live component, so edits made in a running editor do not show up
// here.
String LangEditorLanguagesDataBlock() {
  return DialogLanguagesDataBlock(LangEditorTable());
}

// FormText is both input and output: the caller's string is edited in place. It has no tie to the
// rows above, so a form text keeps the block it has after a row is changed, until this is called
// on it. The result is that of ReplaceLanguagesDataBlock, passed on unchanged, and callers should
// look at it before they store the text.
bool ReplaceLangEditorLanguagesData(String& FormText) {
  return ReplaceLanguagesDataBlock(FormText, LangEditorLanguagesDataBlock());
}
