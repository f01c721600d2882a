// Hello: a form whose translation component switches it between English and
// Polish. The form file and the text language file lie beside the program.
//
//   hello            prints each language's texts, headless
//   hello --show     shows the form in a real window (when there is a screen)

#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/backends/backend.h"
#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/controls/forms.h"
#include "platform/controls/label.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "runtime/polyverb.h"

class THelloForm : public TForm {
  DECLARE_CLASS(THelloForm, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<THelloForm>& c) {
    c.Field("Label1", &THelloForm::Label1);
    c.Field("Button1", &THelloForm::Button1);
    c.Field("Polyverb1", &THelloForm::Polyverb1);
  }

  TLabel* Label1 = nullptr;
  TButton* Button1 = nullptr;
  TPolyverb* Polyverb1 = nullptr;
};

REGISTER_CLASS(THelloForm)

static String ReadFile(const String& Path) {
  std::ifstream in(Path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int main(int argc, char** argv) {
  const bool show = argc > 1 && String(argv[1]) == "--show";
  try {
    if (show) InitBackend();
    Application->Initialize();
    const String here = ExtractFilePath(Application->ExeName());
    const String formFile = ReadFile(here + "hello.pfm");
    if (formFile.empty()) {
      std::cerr << "hello: hello.pfm cannot be read\n";
      return 1;
    }
    RegisterFormResource("THelloForm", formFile);
    THelloForm* form = nullptr;
    Application->CreateForm(form);

    // The languages and their texts come from the text file; the section is
    // the form's class and the component's name.
    TPolyverb* polyverb = form->Polyverb1;
    if (!polyverb->LoadFromTextFile(here + "hello.lng", "THelloFormPolyverb1", nullptr)) {
      std::cerr << "hello: hello.lng cannot be read\n";
      return 1;
    }
    for (const char* language : {"Polski", "English"}) {
      if (!polyverb->ApplyLanguage(language)) return 1;
      std::cout << polyverb->CurrentLanguage() << ": " << form->Caption() << " / "
                << form->Label1->Caption() << " / " << form->Button1->Caption() << '\n';
    }
    if (show && CurrentBackend() == TBackendKind::Sdl) {
      form->Show();
      Application->Run();
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "hello: " << e.what() << '\n';
    return 1;
  }
}
