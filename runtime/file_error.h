#pragma once
// The one place where a failed file operation reaches the user: a message
// naming the file and the reason for its MS-DOS error code.

#include "platform/rtl/types.h"

// The reason for a code: the text of the known MS-DOS codes, or "Error code
// not recognized (<code>)" for every other code, 0 included.
String FileErrorReason(Word Code);
// "TPolyverb File error (<file name>): <reason>".
String FileErrorMessage(const String& FileName, Word Code);
// Shows FileErrorMessage in an error box with a single OK button and returns
// when the user has closed it. The normal arrow cursor shows while the box is
// open; the cursor of the running operation (usually the hourglass) comes
// back afterwards.
void ShowFileError(const String& FileName, Word Code);

// The same message and box for a failure that no code describes:
// "TPolyverb File error (<file name>): <Reason>".
String FileProblemMessage(const String& FileName, const String& Reason);
void ShowFileProblem(const String& FileName, const String& Reason);
