#pragma once
// A fresh directory for the running test, under the test program's scratch
// directory ($POLYVERB_WINDIR, else the test framework's temporary
// directory); removed with everything in it when the object goes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/rtl/types.h"

class TScratchDir {
 public:
  TScratchDir() {
    const char* Base = std::getenv("POLYVERB_WINDIR");
    String Root = (Base && *Base ? String(Base) : testing::TempDir()) + "/scratch";
    std::filesystem::create_directories(Root);
    String Name = "scratch";
    if (const testing::TestInfo* Test = testing::UnitTest::GetInstance()->current_test_info())
      Name = String(Test->test_suite_name()) + "." + Test->name();
    for (char& C : Name)
      if (C == '/') C = '_';
    String Template = Root + "/" + Name + ".XXXXXX";
    if (!mkdtemp(Template.data())) throw std::runtime_error("cannot make " + Template);
    FPath = Template;
  }
  ~TScratchDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  // The directory.
  const String& Path() const { return FPath; }
  const String& Dir() const { return FPath; }
  // A name in the directory.
  String Path(const String& Name) const { return FPath + "/" + Name; }
  String operator/(const String& Name) const { return Path(Name); }
  // The names of the files in the directory, sorted.
  std::vector<String> Names() const {
    std::vector<String> Result;
    for (const auto& Entry : std::filesystem::directory_iterator(FPath))
      Result.push_back(Entry.path().filename().string());
    std::sort(Result.begin(), Result.end());
    return Result;
  }

 private:
  String FPath;
};

// A Windows directory of the running test's own, for the settings files
// that live there: tests of one program run side by side and would
// otherwise share them. The previous directory comes back when it goes.
class TOwnWindowsDirectory {
 public:
  TOwnWindowsDirectory() {
    if (const char* Previous = std::getenv("POLYVERB_WINDIR")) FPrevious = Previous;
    setenv("POLYVERB_WINDIR", FDir.Path().c_str(), 1);
  }
  ~TOwnWindowsDirectory() {
    if (FPrevious.empty())
      unsetenv("POLYVERB_WINDIR");
    else
      setenv("POLYVERB_WINDIR", FPrevious.c_str(), 1);
  }
  TOwnWindowsDirectory(const TOwnWindowsDirectory&) = delete;
  TOwnWindowsDirectory& operator=(const TOwnWindowsDirectory&) = delete;

  const String& Path() const { return FDir.Path(); }

 private:
  TScratchDir FDir;
  String FPrevious;
};
