// The demo's form read at run time from a form file instead of the one built
// in, switched to a language by clicking that language's memo as a person
// does; prints the caption of its File menu.
//
//   package_demo_form_reader FORM.pfm MEMO

#include <fstream>
#include <iostream>
#include <iterator>

#include "demo/unit1.h"
#include "platform/backends/backends_registration.h"
#include "platform/controls/application.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/user_input.h"
#include "runtime/runtime_registration.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: package_demo_form_reader FORM.pfm MEMO\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  String text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  try {
    RegisterPolyverbRuntime();
    RegisterBackendsArea();
    RegisterFormResource("TForm1", text);
    Application->CreateForm(Form1);
    Form1->Show();
    Application->ProcessMessages();
    auto* memo = dynamic_cast<TWinControl*>(Form1->FindComponent(argv[2]));
    if (!memo) {
      std::cerr << "the form has no memo " << argv[2] << '\n';
      return 1;
    }
    Click(memo->Handle());
    std::cout << Form1->File1->Caption() << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
