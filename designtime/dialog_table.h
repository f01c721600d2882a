#pragma once
// The design-time dialogs' own language tables, written out as readable rows
// so a reviewer can read every text. polyverb_dialog_languages turns each
// into the LanguagesData of Polyverb1 in the dialog's form file.

#include <functional>
#include <span>
#include <vector>

#include "platform/rtl/types.h"

class TPolyverb;

// One translated value: component, property, index (-1: the whole property)
// and its text in each language of the table, in ID order. A null text
// gives no value in that language, so the control keeps its designed text.
struct TDialogTextRow {
  const char* CompName;
  const char* PropName;
  Integer Index;
  const char* Texts[6];
};

struct TDialogTable {
  const char* TimeStamp;
  // Names in ID order; the first is the base language.
  std::span<const char* const> Languages;
  // Groups of rows, in the order their values go into the table.
  std::vector<std::span<const TDialogTextRow>> Rows;
  // Values of a language with no column in Rows (ID 6 and on), added right
  // after that language's rows would be; may be empty.
  std::function<void(TPolyverb& Polyverb, Integer ID)> MoreValues;
};

// Rows every dialog of the six languages shares, in English, Swedish, Dutch,
// Indonesian, Danish and German: the OK, Cancel and Help buttons; the
// lines of the dialog's own language selector (Polyverb1.Items 0 to 5);
// and the OK and Cancel buttons of its boxes (PButtons1.Captions 0 and 1).
// A dialog of fewer languages uses the first rows' first columns.
std::span<const TDialogTextRow> DialogButtonRows();
std::span<const TDialogTextRow> DialogLanguageNameRows();
std::span<const TDialogTextRow> DialogBoxButtonRows();

// Fills a translation component that holds only its base language.
void BuildDialogTable(TPolyverb& Polyverb, const TDialogTable& Table);
// Adds one value entry at the end of the table.
void AddDialogValue(TPolyverb& Polyverb, Integer ID, const char* CompName, const char* PropName,
                    Integer Index, const char* Text);
// The table's LanguagesData as the form writer spells it, from
// "    LanguagesData = {" to the closing brace and line end.
String DialogLanguagesDataBlock(const TDialogTable& Table);

// The tables of the dialogs, each beside its dialog.
const TDialogTable& LangEditorTable();
const TDialogTable& AddPropertiesTable();
const TDialogTable& CopyFromTable();
const TDialogTable& PolySaveToTable();
const TDialogTable& PolyLoadFromTable();

// The table of a dialog by its form file's name ("addprop.pfm", with or
// without a directory); null for a name that is none of theirs.
const TDialogTable* DialogTableOfFormFile(const String& FileName);
