// Polydemo: one form whose texts switch among English, Polish, Greek and
// Russian.
//
//   polydemo                     a real window when there is a screen; without
//                                one, the snapshots below into ./snapshots
//   polydemo --snapshot [DIR]    headless: PNG files of the form after each
//                                switch into DIR (./snapshots), one line each
//   --snapshot-dir=DIR           where snapshots go when there is no screen
//   --backend=sdl|headless       choose the backend (see backend.h)

#include <iostream>

#include "demo/demo_snapshots.h"
#include "demo/unit1.h"
#include "platform/backends/program_start.h"
#include "platform/controls/application.h"
#include "runtime/runtime_registration.h"

namespace {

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
  TProgramOptions options;
  if (!ParseProgramOptions(argc, argv, "polydemo", options)) return 2;
  RegisterPolyverbRuntime();
  return RunProgram(
      options, "polydemo", "demo", [] { Application->CreateForm(Form1); }, RunSnapshots);
}
