#pragma once
// The demo form's language table, made in code so that the LanguagesData of
// unit1.pfm can be made again from it (make_languages_data.cpp). Texts are
// written here in UTF-8 and stored in the Windows code page of their script.

#include "platform/rtl/types.h"
#include "runtime/languages_data_text.h"

class TPolyverb;

// Adds the languages Polish (1), Russian (2) and Greek (3) and every value
// to a translation component that holds only its base language, English.
void BuildDemoLanguageTable(TPolyverb& Polyverb);

// The LanguagesData property of Polyverb1 as the form writer spells it, from
// "    LanguagesData = {" to the closing brace and line end.
String DemoLanguagesDataBlock();
