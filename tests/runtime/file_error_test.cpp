/*
 * Checks the wording of file errors and the box that shows them. One table pairs each known code
 * with its reason: the first test compares the full message for every row, and the second walks
 * all 65536 values of a Word and expects the fallback text for each code the table lacks. Together
 * they fix the exact set of known codes, so a new code needs a row here and a higher count. The
 * last test opens the real box and inspects it from a queued check.
 */
#include "runtime/file_error.h"

#include <gtest/gtest.h>

#include "language_file_test_support.h"
#include "platform/controls/application.h"

namespace {

struct TReasonCase {
  Word Code;
  const char* Reason;
};

// Every code the system knows, with its text as the user reads it.
constexpr TReasonCase kKnownCodes[] = {
    {1, "Invalid function"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid handle"},
    {7, "Arena trashed"},
    {8, "Not enough memory"},
    {9, "Invalid block"},
    {10, "Bad environment"},
    {11, "Bad format"},
    {12, "Invalid access"},
    {13, "Invalid data"},
    {15, "Invalid drive"},
    {16, "Current directory"},
    {17, "Not same device"},
    {18, "No more files"},
    {19, "Write protect error"},
    {20, "Bad unit"},
    {21, "Not ready"},
    {22, "Bad command"},
    {23, "CRC error"},
    {24, "Bad length"},
    {25, "Seek error"},
    {26, "Not MS-DOS disk"},
    {27, "Sector not found"},
    {28, "Out of paper"},
    {29, "Write fault"},
    {30, "Read fault"},
    {31, "General failure"},
    {32, "Sharing violation"},
    {33, "Lock violation"},
    {34, "Wrong disk"},
    {35, "File control block unabailable"},
    {36, "Sharing buffer exceeded"},
    {50, "Not supported"},
    {51, "Remote not listed"},
    {52, "Duplicate name"},
    {53, "Bad net path"},
    {54, "Network busy"},
    {55, "Device does not exist"},
    {56, "Too many commands"},
    {57, "Adaptor hardware error"},
    {58, "Bad network response"},
    {59, "Unexpected network error"},
    {60, "Bad remote adaptor"},
    {61, "Print queue full"},
    {62, "No spool space"},
    {63, "Print canceled"},
    {64, "Netname deleted"},
    {65, "Network access denied"},
    {66, "Bad device type"},
    {67, "Bad network name"},
    {68, "Too many names"},
    {69, "Too many sessions"},
    {70, "Sharing paused"},
    {71, "Request not accepted"},
    {72, "Redirection paused"},
    {80, "File exists"},
    {81, "Duplicate file control block"},
    {82, "Cannot make"},
    {83, "Interrupt 24 failure"},
    {84, "Out of structures"},
    {85, "Already assigned"},
    {86, "Invalid password"},
    {87, "Invalid parameter"},
    {88, "Net write fault"},
    {112, "There is not enough space on the disk"},
};

// Code 2, for instance, must give "TPolyverb File error (C:\APP\MAIN.LAN): File not found".
TEST(FileError, EveryKnownCodeHasItsReason) {
  for (const TReasonCase& c : kKnownCodes)
    EXPECT_EQ(FileErrorMessage("C:\\APP\\MAIN.LAN", c.Code),
              String("TPolyverb File error (C:\\APP\\MAIN.LAN): ") + c.Reason)
        << "code " << c.Code;
}

TEST(FileError, EveryOtherCodeIsNotRecognized) {
  int known = 0;
  // An int counter, because a Word would wrap from 65535 to 0 and the loop would not end.
  for (int code = 0; code <= 0xFFFF; ++code) {
    String reason = FileErrorReason(static_cast<Word>(code));
    bool listed = std::any_of(std::begin(kKnownCodes), std::end(kKnownCodes),
                              [code](const TReasonCase& c) { return c.Code == code; });
    // Listed codes are only counted here; their reasons are compared in the test above.
    if (listed) {
      ++known;
      continue;
    }
    // ASSERT ends the test at the first mismatch, where EXPECT could report tens of thousands.
    ASSERT_EQ(reason, "Error code not recognized (" + std::to_string(code) + ")");
  }
  // Counts distinct codes, so a row entered twice would not raise the number: 13 + 22 + 23 + 9 +
  // 1, from 1-13, 15-36, 50-72, 80-88 and 112.
  EXPECT_EQ(known, 68);
  EXPECT_EQ(FileErrorReason(0), "Error code not recognized (0)");
  // The gap between 13 and 15; the neighbouring lines take both ends of the Word range.
  EXPECT_EQ(FileErrorReason(14), "Error code not recognized (14)");
  EXPECT_EQ(FileErrorReason(65535), "Error code not recognized (65535)");
}

TEST(FileError, ShowsAnErrorBoxWithTheArrowAndGivesTheHourglassBack) {
  TTestkitSession session;
  // Puts the hourglass up until the end of the test, so the last line can see it restored after
  // the box.
  TCursorScope hourglass;
  String caption, text, buttons;
  // Starts with the value the box must not show, so the expectation below fails if the check never
  // ran.
  TCursor cursorWhileShown = crHourGlass;
  QueueCheck([&](HWND box) {
    // Leaves only this callback when it fails; the test body goes on.
    ASSERT_NE(box, nullptr);
    caption = GetWindowText(box);
    text = GetWindowText(GetDlgItem(box, IDC_MESSAGE_TEXT));
    // Keeps button captions and drops the message text. A box with a second button would give
    // "OK;Cancel;" and fail the comparison.
    for (const String& child : VisibleChildTexts(box))
      if (child == "OK" || child == "Cancel" || child == "&Yes" || child == "&No")
        buttons += child + ";";
    cursorWhileShown = Screen->Cursor();
    EXPECT_NE(GetDlgItem(box, IDC_MESSAGE_ICON), nullptr);
  });
  QueueClick("OK");
  // Returns only after the queued click has closed the box, so the captured values are complete
  // from here on.
  ShowFileError("C:\\APP\\MAIN.LAN", 32);
  EXPECT_EQ(text, "TPolyverb File error (C:\\APP\\MAIN.LAN): Sharing violation");
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(buttons, "OK;");
  EXPECT_EQ(cursorWhileShown, crDefault);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
}

}  // namespace
