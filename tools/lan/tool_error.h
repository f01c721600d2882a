#pragma once
// How a command of the language-file tool stops: a message for the user and
// the exit code that goes with it.

#include "platform/rtl/exceptions.h"

// Exit codes shared by the commands.
inline constexpr int ExitDone = 0;
// Findings, conflicts or texts that could not be converted: the command did its work and
// reports what needs a person's attention.
inline constexpr int ExitFindings = 1;
// A usage error, or a file that cannot be read, is damaged or cannot be written.
inline constexpr int ExitTrouble = 2;

class ELanToolError : public Exception {
 public:
  ELanToolError(String Message, int ExitCode) : Exception(std::move(Message)), ExitCode(ExitCode) {}
  int ExitCode;
};

// A usage error: the message is printed with the usage lines.
class EUsageError : public ELanToolError {
 public:
  explicit EUsageError(String Message) : ELanToolError(std::move(Message), ExitTrouble) {}
};
