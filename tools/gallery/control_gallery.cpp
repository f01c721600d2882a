// Control gallery: every platform control on one form.
//
//   control_gallery                     a real window when there is a screen;
//                                       without one, the snapshots below into
//                                       ./snapshots
//   control_gallery --snapshot [DIR]    headless: gallery.png,
//                                       gallery_dropdown.png and
//                                       gallery_menu.png into DIR (./snapshots)
//   --snapshot-dir=DIR                  where snapshots go when there is no screen
//   --backend=sdl|headless              choose the backend (see backend.h)

#include <iostream>

#include "platform/backends/program_start.h"
#include "platform/controls/application.h"
#include "tools/gallery/gallery_form.h"
#include "tools/gallery/gallery_snapshots.h"

int main(int argc, char** argv) {
  TProgramOptions options;
  if (!ParseProgramOptions(argc, argv, "control_gallery", options)) return 2;
  TForm* form = nullptr;
  return RunProgram(
      options, "control_gallery", "gallery",
      [&form] {
        form = CreateGalleryForm(Application);
        Application->SetMainForm(form);
      },
      [&form](const String& Directory) {
        TGallerySnapshots files = TakeGallerySnapshots(form, Directory);
        std::cout << files.Form << '\n' << files.DropDown << '\n' << files.Menu << '\n';
        return 0;
      });
}
