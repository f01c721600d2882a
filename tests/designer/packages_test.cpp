// Design packages: loaded with dlopen into the program that hosts them,
// they register into the host's one class registry and palette; a package
// that cannot be loaded or has no Register is reported with the loader's
// message; installed packages are remembered in the designer's settings.

#include "designer_test_support.h"

#include <cstdlib>
#include <filesystem>

#include "platform/designer/palette.h"
#include "platform/designer/property_editor_registry.h"
#include "support/scratch_dir.h"

namespace {

TEST(DesignPackages, RegisterIntoTheHostsClassRegistryAndPalette) {
  LoadTestPackageOnce();
  TClass gadget = GetClass("TTestGadget");
  ASSERT_NE(gadget, nullptr);
  EXPECT_TRUE(gadget->InheritsFrom(TComponent::StaticClass()));
  const TPalettePage* page = nullptr;
  for (const TPalettePage& p : PalettePages())
    if (p.Name == "Test Page") page = &p;
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Classes.size(), 2u);
  EXPECT_EQ(page->Classes[0]->ClassName(), "TTestGadget");
  EXPECT_EQ(page->Classes[1]->ClassName(), "TTestLabel");
  EXPECT_STREQ(GetPropertyEditorClass(gadget, GetPropInfo(gadget, "Caption"))->Name,
               "TGadgetCaptionProperty");
  // Loading it again registers nothing twice.
  String error;
  EXPECT_TRUE(LoadDesignPackage(TEST_DESIGN_PACKAGE, error)) << error;
  for (const TPalettePage& p : PalettePages()) {
    if (p.Name == "Test Page") {
      EXPECT_EQ(p.Classes.size(), 2u);
    }
  }
}

TEST(DesignPackages, ALibraryThatCannotBeLoadedOrHasNoRegisterIsReported) {
  String error;
  EXPECT_FALSE(LoadDesignPackage(TEST_NO_REGISTER_PACKAGE, error));
  EXPECT_NE(error.find("Register"), String::npos) << error;
  EXPECT_FALSE(LoadDesignPackage("/nonexistent/libnothing.so", error));
  EXPECT_NE(error.find("libnothing.so"), String::npos) << error;
}

TEST(DesignPackages, InstalledPackagesAreRememberedInTheSettings) {
  TOwnWindowsDirectory windowsDirectory;  // a designer started beside this test reads none of these
  for (const String& p : InstalledPackages()) RemovePackage(p);
  EXPECT_TRUE(InstallPackage("/opt/a/liba.so"));
  EXPECT_TRUE(InstallPackage("/opt/b/libb.so"));
  EXPECT_TRUE(InstallPackage("/opt/a/liba.so"));
  EXPECT_EQ(InstalledPackages(), (std::vector<String>{"/opt/a/liba.so", "/opt/b/libb.so"}));
  EXPECT_TRUE(RemovePackage("/opt/a/liba.so"));
  EXPECT_EQ(InstalledPackages(), std::vector<String>{"/opt/b/libb.so"});
  EXPECT_NE(ReadFileBytes(DesignerSettingsFile()).find("[Packages]"), String::npos);
  RemovePackage("/opt/b/libb.so");
}

// The program itself: packages from the command line, a broken one
// skipped, the form opened and rendered headless.
TEST(DesignerProgram, LoadsPackagesOpensTheFormAndRendersASnapshot) {
  TScratchDir dir;
  String form = dir.Path() + "/gadget.pfm";
  WriteFileBytes(form,
                 "object Form1: TForm1\n  Caption = 'Gadget form'\n"
                 "  object Gadget1: TTestGadget\n    Caption = 'x'\n  end\nend\n");
  String command = String("POLYVERB_WINDIR='") + dir.Path() + "/windir' '" + POLYDESIGNER_PROGRAM +
                   "' --package '" + TEST_NO_REGISTER_PACKAGE + "' --package '" +
                   TEST_DESIGN_PACKAGE + "' --snapshot '" + dir.Path() + "/shots' '" + form +
                   "' > '" + dir.Path() + "/out.txt' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(dir.Path() + "/out.txt");
  String output = ReadFileBytes(dir.Path() + "/out.txt");
  EXPECT_NE(output.find("package skipped"), String::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/shots/designer.png")) << output;

  // Without the package the gadget's class is unknown: refused, naming class and line.
  command = String("POLYVERB_WINDIR='") + dir.Path() + "/windir' '" + POLYDESIGNER_PROGRAM +
            "' --snapshot '" + dir.Path() + "/shots2' '" + form + "' > '" + dir.Path() +
            "/out2.txt' 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  output = ReadFileBytes(dir.Path() + "/out2.txt");
  EXPECT_NE(output.find("gadget.pfm(3)"), String::npos) << output;
  EXPECT_NE(output.find("TTestGadget"), String::npos) << output;
}

}  // namespace
