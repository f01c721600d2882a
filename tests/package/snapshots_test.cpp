// Pictures for people to look at, in $POLYVERB_WINDIR/package_snapshots:
// the designer with the demo's form open, the palette page Tessalune and
// the inspector on Polyverb1 (designer.png); the component's context menu
// (context_menu.png); the language editor opened from it (language_editor.png).

#include "package_test_support.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "tools/designer/designer_snapshots.h"

namespace {

// Read before any test gives itself a Windows directory of its own.
const String SnapshotDirectory =
    (std::getenv("POLYVERB_WINDIR") ? String(std::getenv("POLYVERB_WINDIR"))
                                    : String(testing::TempDir())) +
    "/package_snapshots";

TEST_F(PackageDesignerTest, SnapshotsOfTheDemoFormWithThePackage) {
  String copy = dir.Path() + "/unit1.pfm";
  WriteFileBytes(copy, ReadFileBytes(String(POLYVERB_SOURCE_DIR) + "/demo/unit1.pfm"));
  OpenDesigner(copy);
  window->ShowPalettePage(window->PaletteTabs()->Tabs()->IndexOf("Tessalune"));
  String designer = TakeDesignerSnapshot(window, SnapshotDirectory, "Polyverb1");
  EXPECT_TRUE(std::filesystem::exists(designer));
  EXPECT_EQ(Value("Languages"), "(Languages ...)") << "the inspector shows Polyverb1";

  // The context menu stays open while it is drawn: the headless menu loop
  // asks the idle handler, which renders each window once and answers it.
  String menuPng = SnapshotDirectory + "/context_menu.png";
  String editorPng = SnapshotDirectory + "/language_editor.png";
  HWND form = Designed()->Form()->Handle();
  bool menuShown = false, editorShown = false;
  TIdleHandler savedIdle = SetIdleHandler([&]() -> bool {
    if (!menuShown && ActiveMenuTracking()) {
      RenderWindowToPng(form, menuPng);
      menuShown = true;
      return ChooseMenuItem("Edit Languages");
    }
    HWND active = GetActiveWindow();
    if (!editorShown && active && ReadWindow(active).Text == "Language Editor") {
      RenderWindowToPng(active, editorPng);
      editorShown = true;
      Click(FindChildByName(active, "CancelBtn"));
      return true;
    }
    return false;
  });
  TTrackPopupMenuHandler savedPopup = SetTrackPopupMenuHandler(TrackPopupMenuHandler);
  TPoint p = CentreOf("Polyverb1");
  RightClickAt(SurfaceWnd(), p.x, p.y);
  SetTrackPopupMenuHandler(savedPopup);
  SetIdleHandler(savedIdle);
  EXPECT_TRUE(menuShown);
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(std::filesystem::exists(menuPng));
  EXPECT_TRUE(std::filesystem::exists(editorPng));
}

}  // namespace
