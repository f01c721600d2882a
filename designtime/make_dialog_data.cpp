// Makes the LanguagesData of the language editor's form from langedit_table.cpp.
//
//   cmake --build build --target polyverb_langedit_languages
//   build/designtime/polyverb_langedit_languages designtime/langedit.pfm
//
// The table is made the same way every time, so the form file only changes
// when the table does.

#include <exception>
#include <iostream>

#include "designtime/langedit_table.h"
#include "runtime/languages_data_text.h"

int main(int argc, char** argv) {
  try {
    return RewriteLanguagesData(argc, argv, LangEditorLanguagesDataBlock());
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
