// Makes the LanguagesData of the language editor's form from langedit_table.cpp.
//
//   cmake --build build --target polyverb_langedit_languages
//   build/designtime/polyverb_langedit_languages designtime/langedit.pfm
//
// The table is made the same way every time, so the form file only changes
// when the table does.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "designtime/langedit_table.h"

int main(int argc, char** argv) {
  try {
    if (argc < 2) {
      std::cout << LangEditorLanguagesDataBlock();
      return 0;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    String text = read.str();
    if (!in || !ReplaceLangEditorLanguagesData(text)) {
      std::cerr << argv[1] << ": no LanguagesData property to replace\n";
      return 1;
    }
    in.close();
    String temporary = String(argv[1]) + ".new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[1]) != 0) {
      std::remove(temporary.c_str());
      std::cerr << argv[1] << ": cannot write\n";
      return 1;
    }
    std::cout << argv[1] << ": LanguagesData written\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
