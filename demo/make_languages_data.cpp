// Makes the LanguagesData of the demo form from language_table.cpp.
//
//   cmake --build build --target polydemo_languages
//   build/demo/polydemo_languages demo/unit1.pfm   rewrites the property in the form file
//   build/demo/polydemo_languages                  prints it
//
// The table is made the same way every time, so the form file only changes
// when the table does.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "demo/language_table.h"

int main(int argc, char** argv) {
  try {
    String block = DemoLanguagesDataBlock();
    if (argc < 2) {
      std::cout << block;
      return 0;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    String text = read.str();
    if (!in || !ReplaceLanguagesDataBlock(text, block)) {
      std::cerr << argv[1] << ": no LanguagesData property to replace\n";
      return 1;
    }
    in.close();
    // Written beside the file first, so a failed write leaves the form file as it was.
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
