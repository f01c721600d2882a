/*
 * Keeps the run-time descriptions of classes and types, and finds, lists, reads and writes
 * published properties through them. Registration builds a TClassInfo that starts with its
 * parent's members, adds its own, then enters a registry keyed by upper-cased name. Look-ups
 * return pointers into those descriptions, and the Get...Prop and Set...Prop functions call the
 * accessor stored in one. A parent must be completely registered before its descendants are
 * constructed, since they copy its lists. The registry, the simple type descriptions and the
 * sorted lists live in heap maps that are never destroyed, so pointers into them last until the
 * program ends.
 */
#include "platform/rtl/typinfo.h"

#include <map>

// ---- Identifiers -------------------------------------------------------------

namespace {

// Bytes outside 'a' to 'z' pass through, so UTF-8 sequences stay intact and the result does not
// depend on the locale: 'a' (97) becomes 'A' (65).
char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

String UpperIdent(const String& s) {
  String r = s;
  for (char& c : r) c = UpperAscii(c);
  return r;
}

}  // namespace

bool SameIdent(const String& A, const String& B) {
  // Equal lengths are a precondition of the loop, which indexes B by A's positions.
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (UpperAscii(A[i]) != UpperAscii(B[i])) return false;
  return true;
}

// Accepts an ASCII letter or underscore followed by letters, digits or underscores: "Button1"
// passes, while "1Button", "A.B" and the empty string fail.
bool IsValidIdent(const String& Ident) {
  if (Ident.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(Ident[0])) return false;
  for (char c : Ident)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Splits the stringified member list at commas, so a name's position becomes its ordinal: "False,
// True" gives False = 0 and True = 1. An explicit "= value" is not interpreted, hence the rule
// that members are numbered from 0.
TTypeInfo MakeEnumTypeInfo(const char* Name, const char* Members) {
  TTypeInfo t;
  t.Kind = tkEnumeration;
  t.Name = Name;
  String current;
  for (const char* p = Members;; ++p) {
    // The terminator counts as a last separator, so the final name is stored before the loop ends.
    // Empty pieces are dropped, which allows a trailing comma.
    if (*p == ',' || *p == '\0') {
      if (!current.empty()) t.EnumNames.push_back(current);
      current.clear();
      if (*p == '\0') break;
    } else if (*p != ' ' && *p != '\n' && *p != '\t') {
      current += *p;
    }
  }
  return t;
}

// ---- Type information of C++ types -------------------------------------------

namespace {

const TTypeInfo* Simple(TTypeKind kind, const char* name) {
  // One object per name: callers compare type information by address.
  static std::map<String, TTypeInfo>* types = new std::map<String, TTypeInfo>;
  // Map nodes do not move when others are inserted, so the address handed out earlier stays valid.
  // Asking again for the same name yields the same object.
  TTypeInfo& t = (*types)[name];
  t.Kind = kind;
  t.Name = name;
  return &t;
}

}  // namespace

// In this and the following overloads the pointer only selects the type and is never read; callers
// pass null.
const TTypeInfo* TypeInfoFor(int32_t*) {
  static auto t = Simple(tkInteger, "Integer");
  return t;
}
const TTypeInfo* TypeInfoFor(int16_t*) {
  static auto t = Simple(tkInteger, "Smallint");
  return t;
}
const TTypeInfo* TypeInfoFor(uint16_t*) {
  static auto t = Simple(tkInteger, "Word");
  return t;
}
const TTypeInfo* TypeInfoFor(uint8_t*) {
  static auto t = Simple(tkInteger, "Byte");
  return t;
}
const TTypeInfo* TypeInfoFor(uint32_t*) {
  static auto t = Simple(tkInteger, "Cardinal");
  return t;
}
const TTypeInfo* TypeInfoFor(int64_t*) {
  static auto t = Simple(tkInteger, "Int64");
  return t;
}
const TTypeInfo* TypeInfoFor(char*) {
  static auto t = Simple(tkChar, "Char");
  return t;
}
const TTypeInfo* TypeInfoFor(wchar_t*) {
  static auto t = Simple(tkWChar, "WideChar");
  return t;
}
const TTypeInfo* TypeInfoFor(double*) {
  static auto t = Simple(tkFloat, "Double");
  return t;
}
const TTypeInfo* TypeInfoFor(float*) {
  static auto t = Simple(tkFloat, "Single");
  return t;
}
const TTypeInfo* TypeInfoFor(String*) {
  static auto t = Simple(tkLString, "String");
  return t;
}
const TTypeInfo* TypeInfoFor(std::wstring*) {
  static auto t = Simple(tkWString, "WideString");
  return t;
}

// Boolean is described as an enumeration, so its values have identifiers; the order of the names
// must match false = 0 and true = 1.
const TTypeInfo* TypeInfoFor(bool*) {
  static const TTypeInfo info = MakeEnumTypeInfo("Boolean", "False, True");
  return &info;
}

const TTypeInfo* ClassTypeInfo(TClass Class) {
  return Class ? Class->TypeInfo() : nullptr;
}

// ---- TClassInfo and the class registry -------------------------------------------

namespace {

// Created on first use because classes register during static initialisation, where the order
// between source files is not fixed.
std::map<String, TClass>& Registry() {
  static auto* classes = new std::map<String, TClass>;
  return *classes;
}

}  // namespace

TClassInfo::TClassInfo(String name, TClass parent, const TTypeInfo* typeInfo)
    : FName(std::move(name)), FParent(parent), FTypeInfo(typeInfo) {
  // Copies the lists as they are now; members added to the parent later would not appear here. The
  // property pointers still refer to objects the ancestors own. FDeclared is not copied, as
  // FindDeclared walks the parents instead.
  if (FParent) {
    FProperties = FParent->FProperties;
    FMethods = FParent->FMethods;
    FFields = FParent->FFields;
  }
}

bool TClassInfo::IgnoresInsertions(const TObject& Instance) const {
  // The flag is tested first: Register sets FType before it, so FType is not null when it is
  // dereferenced.
  return FIgnoresInsertions && typeid(Instance) == *FType;
}

bool TClassInfo::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c; c = c->FParent)
    if (c == ancestor) return true;
  return false;
}

bool TClassInfo::InheritsFrom(const String& ancestorName) const {
  for (TClass c = this; c; c = c->FParent)
    if (SameIdent(c->FName, ancestorName)) return true;
  return false;
}

TObject* TClassInfo::CreateInstance(TObject* Arg) const {
  // The factory is empty for abstract classes and for those without a constructor that Register
  // recognises.
  if (!FFactory) throw EClassNotFound("Cannot create an instance of " + FName);
  return FFactory(Arg);
}

const TPropInfo* TClassInfo::FindProperty(const String& Name) const {
  for (const TPropInfo* p : FProperties)
    if (SameIdent(p->Name, Name)) return p;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const String& Name) const {
  for (const TMethodInfo& m : FMethods)
    if (SameIdent(m.Name, Name)) return &m;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const String& Name) const {
  for (const TFieldInfo& f : FFields)
    if (SameIdent(f.Name, Name)) return &f;
  return nullptr;
}

// Adds a property or replaces the inherited one of the same name in its slot. With three inherited
// properties, publishing the second again keeps NameIndex 1, and the next new name gets 3. The
// ancestor's own list still points to its own description.
void TClassInfo::AddProperty(std::unique_ptr<TPropInfo> Prop) {
  auto same = [&](const TPropInfo* p) { return SameIdent(p->Name, Prop->Name); };
  auto it = std::find_if(FProperties.begin(), FProperties.end(), same);
  if (it != FProperties.end()) {
    Prop->NameIndex = (*it)->NameIndex;
    *it = Prop.get();
  } else {
    Prop->NameIndex = static_cast<int>(FProperties.size());
    FProperties.push_back(Prop.get());
  }
  // Ownership moves last, since the lines above still read Prop; the raw pointer in FProperties
  // stays valid because the object itself does not move.
  FOwnProperties.push_back(std::move(Prop));
}

// Searches from this class upwards, so the nearest declaration wins over one further up.
const TPropInfo* TClassInfo::FindDeclared(const String& Name) const {
  for (TClass c = this; c; c = c->FParent)
    for (const auto& p : c->FDeclared)
      if (SameIdent(p->Name, Name)) return p.get();
  return nullptr;
}

void TClassInfo::Publish() {
  // A later class whose name differs only in ASCII case replaces the earlier entry.
  Registry()[UpperIdent(FName)] = this;
}

TClass GetClass(const String& Name) {
  auto it = Registry().find(UpperIdent(Name));
  return it == Registry().end() ? nullptr : it->second;
}

TClass FindClass(const String& Name) {
  TClass c = GetClass(Name);
  if (!c) throw EClassNotFound("Class " + Name + " not found");
  return c;
}

namespace typinfo_detail {

void RaiseBadObject(const String& PropName, TClass Expected) {
  throw EPropertyError("Invalid property value: " + PropName + " needs a " +
                       (Expected ? Expected->ClassName() : String("object")));
}

void RaiseBadMethod(const String& PropName) {
  throw EPropertyError("Invalid property value: the handler does not fit " + PropName);
}

}  // namespace typinfo_detail

// ---- Property access -----------------------------------------------------------

const TPropInfo* GetPropInfo(TClass Class, const String& PropName) {
  return Class ? Class->FindProperty(PropName) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName) {
  return Instance ? GetPropInfo(Instance->ClassType(), PropName) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(TClass Class, TTypeKinds Kinds) {
  std::vector<const TPropInfo*> list;
  if (!Class) return list;
  // A property without type information has kind tkUnknown, so it is listed only when the mask
  // includes that bit, as tkAny does.
  for (const TPropInfo* p : Class->Properties())
    if (Kinds & TypeKindBit(p->Kind())) list.push_back(p);
  return list;
}

int ComparePropNames(const String& A, const String& B) {
  size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    // Clearing bit 0x20 makes 'l' (0x6C) equal 'L' (0x4C). Digits drop to 0x10 to 0x19 and sort
    // before letters; '_' (0x5F) is unchanged and sorts after 'Z'.
    int a = static_cast<unsigned char>(A[i]) & 0xDF;
    int b = static_cast<unsigned char>(B[i]) & 0xDF;
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

const std::vector<const TPropInfo*>& GetSortedPropList(TClass Class) {
  static auto* lists = new std::map<TClass, std::vector<const TPropInfo*>>;
  auto found = lists->find(Class);
  if (found != lists->end()) return found->second;
  // The reference stays valid when lists for other classes are added, so callers may keep it.
  std::vector<const TPropInfo*>& list = (*lists)[Class];
  list = GetPropList(Class, tkProperties);
  std::stable_sort(list.begin(), list.end(), [](const TPropInfo* a, const TPropInfo* b) {
    return ComparePropNames(a->Name, b->Name) < 0;
  });
  return list;
}

namespace {

template <class F>
const F& Accessor(const TPropInfo* p, const F& f, const char* what) {
  // The missing property is tested first because the next message reads p->Name. Asking for the
  // ordinal value of a string property such as Caption raises "Property Caption has no ordinal
  // value".
  if (!p) throw EPropertyError("Property does not exist");
  if (!f) throw EPropertyError(String("Property ") + p->Name + " has no " + what);
  return f;
}

}  // namespace

// The conditional makes a temporary copy of the accessor, which lives only to the end of the full
// expression; the call must therefore stay in the same statement. The same holds for the functions
// below. The accessor casts the instance without a check, so it must be of a class that has the
// property.
Int64 GetOrdProp(TObject* I, const TPropInfo* P) {
  return Accessor(P, P ? P->GetOrd : nullptr, "ordinal value")(I);
}
void SetOrdProp(TObject* I, const TPropInfo* P, Int64 V) {
  Accessor(P, P ? P->SetOrd : nullptr, "ordinal setter")(I, V);
}
double GetFloatProp(TObject* I, const TPropInfo* P) {
  return Accessor(P, P ? P->GetFloat : nullptr, "float value")(I);
}
void SetFloatProp(TObject* I, const TPropInfo* P, double V) {
  Accessor(P, P ? P->SetFloat : nullptr, "float setter")(I, V);
}
String GetStrProp(TObject* I, const TPropInfo* P) {
  return Accessor(P, P ? P->GetStr : nullptr, "string value")(I);
}
void SetStrProp(TObject* I, const TPropInfo* P, const String& V) {
  Accessor(P, P ? P->SetStr : nullptr, "string setter")(I, V);
}
TObject* GetObjectProp(TObject* I, const TPropInfo* P) {
  return Accessor(P, P ? P->GetObj : nullptr, "object value")(I);
}
// Null is accepted and clears the reference; an object of the wrong class raises EPropertyError
// from within the setter.
void SetObjectProp(TObject* I, const TPropInfo* P, TObject* V) {
  Accessor(P, P ? P->SetObj : nullptr, "object setter")(I, V);
}
TMethod GetMethodProp(TObject* I, const TPropInfo* P) {
  return Accessor(P, P ? P->GetMeth : nullptr, "method value")(I);
}
// An empty Code assigns an event without a handler; a callable of another signature raises
// EPropertyError.
void SetMethodProp(TObject* I, const TPropInfo* P, const TMethod& V) {
  Accessor(P, P ? P->SetMeth : nullptr, "method setter")(I, V);
}

// Gives an empty string for a missing type, another kind or an ordinal out of range: for Boolean,
// 1 gives "True" and 2 gives "".
String GetEnumName(const TTypeInfo* TypeInfo, Int64 Value) {
  if (!TypeInfo) return {};
  if (TypeInfo->Kind == tkEnumeration) {
    if (Value >= 0 && Value < static_cast<Int64>(TypeInfo->EnumNames.size()))
      return TypeInfo->EnumNames[static_cast<size_t>(Value)];
    return {};
  }
  return {};
}

int GetEnumValue(const TTypeInfo* TypeInfo, const String& Name) {
  if (!TypeInfo || TypeInfo->Kind != tkEnumeration) return -1;
  for (size_t i = 0; i < TypeInfo->EnumNames.size(); ++i)
    if (SameIdent(TypeInfo->EnumNames[i], Name)) return static_cast<int>(i);
  return -1;
}
