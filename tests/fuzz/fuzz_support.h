#pragma once
// For the fuzz harnesses: a file that holds the current input, for readers
// that take a file name. One per process, in the system's temporary directory.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/rtl/file_system.h"

inline String InputFile(const char* Extension, const uint8_t* Data, size_t Size) {
  static const String dir = [] {
    String d = GetTempPath() + "polyverb-fuzz-" + std::to_string(getpid());
    ForceDirectories(d);
    return d;
  }();
  String name = dir + "/input" + Extension;
  FILE* file = std::fopen(name.c_str(), "wb");
  if (Size) std::fwrite(Data, 1, Size, file);
  std::fclose(file);
  return name;
}
