#pragma once
// A translation component's LanguagesData as a form file spells it, for the
// programs that make a form's table from a readable source table and write
// it into the form file.

#include "platform/rtl/types.h"

class TPolyverb;

// From "    LanguagesData = {" to the closing brace and line end, 32 bytes a line.
String LanguagesDataFormText(TPolyverb& Polyverb);

// Puts Block in place of the LanguagesData property in a form file's text;
// false when the text has none.
bool ReplaceLanguagesDataBlock(String& FormText, const String& Block);
