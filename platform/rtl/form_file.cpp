/*
 * Turns form text into live components and back. The parser gives a tree of objects, which the
 * reader applies to a root component: properties first, then children, then the component
 * references collected on the way, and at the end the Loaded calls. The writer walks a component
 * by the same property tables and DefineProperties calls and builds text in the same notation. A
 * failure in the text or in setting a value is reported as EFormFileError with file name, line and
 * property path, after the reader has freed the components it created. Form texts can also be
 * registered by class name, and InitInheritedComponent applies those of a class and its ancestors
 * to one instance, oldest ancestor first. The registry and the global component finder are shared
 * by the whole process and have no lock here.
 */
#include "platform/rtl/form_file.h"

// Sections: errors; the reader (TFormReader); the writer (TFormWriter);
// built-in form files and entry points.

#include <charconv>
#include <map>

#include "platform/rtl/collection.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/form_parser.h"
#include "platform/rtl/handle_stream.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/strings.h"

// ---- Errors ---------------------------------------------------------------------

EFormFileError::EFormFileError(String fileName, int line, String propertyName, const String& reason)
    : EReadError(
          (fileName.empty() ? String("form file") : fileName) + "(" + std::to_string(line) + "): " +
          (propertyName.empty() ? String() : "Error reading " + propertyName + ": ") + reason),
      FileName(std::move(fileName)),
      Line(line),
      PropertyName(std::move(propertyName)),
      Reason(reason) {}

namespace {

// Last resort for a reference that the root cannot resolve; null means that only the root and its
// components are searched.
TFindGlobalComponent GlobalFinder = nullptr;

// The registered form texts, keyed by upper-case class name. The map is made at first use and
// never destroyed, so a static initializer or destructor elsewhere may use it whatever the order
// in which they run.
std::map<String, String>& FormResources() {
  static auto* resources = new std::map<String, String>;
  return *resources;
}

// Folds ASCII letters only ('a' 97 becomes 'A' 65), independent of the locale. Registering and
// finding must both use it, or the map keys no longer match.
String Upper(String s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// ---- The reader -------------------------------------------------------------------

// A failure inside the reader, before the file name and line are added.
struct TReadFailure {
  // Does not derive from std::exception, so ReadProperty needs a handler of its own for it; that
  // handler adds the line and the path.
  String Reason;
};

// Serves for one Read: the lists of loaded and created components and of open references are not
// cleared afterwards. It is also the TReader that DefineProperties callbacks receive, so reading a
// tree and handing out single values share the state in FDefined and FValue.
class TFormReader : public TReader {
 public:
  TFormReader(TComponent* root, String fileName) : FFileName(std::move(fileName)) { FRoot = root; }

  // Everything that can leave the form half-built runs inside the try block. The node must outlive
  // the call, because values are passed on by pointer and not copied.
  void Read(const TFormObject& node) {
    try {
      // The root may be of a class derived from the one in the text. InitInheritedComponent
      // depends on this when it applies an ancestor's text to a descendant.
      if (!FRoot->ClassType()->InheritsFrom(node.ClassName))
        Fail(node.Line, {},
             "the file describes a " + node.ClassName + ", not a " + FRoot->ClassName());
      Begin(FRoot);
      // A root that was already named by its creator keeps that name, unless the text is an
      // inherited form, which brings its own.
      if (FRoot->Name().empty() || node.Inherited) SetName(FRoot, node.Name, node.Line);
      ReadBody(FRoot, node);
      // Must come after the whole tree is read, since a reference may name a component further
      // down, and before Loaded, so that Loaded sees the references set.
      ResolveReferences();
    } catch (...) {
      Undo();
      throw;
    }
    // Runs in the order of FLoaded, the root first and each parent before its children. During
    // Loaded a component no longer has csReading but still has csLoading.
    for (TComponent* c : FLoaded) {
      c->SetStateFlag(csReading, false);
      c->Loaded();
      c->SetStateFlag(csLoading, false);
    }
  }

  // The DefineProperties face: the value of the property being read, if its name matches.
  void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) override {
    // DefineProperties calls this once for each entry the class declares, so most calls are for
    // other names and return here. FDefinedDone lets the first match win when a name is declared
    // twice.
    if (!FDefined || FDefinedDone || !SameIdent(Name, FDefinedName)) return;
    // Set before ReadData is looked at: an entry without a read procedure still counts as known,
    // and its value is skipped without an error.
    FDefinedDone = true;
    if (!ReadData) return;
    FValue = FDefined;
    ReadData(*this);
  }
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) override {
    if (!FDefined || FDefinedDone || !SameIdent(Name, FDefinedName)) return;
    FDefinedDone = true;
    // Binary data goes through a stream and not through FValue, so the kind is checked here
    // instead of in Take.
    if (FDefined->Kind != TFormValue::vkBinary) throw TReadFailure{"binary data expected"};
    if (!ReadData) return;
    TMemoryStream stream;
    if (!FDefined->Text.empty())
      stream.WriteBuffer(FDefined->Text.data(), static_cast<Longint>(FDefined->Text.size()));
    // Writing left the position at the end; without the rewind ReadData would find nothing to
    // read.
    stream.SetPosition(0);
    ReadData(&stream);
  }

  String ReadString() override { return Take(TFormValue::vkString, "string").Text; }
  Int64 ReadInteger() override { return Take(TFormValue::vkInteger, "integer").Integer; }
  // Accepts a whole number too, so a value typed as 3 reads as 3.0.
  double ReadFloat() override {
    const TFormValue& v = Next();
    if (v.Kind == TFormValue::vkInteger) return static_cast<double>(v.Integer);
    if (v.Kind != TFormValue::vkFloat) throw TReadFailure{"number expected"};
    return v.Float;
  }
  bool ReadBoolean() override {
    String ident = ReadIdent();
    // Uses the type information of bool, where False is 0 and True is 1; an unknown identifier
    // gives a negative number.
    int n = GetEnumValue(TypeInfo<bool>(), ident);
    if (n < 0) throw TReadFailure{"True or False expected"};
    return n == 1;
  }
  String ReadIdent() override { return Take(TFormValue::vkIdent, "identifier").Text; }

 private:
  // A property that names a component, kept until all components exist. Line and Path are stored
  // with it because the place in the text is no longer at hand when the reference is resolved.
  struct TReference {
    TObject* Instance;
    const TPropInfo* Prop;
    String Name;
    int Line;
    String Path;
  };

  [[noreturn]] void Fail(int line, const String& path, const String& reason) {
    throw EFormFileError(FFileName, line, path, reason);
  }

  // Hands out the pending value and clears it, so a callback that reads twice fails instead of
  // getting the same value again.
  const TFormValue& Next() {
    if (!FValue) throw TReadFailure{"no value left to read"};
    const TFormValue* v = FValue;
    FValue = nullptr;
    return *v;
  }
  const TFormValue& Take(TFormValue::TKind kind, const char* what) {
    const TFormValue& v = Next();
    if (v.Kind != kind) throw TReadFailure{String(what) + " expected"};
    return v;
  }

  // Called before the name or any property is set, so setters can tell from the state flags that
  // they run during loading. Joining FLoaded here is what makes Read or Undo clear the flags
  // later.
  void Begin(TComponent* c) {
    c->SetStateFlag(csLoading, true);
    c->SetStateFlag(csReading, true);
    FLoaded.push_back(c);
  }

  // The component may refuse a name; its exception is given the file and line here, because naming
  // happens outside ReadProperty.
  void SetName(TComponent* c, const String& name, int line) {
    try {
      c->SetName(name);
    } catch (const Exception& e) {
      Fail(line, name, e.Message());
    }
  }

  void ReadBody(TComponent* component, const TFormObject& node) {
    // Error paths name the root and the component, not the parents between them: a Button1 inside
    // Panel1 on Form1 is reported as Form1.Button1, since the root owns every component made here.
    String path = component == FRoot ? component->Name() : FRoot->Name() + "." + component->Name();
    // Properties come before children, so a child is created and put into a parent that already
    // has its own values.
    for (const TFormProperty& prop : node.Properties) ReadProperty(component, path, prop);
    for (const TFormObject& child : node.Children) ReadChild(component, child);
  }

  void ReadChild(TComponent* parent, const TFormObject& node) {
    TComponent* component = nullptr;
    // An inherited entry changes a component that an earlier text has made; it is looked up and
    // not created, and so does not join FCreated and survives Undo.
    if (node.Inherited) {
      component = FRoot->FindComponent(node.Name);
      if (!component) Fail(node.Line, node.Name, "the ancestor form has no " + node.Name);
      if (!component->ClassType()->InheritsFrom(node.ClassName))
        Fail(node.Line, node.Name, node.Name + " is not a " + node.ClassName);
      Begin(component);
    } else {
      TClass cls = GetClass(node.ClassName);
      if (!cls) Fail(node.Line, node.Name, "Class " + node.ClassName + " not found");
      if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
        Fail(node.Line, node.Name, node.ClassName + " is not a component class");
      try {
        // Created with its owner, as the class library's reader does: a
        // constructor may look at its owner (the form it belongs to).
        component = dynamic_cast<TComponent*>(cls->CreateInstance(FRoot));
      } catch (const Exception& e) {
        Fail(node.Line, node.Name, e.Message());
      }
      // Recorded before the name is set: if SetName fails, for example on a duplicate, Undo still
      // frees the component.
      FCreated.push_back(component);
      Begin(component);
      SetName(component, node.Name, node.Line);
    }
    // The parent is set before the component's own properties are read, so their setters already
    // find it in place.
    if (component->HasParent()) {
      try {
        component->SetParentComponent(parent);
      } catch (const Exception& e) {
        Fail(node.Line, node.Name, e.Message());
      }
    }
    ReadBody(component, node);
  }

  void ReadProperty(TObject* instance, const String& ownerPath, const TFormProperty& prop) {
    String fullPath = ownerPath.empty() ? prop.Path : ownerPath + "." + prop.Path;
    try {
      ReadPath(instance, prop.Path, prop.Value, prop.Line, fullPath);
    } catch (const TReadFailure& f) {
      // Three handlers in a fixed order. A TReadFailure gets its place in the text here. An
      // EFormFileError comes from a nested ReadProperty, for a collection item, and passes
      // unchanged because it holds the more exact line and path; the last handler would otherwise
      // wrap it again.
      Fail(prop.Line, fullPath, f.Reason);
    } catch (const EFormFileError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(prop.Line, fullPath, e.what());
    }
  }

  // Follows a dotted name one object at a time. For "Font.Size" the head is "Font"; its object is
  // fetched and the call repeats there with "Size". For "Lines.Strings" on a TStrings object, the
  // rest is no property but marks the list of lines.
  void ReadPath(TObject* instance, const String& path, const TFormValue& value, int line,
                const String& fullPath) {
    size_t dot = path.find('.');
    String head = path.substr(0, dot);
    const TPropInfo* prop = GetPropInfo(instance, head);
    if (dot != String::npos) {
      String rest = path.substr(dot + 1);
      // If the head is no readable object property, the whole dotted name is offered to
      // DefineProperties, as such an entry may contain a dot itself.
      if (!prop || prop->Kind() != tkClass || !prop->GetObj)
        return ReadDefined(instance, path, value);
      TObject* inner = GetObjectProp(instance, prop);
      if (!inner) throw TReadFailure{head + " has no object"};
      if (auto* strings = dynamic_cast<TStrings*>(inner); strings && SameIdent(rest, "Strings"))
        return ReadStrings(strings, value);
      return ReadPath(inner, rest, value, line, fullPath);
    }
    if (!prop) return ReadDefined(instance, path, value);
    SetValue(instance, prop, value, line, fullPath);
  }

  // Finds a name that is no published property. The value is laid out in FDefined, then
  // DefineProperties calls back into DefineProperty or DefineBinaryProperty, which take it if the
  // name matches. If no entry did, or the object is not a TPersistent, the property does not
  // exist.
  void ReadDefined(TObject* instance, const String& name, const TFormValue& value) {
    auto* persistent = dynamic_cast<TPersistent*>(instance);
    FDefined = &value;
    FDefinedName = name;
    FDefinedDone = false;
    if (persistent) persistent->DefineProperties(this);
    bool done = FDefinedDone;
    FDefined = nullptr;
    // Drops a value that the callback left unread, so it cannot be taken for the value of a later
    // property.
    FValue = nullptr;
    if (!done) throw TReadFailure{"Property " + name + " does not exist"};
  }

  // The text replaces the present lines. The kind is checked before Clear, so a value that is not
  // a list leaves the old lines as they were, and EndUpdate is called on both ways out to balance
  // BeginUpdate.
  void ReadStrings(TStrings* strings, const TFormValue& value) {
    if (value.Kind != TFormValue::vkList) throw TReadFailure{"list of strings expected"};
    strings->BeginUpdate();
    try {
      strings->Clear();
      for (const TFormValue& line : value.List) {
        if (line.Kind != TFormValue::vkString) throw TReadFailure{"string expected"};
        strings->Add(line.Text);
      }
    } catch (...) {
      strings->EndUpdate();
      throw;
    }
    strings->EndUpdate();
  }

  void SetValue(TObject* instance, const TPropInfo* prop, const TFormValue& value, int line,
                const String& fullPath) {
    const TTypeInfo* type = prop->PropType;
    auto expect = [&](TFormValue::TKind kind, const char* what) {
      if (value.Kind != kind) throw TReadFailure{String(what) + " expected"};
    };
    switch (prop->Kind()) {
      case tkInteger: {
        Int64 n = 0;
        // An identifier is allowed only for types that can translate it to a number; for other
        // integer types it fails with "integer expected".
        if (value.Kind == TFormValue::vkIdent && type->IdentToInt) {
          if (!type->IdentToInt(value.Text, n))
            throw TReadFailure{"unknown " + type->Name + " " + value.Text};
        } else {
          expect(TFormValue::vkInteger, "integer");
          n = value.Integer;
        }
        SetOrdProp(instance, prop, n);
        break;
      }
      case tkChar:
      case tkWChar:
        if (value.Kind == TFormValue::vkInteger) {
          SetOrdProp(instance, prop, value.Integer);
        } else {
          expect(TFormValue::vkString, "character");
          if (value.Text.size() != 1) throw TReadFailure{"one character expected"};
          // Through unsigned char, so that a byte of 128 or more stays positive: 0xE9 gives 233
          // and not -23.
          SetOrdProp(instance, prop, static_cast<unsigned char>(value.Text[0]));
        }
        break;
      case tkEnumeration: {
        expect(TFormValue::vkIdent, "identifier");
        int n = GetEnumValue(type, value.Text);
        if (n < 0) throw TReadFailure{value.Text + " is not a " + type->Name};
        SetOrdProp(instance, prop, n);
        break;
      }
      case tkSet: {
        expect(TFormValue::vkSet, "set");
        // Each member sets the bit of its ordinal: members 0 and 2 give 1 | 4 = 5, and an empty
        // set gives 0.
        uint64_t bits = 0;
        for (const String& member : value.Members) {
          int n = GetEnumValue(type->CompType, member);
          if (n < 0) throw TReadFailure{member + " is not a member of " + type->Name};
          bits |= uint64_t(1) << n;
        }
        SetOrdProp(instance, prop, static_cast<Int64>(bits));
        break;
      }
      case tkFloat:
        if (value.Kind == TFormValue::vkInteger)
          SetFloatProp(instance, prop, static_cast<double>(value.Integer));
        else {
          expect(TFormValue::vkFloat, "number");
          SetFloatProp(instance, prop, value.Float);
        }
        break;
      case tkString:
      case tkLString:
      case tkWString:
        expect(TFormValue::vkString, "string");
        SetStrProp(instance, prop, value.Text);
        break;
      case tkClass:
        SetClassValue(instance, prop, value, line, fullPath);
        break;
      case tkMethod: {
        expect(TFormValue::vkIdent, "method name");
        // The designer keeps handler names as text: no code runs at design time.
        if (FRoot->Designing()) {
          SetMethodProp(instance, prop, TMethod{{}, value.Text, FRoot});
          break;
        }
        // Handlers are looked up in the root's class and bound to the root, even when the property
        // belongs to a child component.
        const TMethodInfo* method = FRoot->ClassType()->FindMethod(value.Text);
        if (!method)
          throw TReadFailure{"Method " + value.Text + " not found in " + FRoot->ClassName()};
        // Type descriptors are compared by address, so a method fits only if it was registered
        // with the very descriptor the property uses.
        if (method->Type != type)
          throw TReadFailure{"Method " + value.Text + " is not a " + type->Name};
        SetMethodProp(instance, prop, TMethod{method->Bind(FRoot), method->Name, FRoot});
        break;
      }
      default:
        throw TReadFailure{"Property " + prop->Name + " cannot be read"};
    }
  }

  void SetClassValue(TObject* instance, const TPropInfo* prop, const TFormValue& value, int line,
                     const String& fullPath) {
    // A component name is only noted here, since the component may appear later in the text. A
    // property without a setter is refused at once.
    if (value.Kind == TFormValue::vkIdent) {
      if (!prop->SetObj) throw TReadFailure{"Property " + prop->Name + " is read-only"};
      FReferences.push_back({instance, prop, value.Text, line, fullPath});
      return;
    }
    if (value.Kind == TFormValue::vkCollection) {
      auto* collection = dynamic_cast<TCollection*>(GetObjectProp(instance, prop));
      if (!collection) throw TReadFailure{prop->Name + " is not a collection"};
      collection->BeginUpdate();
      try {
        // The items in the text replace those already there; they are not merged, also when an
        // inherited form sets the collection again.
        collection->Clear();
        for (size_t i = 0; i < value.Items.size(); ++i) {
          TCollectionItem* item = collection->Add();
          // Gives errors inside an item a path such as "Form1.Grid1.Columns[0].Width", counted
          // from 0.
          String itemPath = fullPath + "[" + std::to_string(i) + "]";
          for (const TFormProperty& p : value.Items[i].Properties) ReadProperty(item, itemPath, p);
        }
      } catch (...) {
        collection->EndUpdate();
        throw;
      }
      collection->EndUpdate();
      return;
    }
    throw TReadFailure{"component name or collection expected"};
  }

  // The nearest match wins: the root itself, then the components it owns, then the global finder,
  // which can reach other forms.
  TComponent* FindReference(const String& name) {
    if (SameIdent(name, FRoot->Name())) return FRoot;
    if (TComponent* c = FRoot->FindComponent(name)) return c;
    if (GlobalFinder) return GlobalFinder(name);
    return nullptr;
  }

  void ResolveReferences() {
    for (const TReference& ref : FReferences) {
      TComponent* target = FindReference(ref.Name);
      if (!target) Fail(ref.Line, ref.Path, "Component " + ref.Name + " not found");
      try {
        SetObjectProp(ref.Instance, ref.Prop, target);
      } catch (const std::exception& e) {
        Fail(ref.Line, ref.Path, e.what());
      }
    }
  }

  // Frees what this reader made, newest first, so nothing half-built stays behind.
  void Undo() {
    for (TComponent* c : FLoaded) {
      c->SetStateFlag(csReading, false);
      c->SetStateFlag(csLoading, false);
    }
    while (!FCreated.empty()) {
      TComponent* c = FCreated.back();
      FCreated.pop_back();
      c->Free();
    }
  }

  String FFileName;
  // Every component touched, in reading order, including the root and inherited ones.
  std::vector<TComponent*> FLoaded;
  // The part of FLoaded that this reader made and must free if reading fails.
  std::vector<TComponent*> FCreated;
  std::vector<TReference> FReferences;
  // The value being offered to DefineProperties, null at other times; it points into the parsed
  // tree.
  const TFormValue* FDefined = nullptr;
  String FDefinedName;
  bool FDefinedDone = false;
  // The value that the next Read call of a callback will take; null once taken.
  const TFormValue* FValue = nullptr;
};

// ---- The writer -------------------------------------------------------------------

class TFormWriter : public TWriter {
 public:
  explicit TFormWriter(TComponent* root) { FRoot = root; }

  String Write() {
    WriteObject(FRoot, 0);
    return FOut;
  }

  // WriteData adds just the value, through the Write methods below, so the name goes before it and
  // the line break after it.
  void DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData,
                      bool HasData) override {
    if (!HasData || !WriteData) return;
    Line(FPrefix + Name + " = ");
    WriteData(*this);
    FOut += '\n';
  }
  // Collects the bytes in a stream first, as the size is needed, then writes two hex digits for
  // each.
  void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData,
                            bool HasData) override {
    if (!HasData || !WriteData) return;
    TMemoryStream stream;
    WriteData(&stream);
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    Line(FPrefix + Name + " = {");
    static const char hex[] = "0123456789ABCDEF";
    Int64 size = stream.Size();
    ++FIndent;
    for (Int64 i = 0; i < size; ++i) {
      // Starts a new line before every 32nd byte: 40 bytes give one line of 64 digits and one of
      // 16. Without data the result is "{}".
      if (i % 32 == 0) {
        FOut += '\n';
        Indent();
      }
      FOut += hex[bytes[i] >> 4];
      FOut += hex[bytes[i] & 15];
    }
    --FIndent;
    FOut += "}\n";
  }

  void WriteString(const String& Value) override { FOut += QuoteFormString(Value); }
  void WriteInteger(Int64 Value) override { FOut += std::to_string(Value); }
  void WriteBoolean(bool Value) override { FOut += Value ? "True" : "False"; }
  void WriteFloat(double Value) override { FOut += FloatText(Value); }
  void WriteIdent(const String& Value) override { FOut += Value; }

 private:
  void Indent() { FOut.append(static_cast<size_t>(FIndent) * 2, ' '); }
  void Line(const String& text) {
    Indent();
    FOut += text;
  }

  static String FloatText(double value) {
    char buffer[64];
    // Writes the shortest text that reads back as the same double, with a point whatever the
    // locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    String s(buffer, end);
    // Keeps a whole value recognizable as a float: 3 becomes "3.0", while "2.5" and "1e+20" stay
    // as they are.
    if (s.find_first_of(".e") == String::npos) s += ".0";
    return s;
  }

  // Takes the indent as a parameter because writing children changes FIndent; it is set again
  // before "end". Children come from GetChildren with the root, after the component's properties,
  // in the order the reader expects.
  void WriteObject(TComponent* component, int indent) {
    FIndent = indent;
    if (component->Name().empty())
      Line("object " + component->ClassName() + "\n");
    else
      Line("object " + component->Name() + ": " + component->ClassName() + "\n");
    FIndent = indent + 1;
    WriteProperties(component, "");
    component->GetChildren([&](TComponent* child) { WriteObject(child, indent + 1); }, FRoot);
    FIndent = indent;
    Line("end\n");
  }

  void WriteProperties(TObject* instance, const String& prefix) {
    for (const TPropInfo* prop : instance->ClassType()->Properties()) {
      // A property without an IsStored function counts as stored.
      if (prop->IsStored && !prop->IsStored(instance)) continue;
      WriteProperty(instance, prop, prefix);
    }
    if (auto* persistent = dynamic_cast<TPersistent*>(instance)) {
      // DefineProperty receives bare names, so FPrefix supplies the path of the object being
      // written, such as "Font." for a nested one. The old prefix is put back for the caller.
      String saved = FPrefix;
      FPrefix = prefix;
      persistent->DefineProperties(this);
      FPrefix = saved;
    }
  }

  // Leaves out values that need no entry: an ordinal equal to its declared default, a zero float,
  // an empty string or an unset handler. When the text is read, a property left out keeps what the
  // constructor or an ancestor form gave it.
  void WriteProperty(TObject* instance, const TPropInfo* prop, const String& prefix) {
    const TTypeInfo* type = prop->PropType;
    String name = prefix + prop->Name;
    switch (prop->Kind()) {
      case tkInteger:
      case tkChar:
      case tkWChar:
      case tkEnumeration:
      case tkSet: {
        if (!prop->GetOrd) return;
        Int64 n = GetOrdProp(instance, prop);
        if (prop->HasDefault && n == prop->Default) return;
        Line(name + " = " + OrdinalText(type, n) + "\n");
        return;
      }
      case tkFloat: {
        double d = GetFloatProp(instance, prop);
        if (d == 0) return;
        Line(name + " = " + FloatText(d) + "\n");
        return;
      }
      case tkString:
      case tkLString:
      case tkWString: {
        String s = GetStrProp(instance, prop);
        if (s.empty()) return;
        Line(name + " = " + QuoteFormString(s) + "\n");
        return;
      }
      case tkMethod: {
        TMethod m = GetMethodProp(instance, prop);
        if (m.Name.empty()) return;
        Line(name + " = " + m.Name + "\n");
        return;
      }
      case tkClass:
        WriteClassProperty(instance, prop, name);
        return;
      default:
        return;
    }
  }

  // The inverse of the ordinal cases in SetValue. A set with value 5 gives the names of members 0
  // and 2 in brackets, and 0 gives "[]"; a number without an identifier is written in digits.
  static String OrdinalText(const TTypeInfo* type, Int64 n) {
    switch (type->Kind) {
      case tkEnumeration:
        return GetEnumName(type, n);
      case tkSet: {
        String s = "[";
        for (size_t i = 0; i < 64; ++i)
          if (static_cast<uint64_t>(n) & (uint64_t(1) << i)) {
            // The text is longer than "[" once a member has been added, so the comma goes only
            // between members.
            if (s.size() > 1) s += ", ";
            s += GetEnumName(type->CompType, static_cast<Int64>(i));
          }
        return s + "]";
      }
      case tkChar:
      case tkWChar:
        return QuoteFormString(String(1, static_cast<char>(n)));
      default: {
        String ident;
        if (type->IntToIdent && type->IntToIdent(n, ident)) return ident;
        return std::to_string(n);
      }
    }
  }

  // Chooses the notation by the object's class: a component is written as a reference and not with
  // its contents, string lists and collections in their own brackets, any other object as dotted
  // properties. Empty lists and collections are left out.
  void WriteClassProperty(TObject* instance, const TPropInfo* prop, const String& name) {
    TObject* value = GetObjectProp(instance, prop);
    if (!value) return;
    if (auto* component = dynamic_cast<TComponent*>(value)) {
      String ref = ReferenceName(component);
      // Without a setter the reader would refuse the reference, so none is written.
      if (!ref.empty() && prop->SetObj) Line(name + " = " + ref + "\n");
      return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(value)) {
      if (strings->Count() == 0) return;
      Line(name + ".Strings = (");
      ++FIndent;
      for (int i = 0; i < strings->Count(); ++i) {
        FOut += '\n';
        Line(QuoteFormString(strings->Strings(i)));
      }
      --FIndent;
      FOut += ")\n";
      return;
    }
    if (auto* collection = dynamic_cast<TCollection*>(value)) {
      if (collection->Count() == 0) return;
      Line(name + " = <");
      ++FIndent;
      for (int i = 0; i < collection->Count(); ++i) {
        FOut += '\n';
        Line("item\n");
        ++FIndent;
        // Item properties start with an empty prefix, because the reader applies them to the item
        // itself.
        WriteProperties(collection->Items(i), "");
        --FIndent;
        Line("end");
      }
      --FIndent;
      FOut += ">\n";
      return;
    }
    WriteProperties(value, name + ".");
  }

  // A bare name for what the root owns, "Owner.Name" for a component of another named owner, and
  // an empty result, which drops the property, for one that could not be named.
  String ReferenceName(TComponent* component) const {
    if (component == FRoot) return FRoot->Name();
    if (component->Name().empty()) return {};
    if (component->Owner() == FRoot) return component->Name();
    if (component->Owner() && !component->Owner()->Name().empty())
      return component->Owner()->Name() + "." + component->Name();
    return {};
  }

  String FOut;
  String FPrefix;
  int FIndent = 0;
};

// Gives a syntax error the file name, which the parser does not know, so callers see one exception
// type for faults in the text.
TFormObject Parse(const String& text, const String& fileName) {
  try {
    return ParseFormText(text);
  } catch (const TFormSyntaxError& e) {
    throw EFormFileError(fileName, e.Line, {}, e.Reason);
  }
}

String ReadWholeFile(const String& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

}  // namespace

// ---- Entry points -------------------------------------------------------------------

void ReadComponentFromText(const String& Text, TComponent* Root, const String& FileName) {
  TFormObject node = Parse(Text, FileName);
  TFormReader(Root, FileName).Read(node);
}

// The text decides the class, which must be registered as a component class that can be created.
// If reading fails, the reader has freed the children it made and the new root is freed here, so
// the caller gets either a complete component or an exception.
TComponent* CreateComponentFromText(const String& Text, TComponent* Owner, const String& FileName) {
  TFormObject node = Parse(Text, FileName);
  TClass cls = GetClass(node.ClassName);
  if (!cls || !cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
    throw EFormFileError(FileName, node.Line, node.Name, "Class " + node.ClassName + " not found");
  auto* root = dynamic_cast<TComponent*>(cls->CreateInstance(Owner));
  try {
    TFormReader(root, FileName).Read(node);
  } catch (...) {
    root->Free();
    throw;
  }
  return root;
}

void ReadComponentFromFile(const String& FileName, TComponent* Root) {
  ReadComponentFromText(ReadWholeFile(FileName), Root, FileName);
}

String WriteComponentToText(TComponent* Root) {
  return TFormWriter(Root).Write();
}

// The whole text is built before the file is touched, so an exception while writing the components
// leaves the old file as it is.
void WriteComponentToFile(const String& FileName, TComponent* Root) {
  if (!ReplaceFileContents(FileName, WriteComponentToText(Root)))
    throw EWriteError("Cannot write " + FileName + " (error " + std::to_string(GetLastError()) +
                      ")");
}

// A second registration under the same name, in whatever case, replaces the first text.
void RegisterFormResource(const String& ClassName, const String& Text) {
  FormResources()[Upper(ClassName)] = Text;
}

// The pointer leads into the registry: it stays valid when other forms are registered, but its
// text changes if the same class is registered again.
const String* FindFormResource(const String& ClassName) {
  auto it = FormResources().find(Upper(ClassName));
  return it == FormResources().end() ? nullptr : &it->second;
}

// The chain is collected from the class up to its ancestors and read backwards. If TForm2 derives
// from TForm1 and both have texts, that of TForm1 is read first and creates its components, so
// that the inherited entries of TForm2 find them. Each text has a reader of its own, so the root's
// Loaded runs once for each. Returns false when no class in the chain has a text.
bool InitInheritedComponent(TComponent* Instance) {
  std::vector<TClass> chain;
  for (TClass c = Instance->ClassType(); c; c = c->ClassParent())
    if (FindFormResource(c->ClassName())) chain.push_back(c);
  if (chain.empty()) return false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    ReadComponentFromText(*FindFormResource((*it)->ClassName()), Instance, (*it)->ClassName());
  return true;
}

void SetFindGlobalComponent(TFindGlobalComponent Find) {
  GlobalFinder = Find;
}
