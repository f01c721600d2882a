#include "platform/rtl/windows_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/rtl/file_system.h"

namespace {

String HomeDirectory() {
  const char* Home = std::getenv("HOME");
  if (Home != nullptr && Home[0] != '\0') return Home;
  if (const passwd* Entry = getpwuid(getuid()); Entry != nullptr && Entry->pw_dir != nullptr)
    return Entry->pw_dir;
  return "/tmp";
}

String ChooseWindowsDirectory() {
  const char* Override = std::getenv("POLYVERB_WINDIR");
  if (Override != nullptr && Override[0] != '\0') return ExpandFileName(Override);
  // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base
  // directory rules say.
  const char* Config = std::getenv("XDG_CONFIG_HOME");
  String Base =
      Config != nullptr && Config[0] == '/' ? String(Config) : HomeDirectory() + "/.config";
  return ExpandFileName(IncludeTrailingPathDelimiter(Base) + "polyverb");
}

}  // namespace

String GetWindowsDirectory() {
  // Read each time, so a program (or a test) that changes the environment
  // is followed.
  String Dir = ChooseWindowsDirectory();
  while (Dir.size() > 1 && Dir.back() == PathDelim) Dir.pop_back();
  if (!DirectoryExists(Dir)) {
    Cardinal Saved = GetLastError();
    ForceDirectories(Dir);
    SetLastError(Saved);
  }
  return Dir;
}
