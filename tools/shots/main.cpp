#include <iostream>

#include "platform/backends/backend.h"
#include "platform/controls/application.h"
#include "runtime/runtime_registration.h"
#include "tools/shots/shots_tool.h"

int main(int argc, char** argv) {
  RegisterPolyverbRuntime();
  InitBackend("headless");
  Application->Initialize();
  std::vector<String> args(argv + 1, argv + argc);
  return RunShotsTool(args, std::cout, std::cerr);
}
