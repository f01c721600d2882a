/*
 * Passes the arguments, without the program's name, to RunLanTool.
 */
#include <iostream>

#include "tools/lan/lan_tool.h"

int main(int argc, char** argv) {
  std::vector<String> args(argv + 1, argv + argc);
  return RunLanTool(args, std::cout, std::cerr);
}
