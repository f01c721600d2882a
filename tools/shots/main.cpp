#include <iostream>

#include "platform/backends/backends_registration.h"
#include "platform/controls/application.h"
#include "runtime/runtime_registration.h"
#include "tools/shots/shots_tool.h"

int main(int argc, char** argv) {
  // Headless only: the tool never opens a window, so it never starts SDL.
  RegisterPolyverbRuntime();
  RegisterBackendsArea();
  Application->Initialize();
  std::vector<String> args(argv + 1, argv + argc);
  return RunShotsTool(args, std::cout, std::cerr);
}
