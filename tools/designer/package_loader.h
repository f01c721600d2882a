#pragma once
// Design packages: shared libraries with an extern "C" entry named
// Register that the designer calls once after loading them. A package uses
// the designer's own platform (its class registry, window manager and
// editor registrations), which the designer exports to it.
//
// The installed packages are remembered in the designer's settings,
// POLYDESIGNER.INI in the Windows directory, section [Packages].

#include <vector>

#include "platform/rtl/types.h"

// The name of the entry a design package exports: extern "C" void Register().
inline constexpr const char* DesignPackageEntry = "Register";
// A package may also export extern "C" const char* PackageDescription(): the
// text the designer shows for it in its list of installed packages.
inline constexpr const char* DesignPackageDescriptionEntry = "PackageDescription";

// Loads a package and calls its Register. On failure gives false and Error
// holds the loader's own message (or the exception Register raised). A
// package already loaded is not registered twice (true).
bool LoadDesignPackage(const String& FileName, String& Error);
// The description of a loaded package; empty when it gives none or is not loaded.
String DesignPackageDescription(const String& FileName);

// The settings file's full name.
String DesignerSettingsFile();
// The installed packages, in the order they were installed.
std::vector<String> InstalledPackages();
// Adds (once) or removes a package from the settings; false when the file
// could not be written.
bool InstallPackage(const String& FileName);
bool RemovePackage(const String& FileName);
