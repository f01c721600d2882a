#pragma once
// The start of a program that shows one form: in a real window when a screen
// is there, otherwise (or when asked with --snapshot) as pictures rendered
// headless into a directory. The demo and the control gallery start this way.

#include <functional>

#include "platform/rtl/types.h"

struct TProgramOptions {
  bool Snapshot = false;
  String Directory = "snapshots";
  String Backend;
};

// Reads --snapshot [DIR], --snapshot=DIR, --snapshot-dir=DIR (where pictures
// go when there is no screen) and --backend=sdl|headless. Anything else, or
// an empty directory, prints the usage line for Program and gives false.
bool ParseProgramOptions(int ArgCount, char** Arguments, const String& Program,
                         TProgramOptions& Options);

// Starts the backend and the application and makes the form with MakeForm.
// With a real window it runs the application; otherwise it says so (naming
// What) unless snapshots were asked for, and returns Snapshot(Directory).
// Errors are printed with Program's name and give 1.
int RunProgram(const TProgramOptions& Options, const String& Program, const String& What,
               const std::function<void()>& MakeForm,
               const std::function<int(const String& Directory)>& Snapshot);
