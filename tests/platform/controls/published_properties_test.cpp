// The inherited properties the controls publish come from one declaration
// each: the same stored rule everywhere, a default only where the control
// has its own.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/controls/control.h"
#include "platform/controls/win_control.h"
#include "platform/windows/window_manager.h"

namespace {

// The names are looked up in the class registry at run time, so a control that is not registered
// fails the test.
const char* const kControls[] = {
    "TBevel",       "TBitBtn",    "TButton",        "TCheckBox", "TComboBox",    "TDrawGrid",
    "TEdit",        "TGroupBox",  "THeaderControl", "TImage",    "TLabel",       "TListBox",
    "TListView",    "TMemo",      "TOutline",       "TPanel",    "TRadioButton", "TRadioGroup",
    "TSpeedButton", "TStatusBar", "TStringGrid",    "TTabSet"};

TEST(PublishedProperties, ColourFontAndHintAreStoredOnlyWhenTheControlHasItsOwn) {
  struct Rule {
    const char* Property;
    // Points to the setter that makes the property follow the parent; true means inherited, false
    // means the control's own value.
    void (TControl::*FollowParent)(bool);
  } rules[] = {
      {"Color", &TControl::SetParentColor},
      {"Font", &TControl::SetParentFont},
      {"ShowHint", &TControl::SetParentShowHint},
  };
  int checked = 0;
  for (const char* name : kControls) {
    TClass cls = GetClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // Created without an owner, so the loop must free each control itself.
    auto* control = dynamic_cast<TControl*>(cls->CreateInstance(nullptr));
    ASSERT_NE(control, nullptr) << name;
    for (const Rule& rule : rules) {
      const TPropInfo* prop = cls->FindProperty(rule.Property);
      // Not each control publishes all three, and those it lacks are passed over.
      if (!prop) continue;
      ASSERT_TRUE(prop->IsStored) << name << "." << rule.Property;
      (control->*rule.FollowParent)(true);
      EXPECT_FALSE(prop->IsStored(control)) << name << "." << rule.Property;
      (control->*rule.FollowParent)(false);
      EXPECT_TRUE(prop->IsStored(control)) << name << "." << rule.Property;
      ++checked;
    }
    control->Free();
  }
  // 22 controls with three properties give at most 66 checks; the lower bound keeps the test from
  // passing when most lookups find nothing.
  EXPECT_GT(checked, 40);
  DestroyAllWindows();
}

TEST(PublishedProperties, AControlPublishesWhatAnAncestorDeclaredWithItsOwnDefault) {
  TClassInfo info("TSampleControl", TWinControl::StaticClass(), nullptr);
  TClassBuilder<TWinControl> c(info);
  const TPropInfo& tabStop = c.Publish("TabStop", true);
  EXPECT_TRUE(tabStop.HasDefault);
  // Defaults are held as numbers, so true is compared as 1.
  EXPECT_EQ(tabStop.Default, 1);
  EXPECT_EQ(info.FindProperty("TabStop"), &tabStop);
  const TPropInfo& font = c.Publish("Font");
  EXPECT_TRUE(static_cast<bool>(font.IsStored)) << "the declared stored rule comes along";
  // Publishing adds the entry to the new class alone and leaves the ancestor's list unchanged.
  EXPECT_EQ(TWinControl::StaticClass()->FindProperty("TabStop"), nullptr)
      << "declaring does not publish";
  // A name that no ancestor declared is an error at once, so a misspelling cannot go unnoticed.
  EXPECT_THROW(c.Publish("NoSuchProperty"), std::logic_error);
}

}  // namespace
