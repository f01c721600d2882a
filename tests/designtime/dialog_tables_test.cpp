// The dialogs' own language tables: each form file carries what its
// readable table makes, and no two controls of a dialog share an
// accelerator in any language.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "accelerator_check.h"
#include "designtime/dialog_table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text_case.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

namespace {

TEST(DialogTables, EachFormFileCarriesItsGeneratedLanguagesData) {
  for (const char* form :
       {"langedit.pfm", "addprop.pfm", "copyfrom.pfm", "polysave.pfm", "polyload.pfm"}) {
    std::ifstream in(String(POLYVERB_SOURCE_DIR) + "/designtime/" + form, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    String text = read.str();
    const TDialogTable* table = DialogTableOfFormFile(form);
    ASSERT_TRUE(table) << form;
    String regenerated = text;
    ASSERT_TRUE(ReplaceLanguagesDataBlock(regenerated, DialogLanguagesDataBlock(*table))) << form;
    EXPECT_EQ(regenerated, text) << "run polyverb_dialog_languages designtime/" << form;
  }
}

TEST(DialogTables, EveryLanguageHasEveryTextOfTheDialog) {
  struct TCase {
    const TDialogTable& Table;
    size_t Languages;
  };
  for (const TCase& c : {TCase{AddPropertiesTable(), 6}, TCase{CopyFromTable(), 6},
                         TCase{PolySaveToTable(), 2}, TCase{PolyLoadFromTable(), 2}}) {
    ASSERT_EQ(c.Table.Languages.size(), c.Languages);
    TPolyverb table(nullptr);
    BuildDialogTable(table, c.Table);
    std::map<Integer, std::set<String>> keys;
    for (int i = 0; i < table.ItemCount(); ++i)
      if (TLangItem* item = table.Item(i); item && item->Kind == lkValue)
        keys[item->ID].insert(item->CompName + "." + item->PropName + IntToStr(item->Index));
    // Only the help file and topic are left to the base language.
    for (Integer id = 1; id < Integer(c.Languages); ++id) {
      std::set<String> expected = keys[0];
      expected.erase("Polyverb1.#Helpfile-1");
      expected.erase("Polyverb1.#HelpContextNr-1");
      EXPECT_EQ(keys[id], expected) << c.Table.Languages[0] << " " << id;
    }
  }
}

TEST(DialogTables, NoTwoControlsOfTheBrowserShareAnAccelerator) {
  TPolyverb table(nullptr);
  BuildDialogTable(table, AddPropertiesTable());
  // The dialog's own controls with an accelerator; Expand All and Collapse
  // All are one button.
  const std::set<String> controls = {"IncludeBtn", "ExcludeBtn", "ExpandBtn", "NewString",
                                     "HelpBtn"};
  for (Integer id = 0; id < 6; ++id)
    ExpectUniqueAccelerators(table, id, controls, "ExpandBtn", "#ExpandBtn_Collapse");
}

}  // namespace
