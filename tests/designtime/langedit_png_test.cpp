// The editor on the demo's table, rendered headless for people to look at:
// in English and in German, with Polish selected, the form's caption chosen
// and the values grid filled with the caption in the other languages.

#include <filesystem>

#include "demo/unit1.h"
#include "langedit_test_support.h"
#include "platform/backends/headless_backend.h"

namespace {

TEST_F(LangEditorTest, ThePngsOfTheEditorOnTheDemoTable) {
  String directory = String(POLYVERB_BINARY_DIR) + "/langedit_shots";
  std::filesystem::create_directories(directory);
  for (const char* language : {"English", "German"}) {
    WritePrivateProfileString("Default", "Language", language, "POLYVERB.INI");
    auto* form = TCustomForm::Create<TForm1>(nullptr);
    FForms.push_back(form);
    TLangEditorForm* editor = OpenEditor(form->Polyverb1);
    EXPECT_EQ(editor->ClientWidth(), 491);
    EXPECT_EQ(editor->ClientHeight(), 351);
    Pick(editor, "LanguageListBox", "Polish");
    SelectValue(editor, "TForm1\\Caption");
    ASSERT_EQ(editor->GridValues->RowCount(), 3);
    EXPECT_EQ(editor->GridValues->Cells(0, editor->GridValues->Row()), "English");
    String file = directory + "/langedit_" + language + ".png";
    RenderWindowToPng(editor->Handle(), file);
    EXPECT_TRUE(FileExists(file));
  }
}

}  // namespace
