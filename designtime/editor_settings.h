#pragma once
// POLYVERB.INI: the choices the design-time dialogs remember between runs,
// all in the section "Default" of one file in the Windows directory.
// Every read and write goes to the file at once; nothing is cached.

#include "platform/rtl/types.h"

class TPolyverb;

extern const char* const EditorSettingsFile;

// The key's text, at most 254 characters (the rest is cut), or Default.
String ReadEditorSetting(const char* Key, const char* Default);
// A number key. A text that is not a decimal integer raises the class
// library's conversion error.
Integer ReadEditorSettingNumber(const char* Key, const char* Default);
// A failed write is not reported: the choice is simply not remembered.
void WriteEditorSetting(const char* Key, const String& Value);

// What every dialog does with the settings when it is made: "LanguageFile"
// (when not empty) to its own translation component, then "Language".
void ApplyDialogLanguage(TPolyverb* Polyverb);
