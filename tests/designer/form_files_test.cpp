// Form files through the designer: the control gallery's form, written out,
// opened and saved unchanged byte for byte; the demo's form with its
// unregistered form class TForm1 as a proxy that the translation component
// sees by its name; the snapshot of the designer with a control selected.

#include "designer_test_support.h"

#include <filesystem>

#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/windows_directory.h"
#include "runtime/polyverb.h"
#include "tools/designer/designer_snapshots.h"
#include "tools/gallery/gallery_form.h"

namespace {

TEST(DesignerFormFiles, TheGalleryFormIsSavedUnchangedByteForByte) {
  TScratchDir dir;
  String file = dir.Path() + "/gallery.pfm";
  TForm* gallery = CreateGalleryForm(nullptr);
  WriteComponentToFile(file, gallery);
  gallery->Free();
  String original = ReadFileBytes(file);
  ASSERT_GT(original.size(), 1000u);
  try {
    auto designed = TDesignedForm::Open(file);
    EXPECT_GT(designed->Form()->ComponentCount(), 20);
    designed->Save();
  } catch (const EFormFileError& e) {
    // Show the line the reader stopped at.
    size_t start = 0;
    for (int line = 1; line < e.Line && start != String::npos; ++line)
      start = original.find('\n', start) + 1;
    FAIL() << e.what() << "\n" << original.substr(start, original.find('\n', start) - start);
  }
  EXPECT_EQ(ReadFileBytes(file), original);
  EXPECT_NE(original.find("Style = csSimple"), String::npos)
      << "a csSimple combo box, whose Height comes before its Style, is part of the check";
  DestroyAllWindows();
}

TEST(DesignerFormFiles, TheDemoFormBecomesAProxyTForm1) {
  String demo = String(POLYVERB_SOURCE_DIR) + "/demo/unit1.pfm";
  auto designed = TDesignedForm::Open(demo);
  TCustomForm* form = designed->Form();
  EXPECT_EQ(form->ClassName(), "TForm1");
  EXPECT_TRUE(form->InheritsFrom(TForm::StaticClass()));
  auto* polyverb = dynamic_cast<TPolyverb*>(form->FindComponent("Polyverb1"));
  ASSERT_NE(polyverb, nullptr);
  EXPECT_TRUE(polyverb->ComponentState().Contains(csDesigning));
  EXPECT_EQ(polyverb->OwnerFormClassName(), "TForm1");
  // The handlers of the demo's unit are kept by name and written back.
  String text = designed->FormText();
  EXPECT_NE(text.find("  OnCreate = FormCreate\n"), String::npos);
  EXPECT_NE(text.find("    OnTranslated = Polyverb1Translated\n"), String::npos);
  // Written by the writer, read and written again: the same bytes.
  TScratchDir dir;
  designed->SaveAs(dir.Path() + "/unit1.pfm");
  String once = ReadFileBytes(dir.Path() + "/unit1.pfm");
  TDesignedForm::Open(dir.Path() + "/unit1.pfm")->Save();
  EXPECT_EQ(ReadFileBytes(dir.Path() + "/unit1.pfm"), once);
  designed.reset();
  DestroyAllWindows();
}

// For people to look at: $POLYVERB_WINDIR/designer_snapshots/designer.png.
TEST_F(DesignerWindowTest, TheGalleryFormOpensInTheWindowWithAControlSelected) {
  String gallery = dir.Path() + "/gallery.pfm";
  TForm* form = CreateGalleryForm(nullptr);
  WriteComponentToFile(gallery, form);
  form->Free();
  ASSERT_TRUE(window->OpenForm(gallery, false));
  String png = TakeDesignerSnapshot(
      window, IncludeTrailingPathDelimiter(GetWindowsDirectory()) + "designer_snapshots",
      "ApplyButton");
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_EQ(window->Caption(), "Polyverb Designer - gallery.pfm");
  EXPECT_EQ(Value("Caption"), "&Apply");
  EXPECT_EQ(Value("Default"), "True");
}

TEST_F(DesignerWindowTest, TheSnapshotShowsTheFormWithAControlSelected) {
  String png = TakeDesignerSnapshot(window, dir.Path() + "/shots", "Button1");
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_EQ(Designed()->GetSelections(), std::vector<TComponent*>{Named("Button1")});
  EXPECT_EQ(Value("Name"), "Button1");
}

}  // namespace
