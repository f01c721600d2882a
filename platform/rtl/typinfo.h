#pragma once
// Run-time type information: the registry of classes with their published
// properties, methods and fields, and the functions that read and write a
// published property by name.
//
// Sections: type kinds and type information; sets; type information of C++
// types; property, method and field descriptions; TClassInfo and the class
// registry; TClassBuilder (declarative registration); property access.

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/object.h"

class TComponent;
class TCollection;

// ---- Type kinds and type information --------------------------------------

enum TTypeKind {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant
};
using TTypeKinds = uint32_t;
constexpr TTypeKinds TypeKindBit(TTypeKind k) {
  return 1u << k;
}
constexpr TTypeKinds tkAny = 0x1FFF;
constexpr TTypeKinds tkMethods = TypeKindBit(tkMethod);
constexpr TTypeKinds tkProperties = tkAny & ~tkMethods & ~TypeKindBit(tkUnknown);

struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  String Name;
  std::vector<String> EnumNames;        // tkEnumeration: identifiers by ordinal
  const TTypeInfo* CompType = nullptr;  // tkSet: the enumeration of its members
  // tkClass: resolved on use, since a class may publish a property of its own class.
  TClass (*ClassTypeFn)() = nullptr;
  TClass ClassType() const { return ClassTypeFn ? ClassTypeFn() : nullptr; }
  // Integer types with identifiers (colours, cursors); both null for plain integers.
  bool (*IntToIdent)(Int64 Value, String& Ident) = nullptr;
  bool (*IdentToInt)(const String& Ident, Int64& Value) = nullptr;
};

// Compares identifiers ignoring ASCII letter case, as the class library does
// for property, class and component names.
bool SameIdent(const String& A, const String& B);
bool IsValidIdent(const String& Ident);

// Builds an enumeration's type information from its stringified member list.
TTypeInfo MakeEnumTypeInfo(const char* Name, const char* Members);

// Declares an enumeration whose members are numbered from 0 and known to reflection.
#define DECLARE_ENUM(EnumType, ...)                                          \
  enum EnumType { __VA_ARGS__ };                                             \
  inline const TTypeInfo* TypeInfoFor(EnumType*) {                           \
    static const TTypeInfo info = MakeEnumTypeInfo(#EnumType, #__VA_ARGS__); \
    return &info;                                                            \
  }

// ---- Sets ----------------------------------------------------------------

// A set of up to 64 members of an enumeration, stored as bits (bit n = member n).
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E m : members) Bits |= Bit(m);
  }
  static constexpr TSet FromBits(uint64_t bits) {
    TSet s;
    s.Bits = bits;
    return s;
  }
  constexpr bool Contains(E m) const { return (Bits & Bit(m)) != 0; }
  constexpr TSet& Include(E m) {
    Bits |= Bit(m);
    return *this;
  }
  constexpr TSet& Exclude(E m) {
    Bits &= ~Bit(m);
    return *this;
  }
  constexpr bool Empty() const { return Bits == 0; }
  constexpr TSet operator+(TSet o) const { return FromBits(Bits | o.Bits); }
  constexpr TSet operator-(TSet o) const { return FromBits(Bits & ~o.Bits); }
  constexpr TSet operator*(TSet o) const { return FromBits(Bits & o.Bits); }
  constexpr bool operator==(const TSet&) const = default;

  uint64_t Bits = 0;

 private:
  static constexpr uint64_t Bit(E m) { return uint64_t(1) << static_cast<int>(m); }
};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

// Declares a named set type over a DECLARE_ENUM enumeration.
#define DECLARE_SET(SetType, Enum)                           \
  using SetType = TSet<Enum>;                                \
  inline const TTypeInfo* TypeInfoFor(SetType*) {            \
    static const TTypeInfo info = [] {                       \
      TTypeInfo t;                                           \
      t.Kind = tkSet;                                        \
      t.Name = #SetType;                                     \
      t.CompType = TypeInfoFor(static_cast<Enum*>(nullptr)); \
      return t;                                              \
    }();                                                     \
    return &info;                                            \
  }

// ---- Type information of C++ types -----------------------------------------

const TTypeInfo* TypeInfoFor(int32_t*);
const TTypeInfo* TypeInfoFor(int16_t*);
const TTypeInfo* TypeInfoFor(uint16_t*);
const TTypeInfo* TypeInfoFor(uint8_t*);
const TTypeInfo* TypeInfoFor(uint32_t*);
const TTypeInfo* TypeInfoFor(int64_t*);
const TTypeInfo* TypeInfoFor(char*);
const TTypeInfo* TypeInfoFor(wchar_t*);
const TTypeInfo* TypeInfoFor(bool*);
const TTypeInfo* TypeInfoFor(double*);
const TTypeInfo* TypeInfoFor(float*);
const TTypeInfo* TypeInfoFor(String*);
const TTypeInfo* TypeInfoFor(std::wstring*);

const TTypeInfo* ClassTypeInfo(TClass Class);

template <class C>
requires std::is_base_of_v<TObject, C>
const TTypeInfo* TypeInfoFor(C**) {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkClass;
    t.Name = C::StaticClassName;
    t.ClassTypeFn = &C::StaticClass;
    return t;
  }();
  return &info;
}

template <class Event>
requires requires {
  Event::TypeName;
  typename Event::Function;
}
const TTypeInfo* TypeInfoFor(Event*) {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = Event::TypeName;
    return t;
  }();
  return &info;
}

template <class T>
const TTypeInfo* TypeInfo() {
  return TypeInfoFor(static_cast<T*>(nullptr));
}

// ---- Property, method and field descriptions -----------------------------

// An event handler as reflection sees it: the callable (a std::function of the
// event's signature, or empty), the handler's name and the object it belongs to.
struct TMethod {
  std::any Code;
  String Name;
  TObject* Data = nullptr;
  bool Assigned() const { return Code.has_value(); }
};

class TPropInfo {
 public:
  String Name;
  const TTypeInfo* PropType = nullptr;
  TClass DeclaringClass = nullptr;
  int NameIndex = 0;  // declaration order over the class and its ancestors

  std::function<Int64(TObject*)> GetOrd;
  std::function<void(TObject*, Int64)> SetOrd;
  std::function<double(TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<String(TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<TMethod(TObject*)> GetMeth;
  std::function<void(TObject*, const TMethod&)> SetMeth;

  // Ordinal properties may name a default; the form writer skips a value equal to it.
  bool HasDefault = false;
  Int64 Default = 0;
  // Whether the form writer stores the property; unset means always.
  std::function<bool(TObject*)> IsStored;

  TTypeKind Kind() const { return PropType ? PropType->Kind : tkUnknown; }
  bool Writable() const { return SetOrd || SetFloat || SetStr || SetObj || SetMeth; }
};

// A published method: an event handler a form file can name.
struct TMethodInfo {
  String Name;
  const TTypeInfo* Type = nullptr;  // the event type it fits (TNotifyEvent, ...)
  std::function<std::any(TObject* Instance)> Bind;
};

// A published field: a form's reference to a component it owns, set by the
// form reader when it creates the component with that name.
struct TFieldInfo {
  String Name;
  const TTypeInfo* FieldType = nullptr;  // tkClass
  std::function<void(TObject* Instance, TObject* Value)> Set;
};

// ---- TClassInfo and the class registry -------------------------------------

class TClassInfo {
 public:
  TClassInfo(String name, TClass parent, const TTypeInfo* typeInfo);
  TClassInfo(const TClassInfo&) = delete;

  const String& ClassName() const { return FName; }
  TClass ClassParent() const { return FParent; }
  bool InheritsFrom(TClass ancestor) const;
  bool InheritsFrom(const String& ancestorName) const;
  const TTypeInfo* TypeInfo() const { return FTypeInfo; }

  // Creates an instance as the form reader does. Arg is the owner for a
  // component, the collection for a collection item, ignored otherwise.
  bool CanCreate() const { return static_cast<bool>(FFactory); }
  TObject* CreateInstance(TObject* Arg) const;
  // Whether Instance is of exactly this class (not of a descendant the
  // registry does not know) and the Notification it reaches does nothing
  // with an insertion (see TComponent::InsertNeutralNotification).
  bool IgnoresInsertions(const TObject& Instance) const;

  // Published properties of the class and its ancestors, ancestors' first; a
  // property that a class publishes again keeps its ancestor's position.
  const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
  const TPropInfo* FindProperty(const String& Name) const;
  // A property this class or an ancestor declares for descendants to publish
  // (TClassBuilder::Declare); null when none.
  const TPropInfo* FindDeclared(const String& Name) const;
  const TMethodInfo* FindMethod(const String& Name) const;
  const TFieldInfo* FindField(const String& Name) const;

  // Registers a class: T::inherited is its parent, T::Publish (when T has its
  // own) declares its published members.
  template <class T>
  static TClassInfo* Register(const char* Name);

 private:
  template <class T>
  friend class TClassBuilder;
  template <class T>
  static constexpr bool NotificationIgnoresInsertions();
  void AddProperty(std::unique_ptr<TPropInfo> Prop);
  void Publish();  // makes the class findable by name

  String FName;
  TClass FParent;
  const TTypeInfo* FTypeInfo;
  std::function<TObject*(TObject*)> FFactory;
  const std::type_info* FType = nullptr;
  bool FIgnoresInsertions = false;
  std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
  std::vector<const TPropInfo*> FProperties;
  std::vector<std::unique_ptr<TPropInfo>> FDeclared;
  std::vector<TMethodInfo> FMethods;
  std::vector<TFieldInfo> FFields;
};

// The class registered under Name (ignoring ASCII case), or null.
TClass GetClass(const String& Name);
// As GetClass, but raises EClassNotFound ("Class TFoo not found").
TClass FindClass(const String& Name);

// Defines T::StaticClass and registers T when the program starts.
#define REGISTER_CLASS(Self)                                           \
  TClass Self::StaticClass() {                                         \
    static const TClassInfo* info = TClassInfo::Register<Self>(#Self); \
    return info;                                                       \
  }                                                                    \
  [[maybe_unused]] static const TClass registered_class_##Self = Self::StaticClass();

// ---- TClassBuilder ---------------------------------------------------------

namespace typinfo_detail {

template <class V>
constexpr bool IsOrdinal = std::is_integral_v<V> || std::is_enum_v<V> || IsSet<V>::value;

template <class V>
Int64 ToOrd(const V& v) {
  if constexpr (IsSet<V>::value)
    return static_cast<Int64>(v.Bits);
  else
    return static_cast<Int64>(v);
}

template <class V>
V FromOrd(Int64 n) {
  if constexpr (IsSet<V>::value)
    return V::FromBits(static_cast<uint64_t>(n));
  else
    return static_cast<V>(n);
}

template <class T, class Get>
decltype(auto) Read(const Get& get, TObject* o) {
  return std::invoke(get, *static_cast<T*>(o));
}

template <class T, class V, class Set>
void Write(const Set& set, TObject* o, V value) {
  if constexpr (std::is_member_object_pointer_v<Set>)
    std::invoke(set, *static_cast<T*>(o)) = std::move(value);
  else
    std::invoke(set, *static_cast<T*>(o), std::move(value));
}

TComponent* AsComponent(TObject* Object);
[[noreturn]] void RaiseBadObject(const String& PropName, TClass Expected);
[[noreturn]] void RaiseBadMethod(const String& PropName);
TObject* CreateCollectionItem(TClass Class, TObject* Collection,
                              const std::function<TObject*(TCollection*)>& Make);

}  // namespace typinfo_detail

template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}

  // A published property read through Get (a const member function or a
  // field) and written through Set (a member function, a field, or nullptr for
  // a read-only property).
  template <class Get, class Set = std::nullptr_t>
  TPropInfo& Property(const char* Name, Get get, Set set = nullptr) {
    return Add(Make(Name, get, set));
  }

  // As Property, with the ordinal default that the form writer leaves out.
  template <class Get, class Set, class D>
  TPropInfo& Property(const char* Name, Get get, Set set, D defaultValue) {
    return Add(Make(Name, get, set, defaultValue));
  }

  // A property that descendants may publish by name (Publish), with its
  // getter, setter, default and stored rule given once, here; this class
  // does not publish it. Same arguments as Property.
  template <class Get, class Set = std::nullptr_t>
  TPropInfo& Declare(const char* Name, Get get, Set set = nullptr) {
    return Keep(Make(Name, get, set));
  }
  template <class Get, class Set, class D>
  TPropInfo& Declare(const char* Name, Get get, Set set, D defaultValue) {
    return Keep(Make(Name, get, set, defaultValue));
  }

  // Publishes a property that this class or an ancestor declared, as declared.
  TPropInfo& Publish(const char* Name) {
    const TPropInfo* declared = FInfo.FindDeclared(Name);
    if (!declared)
      throw std::logic_error(FInfo.ClassName() + " publishes " + Name +
                             ", which no ancestor declares");
    auto prop = std::make_unique<TPropInfo>(*declared);
    prop->DeclaringClass = &FInfo;
    return Add(std::move(prop));
  }
  // Publishes several declared properties, in this order, as declared.
  void Publish(std::initializer_list<const char*> Names) {
    for (const char* Name : Names) Publish(Name);
  }
  // The same with this class's own default (an ordinal property).
  template <class D>
  TPropInfo& Publish(const char* Name, D defaultValue) {
    TPropInfo& prop = Publish(Name);
    prop.HasDefault = true;
    prop.Default = typinfo_detail::ToOrd(defaultValue);
    return prop;
  }

  // A published method of Event's type (an event handler a form file can name).
  template <class Event, class M>
  void Method(const char* Name, M method) {
    TMethodInfo m;
    m.Name = Name;
    m.Type = TypeInfoFor(static_cast<Event*>(nullptr));
    m.Bind = [method](TObject* instance) -> std::any {
      T* self = static_cast<T*>(instance);
      return typename Event::Function(
          [self, method](auto&&... args) { return std::invoke(method, self, args...); });
    };
    FInfo.FMethods.push_back(std::move(m));
  }

  // A published field: a pointer member that the form reader sets to the
  // component of the same name.
  template <class C>
  void Field(const char* Name, C* T::*field) {
    TFieldInfo f;
    f.Name = Name;
    f.FieldType = TypeInfoFor(static_cast<C**>(nullptr));
    f.Set = [field, name = String(Name)](TObject* instance, TObject* value) {
      C* typed = dynamic_cast<C*>(value);
      if (value && !typed) typinfo_detail::RaiseBadObject(name, C::StaticClass());
      static_cast<T*>(instance)->*field = typed;
    };
    FInfo.FFields.push_back(std::move(f));
  }

 private:
  template <class Get, class Set>
  std::unique_ptr<TPropInfo> Make(const char* Name, Get get, Set set) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    auto prop = std::make_unique<TPropInfo>();
    prop->Name = Name;
    prop->PropType = TypeInfoFor(static_cast<V*>(nullptr));
    prop->DeclaringClass = &FInfo;
    Bind<V>(*prop, get, set);
    return prop;
  }
  template <class Get, class Set, class D>
  std::unique_ptr<TPropInfo> Make(const char* Name, Get get, Set set, D defaultValue) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    std::unique_ptr<TPropInfo> prop = Make(Name, get, set);
    if constexpr (typinfo_detail::IsOrdinal<V>) {
      prop->HasDefault = true;
      prop->Default = typinfo_detail::ToOrd(static_cast<V>(defaultValue));
    }
    return prop;
  }
  TPropInfo& Add(std::unique_ptr<TPropInfo> Prop) {
    TPropInfo& result = *Prop;
    FInfo.AddProperty(std::move(Prop));
    return result;
  }
  TPropInfo& Keep(std::unique_ptr<TPropInfo> Prop) {
    TPropInfo& result = *Prop;
    FInfo.FDeclared.push_back(std::move(Prop));
    return result;
  }

  template <class V, class Get, class Set>
  void Bind(TPropInfo& p, Get get, Set set) {
    using namespace typinfo_detail;
    constexpr bool writable = !std::is_same_v<Set, std::nullptr_t>;
    if constexpr (IsOrdinal<V>) {
      p.GetOrd = [get](TObject* o) { return ToOrd<V>(Read<T>(get, o)); };
      if constexpr (writable)
        p.SetOrd = [set](TObject* o, Int64 n) { Write<T, V>(set, o, FromOrd<V>(n)); };
    } else if constexpr (std::is_floating_point_v<V>) {
      p.GetFloat = [get](TObject* o) { return static_cast<double>(Read<T>(get, o)); };
      if constexpr (writable)
        p.SetFloat = [set](TObject* o, double d) { Write<T, V>(set, o, static_cast<V>(d)); };
    } else if constexpr (std::is_same_v<V, String>) {
      p.GetStr = [get](TObject* o) { return String(Read<T>(get, o)); };
      if constexpr (writable)
        p.SetStr = [set](TObject* o, const String& s) { Write<T, V>(set, o, s); };
    } else if constexpr (std::is_pointer_v<V>) {
      using C = std::remove_pointer_t<V>;
      p.GetObj = [get](TObject* o) -> TObject* { return Read<T>(get, o); };
      if constexpr (writable)
        p.SetObj = [set, name = p.Name](TObject* o, TObject* value) {
          C* typed = dynamic_cast<C*>(value);
          if (value && !typed) RaiseBadObject(name, C::StaticClass());
          Write<T, V>(set, o, typed);
        };
    } else if constexpr (requires { typename V::Function; }) {
      using F = typename V::Function;
      p.GetMeth = [get](TObject* o) {
        const V& e = Read<T>(get, o);
        TMethod m;
        if (e.Code) m.Code = e.Code;
        m.Name = e.Name;
        m.Data = e.Data;
        return m;
      };
      if constexpr (writable)
        p.SetMeth = [set, name = p.Name](TObject* o, const TMethod& m) {
          V e;
          if (m.Code.has_value()) {
            const F* code = std::any_cast<F>(&m.Code);
            if (!code) RaiseBadMethod(name);
            e.Code = *code;
          }
          e.Name = m.Name;
          e.Data = m.Data;
          Write<T, V>(set, o, std::move(e));
        };
    } else {
      static_assert(sizeof(V) == 0, "no reflection for this property type");
    }
  }

  TClassInfo& FInfo;
};

namespace typinfo_detail {
template <class Member>
struct MemberOwner;
template <class Owner, class Type>
struct MemberOwner<Type Owner::*> {
  using type = Owner;
};
}  // namespace typinfo_detail

template <class T>
constexpr bool TClassInfo::NotificationIgnoresInsertions() {
  // The class named in the member pointer's type declares the override that T reaches.
  using Declarer = typename typinfo_detail::MemberOwner<decltype(&T::Notification)>::type;
  if constexpr (requires { typename T::InsertNeutralNotification; })
    return std::is_same_v<typename T::InsertNeutralNotification, Declarer>;
  else
    return false;
}

template <class T>
TClassInfo* TClassInfo::Register(const char* Name) {
  auto* info =
      new TClassInfo(Name, T::inherited::StaticClass(), TypeInfoFor(static_cast<T**>(nullptr)));
  info->FType = &typeid(T);
  if constexpr (requires { &T::Notification; })
    info->FIgnoresInsertions = NotificationIgnoresInsertions<T>();
  if constexpr (!std::is_abstract_v<T>) {
    if constexpr (std::is_constructible_v<T, TComponent*>)
      info->FFactory = [](TObject* owner) -> TObject* {
        T* made = new T(typinfo_detail::AsComponent(owner));
        made->AfterConstruction();
        return made;
      };
    else if constexpr (std::is_constructible_v<T, TCollection*>)
      info->FFactory = [info](TObject* collection) -> TObject* {
        return typinfo_detail::CreateCollectionItem(
            info, collection, [](TCollection* c) -> TObject* { return new T(c); });
      };
    else if constexpr (std::is_default_constructible_v<T>)
      info->FFactory = [](TObject*) -> TObject* {
        T* made = new T();
        made->AfterConstruction();
        return made;
      };
  }
  if constexpr (requires(TClassBuilder<T> & b) { T::Publish(b); }) {
    TClassBuilder<T> builder(*info);
    T::Publish(builder);
  }
  info->Publish();
  return info;
}

// ---- Property access -------------------------------------------------------

const TPropInfo* GetPropInfo(TClass Class, const String& PropName);
const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName);
// Published properties of the given kinds, in declaration order.
std::vector<const TPropInfo*> GetPropList(TClass Class, TTypeKinds Kinds = tkAny);
// Every published property but events, sorted by name: letters compared
// without case (each character with its lower-case bit cleared), and a name
// that is the beginning of another first.
// The list is made once per class and kept (classes do not change after registration).
const std::vector<const TPropInfo*>& GetSortedPropList(TClass Class);
int ComparePropNames(const String& A, const String& B);

Int64 GetOrdProp(TObject* Instance, const TPropInfo* PropInfo);
void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, Int64 Value);
double GetFloatProp(TObject* Instance, const TPropInfo* PropInfo);
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, double Value);
String GetStrProp(TObject* Instance, const TPropInfo* PropInfo);
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value);
TObject* GetObjectProp(TObject* Instance, const TPropInfo* PropInfo);
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value);
TMethod GetMethodProp(TObject* Instance, const TPropInfo* PropInfo);
void SetMethodProp(TObject* Instance, const TPropInfo* PropInfo, const TMethod& Value);

// Enumeration identifiers both ways; GetEnumValue ignores case and gives -1
// for an unknown identifier.
String GetEnumName(const TTypeInfo* TypeInfo, Int64 Value);
int GetEnumValue(const TTypeInfo* TypeInfo, const String& Name);
