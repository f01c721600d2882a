#pragma once
// The design package loaded with dlopen into a designer that this test
// program hosts, as polydesigner does: the program exports the platform and
// has no runtime of its own, so every translation component here is the
// package's. Forms are driven as a person drives the designer: components
// clicked on the form, inspector rows by name, boxes answered by their buttons.

#include "designer/designer_test_support.h"

inline void LoadPolyverbPackageOnce() {
  static const bool loaded = [] {
    RegisterPlatformComponents();
    String error;
    bool ok = LoadDesignPackage(POLYPKG_LIBRARY, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  ASSERT_TRUE(loaded);
}

// The hex of a LanguagesData image with these languages (IDs 0, 1, ...) and no values.
inline String LanguagesDataHex(const std::vector<String>& Languages) {
  auto hex = [](const String& Bytes) {
    static const char digits[] = "0123456789ABCDEF";
    String out;
    for (unsigned char c : Bytes) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
    return out;
  };
  auto number = [](int Value) { return String{char(Value & 0xFF), char((Value >> 8) & 0xFF)}; };
  auto text = [](const String& Text) { return char(Text.size()) + Text; };
  String image = text("35645") + number(1);
  for (size_t id = 0; id < Languages.size(); ++id)
    image += number(1) + number(0) + number(int(id)) + text(Languages[id]) + number(0);
  image += number(0) + number(0);
  return hex(image);
}

// A designer window with a form file of the test's own open in it.
class PackageDesignerTest : public DesignerDriver {
 protected:
  void OpenDesigner(const String& FormFile) {
    LoadPolyverbPackageOnce();
    window = TCustomForm::Create<TDesignerWindow>(nullptr);
    ASSERT_TRUE(window->OpenForm(FormFile, false));
    window->Show();
    window->ArrangeWindows();
    Application->ProcessMessages();
  }
  void OpenDesignerOnText(const String& FormText) {
    file = dir.Path() + "/form.pfm";
    WriteFileBytes(file, FormText);
    OpenDesigner(file);
  }
  void TearDown() override {
    if (window) window->Free();
    DestroyAllWindows();
  }

  TPropertyEditor* Editor(const String& Path) const {
    int row = Inspector()->FindRow(Path);
    return row < 0 ? nullptr : Inspector()->RowEditor(row);
  }
  std::vector<String> ValueListLines() const {
    std::vector<String> lines;
    TStrings* items = Inspector()->ValueList()->Items();
    for (int i = 0; i < items->Count(); ++i) lines.push_back(items->Strings(i));
    return lines;
  }
  void ClickDialogButton() {
    ASSERT_TRUE(Inspector()->EditButton()->Visible());
    Click(Inspector()->EditButton()->Handle());
  }

  TTestkitSession session;
  TScratchDir dir;
  TOwnWindowsDirectory windowsDirectory;
  String file;
};
