/*
 * Implements the base editor over a list of object and property pairs, one pair per edited object.
 * Reads take one pair, by default the first; writes go through every pair and then report one
 * change to the designer. The pairs start out null and must be filled with SetPropEntry before a
 * value is read. For class properties, GetObjectProperties builds a further level of editors from
 * the objects the property holds.
 */
#include "platform/designer/property_editor.h"

#include "platform/designer/form_designer.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/rtl/persistent.h"

bool TPropertyEditorClassInfo::InheritsFrom(TPropertyEditorClass Ancestor) const {
  // Starts at this class, so a class inherits from itself; the base class's null Parent ends the
  // walk.
  for (TPropertyEditorClass c = this; c; c = c->Parent)
    if (c == Ancestor) return true;
  return false;
}

// A negative count gives an empty list instead of wrapping to a huge size_t.
TPropertyEditor::TPropertyEditor(TFormDesigner* ADesigner, int APropCount)
    : FDesigner(ADesigner), FPropList(static_cast<size_t>(APropCount > 0 ? APropCount : 0)) {}

TPropertyEditorClass TPropertyEditor::StaticClass() {
  static const TPropertyEditorClassInfo info{"TPropertyEditor", nullptr,
                                             [](TFormDesigner* Designer, int PropCount) {
                                               return new TPropertyEditor(Designer, PropCount);
                                             }};
  return &info;
}

bool TPropertyEditor::AllEqual() {
  // The base class does not compare values, so it vouches only for a single object.
  return PropCount() == 1;
}

void TPropertyEditor::Edit() {}

TPropertyAttributes TPropertyEditor::GetAttributes() {
  return {paMultiSelect, paRevertable};
}

String TPropertyEditor::GetName() {
  const TPropInfo* info = GetPropInfo();
  return info ? info->Name : String();
}

String TPropertyEditor::GetValue() {
  return "(unknown)";
}

TPersistent* TPropertyEditor::GetComponent(int Index) const {
  // at() throws std::out_of_range for a bad index, a negative one included, since the cast makes
  // it huge.
  return FPropList.at(static_cast<size_t>(Index)).first;
}

const TPropInfo* TPropertyEditor::GetPropInfo() const {
  // The first entry stands for them all: name and type come from it even when the objects have
  // descriptions of their own.
  return FPropList.empty() ? nullptr : FPropList.front().second;
}

const TTypeInfo* TPropertyEditor::GetPropType() const {
  const TPropInfo* info = GetPropInfo();
  return info ? info->PropType : nullptr;
}

String TPropertyEditor::GetPath() {
  String name = GetName();
  return FParentPath.empty() ? name : FParentPath + "." + name;
}

void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

void TPropertyEditor::SetPropEntry(int Index, TPersistent* Instance, const TPropInfo* PropInfo) {
  FPropList.at(static_cast<size_t>(Index)) = {Instance, PropInfo};
}

Int64 TPropertyEditor::GetOrdValueAt(int Index) const {
  auto& [instance, info] = FPropList.at(static_cast<size_t>(Index));
  return GetOrdProp(instance, info);
}

void TPropertyEditor::SetOrdValue(Int64 Value) {
  for (auto& [instance, info] : FPropList) SetOrdProp(instance, info, Value);
  Modified();
}

double TPropertyEditor::GetFloatValueAt(int Index) const {
  auto& [instance, info] = FPropList.at(static_cast<size_t>(Index));
  return GetFloatProp(instance, info);
}

void TPropertyEditor::SetFloatValue(double Value) {
  for (auto& [instance, info] : FPropList) SetFloatProp(instance, info, Value);
  Modified();
}

String TPropertyEditor::GetStrValueAt(int Index) const {
  auto& [instance, info] = FPropList.at(static_cast<size_t>(Index));
  return GetStrProp(instance, info);
}

void TPropertyEditor::SetStrValue(const String& Value) {
  for (auto& [instance, info] : FPropList) SetStrProp(instance, info, Value);
  Modified();
}

TMethod TPropertyEditor::GetMethodValueAt(int Index) const {
  auto& [instance, info] = FPropList.at(static_cast<size_t>(Index));
  return GetMethodProp(instance, info);
}

void TPropertyEditor::SetMethodValue(const TMethod& Value) {
  for (auto& [instance, info] : FPropList) SetMethodProp(instance, info, Value);
  Modified();
}

TObject* TPropertyEditor::GetObjectValueAt(int Index) const {
  auto& [instance, info] = FPropList.at(static_cast<size_t>(Index));
  return GetObjectProp(instance, info);
}

void TPropertyEditor::SetObjectValue(TObject* Value) {
  for (auto& [instance, info] : FPropList) SetObjectProp(instance, info, Value);
  Modified();
}

void TPropertyEditor::GetObjectProperties(const TGetPropEditProc& Proc) {
  std::vector<TPersistent*> objects;
  for (int i = 0; i < PropCount(); ++i) {
    auto* object = dynamic_cast<TPersistent*>(GetObjectValueAt(i));
    // One missing object means no sub-properties at all, since a sub-editor needs an entry for
    // every selected component.
    if (!object) return;
    objects.push_back(object);
  }
  if (objects.empty()) return;
  const auto& props = GetSortedPropList(objects.front()->ClassType());
  for (const TPropInfo* prop : props) {
    bool everywhere = true;
    // Compares descriptions by address, so the objects must share the very same property
    // description, not merely one with that name. The :: is needed because the member GetPropInfo
    // hides the global function.
    for (TPersistent* o : objects)
      if (::GetPropInfo(o, prop->Name) != prop) everywhere = false;
    if (!everywhere) continue;
    auto editor = CreatePropertyEditor(objects, prop, FDesigner, GetPath());
    // Editors for several objects need paMultiSelect; one without it is destroyed here, after its
    // Initialize has run.
    if (PropCount() > 1 && !editor->GetAttributes().Contains(paMultiSelect)) continue;
    Proc(std::move(editor));
  }
}
