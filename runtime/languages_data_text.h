#pragma once
// A translation component's LanguagesData as a form file spells it, for the
// programs that make a form's table from a readable source table and write
// it into the form file.

#include "platform/rtl/types.h"

class TPolyverb;
struct TLangItem;

// Starts Polyverb's table empty with the time stamp its LanguagesData will
// carry (as reading an image without languages does).
void StartLanguagesData(TPolyverb& Polyverb, const String& TimeStamp);

// Appends a value entry at the end of the table, as the stream reader does.
TLangItem* AppendLanguageValue(TPolyverb& Polyverb, Integer ID, const String& CompName,
                               const String& PropName, Integer Index, const String& Text);

// From "    LanguagesData = {" to the closing brace and line end, 32 bytes a line.
String LanguagesDataFormText(TPolyverb& Polyverb);

// Puts Block in place of the LanguagesData property in a form file's text;
// false when the text has none.
bool ReplaceLanguagesDataBlock(String& FormText, const String& Block);

// The main of such a program: without arguments it prints Block; with a form
// file's name it puts Block into that file (written beside it first, so a
// failed write leaves the file as it was). Returns the exit code.
int RewriteLanguagesData(int argc, char** argv, const String& Block);
