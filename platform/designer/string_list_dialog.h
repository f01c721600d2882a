#pragma once
// The string list editor: a modal dialog with a memo of the lines.

#include "platform/rtl/types.h"

class TStrings;

// Shows Strings' lines in a memo; OK copies the memo's lines back and gives
// true, Cancel leaves Strings as it was and gives false. Title names what
// is edited ("Memo1.Lines").
bool EditStringList(TStrings* Strings, const String& Title);
