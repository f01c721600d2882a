#pragma once
// The commands of the language-file tool beyond dump and check, each in a
// file of its own. Each takes the arguments after its name, writes its
// report to Out and its notes and errors to Err, and returns the exit code
// (tool_error.h). Usage errors and unreadable files raise ELanToolError,
// which RunLanTool prints.

#include <iosfwd>
#include <vector>

#include "platform/rtl/types.h"

struct TArgumentRules;
class TArguments;
struct TReadOptions;

int RunStats(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);
int RunUntranslated(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);
int RunMerge(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);
int RunConvert(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);
int RunLint(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);
int RunPseudo(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err);

// The options of every command that reads files: --languages-from and --base.
TArgumentRules WithReadOptions(TArgumentRules Rules);
TReadOptions ReadOptionsOf(const TArguments& Arguments);

// A text as a JSON string; bytes that are not UTF-8 are read as Latin-1.
String JsonString(const String& Text);
