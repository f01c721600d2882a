#include "tools/shots/shot_form.h"

#include <map>
#include <memory>
#include <set>

#include "platform/rtl/form_file.h"
#include "platform/rtl/form_parser.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/typinfo.h"
#include "runtime/polyverb.h"

namespace {

// A form whose class is the one its file names, though the program that
// declares that class is not linked in.
class TShotForm : public TForm {
 public:
  TShotForm(TComponent* AOwner, TClass DesignedClass) : TForm(AOwner), FClass(DesignedClass) {}
  TClass ClassType() const override { return FClass; }

 private:
  TClass FClass;
};

// One description per designed class name, kept for the life of the program
// as the registry keeps its classes.
TClass DesignedFormClass(const String& Name) {
  static auto* classes = new std::map<String, std::unique_ptr<TClassInfo>>;
  std::unique_ptr<TClassInfo>& info = (*classes)[Name];
  if (!info)
    info = std::make_unique<TClassInfo>(Name, TForm::StaticClass(),
                                        TypeInfoFor(static_cast<TForm**>(nullptr)));
  return info.get();
}

// Lines whose property the reader is to skip: event handlers, and the
// translation components' LanguageFile when asked. Blanking keeps every
// other line where it was, so errors still name the right line.
void CollectSkippedLines(const TFormObject& Node, TClass Class, bool SkipLanguageFile,
                         std::set<int>& Lines) {
  if (Class) {
    bool translator = Class->InheritsFrom(TPolyverb::StaticClass());
    for (const TFormProperty& prop : Node.Properties) {
      const TPropInfo* info = Class->FindProperty(prop.Path);
      if (info && info->Kind() == tkMethod) Lines.insert(prop.Line);
      if (translator && SkipLanguageFile && SameIdent(prop.Path, "LanguageFile"))
        Lines.insert(prop.Line);
    }
  }
  for (const TFormObject& child : Node.Children)
    CollectSkippedLines(child, GetClass(child.ClassName), SkipLanguageFile, Lines);
}

String BlankLines(const String& Text, const std::set<int>& Lines) {
  String result;
  result.reserve(Text.size());
  int line = 1;
  for (char c : Text) {
    if (c == '\n') ++line;
    if (c == '\n' || c == '\r' || !Lines.count(line)) result += c;
  }
  return result;
}

}  // namespace

TForm* LoadShotForm(const String& FileName, TComponent* Owner, bool SkipLanguageFile) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  String text(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  TFormObject root;
  try {
    root = ParseFormText(text);
  } catch (const TFormSyntaxError& e) {
    throw EFormFileError(FileName, e.Line, {}, e.Reason);
  }
  if (TClass known = GetClass(root.ClassName); known && !known->InheritsFrom(TForm::StaticClass()))
    throw EFormFileError(FileName, root.Line, root.Name, root.ClassName + " is not a form class");
  std::set<int> skipped;
  CollectSkippedLines(root, TForm::StaticClass(), SkipLanguageFile, skipped);
  auto* form = new TShotForm(Owner, DesignedFormClass(root.ClassName));
  try {
    form->AfterConstruction();
    ReadComponentFromText(BlankLines(text, skipped), form, FileName);
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}
