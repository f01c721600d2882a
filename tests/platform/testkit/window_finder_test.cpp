/*
 * Checks the test kit's window searches on a live form with two probe controls: lookups by text,
 * class, name and control ID, the error of a failed search, and the snapshot that ReadWindow
 * takes. A Find function throws ETestkitError when nothing matches, while its TryFind twin returns
 * null, so expected misses are mostly tested through the latter.
 */
#include "platform/testkit/window_finder.h"

#include <gmock/gmock.h>

#include "testkit_test_support.h"

namespace {

using testing::HasSubstr;

using WindowFinderTest = TestkitFormTest;

TEST_F(WindowFinderTest, FindsChildrenByTextClassAndName) {
  HWND F = Form->Handle();
  EXPECT_EQ(FindChildByText(F, "&Right"), Right->Handle());
  EXPECT_EQ(FindChildByText(F, "Right"), Right->Handle());
  EXPECT_EQ(TryFindChildByText(F, "right"), nullptr) << "letter case counts";
  // Class names match without regard to letter case, unlike texts. Both probes have this class,
  // and the first one is returned.
  EXPECT_EQ(FindChildByClass(F, "tprobe"), Left->Handle());
  EXPECT_EQ(FindChildByName(F, "RightProbe"), Right->Handle());
  EXPECT_EQ(TryFindChildByName(F, "Right"), nullptr);
  EXPECT_EQ(FindTopLevelWindow("Probe form"), F);
  // The caption has no mark, so here it is the text searched for that gets stripped.
  EXPECT_EQ(FindTopLevelWindow("&Probe form"), F);
  EXPECT_EQ(FindActiveWindow(), F);
}

TEST_F(WindowFinderTest, FindsAtAnyDepth) {
  TProbe* Inner = AddProbe(Left, "InnerProbe", "Inner", 0);
  EXPECT_EQ(FindChildByText(Form->Handle(), "Inner"), Inner->Handle());
  EXPECT_EQ(FindChildByName(Form->Handle(), "InnerProbe"), Inner->Handle());
}

TEST_F(WindowFinderTest, AnExactTextWinsOverAStrippedOneAndAShownWindowOverAHiddenOne) {
  TProbe* Plain = AddProbe(Form, "Plain", "Yes", 200);
  TProbe* Marked = AddProbe(Form, "Marked", "&Yes", 300);
  EXPECT_EQ(FindChildByText(Form->Handle(), "&Yes"), Marked->Handle());
  EXPECT_EQ(FindChildByText(Form->Handle(), "Yes"), Plain->Handle());
  // Hiding the exact match shows that visibility outranks exactness: the shown "&Yes" now wins
  // over the hidden "Yes".
  Plain->Hide();
  EXPECT_EQ(FindChildByText(Form->Handle(), "Yes"), Marked->Handle());
}

TEST_F(WindowFinderTest, ControlIdsAreFoundAsGetDlgItemFindsThemThenAtAnyDepth) {
  auto Child = [](HWND Parent, int Id) {
    // For a child window the menu parameter of CreateWindowEx carries the control ID.
    return CreateWindowEx(0, "TProbe", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, Parent,
                          reinterpret_cast<HMENU>(intptr_t(Id)), nullptr, nullptr);
  };
  HWND Panel = Child(Form->Handle(), 500);
  HWND Deep = Child(Panel, 6);
  HWND Direct = Child(Form->Handle(), 6);
  HWND Unnamed = Child(Panel, 0xFFFF);
  // Deep has the same ID and was created earlier, yet the direct child wins; nested windows come
  // second.
  EXPECT_EQ(FindChildById(Form->Handle(), 6), Direct);
  EXPECT_EQ(FindChildById(Panel, 6), Deep);
  // 0xFFFF and -1 are equal in their low 16 bits, which is enough for a match.
  EXPECT_EQ(FindChildById(Form->Handle(), -1), Unnamed);
  EXPECT_EQ(TryFindChildById(Form->Handle(), 7), nullptr);
}

TEST_F(WindowFinderTest, AFailedSearchNamesEveryWindowThatWasThere) {
  Right->SetEnabled(false);
  try {
    FindChildByText(Form->Handle(), "&Maybe");
    ADD_FAILURE() << "found a window that is not there";
  } catch (const ETestkitError& E) {
    EXPECT_EQ(E.Message(),
              "No window with the text \"&Maybe\" in TForm \"Probe form\" (active, focused)\n"
              "  TProbe \"&Left\" name LeftProbe\n"
              "  TProbe \"&Right\" name RightProbe (disabled)");
  }
  try {
    FindTopLevelWindow("Missing");
    ADD_FAILURE() << "found a window that is not there";
  } catch (const ETestkitError& E) {
    EXPECT_THAT(E.Message(), HasSubstr("Top-level windows:\n  TForm \"Probe form\""));
  }
}

TEST(WindowViewTest, StripAcceleratorsKeepsDoubledMarks) {
  struct TCase {
    const char* Text;
    const char* Stripped;
  };
  for (TCase Case :
       {TCase{"&Yes", "Yes"}, TCase{"Save &as", "Save as"}, TCase{"Fish && chips", "Fish & chips"},
        TCase{"&&&x", "&x"}, TCase{"end&", "end"}, TCase{"", ""}})
    EXPECT_EQ(StripAccelerators(Case.Text), Case.Stripped) << Case.Text;
}

TEST_F(WindowFinderTest, ReadWindowReportsWhatAPersonSees) {
  Left->SetFocus();
  TWindowView View = ReadWindow(Left->Handle());
  EXPECT_EQ(View.Text, "&Left");
  EXPECT_EQ(View.ClassName, "TProbe");
  EXPECT_EQ(View.Name, "LeftProbe");
  EXPECT_TRUE(View.Visible && View.Enabled && View.Focused);
  EXPECT_FALSE(View.Active);

  // Left's own enabled state is untouched, so the checks below show that a disabled parent counts
  // too.
  EnableWindow(Form->Handle(), FALSE);
  Right->Hide();
  EXPECT_FALSE(ReadWindow(Left->Handle()).Enabled) << "its form is disabled";
  EXPECT_FALSE(IsWindowUsable(Left->Handle()));
  EXPECT_EQ(VisibleChildTexts(Form->Handle()), std::vector<String>{"&Left"});
  EXPECT_EQ(ReadWindow(nullptr).Wnd, nullptr);
}

}  // namespace
