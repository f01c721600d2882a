/*
 * Checks run-time type information with two small component classes whose Publish functions give
 * their members names. Most tests look a property up by name to get a TPropInfo, pass it with an
 * object to a getter or setter for its kind, and compare the outcome with the plain C++ member.
 * Others cover the order of the property list, enumeration names, published methods bound to
 * events, and recorded defaults. The registry test finds a class from its name alone, which relies
 * on the REGISTER_CLASS line after the class.
 */
#include "platform/rtl/typinfo.h"

#include <gtest/gtest.h>

#include "platform/rtl/component.h"

// The order fixes the ordinals: ssCircle 0, ssSquare 1, ssTriangle 2. A set of shapes uses them as
// bit positions, so reordering the names changes what a set value such as 0b101 contains.
DECLARE_ENUM(TSampleShape, ssCircle, ssSquare, ssTriangle)
DECLARE_SET(TSampleShapes, TSampleShape)

namespace {

class TSampleThing : public TComponent {
  DECLARE_CLASS(TSampleThing, TComponent)

 public:
  using TComponent::TComponent;
  // The order of these calls differs from the sorted order, so the list test can tell a sorted
  // list from one in order of publication.
  static void Publish(TClassBuilder<TSampleThing>& c) {
    c.Property("Caption", &TSampleThing::Caption, &TSampleThing::Caption);
    // The last argument is the default recorded for the property. It repeats the member's
    // initializer, here 64, and the two must be kept equal by hand.
    c.Property("Width", &TSampleThing::Width, &TSampleThing::Width, 64);
    c.Property("Visible", &TSampleThing::Visible, &TSampleThing::Visible, true);
    c.Property("Shape", &TSampleThing::Shape, &TSampleThing::Shape, ssCircle);
    c.Property("Shapes", &TSampleThing::Shapes, &TSampleThing::Shapes);
    c.Property("Ratio", &TSampleThing::Ratio, &TSampleThing::Ratio);
    c.Property("Accel", &TSampleThing::Accel, &TSampleThing::Accel);
    c.Property("Buddy", &TSampleThing::Buddy, &TSampleThing::Buddy);
    c.Property("OnClick", &TSampleThing::OnClick, &TSampleThing::OnClick);
    // Caption2, _Under and cap are further names for members published above. They give the sort a
    // name that extends another, one that starts with an underscore and a short lower-case one.
    c.Property("Caption2", &TSampleThing::Caption, &TSampleThing::Caption);
    c.Property("_Under", &TSampleThing::Width, &TSampleThing::Width);
    c.Property("cap", &TSampleThing::Caption, &TSampleThing::Caption);
  }
  String Caption;
  int32_t Width = 64;
  bool Visible = true;
  TSampleShape Shape = ssCircle;
  TSampleShapes Shapes;
  double Ratio = 0;
  char Accel = 'a';
  // The pointer's declared class is the one SetObjectProp checks against, so a plain TComponent is
  // refused here.
  TSampleThing* Buddy = nullptr;
  TNotifyEvent OnClick;
};
REGISTER_CLASS(TSampleThing)

class TSampleForm : public TComponent {
  DECLARE_CLASS(TSampleForm, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TSampleForm>& c) {
    c.Field("Thing1", &TSampleForm::Thing1);
    // The template argument gives the published method its event type, which FindMethod later
    // reports as TNotifyEvent.
    c.Method<TNotifyEvent>("Thing1Click", &TSampleForm::Thing1Click);
  }
  // Keeps the sender so that a test can see both that the handler ran and for which object.
  void Thing1Click(TObject* Sender) { Clicked = Sender; }
  TSampleThing* Thing1 = nullptr;
  TObject* Clicked = nullptr;
};
REGISTER_CLASS(TSampleForm)

std::vector<String> Names(const std::vector<const TPropInfo*>& list) {
  std::vector<String> names;
  for (auto* p : list) names.push_back(p->Name);
  return names;
}

TEST(TypInfo, SortedListIgnoresCaseAndPutsPrefixFirstAndLeavesOutEvents) {
  auto names = Names(GetSortedPropList(TSampleThing::StaticClass()));
  // '_' (0x5F) keeps its value when bit 0x20 is cleared, so it sorts after every letter.
  std::vector<String> expected;
  // Name and Tag are inherited, since TSampleThing does not publish them. OnClick is absent
  // because it is an event. "cap" precedes "Caption" because it matches the first three letters
  // and then ends.
  expected = {"Accel", "Buddy",  "cap", "Caption", "Caption2", "Name",  "Ratio",
              "Shape", "Shapes", "Tag", "Visible", "Width",    "_Under"};
  EXPECT_EQ(names, expected);
}

// The results are compared exactly, so the function must return -1, 0 or 1 and not just a sign.
// "Height" and "Hint" are decided at the second letter, E before I, while "Zoom" and "zoo" agree
// for three letters and the longer one is greater.
TEST(TypInfo, ComparePropNamesClearsTheLowerCaseBit) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"Color", "color", 0},   {"Caption", "Caption2", -1}, {"Height", "Hint", -1},
      {"Width", "_Under", -1}, {"Zoom", "zoo", 1},          {"", "A", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComparePropNames(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// A bool counts as an enumeration named Boolean, so code that switches on the kind meets it in the
// same branch as TSampleShape.
TEST(TypInfo, KindsAndTypeNames) {
  struct Case {
    const char* prop;
    TTypeKind kind;
    const char* typeName;
  } cases[] = {
      {"Caption", tkLString, "String"},
      {"Width", tkInteger, "Integer"},
      {"Visible", tkEnumeration, "Boolean"},
      {"Shape", tkEnumeration, "TSampleShape"},
      {"Shapes", tkSet, "TSampleShapes"},
      {"Ratio", tkFloat, "Double"},
      {"Accel", tkChar, "Char"},
      {"Buddy", tkClass, "TSampleThing"},
      {"OnClick", tkMethod, "TNotifyEvent"},
  };
  for (const Case& c : cases) {
    const TPropInfo* p = GetPropInfo(TSampleThing::StaticClass(), c.prop);
    // Ends the test on a missing property, because the next lines dereference the pointer.
    ASSERT_NE(p, nullptr) << c.prop;
    EXPECT_EQ(p->Kind(), c.kind) << c.prop;
    EXPECT_EQ(p->PropType->Name, c.typeName) << c.prop;
  }
}

TEST(TypInfo, GettersAndSettersReachTheObject) {
  TSampleThing thing(nullptr);
  TClass cls = thing.ClassType();
  // The property was published as "Caption"; the lower-case name shows that the lookup ignores
  // case.
  SetStrProp(&thing, GetPropInfo(cls, "caption"), "Hello");
  SetOrdProp(&thing, GetPropInfo(cls, "Width"), 120);
  SetOrdProp(&thing, GetPropInfo(cls, "Visible"), 0);
  SetOrdProp(&thing, GetPropInfo(cls, "Shape"), ssTriangle);
  // Bits 0 and 2 stand for ssCircle and ssTriangle. Bit 1, ssSquare, stays clear, and the same set
  // reads back as 5.
  SetOrdProp(&thing, GetPropInfo(cls, "Shapes"), 0b101);
  SetFloatProp(&thing, GetPropInfo(cls, "Ratio"), 1.5);
  SetOrdProp(&thing, GetPropInfo(cls, "Accel"), 'x');
  EXPECT_EQ(thing.Caption, "Hello");
  EXPECT_EQ(thing.Width, 120);
  EXPECT_FALSE(thing.Visible);
  EXPECT_EQ(thing.Shape, ssTriangle);
  EXPECT_TRUE(thing.Shapes.Contains(ssCircle) && thing.Shapes.Contains(ssTriangle));
  EXPECT_FALSE(thing.Shapes.Contains(ssSquare));
  EXPECT_EQ(thing.Ratio, 1.5);
  EXPECT_EQ(thing.Accel, 'x');
  EXPECT_EQ(GetStrProp(&thing, GetPropInfo(cls, "Caption")), "Hello");
  EXPECT_EQ(GetOrdProp(&thing, GetPropInfo(cls, "Shapes")), 5);
}

TEST(TypInfo, ClassPropertyChecksTheClassOfTheObject) {
  TSampleThing a(nullptr), b(nullptr);
  TComponent plain(nullptr);
  const TPropInfo* buddy = GetPropInfo(&a, "Buddy");
  SetObjectProp(&a, buddy, &b);
  EXPECT_EQ(GetObjectProp(&a, buddy), &b);
  // The object is a TComponent but not a TSampleThing, so the setter throws, and it must do so
  // before it writes: Buddy still points to b afterwards.
  EXPECT_THROW(SetObjectProp(&a, buddy, &plain), EPropertyError);
  EXPECT_EQ(a.Buddy, &b);
}

TEST(TypInfo, EnumerationNamesBothWays) {
  const TTypeInfo* boolean = TypeInfo<bool>();
  EXPECT_EQ(GetEnumName(boolean, 0), "False");
  EXPECT_EQ(GetEnumName(boolean, 1), "True");
  EXPECT_EQ(GetEnumValue(boolean, "true"), 1);
  const TTypeInfo* shape = TypeInfo<TSampleShape>();
  EXPECT_EQ(GetEnumName(shape, ssSquare), "ssSquare");
  EXPECT_EQ(GetEnumValue(shape, "SSTRIANGLE"), ssTriangle);
  // The two directions report failure differently: an unknown name gives -1, and an ordinal past
  // the last name, such as 7 of three shapes, gives an empty string.
  EXPECT_EQ(GetEnumValue(shape, "ssHexagon"), -1);
  EXPECT_EQ(GetEnumName(shape, 7), "");
}

TEST(TypInfo, PublishedMethodBindsToAnEventProperty) {
  TSampleForm form(nullptr);
  TSampleThing thing(nullptr);
  const TMethodInfo* m = form.ClassType()->FindMethod("thing1click");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Type->Name, "TNotifyEvent");
  const TPropInfo* onClick = GetPropInfo(&thing, "OnClick");
  // The event value carries the bound call together with the method's name and its object. The
  // name has to be supplied here because GetMethodProp returns it below, in its published
  // spelling.
  SetMethodProp(&thing, onClick, TMethod{m->Bind(&form), m->Name, &form});
  // Calling the event runs Thing1Click on the form, with the thing as sender.
  thing.OnClick(&thing);
  EXPECT_EQ(form.Clicked, &thing);
  EXPECT_EQ(GetMethodProp(&thing, onClick).Name, "Thing1Click");
}

TEST(TypInfo, RegistryFindsClassesAndCreatesComponents) {
  EXPECT_EQ(GetClass("tsamplething"), TSampleThing::StaticClass());
  // GetClass answers an unknown name with null, whereas FindClass throws, so callers of GetClass
  // must check the result.
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
  TComponent owner(nullptr);
  // The instance is created through the class reference alone. Passing an owner adds it to that
  // owner's components, hence the count of 1.
  TObject* made = TSampleThing::StaticClass()->CreateInstance(&owner);
  ASSERT_NE(dynamic_cast<TSampleThing*>(made), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_TRUE(TSampleThing::StaticClass()->InheritsFrom("TComponent"));
  EXPECT_TRUE(made->InheritsFrom(TPersistent::StaticClass()));
}

TEST(TypInfo, DefaultsAreRecordedForOrdinals) {
  const TPropInfo* width = GetPropInfo(TSampleThing::StaticClass(), "Width");
  EXPECT_TRUE(width->HasDefault);
  EXPECT_EQ(width->Default, 64);
  // Caption was published without a default argument, so HasDefault stays false and Default should
  // not be consulted.
  EXPECT_FALSE(GetPropInfo(TSampleThing::StaticClass(), "Caption")->HasDefault);
}

}  // namespace
