#pragma once
// The object inspector's editors for the published properties of
// TPolyverb. They are thin: a fixed text, a list of names, a file dialog,
// or the language editor through TPolyverb::EditLanguages. None of them
// edits several selected components at once.

#include "platform/designer/standard_editors.h"

// The about box: an information box naming the product and its version.
void ShowPolyverbAbout();

// About: "(Dbl click here ...)", the about box behind its button.
class TAboutProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TAboutProperty, TPropertyEditor)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
};

// Languages: "(Languages ...)", the language editor behind its button.
class TLangTextProperty : public TPropertyEditor {
  DECLARE_PROPERTY_EDITOR(TLangTextProperty, TPropertyEditor)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
};

// LanguageFile: typed, or chosen in the language editor's own translated
// open dialog. A file whose name differs from the value only in letter
// case is not assigned.
class TLangFileProperty : public TStringProperty {
  DECLARE_PROPERTY_EDITOR(TLangFileProperty, TStringProperty)
 public:
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

// DefaultLanguage: picked from the table's languages, in table order; no typing.
class TDefaultLangProperty : public TStringProperty {
  DECLARE_PROPERTY_EDITOR(TDefaultLangProperty, TStringProperty)
 public:
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

// AdoptOn: the form's components that can present the languages (menus,
// menu items, list boxes, plain combo boxes, radio groups, tab sets).
class TAdoptOnProperty : public TComponentProperty {
  DECLARE_PROPERTY_EDITOR(TAdoptOnProperty, TComponentProperty)
 public:
  void GetValues(const TGetStrProc& Proc) override;
};
