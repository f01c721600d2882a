// Makes the LanguagesData of a design-time dialog's form from its readable
// source table, chosen by the form file's name:
//
//   cmake --build build --target polyverb_dialog_languages
//   build/designtime/polyverb_dialog_languages designtime/addprop.pfm
//
// The table is made the same way every time, so the form file only changes
// when the table does.

#include <exception>
#include <iostream>

#include "designtime/dialog_table.h"
#include "runtime/languages_data_text.h"

int main(int argc, char** argv) {
  try {
    const TDialogTable* table = argc > 1 ? DialogTableOfFormFile(argv[1]) : nullptr;
    if (!table) {
      std::cerr << "usage: polyverb_dialog_languages designtime/<dialog>.pfm\n";
      return 1;
    }
    return RewriteLanguagesData(argc, argv, DialogLanguagesDataBlock(*table));
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
