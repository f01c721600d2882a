/*
 * Turns form text into a live form in the design state, lets a host edit it, and writes it back as
 * text. Opening, reading from text and making a new form all go through ReadText, which sets FForm
 * only once the whole form has been read; the other methods rely on it being set. The form owns
 * the components dropped on it, while the selection holds plain pointers, so deleting clears the
 * selection before it frees anything. Edits end in Modified or SelectionChanged, which tell the
 * host through its callbacks.
 */
#include "platform/designer/designed_form.h"

#include <algorithm>
#include <set>

#include "platform/controls/forms.h"
#include "platform/designer/proxy_form.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/form_parser.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/windows_directory.h"

namespace {

String ReadWholeFile(const String& FileName) {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  // The explicit size keeps zero bytes in the file from cutting the text short. The text is copied
  // before the stream goes away.
  return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// A registered form class whose objects read a built-in form file when they
// are made would read it on top of the file being opened: such a class is
// designed through a proxy too.
bool HasBuiltInForm(TClass Class) {
  // Ancestors count too: a class without a form resource of its own is still caught when a class
  // it derives from has one.
  for (TClass c = Class; c; c = c->ClassParent())
    if (FindFormResource(c->ClassName())) return true;
  return false;
}

}  // namespace

TDesignedForm::TDesignedForm() {
  // The holder has no owner, so the destructor has to free it, and the form goes with it.
  FHolder = new TComponent(nullptr);
  FHolder->SetDesigning(true);
}

TDesignedForm::~TDesignedForm() {
  // Detaches the designer first, so the form does not refer to this object while it is being
  // freed. FForm is null when reading failed.
  if (FForm) SetRootDesigner(FForm, nullptr);
  FHolder->Free();
}

std::unique_ptr<TDesignedForm> TDesignedForm::Open(const String& FileName) {
  return FromText(ReadWholeFile(FileName), FileName);
}

std::unique_ptr<TDesignedForm> TDesignedForm::FromText(const String& Text, const String& FileName) {
  std::unique_ptr<TDesignedForm> designed(new TDesignedForm);
  designed->ReadText(Text, FileName);
  return designed;
}

std::unique_ptr<TDesignedForm> TDesignedForm::New() {
  // The empty file name makes Save throw until SaveAs has supplied one.
  return FromText(
      "object Form1: TForm1\n  Left = 200\n  Top = 120\n  Width = 400\n  Height = 300\n"
      "  Caption = 'Form1'\nend\n",
      String());
}

void TDesignedForm::ReadText(const String& Text, const String& FileName) {
  TFormObject node;
  try {
    // This parse serves only to learn the root's class, name and line before a form exists;
    // ReadComponentFromText later reads the same text into the form.
    node = ParseFormText(Text);
  } catch (const TFormSyntaxError& e) {
    throw EFormFileError(FileName, e.Line, {}, e.Reason);
  }
  TClass cls = GetClass(node.ClassName);
  TCustomForm* form = nullptr;
  // Three cases: a registered form class that can be created and has no built-in form is used
  // itself; a registered class that is not a form is an error; the rest, such as an unregistered
  // TForm1 or a form class that cannot be created, get a proxy.
  if (cls && cls->InheritsFrom(TCustomForm::StaticClass()) && cls->CanCreate() &&
      !HasBuiltInForm(cls)) {
    form = dynamic_cast<TCustomForm*>(cls->CreateInstance(FHolder));
  } else if (cls && !cls->InheritsFrom(TCustomForm::StaticClass())) {
    throw EFormFileError(FileName, node.Line, node.Name, node.ClassName + " is not a form class");
  } else {
    form = new TProxyForm(FHolder, ProxyFormClass(node.ClassName));
    // The proxy is made with new rather than through CreateInstance, so this step is called by
    // hand.
    form->AfterConstruction();
  }
  try {
    // With its window, the form lays out aligned controls in the client
    // area that its frame and menu leave, as the program that wrote it did.
    form->HandleNeeded();
    ReadComponentFromText(Text, form, FileName);
  } catch (...) {
    form->Free();
    throw;
  }
  // Set only after a complete read, so a failure leaves no pointer to the form freed above.
  FForm = form;
  FFileName = FileName;
  SetRootDesigner(FForm, this);
}

void TDesignedForm::Save() {
  if (FFileName.empty()) throw EWriteError("The form has no file name yet");
  WriteComponentToFile(FFileName, FForm);
  // Reached only when the write did not throw, so a failed save leaves the form marked as
  // modified. OnModified also fires here, to let the host show the cleared state.
  FModified = false;
  if (OnModified) OnModified();
}

void TDesignedForm::SaveAs(const String& FileName) {
  WriteComponentToFile(FileName, FForm);
  // The new name is taken over only after the write succeeded; on failure the form keeps its old
  // one.
  FFileName = FileName;
  FModified = false;
  if (OnModified) OnModified();
}

String TDesignedForm::FormText() {
  return WriteComponentToText(FForm);
}

TComponent* TDesignedForm::CreateComponent(TClass Class, TWinControl* Parent, int X, int Y) {
  if (!Class || !Class->InheritsFrom(TComponent::StaticClass()) || !Class->CanCreate())
    throw EComponentError("Cannot create a component of class " +
                          (Class ? Class->ClassName() : String("(none)")));
  // The form becomes the owner at once, so a failure in the steps below must free the component to
  // take it off the form again.
  auto* component = dynamic_cast<TComponent*>(Class->CreateInstance(FForm));
  try {
    component->SetName(UniqueName(Class->ClassName()));
    if (auto* control = dynamic_cast<TControl*>(component)) {
      control->SetParent(Parent ? Parent : FForm);
      // Only the position is given; the size stays as the component's constructor left it.
      control->SetBounds(X, Y, control->Width(), control->Height());
    }
  } catch (...) {
    component->Free();
    throw;
  }
  SelectComponent(component);
  Modified();
  return component;
}

void TDesignedForm::DeleteSelection() {
  std::vector<TComponent*> doomed;
  for (TComponent* c : FSelection)
    if (c != FForm) doomed.push_back(c);
  if (doomed.empty()) return;
  // Emptied before anything is freed, so that no code running meanwhile finds a dead component in
  // the selection.
  FSelection.clear();
  // A control may hold others among the selected: free each once, if still there.
  for (TComponent* c : doomed) {
    bool alive = false;
    // Compares pointers only, since c may already be gone. With a panel and a button it owns the
    // life of both selected, freeing the panel removes the button from the list, and the button is
    // then skipped.
    for (int i = 0; i < FForm->ComponentCount(); ++i)
      if (FForm->Components(i) == c) alive = true;
    if (alive) c->Free();
  }
  FSelection.push_back(FForm);
  SelectionChanged();
  Modified();
}

void TDesignedForm::MoveSelection(int DX, int DY) {
  bool moved = false;
  for (TComponent* c : FSelection)
    if (auto* control = dynamic_cast<TControl*>(c); control && c != FForm) {
      control->SetBounds(control->Left() + DX, control->Top() + DY, control->Width(),
                         control->Height());
      moved = true;
    }
  if (moved) Modified();
}

void TDesignedForm::Modified() {
  FModified = true;
  if (OnModified) OnModified();
}

String TDesignedForm::GetPrivateDirectory() {
  String dir = IncludeTrailingPathDelimiter(GetWindowsDirectory()) + "polydesigner";
  if (!DirectoryExists(dir)) ForceDirectories(dir);
  return dir;
}

void TDesignedForm::SelectComponent(TComponent* Component) {
  FSelection.clear();
  if (Component) FSelection.push_back(Component);
  SelectionChanged();
}

void TDesignedForm::SetSelections(const std::vector<TComponent*>& Components) {
  FSelection.clear();
  for (TComponent* c : Components)
    if (c && std::find(FSelection.begin(), FSelection.end(), c) == FSelection.end())
      FSelection.push_back(c);
  SelectionChanged();
}

void TDesignedForm::SelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged();
}

String TDesignedForm::UniqueName(const String& BaseName) {
  String base = BaseName;
  // TButton gives the base Button; with Button1 and Button2 taken, the loop returns Button3. The
  // form's own name counts as taken, because GetComponent checks it too. The name is not reserved
  // until a component receives it.
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base = base.substr(1);
  for (int n = 1;; ++n) {
    String name = base + std::to_string(n);
    if (!GetComponent(name)) return name;
  }
}

TComponent* TDesignedForm::GetComponent(const String& Name) {
  if (SameIdent(Name, FForm->Name())) return FForm;
  return FForm->FindComponent(Name);
}

String TDesignedForm::GetComponentName(TComponent* Component) {
  if (!Component) return {};
  if (Component == FForm || Component->Owner() == FForm) return Component->Name();
  // A component owned by something other than this form is qualified with its owner's name, as in
  // Owner1.Query1, to tell it from one on the form.
  if (Component->Owner() && !Component->Owner()->Name().empty())
    return Component->Owner()->Name() + "." + Component->Name();
  return Component->Name();
}

void TDesignedForm::GetComponentNames(TClass ClassType, const TGetStrProc& Proc) {
  auto offer = [&](TComponent* c) {
    // Unnamed components are left out, since they could not be referred to by name; a null
    // ClassType lets every class through.
    if (!c->Name().empty() && (!ClassType || c->ClassType()->InheritsFrom(ClassType)))
      Proc(c->Name());
  };
  offer(FForm);
  for (int i = 0; i < FForm->ComponentCount(); ++i) offer(FForm->Components(i));
}

void TDesignedForm::GetMethodNames(const String& EventTypeName, const TGetStrProc& Proc) {
  std::set<String> seen;
  auto collect = [&](TComponent* c) {
    for (const TPropInfo* p : GetPropList(c->ClassType(), tkMethods)) {
      // The event type must match by exact name. Names come from handlers already assigned to
      // events, so a method that no event uses is not offered, and one shared by several events is
      // offered once.
      if (!p->PropType || p->PropType->Name != EventTypeName) continue;
      String name = GetMethodProp(c, p).Name;
      if (!name.empty() && seen.insert(name).second) Proc(name);
    }
  };
  collect(FForm);
  for (int i = 0; i < FForm->ComponentCount(); ++i) collect(FForm->Components(i));
}
