#pragma once
// The language-file tool's commands, apart from main so tests can run them
// on strings: "dump" lists a binary (.LAN) or text language file in a form a
// person reads, "check" reports the first fault of a damaged one; stats,
// untranslated, merge, convert, lint and pseudo (commands.h) serve
// translators and builds.

#include <iosfwd>
#include <vector>

#include "platform/rtl/types.h"

// Runs the tool with its arguments (without the program name); returns the
// exit code. For dump and check: 0 done (a sound file), 1 a damaged file or
// one that cannot be read, 2 a usage error (usage printed on Err); the other
// commands as tool_error.h says.
int RunLanTool(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);

// A file's bytes as a quoted, escaped text: UTF-8 stays readable, other
// bytes and control characters become \xNN, \n, \t ...
String QuoteText(const String& Bytes);
