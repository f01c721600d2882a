/*
 * Tests the modal open and save dialogs against a small directory tree made on disk for each test,
 * and the filter parsing behind them without a window. Steps are queued first and run inside
 * Execute, as with the other modal dialogs. OK has several meanings that the tests chain together:
 * a typed pattern filters the list, a typed directory is entered, and a file name ends the dialog
 * unless a message box objects. After such a box is answered, the steps go on in the dialog that
 * is still open.
 */
#include "platform/dialogs/open_dialog.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialogs_test_support.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/testkit/testkit.h"

namespace {

using testing::ElementsAre;

namespace fs = std::filesystem;

// A directory of a few files and subdirectories, made for each test.
class OpenDialogTest : public DialogTest {
 protected:
  // The directory must exist before the dialog runs, and it is emptied first because an earlier
  // process may have left one under the same process id.
  void SetUp() override {
    DialogTest::SetUp();
    // Tests run in parallel processes: each gets a directory of its own, shallow
    // enough that the whole way down fits the directory list.
    Dir = fs::path(testing::TempDir()) / ("polyverb_" + std::to_string(getpid())) / "open_dialog";
    fs::remove_all(Dir);
    fs::create_directories(Dir / "sub");
    fs::create_directories(Dir / "Another dir");
    // The names cover the listing rules: NOTES.TXT for letter case, .hidden.txt for a file that
    // must not show, c.pas for another type. sub/inner.txt needs its directory, which is why that
    // was made first.
    for (const char* Name :
         {"b.txt", "a.txt", "c.pas", "NOTES.TXT", ".hidden.txt", "sub/inner.txt"})
      std::ofstream(Dir / Name) << "x";
    // Captions and patterns alternate between the bars, so this gives three entries. The second
    // has two patterns, split by a semicolon.
    Dialog->SetFilter("Text files (*.txt)|*.txt|Pascal units|*.pas;*.inc|All files (*.*)|*.*");
    Dialog->SetInitialDir(Dir.string());
    Dialog->SetOptions(TOpenOptions{ofNoChangeDir});
  }
  void TearDown() override {
    delete Dialog;
    DialogTest::TearDown();
    // Dir ends in polyverb_<pid>/open_dialog, so removing its parent takes the directory made for
    // this process as well.
    fs::remove_all(Dir.parent_path());
  }

  // The list is read from the active window, so this belongs in a queued step. A control that is
  // not a list box gives an empty vector.
  static std::vector<String> Items(int Id) {
    auto* List = dynamic_cast<TCustomListBox*>(FindControl(GetDlgItem(GetActiveWindow(), Id)));
    std::vector<String> Texts;
    if (List)
      for (int I = 0; I < List->Items()->Count(); ++I) Texts.push_back(List->Items()->Strings(I));
    return Texts;
  }
  static void ClickItem(int Id, const String& Text, TKeyModifiers Modifiers = {},
                        bool Double = false) {
    HWND Wnd = GetDlgItem(GetActiveWindow(), Id);
    auto* List = dynamic_cast<TCustomListBox*>(FindControl(Wnd));
    ASSERT_TRUE(List);
    int Index = List->Items()->IndexOf(Text);
    ASSERT_GE(Index, 0) << Text;
    TRect R = List->ItemRect(Index);
    // Four pixels in from the left edge and halfway down the row; the column hardly matters, as
    // the row picks the entry.
    ClickAt(Wnd, R.left + 4, (R.top + R.bottom) / 2, Modifiers);
    // A double click arrives as an ordinary click followed by WM_LBUTTONDBLCLK, so the second
    // message is sent on top of the click above. Its LPARAM carries x in the low word and y in the
    // high word.
    if (Double)
      SendMessage(Wnd, WM_LBUTTONDBLCLK, 0,
                  MAKELPARAM(WORD(R.left + 4), WORD((R.top + R.bottom) / 2)));
  }
  // Picks an entry of the file-type list as a person does: drop it down, click the entry.
  static void ChooseType(int Index) {
    // Index counts from 0, while the dialog's FilterIndex counts from 1: ChooseType(1) leads to a
    // FilterIndex of 2.
    HWND Wnd = GetDlgItem(GetActiveWindow(), cmb1);
    auto* Combo = dynamic_cast<TCustomComboBox*>(FindControl(Wnd));
    ASSERT_TRUE(Combo);
    Click(Wnd);
    ASSERT_TRUE(Combo->ListHandle()) << "the list did not drop down";
    TRect R = Combo->ListItemRect(Index);
    ClickAt(Combo->ListHandle(), (R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }
  static String Text(int Id) { return GetWindowText(GetDlgItem(GetActiveWindow(), Id)); }

  fs::path Dir;
  TOpenDialog* Dialog = new TOpenDialog(nullptr);
};

TEST_F(OpenDialogTest, ListsOnlyTheFilesOfTheChosenTypeAndReturnsTheOneChosen) {
  String Expected = (Dir / "c.pas").string();
  QueueCheck([&](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Open");
    // The order ignores case, so NOTES.TXT comes after b.txt, and the pattern *.txt matches it as
    // well. The hidden file and c.pas are left out.
    EXPECT_THAT(Items(lst1), ElementsAre("a.txt", "b.txt", "NOTES.TXT"));
    EXPECT_EQ(Text(stc1), Dir.string());
    EXPECT_EQ(Text(cmb1), "Text files (*.txt)");
    // Until a file is chosen, the name field shows the patterns of the current type.
    EXPECT_EQ(Text(edt1), "*.txt");
  });
  Queue([] { ChooseType(1); });
  QueueCheck([](HWND) {
    EXPECT_THAT(Items(lst1), ElementsAre("c.pas"));
    EXPECT_EQ(Text(edt1), "*.pas;*.inc");
  });
  Queue([] { ClickItem(lst1, "c.pas"); });
  QueueCheck([](HWND) { EXPECT_EQ(Text(edt1), "c.pas"); });
  QueueClick("OK");

  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->FileName(), Expected);
  EXPECT_EQ(Dialog->FilterIndex(), 2);
  ASSERT_EQ(Dialog->Files()->Count(), 1);
  EXPECT_EQ(Dialog->Files()->Strings(0), Expected);
}

TEST_F(OpenDialogTest, TheDirectoryListShowsTheWayDownAndTheSubdirectories) {
  QueueCheck([&](HWND) {
    std::vector<String> Dirs = Items(lst2);
    // At least the current directory and its two subdirectories must be there, so that the indexes
    // counted from the end below are valid.
    ASSERT_GE(Dirs.size(), 3u);
    EXPECT_EQ(Dirs.front(), "/");
    // The current directory is the last of the way down; its subdirectories follow, indented
    // further.
    String Last = Dirs[Dirs.size() - 3];
    EXPECT_EQ(Last.substr(Last.find_first_not_of(' ')), "open_dialog");
    size_t Indent = Last.find_first_not_of(' ');
    // Each level is indented by two more spaces: if open_dialog has 6 in front, its subdirectories
    // have 8.
    EXPECT_EQ(Dirs[Dirs.size() - 2], String(Indent + 2, ' ') + "Another dir");
    EXPECT_EQ(Dirs.back(), String(Indent + 2, ' ') + "sub");
  });
  // Items is read when the step runs, so the text carries the indentation the list really has. The
  // last entry is sub, and the double click enters it.
  Queue([] { ClickItem(lst2, Items(lst2).back(), {}, true); });
  QueueCheck([&](HWND) {
    EXPECT_EQ(Text(stc1), (Dir / "sub").string());
    EXPECT_THAT(Items(lst1), ElementsAre("inner.txt"));
  });
  QueueClick("Cancel");
  EXPECT_FALSE(Dialog->Execute());
}

TEST_F(OpenDialogTest, ATypedPatternFiltersTheListAndATypedDirectoryOpensIt) {
  QueueType("*.pas");
  // A pattern in the name field makes OK refilter the list and keep the dialog open.
  QueueClick("OK");
  QueueCheck([](HWND) { EXPECT_THAT(Items(lst1), ElementsAre("c.pas")); });
  // The name is relative to the directory shown, so OK goes into sub.
  Queue([] { TypeText(GetDlgItem(GetActiveWindow(), edt1), "sub"); });
  QueueClick("OK");
  QueueCheck([&](HWND) {
    EXPECT_EQ(Text(stc1), (Dir / "sub").string());
    EXPECT_EQ(Text(edt1), "*.pas") << "the typed pattern still holds";
    // sub holds just inner.txt, which does not match *.pas, so the list is empty although the
    // directory is not.
    EXPECT_TRUE(Items(lst1).empty());
  });
  // A typed file name is accepted even though the current pattern hides that file.
  Queue([] { TypeText(GetDlgItem(GetActiveWindow(), edt1), "inner.txt"); });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->FileName(), (Dir / "sub" / "inner.txt").string());
}

TEST_F(OpenDialogTest, AMissingFileIsRefusedWhenItMustExist) {
  Dialog->SetOptions(TOpenOptions{ofNoChangeDir, ofFileMustExist});
  QueueType("missing.txt");
  // This OK opens the message box, so the next check and click act on the box and not on the
  // dialog.
  QueueClick("OK");
  QueueCheck([](HWND Active) {
    EXPECT_NE(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)).find("File not found"),
              String::npos);
  });
  QueueClick("OK");  // the message box
  // The refusal must lead back to the open dialog, where a second name can be typed.
  QueueCheck([](HWND Active) { EXPECT_EQ(GetWindowText(Active), "Open") << "the dialog stays"; });
  QueueType("a.txt");
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->FileName(), (Dir / "a.txt").string());
}

TEST_F(OpenDialogTest, SeveralFilesCanBeChosenWithMultiSelect) {
  Dialog->SetOptions(TOpenOptions{ofNoChangeDir, ofAllowMultiSelect});
  Queue([] { ClickItem(lst1, "a.txt"); });
  // With Ctrl held, the click adds to the selection; a plain click would replace it.
  Queue([] { ClickItem(lst1, "NOTES.TXT", TKeyModifiers{.Ctrl = true}); });
  // Several names share the field with a space between them, and Files must give them back as
  // separate full paths.
  QueueCheck([](HWND) { EXPECT_EQ(Text(edt1), "a.txt NOTES.TXT"); });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  ASSERT_EQ(Dialog->Files()->Count(), 2);
  EXPECT_EQ(Dialog->Files()->Strings(0), (Dir / "a.txt").string());
  EXPECT_EQ(Dialog->Files()->Strings(1), (Dir / "NOTES.TXT").string());
}

TEST_F(OpenDialogTest, TheReadOnlyBoxFollowsTheOptions) {
  Dialog->SetOptions(TOpenOptions{ofNoChangeDir, ofReadOnly});
  QueueCheck([](HWND Active) { EXPECT_EQ(IsDlgButtonChecked(Active, chx1), BST_CHECKED); });
  // ofReadOnly starts the box checked, so this click clears it. Execute must then take the flag
  // out of the options.
  QueueClick("&Read only");
  Queue([] { TypeText(GetDlgItem(GetActiveWindow(), edt1), "a.txt"); });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_FALSE(Dialog->Options().Contains(ofReadOnly));

  Dialog->SetOptions(TOpenOptions{ofNoChangeDir, ofHideReadOnly});
  QueueCheck([](HWND Active) { EXPECT_FALSE(IsWindowVisible(GetDlgItem(Active, chx1))); });
  QueueClick("Cancel");
  Dialog->Execute();
}

TEST_F(OpenDialogTest, SavingAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  auto* Save = new TSaveDialog(nullptr);
  Save->SetInitialDir(Dir.string());
  Save->SetFilter(Dialog->Filter());
  Save->SetDefaultExt("txt");
  Save->SetOptions(TOpenOptions{ofNoChangeDir, ofOverwritePrompt});
  QueueCheck([](HWND Active) { EXPECT_EQ(GetWindowText(Active), "Save As"); });
  // No extension is typed, so the default one is added: new becomes new.txt. That file does not
  // exist, so no question comes up.
  QueueType("new");
  QueueClick("OK");
  EXPECT_TRUE(Save->Execute());
  EXPECT_EQ(Save->FileName(), (Dir / "new.txt").string());

  // The extension is added before the check for an existing file: a becomes a.txt, which is there,
  // and the dialog asks.
  QueueType("a");
  QueueClick("OK");
  QueueCheck([](HWND Active) {
    EXPECT_NE(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)).find("already exists"),
              String::npos);
  });
  // No returns to the dialog instead of ending it, so a Cancel click is needed to finish this
  // round.
  QueueClick("&No");
  QueueClick("Cancel");
  EXPECT_FALSE(Save->Execute());

  QueueType("a");
  QueueClick("OK");
  // Yes accepts the name and closes the dialog with it.
  QueueClick("&Yes");
  EXPECT_TRUE(Save->Execute());
  EXPECT_EQ(Save->FileName(), (Dir / "a.txt").string());
  delete Save;
}

TEST_F(OpenDialogTest, FileNameChoosesTheStartingDirectoryAndName) {
  // With the initial directory cleared, the directory part of FileName has to decide where the
  // dialog starts.
  Dialog->SetInitialDir("");
  Dialog->SetFileName((Dir / "sub" / "inner.txt").string());
  QueueCheck([&](HWND) {
    EXPECT_EQ(Text(stc1), (Dir / "sub").string());
    EXPECT_EQ(Text(edt1), "inner.txt");
  });
  QueueClick("OK");
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->FileName(), (Dir / "sub" / "inner.txt").string());
}

// A filter string, the number of entries it must parse into, and whether a name matches the
// patterns of the first entry.
struct TFilterCase {
  const char* Filter;
  size_t Entries;
  const char* Name;
  bool Matches;
};

// Parsing and matching need no window, so this fixture leaves out the owner form and the session.
class FilterTest : public testing::TestWithParam<TFilterCase> {};

TEST_P(FilterTest, ParsesEntriesAndMatchesTheFirstEntrysPatterns) {
  std::vector<TFileFilter> Entries = ParseFilter(GetParam().Filter);
  // Fatal on purpose: Entries[0] below must not be read if parsing gave nothing.
  ASSERT_EQ(Entries.size(), GetParam().Entries);
  EXPECT_EQ(MatchesFilePatterns(GetParam().Name, Entries[0].Patterns), GetParam().Matches);
}

// Letter case is ignored, so a.TXT matches *.txt. The space after the semicolon does not become
// part of *.inc. *.* matches Makefile although it has no dot, and ? stands for one character, so
// ?.txt refuses ab.txt.
INSTANTIATE_TEST_SUITE_P(Filters, FilterTest,
                         testing::Values(TFilterCase{"Text|*.txt", 1, "a.txt", true},
                                         TFilterCase{"Text|*.txt", 1, "a.TXT", true},
                                         TFilterCase{"Text|*.txt|All|*.*", 2, "a.pas", false},
                                         TFilterCase{"Units|*.pas; *.inc", 1, "x.inc", true},
                                         TFilterCase{"All|*.*", 1, "Makefile", true},
                                         TFilterCase{"One letter|?.txt", 1, "ab.txt", false}));

TEST_F(OpenDialogTest, RendersBothDialogsToPng) {
  QueueCheck([](HWND) { RenderActiveWindow("open_dialog"); });
  QueueClick("Cancel");
  Dialog->Execute();
  auto* Save = new TSaveDialog(nullptr);
  Save->SetInitialDir(Dir.string());
  Save->SetFilter(Dialog->Filter());
  Save->SetFileName("language.lng");
  Save->SetOptions(TOpenOptions{ofShowHelp});
  QueueCheck([](HWND) { RenderActiveWindow("save_dialog"); });
  QueueClick("Cancel");
  Save->Execute();
  // This dialog belongs to the test and not to the fixture, so it is deleted here.
  delete Save;
}

}  // namespace
