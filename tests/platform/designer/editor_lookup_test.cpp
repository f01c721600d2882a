// Which property editor and which component editor a property or component
// gets: a table of registrations and the editor each property gets from
// them, and the standard editors by type kind.

#include <gtest/gtest.h>

#include "platform/designer/component_editor.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/designer/standard_editors.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/rtl/component.h"
#include "platform/rtl/string_list.h"

namespace {

// A string type of its own, so the registrations below change no other test's editors.
const TTypeInfo* LookupTextType() {
  // The static local is built on the first call and shared by all later ones, so the Publish
  // functions and the registrations below refer to one descriptor at one address, whichever of
  // them runs first during start-up.
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkLString;
    t.Name = "TLookupText";
    return t;
  }();
  return &info;
}

// Three frame classes in one line of descent. Pointer types to this one and to TLookupFrameEx get
// editors registered below, while TLookupFrameDeep gets none, so a property of that type has to
// take the editor of an ancestor.
class TLookupFrame : public TPersistent {
  DECLARE_CLASS(TLookupFrame, TPersistent)
};
REGISTER_CLASS(TLookupFrame)
class TLookupFrameEx : public TLookupFrame {
  DECLARE_CLASS(TLookupFrameEx, TLookupFrame)
};
REGISTER_CLASS(TLookupFrameEx)
class TLookupFrameDeep : public TLookupFrameEx {
  DECLARE_CLASS(TLookupFrameDeep, TLookupFrameEx)
};
REGISTER_CLASS(TLookupFrameDeep)

DECLARE_ENUM(TLookupMode, lmOff, lmOn)
DECLARE_SET(TLookupModes, TLookupMode)
DECLARE_EVENT(TLookupEvent, void(TObject* Sender));

// Supplies one property for each lookup the table makes: two of the private string type, three
// frame pointers, and members of the ordinary kinds that must fall through to the standard
// editors. The values are never read here; what matters is the type each property is published
// with.
class TLookupBase : public TComponent {
  DECLARE_CLASS(TLookupBase, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TLookupBase>& c) {
    // Caption and Title are ordinary String members, so their PropType is replaced after
    // publishing to bring them under the registrations for LookupTextType(). Hint below keeps the
    // type it was published with and must end up with TStringProperty.
    c.Property("Caption", &TLookupBase::Caption, &TLookupBase::Caption).PropType = LookupTextType();
    c.Property("Title", &TLookupBase::Title, &TLookupBase::Title).PropType = LookupTextType();
    c.Property("Hint", &TLookupBase::Hint, &TLookupBase::Hint);
    c.Property("Frame", &TLookupBase::Frame, &TLookupBase::Frame);
    c.Property("Special", &TLookupBase::Special, &TLookupBase::Special);
    c.Property("Deep", &TLookupBase::Deep, &TLookupBase::Deep);
    c.Property("Count", &TLookupBase::Count, &TLookupBase::Count);
    c.Property("Letter", &TLookupBase::Letter, &TLookupBase::Letter);
    c.Property("Ratio", &TLookupBase::Ratio, &TLookupBase::Ratio);
    c.Property("Mode", &TLookupBase::Mode, &TLookupBase::Mode);
    c.Property("Modes", &TLookupBase::Modes, &TLookupBase::Modes);
    c.Property("Color", &TLookupBase::Color, &TLookupBase::Color);
    c.Property("Font", &TLookupBase::Font, &TLookupBase::Font);
    c.Property("Lines", &TLookupBase::Lines, &TLookupBase::Lines);
    // Partner points to TComponent itself and Buddy to a class derived from it. Both expect
    // TComponentProperty, so the component editor has to cover descendants as well as the exact
    // type.
    c.Property("Partner", &TLookupBase::Partner, &TLookupBase::Partner);
    c.Property("Buddy", &TLookupBase::Buddy, &TLookupBase::Buddy);
    c.Property("OnChange", &TLookupBase::OnChange, &TLookupBase::OnChange);
  }
  String Caption, Title, Hint;
  TLookupFrame* Frame = nullptr;
  TLookupFrameEx* Special = nullptr;
  TLookupFrameDeep* Deep = nullptr;
  int Count = 0;
  char Letter = 'a';
  double Ratio = 0;
  TLookupMode Mode = lmOff;
  TLookupModes Modes;
  TColor Color = clBlack;
  TFont* Font = nullptr;
  TStrings* Lines = nullptr;
  TComponent* Partner = nullptr;
  TLookupBase* Buddy = nullptr;
  TLookupEvent OnChange;
};
REGISTER_CLASS(TLookupBase)

class TLookupDerived : public TLookupBase {
  // Publishes nothing of its own. Its Caption and Title are those of TLookupBase, so a different
  // editor can come only from the component class handed to the lookup.
  DECLARE_CLASS(TLookupDerived, TLookupBase)

 public:
  using TLookupBase::TLookupBase;
};
REGISTER_CLASS(TLookupDerived)

class TLookupOther : public TComponent {
  DECLARE_CLASS(TLookupOther, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TLookupOther>& c) {
    // Same property names and type as in TLookupBase, but on an unrelated class, so the
    // registrations limited to TLookupBase or TLookupDerived must not apply here.
    c.Property("Caption", &TLookupOther::Caption, &TLookupOther::Caption).PropType =
        LookupTextType();
    c.Property("Title", &TLookupOther::Title, &TLookupOther::Title).PropType = LookupTextType();
  }
  String Caption, Title;
};
REGISTER_CLASS(TLookupOther)

#define TEST_EDITOR(Name, Base)         \
  class Name : public Base {            \
    DECLARE_PROPERTY_EDITOR(Name, Base) \
  };
TEST_EDITOR(TEdA, TStringProperty)
TEST_EDITOR(TEdB, TStringProperty)
TEST_EDITOR(TEdC, TStringProperty)
TEST_EDITOR(TEdD, TStringProperty)
TEST_EDITOR(TEdE, TStringProperty)
TEST_EDITOR(TEdF, TClassProperty)
TEST_EDITOR(TEdG, TClassProperty)
TEST_EDITOR(TEdH, TClassProperty)
TEST_EDITOR(TEdI, TStringProperty)

// Registered once for the whole program, in this order.
const bool Registered = [] {
  // The least specific registration for this type. No case expects TEdA, because every property of
  // the type in the table also fits a narrower registration; if TEdA turns up, the ranking has
  // broken.
  RegisterPropertyEditor(LookupTextType(), nullptr, "", TEdA::StaticClass());
  RegisterPropertyEditor(LookupTextType(), TLookupBase::StaticClass(), "", TEdB::StaticClass());
  RegisterPropertyEditor(LookupTextType(), nullptr, "Title", TEdC::StaticClass());
  RegisterPropertyEditor(LookupTextType(), TLookupDerived::StaticClass(), "", TEdD::StaticClass());
  // The name is in lower case while the property is published as "Title". The cases that expect
  // TEdE therefore also require names to match without regard to case.
  RegisterPropertyEditor(LookupTextType(), TLookupBase::StaticClass(), "title",
                         TEdE::StaticClass());
  // TEdF and TEdH below are registered for the same pointer type with nothing else to tell them
  // apart, so their order decides which one Frame gets. Swapping the two lines would make the test
  // fail.
  RegisterPropertyEditor(TypeInfo<TLookupFrame*>(), nullptr, "", TEdF::StaticClass());
  RegisterPropertyEditor(TypeInfo<TLookupFrameEx*>(), nullptr, "", TEdG::StaticClass());
  RegisterPropertyEditor(TypeInfo<TLookupFrame*>(), nullptr, "", TEdH::StaticClass());
  RegisterPropertyEditor(LookupTextType(), TLookupOther::StaticClass(), "", TEdI::StaticClass());
  return true;
}();

// One lookup and its expected result. Component is the class the lookup is made for, which need
// not be the class that publishes the property.
struct TLookupCase {
  TClass Component;
  const char* Property;
  TPropertyEditorClass Expected;
};

TEST(EditorLookup, TheMostSpecificRegistrationWins) {
  // The initializer returns true only after its nine calls, so this confirms that the
  // registrations are in place before any lookup.
  ASSERT_TRUE(Registered);
  TClass base = TLookupBase::StaticClass();
  TClass derived = TLookupDerived::StaticClass();
  TClass other = TLookupOther::StaticClass();
  // Take derived.Title: TEdA to TEdE all fit it. TEdD is registered for the exact class and TEdC
  // for the name alone, but TEdE has the name together with an ancestor class and wins. The name
  // therefore counts for more than the distance between classes, and the class decides among
  // registrations that are equal in that.
  const TLookupCase cases[] = {
      // A component class over none.
      {base, "Caption", TEdB::StaticClass()},
      // A component class and a name over a name alone.
      {base, "Title", TEdE::StaticClass()},
      // A more derived component class over its ancestor.
      {derived, "Caption", TEdD::StaticClass()},
      // A name over a more derived component class.
      {derived, "Title", TEdE::StaticClass()},
      {other, "Caption", TEdI::StaticClass()},
      // A name alone over a component class alone.
      {other, "Title", TEdC::StaticClass()},
      // At equal rank the later registration.
      {base, "Frame", TEdH::StaticClass()},
      // A property type over its ancestors.
      {base, "Special", TEdG::StaticClass()},
      {base, "Deep", TEdG::StaticClass()},
      // The standard editors.
      {base, "Hint", TStringProperty::StaticClass()},
      {base, "Count", TIntegerProperty::StaticClass()},
      {base, "Letter", TCharProperty::StaticClass()},
      {base, "Ratio", TFloatProperty::StaticClass()},
      {base, "Mode", TEnumProperty::StaticClass()},
      {base, "Modes", TSetProperty::StaticClass()},
      {base, "Color", TColorProperty::StaticClass()},
      {base, "Font", TFontProperty::StaticClass()},
      {base, "Lines", TStringListProperty::StaticClass()},
      {base, "Partner", TComponentProperty::StaticClass()},
      {base, "Buddy", TComponentProperty::StaticClass()},
      {base, "OnChange", TMethodProperty::StaticClass()},
      {base, "Name", TComponentNameProperty::StaticClass()},
      {base, "Tag", TIntegerProperty::StaticClass()},
      {TFont::StaticClass(), "Name", TFontNameProperty::StaticClass()},
      {TFont::StaticClass(), "Color", TColorProperty::StaticClass()},
  };
  for (const TLookupCase& c : cases) {
    const TPropInfo* prop = GetPropInfo(c.Component, c.Property);
    // A missing property ends the test here, because the lookup below needs a valid property
    // description.
    ASSERT_NE(prop, nullptr) << c.Property;
    // Passing the class of the case, not the one that declares the property, is what lets
    // derived.Caption find TEdD although TLookupBase publishes it.
    TPropertyEditorClass got = GetPropertyEditorClass(c.Component, prop);
    // A mismatch does not stop the loop, so one run reports every wrong row by class and property
    // name.
    EXPECT_EQ(got, c.Expected) << c.Component->ClassName() << "." << c.Property << " got "
                               << got->Name << ", expected " << c.Expected->Name;
  }
}

// An editor with two verbs that runs nothing real: ExecuteVerb only records the index it was
// given, so the test can tell which verb Edit picked.
class TVerbEditor : public TComponentEditor {
  DECLARE_COMPONENT_EDITOR(TVerbEditor, TComponentEditor)
 public:
  int GetVerbCount() override { return 2; }
  String GetVerb(int Index) override { return Index == 0 ? "First" : "Second"; }
  void ExecuteVerb(int Index) override { Ran.push_back(Index); }
  // Static, so editors of the derived classes write into the same list and the record outlives
  // each editor object. It also keeps entries between uses and has to be cleared before a
  // measurement.
  static inline std::vector<int> Ran;
};
// This class and the next add no behaviour. They exist so that EditorClass() can show which
// registration was chosen.
class TDerivedVerbEditor : public TVerbEditor {
  DECLARE_COMPONENT_EDITOR(TDerivedVerbEditor, TVerbEditor)
};
class TLaterVerbEditor : public TVerbEditor {
  DECLARE_COMPONENT_EDITOR(TLaterVerbEditor, TVerbEditor)
};

TEST(EditorLookup, TheMostDerivedComponentEditorWinsAndEditRunsTheFirstVerb) {
  RegisterComponentEditor(TLookupBase::StaticClass(), TVerbEditor::StaticClass());
  RegisterComponentEditor(TLookupDerived::StaticClass(), TDerivedVerbEditor::StaticClass());
  // Registered last, for the same class as TVerbEditor, so it replaces that one for TLookupBase.
  // It must not displace TDerivedVerbEditor, which was registered earlier but for a class closer
  // to TLookupDerived.
  RegisterComponentEditor(TLookupBase::StaticClass(), TLaterVerbEditor::StaticClass());
  TLookupBase base(nullptr);
  TLookupDerived derived(nullptr);
  TLookupOther other(nullptr);
  EXPECT_EQ(GetComponentEditor(&base, nullptr)->EditorClass(), TLaterVerbEditor::StaticClass());
  EXPECT_EQ(GetComponentEditor(&derived, nullptr)->EditorClass(),
            TDerivedVerbEditor::StaticClass());
  auto plain = GetComponentEditor(&other, nullptr);
  // Nothing was registered for TLookupOther or for TComponent here, so the lookup must still
  // deliver an editor, the plain TComponentEditor.
  EXPECT_EQ(plain->EditorClass(), TComponentEditor::StaticClass());
  EXPECT_EQ(plain->GetVerbCount(), 0);
  plain->Edit();  // no verbs: nothing to run

  auto editor = GetComponentEditor(&derived, nullptr);
  EXPECT_EQ(editor->Component(), &derived);
  TVerbEditor::Ran.clear();
  editor->Edit();
  // Exactly one entry, index 0: Edit runs "First" once and leaves "Second" alone.
  EXPECT_EQ(TVerbEditor::Ran, std::vector<int>{0});
}

}  // namespace
