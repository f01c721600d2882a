#pragma once
// For the tests that show a real window: an X server of their own (Xvfb) on
// a display it chooses, and finding the program on the PATH.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/rtl/types.h"

// The full name of a program on the PATH; empty when there is none.
inline String FindProgram(const String& Name) {
  const char* Path = std::getenv("PATH");
  String Directories = Path ? Path : "/usr/bin:/bin";
  size_t Start = 0;
  while (Start <= Directories.size()) {
    size_t End = Directories.find(':', Start);
    if (End == String::npos) End = Directories.size();
    String Candidate = Directories.substr(Start, End - Start) + "/" + Name;
    if (access(Candidate.c_str(), X_OK) == 0) return Candidate;
    Start = End + 1;
  }
  return String();
}

// Xvfb, stopped when the object goes.
class TXServer {
 public:
  TXServer() = default;
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  ~TXServer() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }

  // Starts Xvfb and waits for the display number it chose; false when it did not start.
  bool Start(const String& Program) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return false;
    FPid = fork();
    if (FPid == 0) {
      close(Pipe[0]);
      String Fd = std::to_string(Pipe[1]);
      execl(Program.c_str(), Program.c_str(), "-displayfd", Fd.c_str(), "-screen", "0",
            "800x600x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(Pipe[1]);
    String Number;
    char C;
    // Xvfb writes the number and a newline once it accepts clients.
    while (read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Pipe[0]);
    if (FPid < 0 || Number.empty()) return false;
    FDisplay = ":" + Number;
    return true;
  }
  const String& Display() const { return FDisplay; }

 private:
  pid_t FPid = -1;
  String FDisplay;
};
