/*
 * Drives the print and printer setup dialogs as a user would and checks what they show and return.
 * Each test queues checks, clicks and typing first and then calls Execute, whose modal loop works
 * through the queue in order, so the queue must end with a click that closes the dialog. The
 * checks run while the dialog is open, and the getters are read after Execute returns. The
 * printers come from a list in the fixture instead of from the machine. The chosen printer, paper
 * and orientation are read through static methods of the setup dialog, which is how one dialog's
 * choice reaches the other.
 */
#include "platform/dialogs/print_dialog.h"

#include <gmock/gmock.h>

#include "dialogs_test_support.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/testkit/testkit.h"

namespace {

class PrintDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The lambda reads Printers when it is called, so a test may fill the list after SetUp. It
    // captures this, so TearDown must put the earlier lister back before the fixture goes away.
    Previous = SetPrinterLister([this] { return Printers; });
  }
  void TearDown() override {
    SetPrinterLister(Previous);
    // The dialog was made without an owner, so the fixture frees it, and does so before the base
    // class tears down its own part.
    delete Print;
    DialogTest::TearDown();
  }

  static String Text(int Id) { return GetWindowText(GetDlgItem(GetActiveWindow(), Id)); }
  static void TypeInto(int Id, const String& Value) {
    TypeText(GetDlgItem(GetActiveWindow(), Id), Value);
  }
  // Picks an item with real clicks: one on the combo box to open its list, then one in the middle
  // of the item's rectangle. A failed ASSERT leaves only this helper, so the queued steps after it
  // still run.
  static void Choose(int Id, const String& Item) {
    auto* Combo = dynamic_cast<TCustomComboBox*>(FindControl(GetDlgItem(GetActiveWindow(), Id)));
    ASSERT_TRUE(Combo);
    int Index = Combo->Items()->IndexOf(Item);
    ASSERT_GE(Index, 0) << Item;
    Click(Combo->Handle());
    // The list window is looked up only after the click has opened it.
    ASSERT_TRUE(Combo->ListHandle());
    TRect R = Combo->ListItemRect(Index);
    ClickAt(Combo->ListHandle(), (R.left + R.right) / 2, (R.top + R.bottom) / 2);
  }

  std::vector<String> Printers;
  TPrinterLister Previous;
  TPrintDialog* Print = new TPrintDialog(nullptr);
};

// An empty printer list must not block the dialog: OK still makes Execute return true, with one
// copy and all pages.
TEST_F(PrintDialogTest, WithoutPrintersTheDialogStillAnswers) {
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Print");
    EXPECT_EQ(Text(cmb4), "(no printer)");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, cmb4)));
    EXPECT_EQ(Text(stc12), "No printer is installed.");
    EXPECT_EQ(Text(stc1), "Default printer: none");
    EXPECT_EQ(Text(edt3), "1");
  });
  QueueClick("OK");
  EXPECT_TRUE(Print->Execute());
  EXPECT_EQ(Print->Copies(), 1);
  EXPECT_EQ(Print->PrintRange(), prAllPages);
}

TEST_F(PrintDialogTest, ListsThePrintersAndShowsTheOneChosen) {
  Printers = {"laser", "inkjet"};
  QueueCheck([](HWND) {
    EXPECT_EQ(Text(cmb4), "laser");
    EXPECT_EQ(Text(stc1), "Default printer: laser");
    EXPECT_EQ(Text(stc12), "Ready");
    EXPECT_EQ(Text(stc14), "laser");
  });
  // The choice is a separate step between two checks, so stc14 is seen to change from "laser" to
  // "inkjet" while the dialog stays open.
  Queue([] { Choose(cmb4, "inkjet"); });
  QueueCheck([](HWND) { EXPECT_EQ(Text(stc14), "inkjet"); });
  QueueClick("Cancel");
  EXPECT_FALSE(Print->Execute());
}

// Walks through a refused OK. Page 12 lies above the maximum of 10, so the first OK opens a
// message instead of closing the dialog, and the entries stay for correction.
TEST_F(PrintDialogTest, ReturnsThePagesCopiesAndCollation) {
  Print->SetOptions(TPrintDialogOptions{poPageNums});
  Print->SetMinPage(1);
  Print->SetMaxPage(10);
  Print->SetFromPage(1);
  Print->SetToPage(10);
  QueueCheck([](HWND Active) {
    EXPECT_EQ(Text(edt1), "1");
    EXPECT_EQ(Text(edt2), "10");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, rad2))) << "no selection to print";
  });
  QueueClick("Pa&ges");
  Queue([] {
    TypeInto(edt1, "2");
    TypeInto(edt2, "12");
    TypeInto(edt3, "3");
  });
  QueueClick("C&ollate");
  QueueClick("OK");
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(GetDlgItem(Active, IDC_MESSAGE_TEXT)),
              "The pages must be from 1 to 10.");
  });
  // The message box is the active window now, so this OK closes the message and not the print
  // dialog. Only then can the next step type into edt2 again, and the third OK accepts pages 2 to
  // 5.
  QueueClick("OK");
  Queue([] { TypeInto(edt2, "5"); });
  QueueClick("OK");
  ASSERT_TRUE(Print->Execute());
  EXPECT_EQ(Print->PrintRange(), prPageNums);
  EXPECT_EQ(Print->FromPage(), 2);
  EXPECT_EQ(Print->ToPage(), 5);
  EXPECT_EQ(Print->Copies(), 3);
  EXPECT_TRUE(Print->Collate());
  EXPECT_FALSE(Print->PrintToFile());
}

// Here poPageNums is left out, so the page range and its edit field are disabled. The file box is
// checked by one option and locked by another, and its value is still returned after OK.
TEST_F(PrintDialogTest, OptionsEnableTheRangesAndPrintingToAFile) {
  Print->SetOptions(TPrintDialogOptions{poSelection, poPrintToFile, poDisablePrintToFile, poHelp});
  Print->SetPrintRange(prSelection);
  QueueCheck([](HWND Active) {
    EXPECT_EQ(IsDlgButtonChecked(Active, rad2), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, rad3)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, edt1)));
    EXPECT_EQ(IsDlgButtonChecked(Active, chx1), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, chx1)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Active, pshHelp)));
  });
  QueueClick("OK");
  ASSERT_TRUE(Print->Execute());
  EXPECT_EQ(Print->PrintRange(), prSelection);
  EXPECT_TRUE(Print->PrintToFile());
}

// Shows that a setup confirmed with OK lasts beyond its dialog object: the print dialog opens with
// "inkjet" although Setup never touched it.
TEST_F(PrintDialogTest, PrinterSetupKeepsThePrinterAndOrientation) {
  Printers = {"laser", "inkjet"};
  TPrinterSetupDialog Setup(nullptr);
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Printer Setup");
    EXPECT_EQ(Text(stc1), "(currently laser)");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Active, psh13))) << "the default printer is chosen";
  });
  QueueClick("Specific &printer:");
  Queue([] { Choose(psh13, "inkjet"); });
  QueueClick("&Landscape");
  Queue([] { Choose(psh14, "Letter (8 1/2 x 11 in)"); });
  QueueCheck([](HWND) { EXPECT_EQ(Text(stc11), "inkjet"); });
  QueueClick("OK");
  ASSERT_TRUE(Setup.Execute());
  EXPECT_EQ(TPrinterSetupDialog::PrinterName(), "inkjet");
  EXPECT_TRUE(TPrinterSetupDialog::Landscape());
  EXPECT_EQ(TPrinterSetupDialog::PaperSize(), "Letter (8 1/2 x 11 in)");

  // The print dialog starts with that printer; its Setup button opens the setup again.
  QueueCheck([](HWND) { EXPECT_EQ(Text(cmb4), "inkjet"); });
  // This click opens the setup inside the running print dialog. The next three clicks go to the
  // setup, and its OK makes the print dialog active again, which the title check confirms.
  QueueClick("&Setup...");
  QueueClick("&Default printer");
  QueueClick("Po&rtrait");
  QueueClick("OK");
  QueueCheck([](HWND Active) {
    EXPECT_EQ(GetWindowText(Active), "Print");
    EXPECT_EQ(Text(cmb4), "laser");
  });
  QueueClick("Cancel");
  EXPECT_FALSE(Print->Execute());
  // An empty name stands for the default printer. Cancelling the print dialog does not undo the
  // setup that was confirmed within it.
  EXPECT_EQ(TPrinterSetupDialog::PrinterName(), "");
  EXPECT_FALSE(TPrinterSetupDialog::Landscape());
}

TEST_F(PrintDialogTest, RendersBothDialogsToPng) {
  Printers = {"laser"};
  Print->SetOptions(TPrintDialogOptions{poPageNums, poSelection, poHelp});
  QueueCheck([](HWND) { RenderActiveWindow("print_dialog"); });
  QueueClick("Cancel");
  Print->Execute();
  // The first Execute has used up its two steps by now, so the steps queued next belong to the
  // setup dialog.
  TPrinterSetupDialog Setup(nullptr);
  QueueCheck([](HWND) { RenderActiveWindow("printer_setup_dialog"); });
  QueueClick("Cancel");
  Setup.Execute();
}

}  // namespace
