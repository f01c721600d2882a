#pragma once
// polyverb-shots, apart from main so tests can run it on strings: reads a
// form file, switches the form to every language of its translation
// component, writes a PNG per language (and per dropped-down menu with
// --menus) and reports every translated text that does not fit where the
// form shows it.

#include <iosfwd>
#include <vector>

#include "platform/rtl/types.h"

// Runs the tool with its arguments (without the program name). Exit codes:
// 0 done (findings are reported but do not fail without --strict), 1 with
// --strict when a text does not fit, 2 a usage error or a file that cannot
// be read. The headless backend must be the current one.
int RunShotsTool(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);

// A language name as part of a file name: letters, digits, "-", "_", "."
// and UTF-8 characters stay, every other byte (path delimiters, control
// characters, bytes of a code page) becomes "_", and a leading "." is
// kept from making a hidden or parent name. Never empty.
String FileNamePart(const String& Name);
