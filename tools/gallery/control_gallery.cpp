// Control gallery: every platform control on one form.
//
//   control_gallery                     a real window when there is a screen;
//                                       without one, the snapshots below into
//                                       ./snapshots
//   control_gallery --snapshot [DIR]    headless: gallery.png,
//                                       gallery_dropdown.png and
//                                       gallery_menu.png into DIR (./snapshots)
//   --backend=sdl|headless              choose the backend (see backend.h)

#include <cstring>
#include <exception>
#include <iostream>

#include "platform/backends/backend.h"
#include "platform/controls/application.h"
#include "tools/gallery/gallery_form.h"
#include "tools/gallery/gallery_snapshots.h"

namespace {

struct TOptions {
  bool Snapshot = false;
  String Directory = "snapshots";
  String Backend;
};

bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int i = 1; i < argc; ++i) {
    String arg = argv[i];
    if (arg == "--snapshot") {
      Options.Snapshot = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') Options.Directory = argv[++i];
    } else if (arg.starts_with("--snapshot=")) {
      Options.Snapshot = true;
      Options.Directory = arg.substr(std::strlen("--snapshot="));
    } else if (arg.starts_with("--backend=")) {
      Options.Backend = arg.substr(std::strlen("--backend="));
    } else {
      std::cerr << "usage: control_gallery [--snapshot [DIR]] [--backend=sdl|headless]\n";
      return false;
    }
  }
  return !Options.Directory.empty();
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) return 2;
  try {
    TBackendKind backend = InitBackend(options.Snapshot ? String("headless") : options.Backend);
    Application->Initialize();
    TForm* form = CreateGalleryForm(Application);
    Application->SetMainForm(form);
    if (!options.Snapshot && backend == TBackendKind::Sdl) {
      Application->Run();
      ShutdownBackend();
      return 0;
    }
    if (!options.Snapshot)
      std::cout << "No screen to show the gallery on: rendering snapshots into "
                << options.Directory << "\n";
    TGallerySnapshots files = TakeGallerySnapshots(form, options.Directory);
    std::cout << files.Form << '\n' << files.DropDown << '\n' << files.Menu << '\n';
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "control_gallery: " << e.what() << '\n';
    return 1;
  }
}
