// polydesigner: the form designer.
//
//   polydesigner [--package LIB.so]... [FORM.pfm]
//       a real window when there is a screen; without one, the snapshot below
//   --snapshot [DIR]         headless: designer.png into DIR (./snapshots)
//   --snapshot-dir=DIR       where the snapshot goes when there is no screen
//   --select=NAME            the component selected in the snapshot
//   --backend=sdl|headless   choose the backend (see backend.h)
//
// The installed packages (Component|Install package...) load first, then
// those named with --package; one that cannot be loaded is reported with
// the loader's message and skipped.

#include <cstring>
#include <iostream>
#include <vector>

#include "platform/backends/program_start.h"
#include "platform/controls/application.h"
#include "tools/designer/designer_snapshots.h"
#include "tools/designer/designer_window.h"
#include "tools/designer/package_loader.h"

namespace {

struct TDesignerOptions {
  TProgramOptions Program;
  std::vector<String> Packages;
  String Form;
  String Select;
};

bool ParseOptions(int ArgCount, char** Arguments, TDesignerOptions& Options) {
  std::vector<char*> rest{Arguments[0]};
  for (int i = 1; i < ArgCount; ++i) {
    String arg = Arguments[i];
    if (arg == "--package" && i + 1 < ArgCount) {
      Options.Packages.push_back(Arguments[++i]);
    } else if (arg.starts_with("--package=")) {
      Options.Packages.push_back(arg.substr(std::strlen("--package=")));
    } else if (arg.starts_with("--select=")) {
      Options.Select = arg.substr(std::strlen("--select="));
    } else if (arg == "--snapshot") {
      rest.push_back(Arguments[i]);
      if (i + 1 < ArgCount && Arguments[i + 1][0] != '-' &&
          !String(Arguments[i + 1]).ends_with(".pfm"))
        rest.push_back(Arguments[++i]);
    } else if (!arg.starts_with("-") && Options.Form.empty()) {
      Options.Form = arg;
    } else {
      rest.push_back(Arguments[i]);
    }
  }
  if (!ParseProgramOptions(static_cast<int>(rest.size()), rest.data(), "polydesigner",
                           Options.Program)) {
    std::cerr << "       polydesigner [--package LIB.so]... [--select=NAME] [FORM.pfm]\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  TDesignerOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  TDesignerWindow* window = nullptr;
  return RunProgram(
      options.Program, "polydesigner", "designer",
      [&] {
        RegisterPlatformComponents();
        std::vector<String> packages = InstalledPackages();
        packages.insert(packages.end(), options.Packages.begin(), options.Packages.end());
        for (const String& package : packages) {
          String error;
          if (!LoadDesignPackage(package, error))
            std::cerr << "polydesigner: package skipped: " << error << '\n';
        }
        window = TCustomForm::Create<TDesignerWindow>(Application);
        Application->SetMainForm(window);
        if (!options.Form.empty()) window->OpenForm(options.Form, false);
        if (!options.Program.Snapshot) {
          window->Show();
          window->ArrangeWindows();
        }
      },
      [&](const String& Directory) {
        std::cout << TakeDesignerSnapshot(window, Directory, options.Select) << '\n';
        return 0;
      });
}
