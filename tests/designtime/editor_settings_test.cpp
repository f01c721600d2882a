// POLYVERB.INI: section "Default" in the Windows directory, texts cut at
// 254 characters, numbers that must be numbers, and what a dialog applies.

#include <gtest/gtest.h>

#include "designtime/editor_settings.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/ini_file.h"
#include "platform/rtl/windows_directory.h"
#include "runtime/polyverb.h"
#include "support/scratch_dir.h"

namespace {

// Checks how the editor's settings are written, read back and applied to a dialog's language
// table. The tests go through the settings functions and compare with the INI file itself, which
// lies in a Windows directory private to the fixture and is removed around each test.
class EditorSettingsTest : public testing::Test {
 protected:
  TOwnWindowsDirectory windowsDirectory;  // POLYVERB.INI of this test alone
  // Members are built before SetUp runs, so this already aims at the private directory. Each test
  // starts without stored keys.
  void SetUp() override { DeleteFile(ProfileFileName("POLYVERB.INI")); }
  void TearDown() override { DeleteFile(ProfileFileName("POLYVERB.INI")); }
};

TEST_F(EditorSettingsTest, MissingKeysGiveTheirDefaultsAndWritesLandInTheDefaultSection) {
  EXPECT_EQ(ReadEditorSetting("Language", "English"), "English");
  // The default of a number is passed as text too: "-1" comes back as -1.
  EXPECT_EQ(ReadEditorSettingNumber("LastLanguageID", "-1"), -1);
  WriteEditorSetting("Language", "German");
  WriteEditorSetting("LastLanguageID", "5");
  EXPECT_EQ(ProfileFileName("POLYVERB.INI"), GetWindowsDirectory() + "/POLYVERB.INI");
  // Opened by its bare name, the file is the same one the settings functions wrote.
  TIniFile file("POLYVERB.INI");
  EXPECT_EQ(file.ReadString("Default", "Language", ""), "German");
  EXPECT_EQ(ReadEditorSettingNumber("LastLanguageID", "-1"), 5);
}

TEST_F(EditorSettingsTest, TextsAreCutAt254CharactersAndNumbersMustBeNumbers) {
  WriteEditorSetting("LanguageFile", String(300, 'x'));
  // Of 300 characters written, 254 come back.
  EXPECT_EQ(ReadEditorSetting("LanguageFile", ""), String(254, 'x'));
  WriteEditorSetting("LastLookupState", "yes");
  // A stored text that is no number throws; the default "0" stands in only for a missing key.
  EXPECT_THROW(ReadEditorSettingNumber("LastLookupState", "0"), EConvertError);
}

TEST_F(EditorSettingsTest, ADialogTakesTheLanguageAndLeavesAnUnknownOneAlone) {
  TPolyverb polyverb(nullptr);
  polyverb.AddLanguage("German", nullptr);
  WriteEditorSetting("Language", "German");
  ApplyDialogLanguage(&polyverb);
  EXPECT_EQ(polyverb.CurrentLanguage(), "German");
  // The table knows German but not "Klingon", so the second call must leave German current.
  WriteEditorSetting("Language", "Klingon");
  ApplyDialogLanguage(&polyverb);
  EXPECT_EQ(polyverb.CurrentLanguage(), "German");
  EXPECT_EQ(polyverb.LanguageFile(), "");
}

}  // namespace
