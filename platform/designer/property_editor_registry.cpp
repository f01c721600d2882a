/*
 * Chooses an editor class for a property and builds editors from it. GetPropertyEditorClass scans
 * one process-wide list, ranks the entries that fit and falls back on the type's kind;
 * CreatePropertyEditor turns the choice into an initialised editor, and GetComponentProperties
 * does this for the properties a selection shares. The list is created with the standard entries
 * on first use, so they precede whatever is registered later and lose to it at equal rank.
 */
#include "platform/designer/property_editor_registry.h"

#include <algorithm>

#include "platform/designer/standard_editors.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/rtl/component.h"
#include "platform/rtl/strings.h"

namespace {

struct TRegistration {
  const TTypeInfo* PropertyType;
  TClass ComponentClass;
  String PropertyName;
  TPropertyEditorClass EditorClass;
};

// Counts Class and its ancestors: 1 for a class without a parent and 0 for null, which is the
// depth of an entry that names no component class.
int Depth(TClass Class) {
  int depth = 0;
  for (TClass c = Class; c; c = c->ClassParent()) ++depth;
  return depth;
}

// Type information may exist twice (a package's copy of an inline one):
// equal kinds and names are the same type.
bool SameType(const TTypeInfo* A, const TTypeInfo* B) {
  return A == B || (A && B && A->Kind == B->Kind && SameIdent(A->Name, B->Name));
}

// How far the property's type is from the registered one: 0 for the same
// type, the number of class generations for an ancestor class, -1 when the
// registration does not fit.
int TypeDistance(const TTypeInfo* Registered, const TTypeInfo* Property) {
  if (SameType(Registered, Property)) return 0;
  if (!Registered || !Property || Registered->Kind != tkClass || Property->Kind != tkClass)
    return -1;
  TClass ancestor = Registered->ClassType();
  TClass own = Property->ClassType();
  if (!ancestor || !own || !own->InheritsFrom(ancestor)) return -1;
  // A registered class 3 deep and a property class 5 deep give 2. InheritsFrom has been checked,
  // so the result cannot be negative and be taken for a misfit.
  return Depth(own) - Depth(ancestor);
}

std::vector<TRegistration>& Registrations();

// Takes the list as a parameter because it runs while Registrations() is still initialising its
// static; calling that function from here would re-enter the initialisation, which C++ leaves
// undefined.
void RegisterStandardEditors(std::vector<TRegistration>& list) {
  auto add = [&](const TTypeInfo* type, TClass cls, const char* name, TPropertyEditorClass editor) {
    list.push_back({type, cls, name, editor});
  };
  // TypeDistance lets this entry cover references to descendants of TComponent too; class types
  // that fit no entry fall to TClassProperty.
  add(TypeInfo<TComponent*>(), nullptr, "", TComponentProperty::StaticClass());
  add(TypeInfo<String>(), TComponent::StaticClass(), "Name", TComponentNameProperty::StaticClass());
  add(TypeInfo<TColor>(), nullptr, "", TColorProperty::StaticClass());
  add(TypeInfo<TFont*>(), nullptr, "", TFontProperty::StaticClass());
  add(TypeInfo<String>(), TFont::StaticClass(), "Name", TFontNameProperty::StaticClass());
  add(TypeInfo<TStrings*>(), nullptr, "", TStringListProperty::StaticClass());
}

std::vector<TRegistration>& Registrations() {
  static auto* list = [] {
    auto* l = new std::vector<TRegistration>;
    RegisterStandardEditors(*l);
    return l;
  }();
  return *list;
}

TPropertyEditorClass EditorOfKind(const TTypeInfo* Type) {
  switch (Type ? Type->Kind : tkUnknown) {
    case tkInteger:
      return TIntegerProperty::StaticClass();
    case tkChar:
    case tkWChar:
      return TCharProperty::StaticClass();
    case tkEnumeration:
      return TEnumProperty::StaticClass();
    case tkSet:
      return TSetProperty::StaticClass();
    case tkFloat:
      return TFloatProperty::StaticClass();
    case tkString:
    case tkLString:
    case tkWString:
      return TStringProperty::StaticClass();
    case tkClass:
      return TClassProperty::StaticClass();
    case tkMethod:
      return TMethodProperty::StaticClass();
    default:
      return TPropertyEditor::StaticClass();
  }
}

}  // namespace

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass) {
  // Rejecting nulls here lets the look-up use an entry's editor class without testing it.
  if (!PropertyType || !EditorClass)
    throw EPropertyError("RegisterPropertyEditor needs a property type and an editor class");
  Registrations().push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

TPropertyEditorClass GetPropertyEditorClass(TClass ComponentClass, const TPropInfo* PropInfo) {
  const std::vector<TRegistration>& list = Registrations();
  const TRegistration* best = nullptr;
  // Rank: named property, named component class, its depth, closeness of the type.
  std::tuple<bool, bool, int, int> bestRank;
  for (const TRegistration& r : list) {
    int distance = TypeDistance(r.PropertyType, PropInfo->PropType);
    if (distance < 0) continue;
    if (r.ComponentClass && (!ComponentClass || !ComponentClass->InheritsFrom(r.ComponentClass)))
      continue;
    if (!r.PropertyName.empty() && !SameIdent(r.PropertyName, PropInfo->Name)) continue;
    // Tuples compare from the left, so {true, false, 0, 0} for a named property beats {false,
    // true, 4, -1} for a component class 4 deep. The distance is negated because a closer type
    // must rank higher: -1 beats -2.
    std::tuple<bool, bool, int, int> rank{!r.PropertyName.empty(), r.ComponentClass != nullptr,
                                          Depth(r.ComponentClass), -distance};
    // Later registrations come later in the list: at equal rank they win.
    if (!best || rank >= bestRank) {
      best = &r;
      bestRank = rank;
    }
  }
  return best ? best->EditorClass : EditorOfKind(PropInfo->PropType);
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(const std::vector<TPersistent*>& Instances,
                                                      const TPropInfo* PropInfo,
                                                      TFormDesigner* Designer,
                                                      const String& ParentPath) {
  // The first object's class decides the editor class for them all.
  TClass cls = Instances.empty() ? nullptr : Instances.front()->ClassType();
  TPropertyEditorClass editorClass = GetPropertyEditorClass(cls, PropInfo);
  std::unique_ptr<TPropertyEditor> editor(
      editorClass->Create(Designer, static_cast<int>(Instances.size())));
  for (size_t i = 0; i < Instances.size(); ++i)
    editor->SetPropEntry(static_cast<int>(i), Instances[i], PropInfo);
  editor->SetParentPath(ParentPath);
  // Must follow the entries and the path, since an override may read them.
  editor->Initialize();
  return editor;
}

void GetComponentProperties(const std::vector<TPersistent*>& Components, TTypeKinds Filter,
                            TFormDesigner* Designer, const TGetPropEditProc& Proc) {
  if (Components.empty()) return;
  TClass first = Components.front()->ClassType();
  std::vector<const TPropInfo*> props;
  // Method properties are sorted by name here; the loop below then appends those properties of the
  // sorted list that Filter admits.
  if (Filter & tkMethods) {
    props = GetPropList(first, tkMethods);
    std::sort(props.begin(), props.end(), [](const TPropInfo* a, const TPropInfo* b) {
      return ComparePropNames(a->Name, b->Name) < 0;
    });
  }
  for (const TPropInfo* p : GetSortedPropList(first))
    if (Filter & TypeKindBit(p->Kind())) props.push_back(p);
  for (const TPropInfo* prop : props) {
    if (!(Filter & TypeKindBit(prop->Kind()))) continue;
    std::vector<TPersistent*> instances;
    for (TPersistent* c : Components) {
      const TPropInfo* own = GetPropInfo(c, prop->Name);
      // Stopping early leaves instances shorter than Components, and the size check below then
      // drops the property. Types are matched with SameType, so objects of unrelated classes can
      // share a property.
      if (!own || !SameType(own->PropType, prop->PropType)) break;
      instances.push_back(c);
    }
    if (instances.size() != Components.size()) continue;
    // Each component is edited through its own class's description of the property.
    auto editor = CreatePropertyEditor({instances.front()}, prop, Designer);
    // The editor made so far holds one object and serves a selection of one as it is. For more, it
    // only answers whether it allows paMultiSelect and is then replaced by one with an entry per
    // component. CreatePropertyEditor cannot build that one, as it gives every entry the same
    // PropInfo.
    if (Components.size() > 1) {
      if (!editor->GetAttributes().Contains(paMultiSelect)) continue;
      editor.reset(GetPropertyEditorClass(first, prop)
                       ->Create(Designer, static_cast<int>(instances.size())));
      for (size_t i = 0; i < instances.size(); ++i)
        editor->SetPropEntry(static_cast<int>(i), instances[i],
                             GetPropInfo(instances[i], prop->Name));
      editor->Initialize();
    }
    Proc(std::move(editor));
  }
}
