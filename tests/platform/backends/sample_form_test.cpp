// A form as the class library makes it, rendered headless: the PNG files
// land beside the test program for people to look at.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "backends_test_support.h"
#include "platform/backends/backend.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/controls/look.h"
#include "platform/graphics/text_output.h"

namespace {

// A framed box with its caption, in the window colour.
class TSamplePanel : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    TRect R = ClientRect();
    HDC DC = Canvas()->Handle();
    // BF_ADJUST shrinks R to the inside of the edge, so the fill below does not paint over the
    // frame and the text is placed from its inner corner.
    DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Canvas()->Brush()->SetColor(clWindow);
    Canvas()->FillRect(R);
    Canvas()->Font()->SetColor(clWindowText);
    Canvas()->TextOut(R.left + 4, R.top + 3, Caption());
  }
};

// Owner frees the item, while Parent only decides where it appears. The item is returned so that a
// caller can go on to set its shortcut or check mark. A caption of "-" makes a separator.
TMenuItem* AddItem(TComponent* Owner, TMenuItem* Parent, const String& Caption,
                   bool Enabled = true) {
  auto* Item = new TMenuItem(Owner);
  Item->SetCaption(Caption);
  Item->SetEnabled(Enabled);
  Parent->Add(Item);
  return Item;
}

// Builds and shows one form for each test. It does not derive from BackendTest, so it has to close
// menus itself.
class SampleForm : public testing::Test {
 protected:
  SampleForm() {
    Form = new TForm(Application);
    Form->SetCaption("Polyverb sample form");
    Form->SetBounds(60, 40, 360, 240);
    auto* Menu = new TMainMenu(Form);
    TMenuItem* File = AddItem(Form, Menu->Items(), "&File");
    AddItem(Form, File, "&Open...");
    AddItem(Form, File, "&Save")->SetShortCut(scCtrl | 'S');
    AddItem(Form, File, "-");
    AddItem(Form, File, "E&xit");
    TMenuItem* Edit = AddItem(Form, Menu->Items(), "&Edit");
    AddItem(Form, Edit, "&Copy")->SetChecked(true);
    AddItem(Form, Edit, "&Paste", false);
    TMenuItem* Help = AddItem(Form, Menu->Items(), "&Help");
    AddItem(Form, Help, "&About");
    Form->SetMenu(Menu);
    Left = MakePanel("Left panel", 12, 12);
    Right = MakePanel("Right panel", 180, 12);
    // Shown last, when the menu and both panels are in place.
    Form->Show();
  }
  ~SampleForm() override {
    // A test that stops early can leave a menu open; it is cancelled while the form it belongs to
    // still exists.
    while (CancelMenu()) {
    }
    // The form owns its menu, the items and the panels, so they go with it.
    delete Form;
  }

  // The form is both owner, which frees the panel, and parent, which shows it. At 150 by 120 the
  // two panels cover x 12 to 162 and 180 to 330 of the client area, leaving a gap between them.
  TSamplePanel* MakePanel(const String& Caption, int X, int Y) {
    auto* Panel = new TSamplePanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(X, Y, 150, 120);
    Panel->SetCaption(Caption);
    return Panel;
  }

  TForm* Form = nullptr;
  TSamplePanel* Left = nullptr;
  TSamplePanel* Right = nullptr;
};

bool FileHasContent(const String& Name) {
  struct stat Info;
  // The size is checked too, so a file that was created but left empty does not count.
  return stat(Name.c_str(), &Info) == 0 && Info.st_size > 0;
}

TEST_F(SampleForm, RendersToPngWithItsFrameMenuAndControls) {
  HWND Wnd = Form->Handle();
  String Name = TestProgramDirectory() + "/backends_sample_form.png";
  RenderWindowToPng(Wnd, Name);
  EXPECT_TRUE(FileHasContent(Name));

  TSurface Surface = Own(RenderWindowToSurface(Wnd));
  // These rectangles are measured from the window's corner, as the surface's pixels are, so they
  // can be used without conversion.
  TNonClientLayout Layout = LayoutNonClient(Wnd);
  EXPECT_EQ(cairo_image_surface_get_width(Surface.get()), Form->Width());
  EXPECT_FALSE(Layout.SystemMenuButton.right <= Layout.SystemMenuButton.left);
  EXPECT_EQ(Layout.MenuBarLayout.Items.size(), 3u);
  EXPECT_EQ(PixelAt(Surface.get(), Layout.Caption.left + 100, Layout.Caption.top),
            GetSysColor(COLOR_ACTIVECAPTION));
  // A panel's position is relative to the client area, so the client's corner is added. The point
  // 100,100 inside a panel of 150 by 120 is clear of both the caption and the frame.
  POINT LeftPanel{Layout.Client.left + Left->Left() + 100, Layout.Client.top + Left->Top() + 100};
  EXPECT_EQ(PixelAt(Surface.get(), LeftPanel.x, LeftPanel.y), GetSysColor(COLOR_WINDOW));
  // This corner lies beyond both panels, which end at 330,132 in the client area.
  EXPECT_EQ(PixelAt(Surface.get(), Layout.Client.right - 5, Layout.Client.bottom - 5),
            GetSysColor(COLOR_BTNFACE))
      << "the form's own colour";
}

TEST_F(SampleForm, RendersItsFileMenuDroppedDown) {
  HWND Wnd = Form->Handle();
  ASSERT_TRUE(OpenMenuBarItem(Wnd, "File"));
  // The first Down highlights item 0, Open, whose colour is checked below.
  MenuKeyDown(VK_DOWN);
  String Name = TestProgramDirectory() + "/backends_sample_form_file_menu.png";
  RenderWindowToPng(Wnd, Name);
  EXPECT_TRUE(FileHasContent(Name));

  const TMenuLevel& Level = ActiveMenuTracking()->Levels.at(0);
  const TMenuItemBox* Open = FindMenuItemBox(Level.Layout.Items, 0);
  ASSERT_TRUE(Open);
  RECT Window;
  GetWindowRect(Wnd, &Window);
  TSurface Surface = Own(RenderWindowToSurface(Wnd));
  // The menu level is in screen coordinates and the item box is relative to the level, so the
  // window's corner is subtracted and the box added. The pixel is just inside the box's top right
  // corner, away from the text.
  EXPECT_EQ(PixelAt(Surface.get(), Level.Rect.left - Window.left + Open->Rect.right - 2,
                    Level.Rect.top - Window.top + Open->Rect.top + 1),
            GetSysColor(COLOR_HIGHLIGHT))
      << "the highlighted item";

  // Closes the menu, so Level and Open must not be used after this.
  EXPECT_TRUE(ChooseMenuItem("&Open..."));
  MSG Posted;
  // The filter takes WM_COMMAND alone and passes over paint and other waiting messages.
  ASSERT_TRUE(PeekMessage(&Posted, Wnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  // The library gives the items their command ids, so the item is looked up by id and compared by
  // caption.
  EXPECT_EQ(Form->Menu()->FindItem(LOWORD(Posted.wParam), fkCommand)->Caption(), "&Open...");
}

TEST_F(SampleForm, RendersItsEditMenuWithACheckedAndAGrayedItem) {
  HWND Wnd = Form->Handle();
  ASSERT_TRUE(OpenMenuBarItem(Wnd, "Edit"));
  String Name = TestProgramDirectory() + "/backends_sample_form_edit_menu.png";
  RenderWindowToPng(Wnd, Name);
  EXPECT_TRUE(FileHasContent(Name));
  // Refusing the grayed item keeps the menu open for the choice that follows.
  EXPECT_FALSE(ChooseMenuItem("&Paste")) << "grayed";
  EXPECT_TRUE(ChooseMenuItem("&Copy"));
}

TEST(HeadlessCursor, RecordsTheScreenCursor) {
  // The log is shared by the whole process and may hold entries from earlier tests.
  ClearHeadlessCursorLog();
  {
    // The scope sets the hourglass when it is made and restores the old cursor when the block
    // ends, so the log gets two entries.
    TCursorScope Busy;
    EXPECT_EQ(HeadlessCursor(), crHourGlass);
  }
  EXPECT_EQ(HeadlessCursor(), crDefault);
  EXPECT_EQ(HeadlessCursorLog(), (std::vector<TCursor>{crHourGlass, crDefault}));
}

// Sets environment variables for the length of a test.
class TEnvironment {
 public:
  ~TEnvironment() {
    // A variable that was not set before is removed again, not left behind as an empty one.
    for (auto& [Name, Value] : FSaved)
      Value ? setenv(Name.c_str(), Value->c_str(), 1) : unsetenv(Name.c_str());
  }
  void Set(const String& Name, const char* Value) {
    // Only the first Set of a name saves the old value. DISPLAY is set twice in one test, and
    // saving again would restore the test's own value. The old text is copied because setenv may
    // invalidate what getenv returned.
    if (!FSaved.count(Name)) {
      const char* Old = getenv(Name.c_str());
      FSaved[Name] = Old ? std::optional<String>(Old) : std::nullopt;
    }
    Value ? setenv(Name.c_str(), Value, 1) : unsetenv(Name.c_str());
  }

 private:
  // The values from before the test; nullopt means that the variable was not set.
  std::map<String, std::optional<String>> FSaved;
};

TEST(BackendChoice, StaysHeadlessWithoutADisplayOrWhenAsked) {
  TEnvironment Environment;
  // A null value unsets the variable, so the settings of the machine running the tests do not
  // decide the result.
  Environment.Set("POLYVERB_BACKEND", nullptr);
  Environment.Set("DISPLAY", nullptr);
  Environment.Set("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(InitBackend(), TBackendKind::Headless) << "no display";

  Environment.Set("DISPLAY", ":98765");
  Environment.Set("POLYVERB_BACKEND", "headless");
  EXPECT_EQ(InitBackend(), TBackendKind::Headless) << "asked for by the environment";
  EXPECT_EQ(InitBackend("headless"), TBackendKind::Headless) << "asked for by the program";

  // A display that is not there: SDL cannot start, and headless goes on.
  Environment.Set("SDL_VIDEODRIVER", "x11");
  // The child inherits the variables set above. It reports through its exit code, because a failed
  // EXPECT in the child would not reach this process; a crash gives -1 and fails as well.
  EXPECT_EQ(RunInChildProcess([] {
              return InitBackend("sdl") == TBackendKind::Headless &&
                             CurrentBackend() == TBackendKind::Headless
                         ? 0
                         : 1;
            }),
            0);
}

TEST(BackendChoice, FindsTheBackendOption) {
  // Writable arrays, since argv is made of char* and string literals are const.
  char Program[] = "demo", Other[] = "--verbose", Option[] = "--backend=sdl";
  char* Arguments[] = {Program, Other, Option};
  EXPECT_EQ(BackendOption(3, Arguments), "sdl");
  // With a count of 2 the option in third place is not looked at, and the result is empty.
  EXPECT_EQ(BackendOption(2, Arguments), "");
}

}  // namespace
