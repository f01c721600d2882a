/*
 * Loads design packages as shared libraries and keeps the list of installed ones in an INI
 * section. The two parts do not call each other: loading works with a process-wide set of handles,
 * while installing and removing read the list with InstalledPackages, change it and write the
 * whole section back. Installing a package therefore does not load it; a caller has to go through
 * the list and pass the names to LoadDesignPackage.
 */
#include "tools/designer/package_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <set>

#include "platform/rtl/file_system.h"
#include "platform/rtl/ini_file.h"
#include "platform/rtl/windows_directory.h"

namespace {

constexpr const char* PackagesSection = "Packages";

// Allocated once and not freed, so the set stays usable while other statics are being destroyed.
std::set<void*>& LoadedPackages() {
  static auto* loaded = new std::set<void*>;
  return *loaded;
}

// Erases the section before numbering from 1 again, so a shorter list leaves no stale key:
// removing the first of three packages leaves Package1 and Package2. Stops at the first failed
// write.
void WritePackages(const std::vector<String>& Packages, bool& Ok) {
  TIniFile ini(DesignerSettingsFile());
  // A failed erase still counts as success when there was no section to erase, as on the first
  // install.
  Ok = ini.EraseSection(PackagesSection) || !ini.SectionExists(PackagesSection);
  for (size_t i = 0; i < Packages.size() && Ok; ++i)
    Ok = ini.WriteString(PackagesSection, "Package" + std::to_string(i + 1), Packages[i]);
}

}  // namespace

bool LoadDesignPackage(const String& FileName, String& Error) {
  // Packages stay loaded for the designer's life: the classes they
  // registered live in their code.
  void* handle = dlopen(FileName.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* message = dlerror();
    Error = message ? message : FileName + ": cannot be loaded";
    return false;
  }
  // dlopen gives the same handle for a library that is already open, so a second path to the same
  // file is caught too.
  if (LoadedPackages().count(handle)) return true;
  // Clears any older error, so that the message read below belongs to this dlsym.
  dlerror();
  void* entry = dlsym(handle, DesignPackageEntry);
  if (!entry) {
    const char* message = dlerror();
    // Not closed: its static initialisers may have registered classes already.
    Error = message ? message : FileName + ": no " + DesignPackageEntry + " entry";
    return false;
  }
  LoadedPackages().insert(handle);
  try {
    reinterpret_cast<void (*)()>(entry)();
  } catch (const std::exception& e) {
    Error = FileName + ": " + DesignPackageEntry + " failed: " + e.what();
    return false;
  }
  return true;
}

String DesignPackageDescription(const String& FileName) {
  void* handle = dlopen(FileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return {};
  String description;
  // Only a package the designer loaded and registered is asked.
  if (LoadedPackages().count(handle)) {
    auto entry = reinterpret_cast<const char* (*)()>(dlsym(handle, DesignPackageDescriptionEntry));
    if (const char* text = entry ? entry() : nullptr) description = text;
  }
  // RTLD_NOLOAD loads nothing, but a handle it returns still adds a reference, which is given back
  // here.
  dlclose(handle);
  return description;
}

String DesignerSettingsFile() {
  return IncludeTrailingPathDelimiter(GetWindowsDirectory()) + "POLYDESIGNER.INI";
}

std::vector<String> InstalledPackages() {
  TIniFile ini(DesignerSettingsFile());
  std::vector<String> values;
  ini.ReadSectionValues(PackagesSection, values);
  std::vector<String> packages;
  for (const String& line : values) {
    // Splits at the first '=', so a file name may itself contain one; a line without '=' is taken
    // whole.
    size_t eq = line.find('=');
    String name = eq == String::npos ? line : line.substr(eq + 1);
    if (!name.empty()) packages.push_back(name);
  }
  return packages;
}

bool InstallPackage(const String& FileName) {
  std::vector<String> packages = InstalledPackages();
  // Names are compared as exact text; one already listed succeeds without writing the file.
  if (std::find(packages.begin(), packages.end(), FileName) != packages.end()) return true;
  packages.push_back(FileName);
  bool ok = false;
  WritePackages(packages, ok);
  return ok;
}

bool RemovePackage(const String& FileName) {
  std::vector<String> packages = InstalledPackages();
  packages.erase(std::remove(packages.begin(), packages.end(), FileName), packages.end());
  bool ok = false;
  WritePackages(packages, ok);
  return ok;
}
