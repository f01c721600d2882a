#pragma once
// The standard property editors, one per type kind, and the editors the
// platform registers for its own types (colours, fonts, string lists,
// component references, component names).
//
// Sections: ordinal kinds; floats and strings; methods; classes and
// component references; colours and fonts; string lists.

#include "platform/designer/property_editor.h"

// ---- Ordinal kinds ---------------------------------------------------------

class TOrdinalProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TOrdinalProperty, TPropertyEditor)
 public:
  bool AllEqual() override;
};

// Integers; an integer type with identifiers shows and takes them too.
class TIntegerProperty : public TOrdinalProperty {
  DECLARE_PROPERTY_EDITOR(TIntegerProperty, TOrdinalProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// A character: itself when printable, else #n.
class TCharProperty : public TOrdinalProperty {
  DECLARE_PROPERTY_EDITOR(TCharProperty, TOrdinalProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// An enumeration (Boolean too): its identifiers as a value list.
class TEnumProperty : public TOrdinalProperty {
  DECLARE_PROPERTY_EDITOR(TEnumProperty, TOrdinalProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// A set: "[fsBold,fsItalic]", with a False/True sub-property per member.
class TSetProperty : public TOrdinalProperty {
  DECLARE_PROPERTY_EDITOR(TSetProperty, TOrdinalProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetProperties(const TGetPropEditProc& Proc) override;
};

// One member of a set, as False or True.
class TSetElementProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TSetElementProperty, TPropertyEditor)
 public:
  void SetElement(int Element) { FElement = Element; }
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetName() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;

 private:
  int FElement = 0;
};

// ---- Floats and strings ------------------------------------------------------

class TFloatProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TFloatProperty, TPropertyEditor)
 public:
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

class TStringProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TStringProperty, TPropertyEditor)
 public:
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// The Name of a component: one component at a time, checked by SetName.
class TComponentNameProperty : public TStringProperty {
  DECLARE_PROPERTY_EDITOR(TComponentNameProperty, TStringProperty)
 public:
  TPropertyAttributes GetAttributes() override;
};

// ---- Methods -------------------------------------------------------------------

// An event: the handler's name, kept as text; the list offers the names the
// form already uses for events of the same type.
class TMethodProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TMethodProperty, TPropertyEditor)
 public:
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// ---- Classes and component references ------------------------------------------

// An object property: "(TFont)", its published properties as sub-properties.
class TClassProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TClassProperty, TPropertyEditor)
 public:
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropEditProc& Proc) override;
  String GetValue() override;
};

// A reference to a component of the form: the names of the designer's
// components of the property's class.
class TComponentProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TComponentProperty, TPropertyEditor)
 public:
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// ---- Colours and fonts ---------------------------------------------------------

// A colour: its identifier or "$" and hex digits; the identifiers as a list;
// the colour dialog behind the button.
class TColorProperty : public TIntegerProperty {
  DECLARE_PROPERTY_EDITOR(TColorProperty, TIntegerProperty)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  void SetValue(const String& Value) override;
};

// A font's name: the screen's fonts as a list.
class TFontNameProperty : public TStringProperty {
  DECLARE_PROPERTY_EDITOR(TFontNameProperty, TStringProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// A font: its sub-properties, and the font dialog behind the button.
class TFontProperty : public TClassProperty {
  DECLARE_PROPERTY_EDITOR(TFontProperty, TClassProperty)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

// ---- String lists ----------------------------------------------------------------

// A string list: a dialog with a memo of its lines.
class TStringListProperty : public TClassProperty {
  DECLARE_PROPERTY_EDITOR(TStringListProperty, TClassProperty)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};
