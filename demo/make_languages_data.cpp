// Makes the LanguagesData of the demo form from language_table.cpp.
//
//   cmake --build build --target polydemo_languages
//   build/demo/polydemo_languages demo/unit1.pfm   rewrites the property in the form file
//   build/demo/polydemo_languages                  prints it
//
// The table is made the same way every time, so the form file only changes
// when the table does.

#include <exception>
#include <iostream>

#include "demo/language_table.h"

int main(int argc, char** argv) {
  try {
    return RewriteLanguagesData(argc, argv, DemoLanguagesDataBlock());
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
