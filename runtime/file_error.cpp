// File errors: the reason texts of the MS-DOS error codes and the message box.

#include "runtime/file_error.h"

#include "platform/controls/application.h"
#include "platform/dialogs/message_box.h"

namespace {

// One row of the reason table. Rows are found by comparing Code, not by position, so the numbers
// may have gaps, as at 14 or between 36 and 50.
struct TFileErrorReason {
  Word Code;
  const char* Text;
};

// The texts are the system's own, misspellings included.
constexpr TFileErrorReason FileErrorReasons[] = {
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

}  // namespace

// Scans the table from the start and returns the first row that matches, so a second row with the
// same code would never be reached. Code 5 gives "Access denied"; code 14 has no row and gives
// "Error code not recognized (14)".
String FileErrorReason(Word Code) {
  for (const TFileErrorReason& Reason : FileErrorReasons)
    if (Reason.Code == Code) return Reason.Text;
  return "Error code not recognized (" + std::to_string(Code) + ")";
}

String FileErrorMessage(const String& FileName, Word Code) {
  return FileProblemMessage(FileName, FileErrorReason(Code));
}

// Both kinds of failure, with a code and with a free reason, get their wording here, so the prefix
// is changed in one place. For "a.txt" and code 2 the result is "TPolyverb File error (a.txt):
// File not found".
String FileProblemMessage(const String& FileName, const String& Reason) {
  return "TPolyverb File error (" + FileName + "): " + Reason;
}

// Turns the code into its reason and hands over, so that coded and uncoded failures share one box.
void ShowFileError(const String& FileName, Word Code) {
  ShowFileProblem(FileName, FileErrorReason(Code));
}

void ShowFileProblem(const String& FileName, const String& Reason) {
  // The scope must be a named local: it has to last until MessageDlg returns, and its end brings
  // the earlier cursor back. An unnamed temporary would end before the box opens.
  TCursorScope arrow(crDefault);
  // The answer is dropped, since OK is the only button.
  MessageDlg(FileProblemMessage(FileName, Reason), mtError, TMsgDlgButtons{mbOK}, 0);
}
