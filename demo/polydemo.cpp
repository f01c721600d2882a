// Polydemo: one form whose texts switch among English, Polish, Greek and
// Russian.
//
//   polydemo                     a real window when there is a screen; without
//                                one, the snapshots below into ./snapshots
//   polydemo --snapshot [DIR]    headless: PNG files of the form after each
//                                switch into DIR (./snapshots), one line each
//   --snapshot-dir=DIR           where snapshots go when there is no screen
//   --backend=sdl|headless       choose the backend (see backend.h)

#include <cstring>
#include <exception>
#include <iostream>

#include "demo/demo_snapshots.h"
#include "demo/unit1.h"
#include "platform/backends/backend.h"
#include "platform/controls/application.h"

namespace {

struct TOptions {
  bool Snapshot = false;
  String Directory = "snapshots";
  String Backend;
};

bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int i = 1; i < argc; ++i) {
    String arg = argv[i];
    if (arg == "--snapshot") {
      Options.Snapshot = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') Options.Directory = argv[++i];
    } else if (arg.starts_with("--snapshot=")) {
      Options.Snapshot = true;
      Options.Directory = arg.substr(std::strlen("--snapshot="));
    } else if (arg.starts_with("--snapshot-dir=")) {
      Options.Directory = arg.substr(std::strlen("--snapshot-dir="));
    } else if (arg.starts_with("--backend=")) {
      Options.Backend = arg.substr(std::strlen("--backend="));
    } else {
      std::cerr << "usage: polydemo [--snapshot [DIR]] [--snapshot-dir=DIR] "
                   "[--backend=sdl|headless]\n";
      return false;
    }
  }
  return !Options.Directory.empty();
}

int RunSnapshots(const String& Directory) {
  bool allSucceeded = true;
  for (const TDemoSnapshot& snapshot : TakeDemoSnapshots(Form1, Directory)) {
    std::cout << DescribeSnapshot(snapshot) << '\n';
    if (snapshot.Switched && !snapshot.Successful) allSucceeded = false;
  }
  return allSucceeded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  try {
    TBackendKind backend = InitBackend(options.Snapshot ? String("headless") : options.Backend);
    Application->Initialize();
    Application->CreateForm(Form1);
    if (!options.Snapshot && backend == TBackendKind::Sdl) {
      Application->Run();
      ShutdownBackend();
      return 0;
    }
    if (!options.Snapshot)
      std::cout << "No screen to show the demo on: rendering snapshots into " << options.Directory
                << "\n";
    return RunSnapshots(options.Directory);
  } catch (const std::exception& e) {
    std::cerr << "polydemo: " << e.what() << '\n';
    return 1;
  }
}
