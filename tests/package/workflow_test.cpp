// The whole design-time workflow through the package: the demo's form
// opened in the designer, a Polish caption changed in the language editor
// reached from the component's context menu, the form saved, and the demo
// reading that file at run time; and the demo's form saved unchanged.

#include "package_test_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/controls/combo_box.h"
#include "platform/controls/outline.h"

namespace {

String DemoFormFile() {
  return String(POLYVERB_SOURCE_DIR) + "/demo/unit1.pfm";
}

// The hex digits of Polyverb1's LanguagesData in a form file's text.
String LanguagesDataDigits(const String& FormText) {
  size_t start = FormText.find("LanguagesData = {");
  if (start == String::npos) return {};
  size_t end = FormText.find('}', start);
  String digits;
  for (size_t i = start + 17; i < end; ++i)
    if (!isspace(static_cast<unsigned char>(FormText[i]))) digits += FormText[i];
  return digits;
}

// A value's text as the image stores it: its length byte and its bytes, in hex.
String StoredTextDigits(const String& Text) {
  String digits;
  char pair[3];
  std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(Text.size()));
  digits += pair;
  for (unsigned char c : Text) {
    std::snprintf(pair, sizeof pair, "%02X", c);
    digits += pair;
  }
  return digits;
}

// What the demo program, reading FormFile, shows as its File menu after Memo is clicked.
String DemoFileMenuAfterClicking(const String& FormFile, const String& Memo, const String& Dir) {
  String out = Dir + "/reader.txt", errors = Dir + "/reader_errors.txt";
  String command = String("'") + DEMO_FORM_READER + "' '" + FormFile + "' " + Memo + " > '" + out +
                   "' 2> '" + errors + "'";
  if (std::system(command.c_str()) != 0) return "(failed: " + ReadFileBytes(errors) + ")";
  String text = ReadFileBytes(out);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class PackageWorkflowTest : public PackageDesignerTest {
 protected:
  void SetUp() override {
    file = dir.Path() + "/unit1.pfm";
    WriteFileBytes(file, ReadFileBytes(DemoFormFile()));
    OpenDesigner(file);
  }

  // In the language editor (the active window): picks the language in its
  // list and selects the value at Path ("File1\Caption") as a click does.
  static void PickLanguageAndValue(const String& Language, const String& Path) {
    HWND editor = FindActiveWindow();
    auto* languages =
        dynamic_cast<TCustomComboBox*>(FindControl(FindChildByName(editor, "LanguageListBox")));
    ASSERT_NE(languages, nullptr);
    int line = languages->Items()->IndexOf(Language);
    ASSERT_GE(line, 0) << Language;
    languages->SetItemIndex(line);
    HWND box = languages->Handle();
    SendMessage(GetParent(box), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(box)), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(box));
    auto* outline =
        dynamic_cast<TCustomOutline*>(FindControl(FindChildByName(editor, "PropList")));
    ASSERT_NE(outline, nullptr);
    int item = -1;
    for (int i = 1; i <= outline->ItemCount() && item < 0; ++i)
      if (outline->Items(i)->FullPath() == Path) item = i;
    ASSERT_GT(item, 0) << Path << " is not in the outline";
    outline->SetSelectedItem(item);
    outline->OnClick(outline);
  }
  // Clears the editor's value box and types Text, then Enter.
  static void TypeValue(const String& Text) {
    HWND box = FindChildByName(FindActiveWindow(), "EditDropDown");
    PressKey(box, VK_END);
    TypeText(box, String(ReadWindow(box).Text.size(), '\b') + Text + "\r");
  }
};

TEST_F(PackageWorkflowTest, APolishCaptionEditedInTheDesignerIsWhatTheDemoShows) {
  const String caption = "&Plik nowy";
  ClickComponent("Polyverb1");
  ASSERT_EQ(Designed()->GetSelections(), std::vector<TComponent*>{Named("Polyverb1")});
  String before;
  QueuePopupChoice("Edit Languages");
  Queue([&] {
    PickLanguageAndValue("Polish", "File1\\Caption");
    before = ReadWindow(FindChildByName(FindActiveWindow(), "EditDropDown")).Text;
    TypeValue(caption);
  });
  QueueClick("OK");
  TPoint p = CentreOf("Polyverb1");
  RightClickAt(SurfaceWnd(), p.x, p.y);
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before, caption);
  EXPECT_EQ(window->Caption(), "Polyverb Designer - unit1.pfm*");

  ChooseMenu(window->Handle(), "File|Save");
  EXPECT_EQ(window->Caption(), "Polyverb Designer - unit1.pfm");
  String saved = ReadFileBytes(file);
  String digits = LanguagesDataDigits(saved);
  EXPECT_NE(digits.find(StoredTextDigits(caption)), String::npos) << "the new caption is stored";
  EXPECT_EQ(digits.find(StoredTextDigits(before)), String::npos) << "the old one is gone";

  EXPECT_EQ(DemoFileMenuAfterClicking(file, "Memo2", dir.Path()), caption);
  EXPECT_EQ(DemoFileMenuAfterClicking(DemoFormFile(), "Memo2", dir.Path()), before);
}

TEST_F(PackageWorkflowTest, TheDemoFormSavedUnchangedIsWrittenBackByteForByte) {
  ClickComponent("Polyverb1");
  ChooseMenu(window->Handle(), "File|Save");
  EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(DemoFormFile()));
}

}  // namespace
