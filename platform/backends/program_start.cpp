/*
 * Reads the command line into options and runs a one-form program from them. ParseProgramOptions
 * comes first; when it gives false the options are not fit for RunProgram. RunProgram makes the
 * form after the backend and the application are ready, then either runs the message loop or hands
 * the directory to the snapshot function.
 */
#include "platform/backends/program_start.h"

#include <cstring>
#include <exception>
#include <iostream>

#include "platform/backends/backend.h"
#include "platform/controls/application.h"

bool ParseProgramOptions(int ArgCount, char** Arguments, const String& Program,
                         TProgramOptions& Options) {
  for (int i = 1; i < ArgCount; ++i) {
    String arg = Arguments[i];
    if (arg == "--snapshot") {
      Options.Snapshot = true;
      // The next argument is the directory unless it starts with a dash: "--snapshot out" consumes
      // both, "--snapshot --backend=sdl" keeps the default directory.
      if (i + 1 < ArgCount && Arguments[i + 1][0] != '-') Options.Directory = Arguments[++i];
    } else if (arg.starts_with("--snapshot=")) {
      Options.Snapshot = true;
      Options.Directory = arg.substr(std::strlen("--snapshot="));
    } else if (arg.starts_with("--snapshot-dir=")) {
      Options.Directory = arg.substr(std::strlen("--snapshot-dir="));
    } else if (arg.starts_with("--backend=")) {
      Options.Backend = arg.substr(std::strlen("--backend="));
    } else {
      std::cerr << "usage: " << Program
                << " [--snapshot [DIR]] [--snapshot-dir=DIR] [--backend=sdl|headless]\n";
      return false;
    }
  }
  return !Options.Directory.empty();
}

int RunProgram(const TProgramOptions& Options, const String& Program, const String& What,
               const std::function<void()>& MakeForm,
               const std::function<int(const String& Directory)>& Snapshot) {
  try {
    // Snapshots force the headless backend, whatever --backend says.
    TBackendKind backend = InitBackend(Options.Snapshot ? String("headless") : Options.Backend);
    Application->Initialize();
    MakeForm();
    if (!Options.Snapshot && backend == TBackendKind::Sdl) {
      Application->Run();
      ShutdownBackend();
      return 0;
    }
    if (!Options.Snapshot)
      std::cout << "No screen to show the " << What << " on: rendering snapshots into "
                << Options.Directory << "\n";
    // Reached for a requested snapshot and for a backend without a screen alike.
    return Snapshot(Options.Directory);
  } catch (const std::exception& e) {
    std::cerr << Program << ": " << e.what() << '\n';
    return 1;
  }
}
