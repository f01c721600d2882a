/*
 * Converts property values to the text shown for editing and back, for ordinals, sets, floats,
 * strings and event handlers. GetValue formats the stored value. SetValue parses text and raises
 * EPropertyError before anything is stored when the text does not fit. AllEqual compares one view
 * of the value across the selected components. A set edits through its members: GetProperties
 * hands out one element editor per member, and each of these reads and writes a single bit of the
 * set's ordinal.
 */
#include "platform/designer/standard_editors.h"

// Sections: ordinal kinds; floats and strings; methods. The editors of
// classes, colours, fonts and string lists are in object_editors.cpp.

#include "platform/designer/form_designer.h"
#include "platform/rtl/component.h"
#include "platform/rtl/conversions.h"

namespace {

[[noreturn]] void InvalidValue() {
  throw EPropertyError("Invalid property value");
}

}  // namespace

// ---- Ordinal kinds --------------------------------------------------------------

bool TOrdinalProperty::AllEqual() {
  return AllEqualBy([this](int i) { return GetOrdValueAt(i); });
}

TPropertyAttributes TIntegerProperty::GetAttributes() {
  return {paMultiSelect, paRevertable};
}

String TIntegerProperty::GetValue() {
  const TTypeInfo* type = GetPropType();
  String ident;
  // The type's own identifier comes first; a value that has none falls through to decimal digits.
  if (type && type->IntToIdent && type->IntToIdent(GetOrdValue(), ident)) return ident;
  return IntToStr(GetOrdValue());
}

void TIntegerProperty::SetValue(const String& Value) {
  const TTypeInfo* type = GetPropType();
  Int64 n = 0;
  // Identifiers are tried before numbers, so only text that is neither raises the error.
  if (type && type->IdentToInt && type->IdentToInt(Value, n)) return SetOrdValue(n);
  if (!TryStrToInt64(Value, n)) InvalidValue();
  SetOrdValue(n);
}

TPropertyAttributes TCharProperty::GetAttributes() {
  return {paMultiSelect, paRevertable};
}

String TCharProperty::GetValue() {
  Int64 c = GetOrdValue();
  // Space and everything outside 33 to 126 shows as a code: 65 gives "A", 32 gives "#32". SetValue
  // takes both forms back.
  if (c > 32 && c < 127) return String(1, static_cast<char>(c));
  return "#" + IntToStr(c);
}

void TCharProperty::SetValue(const String& Value) {
  // One character stands for itself, so "7" stores 55, not 7. The cast keeps characters above 127
  // from becoming negative ordinals.
  if (Value.size() == 1) return SetOrdValue(static_cast<unsigned char>(Value[0]));
  Int64 n = 0;
  // "#65" stores 65; "#256", "#-1" and "#x" all end in the error.
  if (Value.size() > 1 && Value[0] == '#' && TryStrToInt64(Value.substr(1), n) && n >= 0 && n < 256)
    return SetOrdValue(n);
  InvalidValue();
}

TPropertyAttributes TEnumProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TEnumProperty::GetValue() {
  return GetEnumName(GetPropType(), GetOrdValue());
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
  for (const String& name : GetPropType()->EnumNames) Proc(name);
}

void TEnumProperty::SetValue(const String& Value) {
  int n = GetEnumValue(GetPropType(), Value);
  // A negative index means the name is unknown, so it must never reach SetOrdValue.
  if (n < 0) InvalidValue();
  SetOrdValue(n);
}

TPropertyAttributes TSetProperty::GetAttributes() {
  // The set's own text is read-only; changes come in through the element editors.
  return {paMultiSelect, paSubProperties, paReadOnly, paRevertable};
}

String TSetProperty::GetValue() {
  const TTypeInfo* members = GetPropType()->CompType;
  auto bits = static_cast<uint64_t>(GetOrdValue());
  String text = "[";
  // Bit i stands for member i, so 5 with members A, B, C gives "[A,C]". The bound of 64 keeps the
  // shift within the width of the value.
  for (size_t i = 0; i < members->EnumNames.size() && i < 64; ++i)
    if (bits & (uint64_t(1) << i)) {
      if (text.size() > 1) text += ',';
      text += members->EnumNames[i];
    }
  return text + "]";
}

void TSetProperty::GetProperties(const TGetPropEditProc& Proc) {
  const TTypeInfo* members = GetPropType()->CompType;
  for (size_t i = 0; i < members->EnumNames.size() && i < 64; ++i) {
    auto element = std::make_unique<TSetElementProperty>(Designer(), PropCount());
    // The element gets the set's own components and property info, so its writes land in the set
    // itself. Entries and element index must be in place before Proc takes the editor over,
    // because GetName needs both.
    for (int k = 0; k < PropCount(); ++k) element->SetPropEntry(k, GetComponent(k), GetPropInfo());
    element->SetParentPath(GetPath());
    element->SetElement(static_cast<int>(i));
    Proc(std::move(element));
  }
}

// Compares only this member's bit: components holding 1 and 3 agree on member 0 but differ on
// member 1.
bool TSetElementProperty::AllEqual() {
  return AllEqualBy(
      [this](int i) { return (static_cast<uint64_t>(GetOrdValueAt(i)) >> FElement) & 1; });
}

TPropertyAttributes TSetElementProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList};
}

String TSetElementProperty::GetName() {
  return GetPropType()->CompType->EnumNames.at(static_cast<size_t>(FElement));
}

String TSetElementProperty::GetValue() {
  bool on = (static_cast<uint64_t>(GetOrdValue()) >> FElement) & 1;
  return GetEnumName(TypeInfo<bool>(), on ? 1 : 0);
}

void TSetElementProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

void TSetElementProperty::SetValue(const String& Value) {
  int on = GetEnumValue(TypeInfo<bool>(), Value);
  if (on < 0) InvalidValue();
  // Each component keeps its other members.
  uint64_t bit = uint64_t(1) << FElement;
  // One common value would not do here, so each component gets its own: switching member 1 on
  // turns 1 and 4 into 3 and 6. All results are worked out before the first write.
  std::vector<Int64> values;
  for (int i = 0; i < PropCount(); ++i) {
    auto bits = static_cast<uint64_t>(GetOrdValueAt(i));
    values.push_back(static_cast<Int64>(on ? bits | bit : bits & ~bit));
  }
  for (int i = 0; i < PropCount(); ++i)
    SetOrdProp(GetComponent(i), GetPropInfo(), values[static_cast<size_t>(i)]);
  Modified();
}

// ---- Floats and strings ---------------------------------------------------------------

bool TFloatProperty::AllEqual() {
  return AllEqualBy([this](int i) { return GetFloatValueAt(i); });
}

TPropertyAttributes TFloatProperty::GetAttributes() {
  return {paMultiSelect, paRevertable};
}

String TFloatProperty::GetValue() {
  return FloatToStr(GetFloatValue());
}

void TFloatProperty::SetValue(const String& Value) {
  Extended d = 0;
  if (!TextToFloat(Value, d)) InvalidValue();
  SetFloatValue(d);
}

bool TStringProperty::AllEqual() {
  return AllEqualBy([this](int i) { return GetStrValueAt(i); });
}

TPropertyAttributes TStringProperty::GetAttributes() {
  return {paMultiSelect, paRevertable};
}

String TStringProperty::GetValue() {
  return GetStrValue();
}

void TStringProperty::SetValue(const String& Value) {
  SetStrValue(Value);
}

TPropertyAttributes TComponentNameProperty::GetAttributes() {
  // The empty set drops the paMultiSelect that TStringProperty gives.
  return {};
}

// ---- Methods -----------------------------------------------------------------------

bool TMethodProperty::AllEqual() {
  // Handlers count as equal when their names match, as the name is all that SetValue fills in.
  return AllEqualBy([this](int i) { return GetMethodValueAt(i).Name; });
}

TPropertyAttributes TMethodProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

String TMethodProperty::GetValue() {
  return GetMethodValue().Name;
}

void TMethodProperty::GetValues(const TGetStrProc& Proc) {
  if (Designer()) Designer()->GetMethodNames(GetPropType()->Name, Proc);
}

void TMethodProperty::SetValue(const String& Value) {
  // Empty text passes and stores a method with an empty name; other text has to be a valid
  // identifier.
  if (!Value.empty() && !IsValidIdent(Value)) InvalidValue();
  // The designer keeps handler names as text; the program binds them.
  TMethod method;
  method.Name = Value;
  SetMethodValue(method);
}
