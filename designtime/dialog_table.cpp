/*
 * Turns rows of dialog texts into a component's language table, and that table into the text of a
 * form file. BuildDialogTable goes through the languages in ID order and, for each, through the
 * row groups in their given order, so a language's values follow its own entry.
 * DialogLanguagesDataBlock does this on a temporary component and hands the result to the form
 * writer. The row groups here are shared: the dialogs' tables list them after their own rows.
 */
#include "designtime/dialog_table.h"

#include "platform/rtl/exceptions.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

namespace {

// clang-format off
const TDialogTextRow kButtonRows[] = {
  {"OKBtn", "Caption", -1, {"OK", "OK", "OK", "OK", "OK", "OK"}},
  {"CancelBtn", "Caption", -1, {"Cancel", "Avbryt", "Annuleren", "Batal", "Annuller", "Abbrechen"}},
  {"HelpBtn", "Caption", -1, {"&Help", "&Hjälp", "&Help", "&Bantuan", "&Hjælp", "&Hilfe"}},
};
// The index is the language's place in the selector and the column is the language it is written
// in: index 1, column 2 is Swedish in Dutch, "Zweeds".
const TDialogTextRow kLanguageNameRows[] = {
  {"Polyverb1", "Items", 0, {"English", "Engelska", "Engels", "Inggris", "Engelsk", "Englisch"}},
  {"Polyverb1", "Items", 1, {"Swedish", "Svenska", "Zweeds", "Swedia", "Svensk", "Schwedisch"}},
  {"Polyverb1", "Items", 2, {"Dutch", "Nederländska", "Nederlands", "Belanda", "Hollandsk", "Niederländisch"}},
  {"Polyverb1", "Items", 3, {"Indonesian", "Indonesiska", "Indonesisch", "Indonesia", "Indonesisk", "Indonesisch"}},
  {"Polyverb1", "Items", 4, {"Danish", "Danska", "Deens", "Denmark", "Dansk", "Dänisch"}},
  {"Polyverb1", "Items", 5, {"German", "Tyska", "Duits", "Jerman", "Tysk", "Deutsch"}},
};
// "text found|text given"
const TDialogTextRow kBoxButtonRows[] = {
  {"PButtons1", "Captions", 0, {"OK|&OK", "OK|&OK", "OK|&OK", "OK|&OK", "OK|&OK", "OK|&OK"}},
  {"PButtons1", "Captions", 1, {"Cancel|&Cancel", "Cancel|&Avbryt", "Cancel|&Annuleren", "Cancel|&Batal", "Cancel|&Annuller", "Cancel|&Abbrechen"}},
};
// clang-format on

}  // namespace

std::span<const TDialogTextRow> DialogButtonRows() {
  return kButtonRows;
}

std::span<const TDialogTextRow> DialogLanguageNameRows() {
  return kLanguageNameRows;
}

std::span<const TDialogTextRow> DialogBoxButtonRows() {
  return kBoxButtonRows;
}

void AddDialogValue(TPolyverb& Polyverb, Integer ID, const char* CompName, const char* PropName,
                    Integer Index, const char* Text) {
  AppendLanguageValue(Polyverb, ID, CompName, PropName, Index, Text);
}

void BuildDialogTable(TPolyverb& Polyverb, const TDialogTable& Table) {
  StartLanguagesData(Polyverb, Table.TimeStamp);
  // The column count follows the array in TDialogTextRow. With 6 columns, IDs 0 to 5 read
  // Texts[id] and an ID of 6 goes to MoreValues.
  constexpr Integer columns = Integer(std::size(TDialogTextRow{}.Texts));
  for (Integer id = 0; id < Integer(Table.Languages.size()); ++id) {
    const char* name = Table.Languages[static_cast<size_t>(id)];
    if (id != 0) {
      Polyverb.AddLanguage(name, nullptr);
      // The ID also selects the text column, so a language that got another ID would receive the
      // wrong texts.
      if (Polyverb.FindLanguage(name, true) != id)
        throw EListError(String("Unexpected language ID for ") + name);
    }
    if (id < columns) {
      for (std::span<const TDialogTextRow> group : Table.Rows)
        for (const TDialogTextRow& row : group)
          if (row.Texts[id])
            AddDialogValue(Polyverb, id, row.CompName, row.PropName, row.Index, row.Texts[id]);
    } else if (Table.MoreValues) {
      Table.MoreValues(Polyverb, id);
    }
  }
  Polyverb.TableChanged();
}

String DialogLanguagesDataBlock(const TDialogTable& Table) {
  TPolyverb polyverb(nullptr);
  BuildDialogTable(polyverb, Table);
  return LanguagesDataFormText(polyverb);
}

const TDialogTable* DialogTableOfFormFile(const String& FileName) {
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
  // compared. Letter case counts.
  String name = FileName.substr(FileName.find_last_of('/') + 1);
  if (name == "langedit.pfm") return &LangEditorTable();
  if (name == "addprop.pfm") return &AddPropertiesTable();
  if (name == "copyfrom.pfm") return &CopyFromTable();
  if (name == "polysave.pfm") return &PolySaveToTable();
  if (name == "polyload.pfm") return &PolyLoadFromTable();
  return nullptr;
}
