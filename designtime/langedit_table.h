#pragma once
// The language editor's own language table, written out as readable rows so
// a reviewer can read every text; polyverb_dialog_languages turns it into the
// LanguagesData of Polyverb1 in langedit.pfm.

#include "platform/rtl/types.h"

class TPolyverb;

// Adds the dialog's languages (Swedish 1 ... "System (R->L)" 7) and every
// value to a translation component that holds only its base language.
void BuildLangEditorTable(TPolyverb& Polyverb);

// Polyverb1's LanguagesData as the form writer spells it, from
// "    LanguagesData = {" to the closing brace and line end.
String LangEditorLanguagesDataBlock();
// Puts that block in place of the LanguagesData property of a form file's
// text; false when the text has none.
bool ReplaceLangEditorLanguagesData(String& FormText);
