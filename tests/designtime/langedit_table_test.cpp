// The dialog's own language table: the form file carries what the readable
// table makes, every language has the values it should, and no two controls
// of the dialog share an accelerator in any language.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "accelerator_check.h"
#include "designtime/langedit_table.h"
#include "platform/rtl/text_case.h"
#include "runtime/polyverb.h"

namespace {

TEST(LangEditorTable, TheFormFileCarriesTheGeneratedLanguagesData) {
  std::ifstream in(String(POLYVERB_SOURCE_DIR) + "/designtime/langedit.pfm", std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  String text = read.str();
  String regenerated = text;
  ASSERT_TRUE(ReplaceLangEditorLanguagesData(regenerated));
  EXPECT_EQ(regenerated, text) << "run polyverb_dialog_languages designtime/langedit.pfm";
}

TEST(LangEditorTable, EnglishHas76ValuesTheOtherFive71AndTheSystemLanguagesTheirFonts) {
  TPolyverb table(nullptr);
  BuildLangEditorTable(table);
  std::map<Integer, int> counts;
  for (int i = 0; i < table.ItemCount(); ++i)
    if (TLangItem* item = table.Item(i); item && item->Kind == lkValue) ++counts[item->ID];
  EXPECT_EQ(counts, (std::map<Integer, int>{
                        {0, 76}, {1, 71}, {2, 71}, {3, 71}, {4, 71}, {5, 71}, {6, 4}, {7, 5}}));
  std::vector<String> names;
  for (int i = 0; i < table.ItemCount(); ++i)
    if (TLangItem* item = table.Item(i); item && item->Kind == lkLanguage)
      names.push_back(item->Text);
  EXPECT_EQ(names, (std::vector<String>{"English", "Swedish", "Dutch", "Indonesian", "Danish",
                                        "German", "System (DBCS)", "System (R->L)"}));
}

TEST(LangEditorTable, EachControlHasAnAcceleratorNoOtherControlUses) {
  TPolyverb table(nullptr);
  BuildLangEditorTable(table);
  // The controls of the dialog window itself (the message boxes and the file
  // dialog are windows of their own). Expand All and Collapse All are one button.
  const std::set<String> dialogControls = {
      "HelpBtn",        "LoadBtn",      "SaveBtn",       "FormDeleteBtn", "LangImageBrowse",
      "LangImageClear", "LangAddBtn",   "LangDeleteBtn", "LangRenameBtn", "PropAddBtn",
      "CopyFromBtn",    "ExpandAllBtn", "LookupText"};
  for (Integer id = 1; id <= 5; ++id)
    ExpectUniqueAccelerators(table, id, dialogControls, "ExpandAllBtn", "#ExpandAllBtn_Collapse");
}

}  // namespace
