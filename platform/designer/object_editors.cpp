/*
 * Property editors for object references, colours, fonts and string lists. Text goes through
 * GetValue and SetValue; dialogs go through Edit, which returns without a Modified call when the
 * dialog reports no result. Colours and component references are written through the property
 * itself, while fonts and lists are changed in place, so those two editors call Modified
 * themselves.
 */
#include "platform/designer/standard_editors.h"

// Sections: classes and component references; colours and fonts; string lists.

#include "platform/controls/application.h"
#include "platform/designer/form_designer.h"
#include "platform/designer/string_list_dialog.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/rtl/strings.h"

// ---- Classes and component references ------------------------------------------------

TPropertyAttributes TClassProperty::GetAttributes() {
  return {paMultiSelect, paSubProperties, paReadOnly};
}

void TClassProperty::GetProperties(const TGetPropEditProc& Proc) {
  GetObjectProperties(Proc);
}

String TClassProperty::GetValue() {
  return "(" + GetPropType()->Name + ")";
}

bool TComponentProperty::AllEqual() {
  // Compares the pointers, so components that all refer to nothing count as equal.
  return AllEqualBy([this](int i) { return GetObjectValueAt(i); });
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  TPropertyAttributes attributes{paMultiSelect, paValueList, paSortList, paRevertable};
  // Without a write access the reference can only be shown.
  if (!GetPropInfo()->SetObj) attributes.Include(paReadOnly);
  return attributes;
}

String TComponentProperty::GetValue() {
  auto* component = dynamic_cast<TComponent*>(GetObjectValue());
  if (!component) return {};
  return Designer() ? Designer()->GetComponentName(component) : component->Name();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) {
  if (Designer()) Designer()->GetComponentNames(GetPropType()->ClassType(), Proc);
}

// Empty text clears the reference. Other text must name a component that the designer finds and
// whose class fits the property's type, so without a designer every name is refused. The check
// comes before the write, so a refused name leaves the old reference in place.
void TComponentProperty::SetValue(const String& Value) {
  TComponent* component = nullptr;
  if (!Value.empty()) {
    component = Designer() ? Designer()->GetComponent(Value) : nullptr;
    TClass wanted = GetPropType()->ClassType();
    if (!component || (wanted && !component->InheritsFrom(wanted)))
      throw EPropertyError("Invalid property value");
  }
  SetObjectValue(component);
}

// ---- Colours and fonts -----------------------------------------------------------------

void TColorProperty::Edit() {
  TColorDialog dialog(nullptr);
  dialog.SetColor(static_cast<TColor>(GetOrdValue()));
  if (dialog.Execute()) SetOrdValue(dialog.Color());
}

TPropertyAttributes TColorProperty::GetAttributes() {
  return {paMultiSelect, paDialog, paValueList, paRevertable};
}

String TColorProperty::GetValue() {
  return ColorToString(static_cast<TColor>(GetOrdValue()));
}

void TColorProperty::GetValues(const TGetStrProc& Proc) {
  GetColorValues(Proc);
}

void TColorProperty::SetValue(const String& Value) {
  // StringToColor runs before SetOrdValue writes, so bad text changes nothing; its error becomes
  // the EPropertyError that callers of SetValue expect.
  try {
    SetOrdValue(StringToColor(Value));
  } catch (const EConvertError&) {
    throw EPropertyError("Invalid property value");
  }
}

TPropertyAttributes TFontNameProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TFontNameProperty::GetValues(const TGetStrProc& Proc) {
  TStrings* fonts = Screen->Fonts();
  for (int i = 0; i < fonts->Count(); ++i) Proc(fonts->Strings(i));
}

void TFontProperty::Edit() {
  // The dialog starts from the first component's font; with none there, nothing opens.
  auto* font = dynamic_cast<TFont*>(GetObjectValue());
  if (!font) return;
  TFontDialog dialog(nullptr);
  dialog.SetFont(font);
  if (!dialog.Execute()) return;
  // Each font is assigned in place, the first included, and components without one are skipped. No
  // property is written, hence the explicit Modified.
  for (int i = 0; i < PropCount(); ++i)
    if (auto* each = dynamic_cast<TFont*>(GetObjectValueAt(i))) each->Assign(dialog.Font());
  Modified();
}

TPropertyAttributes TFontProperty::GetAttributes() {
  return {paMultiSelect, paSubProperties, paDialog, paReadOnly};
}

// ---- String lists --------------------------------------------------------------------

void TStringListProperty::Edit() {
  auto* strings = dynamic_cast<TStrings*>(GetObjectValue());
  if (!strings) return;
  if (!EditStringList(strings, GetPath())) return;
  // Starts at 1 because the dialog has already changed list 0, which is now the source. With three
  // components, lists 1 and 2 receive its contents.
  for (int i = 1; i < PropCount(); ++i)
    if (auto* each = dynamic_cast<TStrings*>(GetObjectValueAt(i))) each->Assign(strings);
  Modified();
}

TPropertyAttributes TStringListProperty::GetAttributes() {
  return {paMultiSelect, paDialog, paReadOnly};
}
