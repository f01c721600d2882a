/*
 * Keeps the dialogs' remembered choices as texts under keys in one section of an INI file, and
 * applies the remembered language to a dialog.
 */
#include "designtime/editor_settings.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/ini_file.h"
#include "runtime/polyverb.h"

const char* const EditorSettingsFile = "POLYVERB.INI";

namespace {
const char* const SettingsSection = "Default";
}

String ReadEditorSetting(const char* Key, const char* Default) {
  char buffer[255];
  GetPrivateProfileString(SettingsSection, Key, Default, buffer, sizeof buffer, EditorSettingsFile);
  return buffer;
}

Integer ReadEditorSettingNumber(const char* Key, const char* Default) {
  // Default passes through the same conversion as a stored text, so it must itself be a decimal
  // integer, such as "-1".
  return StrToInt(ReadEditorSetting(Key, Default));
}

void WriteEditorSetting(const char* Key, const String& Value) {
  WritePrivateProfileString(SettingsSection, Key, Value.c_str(), EditorSettingsFile);
}

void ApplyDialogLanguage(TPolyverb* Polyverb) {
  String file = ReadEditorSetting("LanguageFile", "");
  if (!file.empty()) Polyverb->SetLanguageFile(file);
  Polyverb->SetLanguage(ReadEditorSetting("Language", "English"), false);
}
