/*
 * Loads a form whose translation component shows its languages in another control, named by
 * AdoptOn: a menu item, a radio group or a list box. The tests play the user by selecting and
 * clicking in that control, then read Log, which the form's OnTranslated handler fills, and the
 * entries of the control. Others free the control, swap it for another or free the component
 * first, to see that neither side goes on using the other. TearDown frees the form, so a test must
 * leave it alive.
 */
#include <gtest/gtest.h>

#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/radio_group.h"
#include "platform/testkit/testkit.h"
#include "platform/testkit/testkit_gtest.h"
#include "polyverb_test_support.h"

namespace {

class TPresenterForm : public TForm {
  DECLARE_CLASS(TPresenterForm, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<TPresenterForm>& c) {
    c.Field("Language1", &TPresenterForm::Language1);
    c.Field("RadioGroup1", &TPresenterForm::RadioGroup1);
    c.Field("ListBox1", &TPresenterForm::ListBox1);
    c.Field("Edit1", &TPresenterForm::Edit1);
    c.Method<TTranslatedEvent>("Translated", &TPresenterForm::Translated);
  }
  // Drops the success flag, so Log holds bare names and its size counts the events.
  void Translated(TObject*, const String& Name, bool) { Log.push_back(Name); }
  TMenuItem* Language1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TEdit* Edit1 = nullptr;
  std::vector<String> Log;
};
REGISTER_CLASS(TPresenterForm)

void FourLanguages(TPolyverb& p) {
  // English is the base language and comes first, so the four lines are English 0, Polish 1,
  // Russian 2 and Greek 3. The item indexes in the tests rest on this order.
  p.AddLanguage("Polish", nullptr);
  p.AddLanguage("Russian", nullptr);
  p.AddLanguage("Greek", nullptr);
}

// AdoptOn goes in without quotes because it names a component and is not a text. Old1 gives the
// menu item an entry that the languages have to displace.
String Form(const String& AdoptOn) {
  return "object PresenterForm: TPresenterForm\n"
         "  Menu = MainMenu1\n"
         "  object MainMenu1: TMainMenu\n"
         "    object Language1: TMenuItem\n"
         "      Caption = 'Language'\n"
         "      object Old1: TMenuItem\n"
         "        Caption = 'Old entry'\n"
         "      end\n"
         "    end\n"
         "  end\n"
         "  object RadioGroup1: TRadioGroup\n"
         "    Width = 120\n"
         "    Height = 120\n"
         "  end\n"
         "  object ListBox1: TListBox\n"
         "    Left = 130\n"
         "  end\n"
         "  object Edit1: TEdit\n"
         "  end\n"
         "  object Polyverb1: TPolyverb\n"
         "    AdoptOn = " +
         AdoptOn +
         "\n"
         "    OnTranslated = Translated\n" +
         LanguagesDataText(FourLanguages) + "  end\nend\n";
}

std::vector<String> Entries(TMenuItem* Parent) {
  std::vector<String> entries;
  // A star marks a checked entry, so one comparison covers captions, order and check marks.
  for (int i = 0; i < Parent->Count(); ++i)
    entries.push_back(Parent->Items(i)->Caption() + (Parent->Items(i)->Checked() ? "*" : ""));
  return entries;
}

class PresentersTest : public testing::Test {
 protected:
  void TearDown() override {
    // The form is owned by Application, where other forms find it; left alive, it could pass its
    // language on to the form of a later test. It stays null if loading failed.
    if (form) form->Free();
    DestroyAllWindows();
  }
  TPresenterForm* form = nullptr;
};

TEST_F(PresentersTest, MenuItemListsTheLanguagesInReverseWithTheCurrentChecked) {
  form = LoadForm<TPresenterForm>(Form("Language1"));
  TPolyverb* p = PolyverbOf(form);
  // The component's own selector hides while another control presents the languages.
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(Entries(form->Language1),
            (std::vector<String>{"Greek", "Russian", "Polish", "English*"}));
  EXPECT_NE(form->FindComponent("Old1"), nullptr) << "the old entry is detached, not freed";
  // The menu runs backwards, so index 1 is Russian here, not Polish.
  form->Language1->Items(1)->Click();
  EXPECT_EQ(form->Log, std::vector<String>{"Russian"});
  EXPECT_EQ(Entries(form->Language1),
            (std::vector<String>{"Greek", "Russian*", "Polish", "English"}));
  // Picking the current language does nothing.
  form->Language1->Items(1)->Click();
  EXPECT_EQ(form->Log.size(), 1u);
}

TEST_F(PresentersTest, RadioGroupSwitchesOnceAndIsNotRefilledMeanwhile) {
  form = LoadForm<TPresenterForm>(Form("RadioGroup1"));
  ASSERT_EQ(form->RadioGroup1->Items()->Count(), 4);
  form->Show();
  TStrings* before = form->RadioGroup1->Items();
  String greek = before->Strings(3);
  ASSERT_EQ(greek, "Greek");
  form->RadioGroup1->SetItemIndex(3);
  // Setting the index and then clicking must add up to one switch, hence a single entry in Log. A
  // refill during the switch could lose the selection or double the four lines, which the last two
  // checks would show.
  form->RadioGroup1->Click();
  EXPECT_EQ(form->Log, std::vector<String>{"Greek"});
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 3);
  EXPECT_EQ(form->RadioGroup1->Items()->Count(), 4);
}

TEST_F(PresentersTest, ListBoxHandlerReplacesTheDevelopersOwn) {
  form = LoadForm<TPresenterForm>(Form("ListBox1"));
  EXPECT_EQ(form->ListBox1->ItemIndex(), 0);
  form->ListBox1->SetItemIndex(1);
  form->ListBox1->Click();
  EXPECT_EQ(form->Log, std::vector<String>{"Polish"});
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
}

TEST_F(PresentersTest, DestroyedPresenterIsForgotten) {
  form = LoadForm<TPresenterForm>(Form("ListBox1"));
  TPolyverb* p = PolyverbOf(form);
  form->ListBox1->Free();
  EXPECT_EQ(p->AdoptOn(), nullptr);
  // A switch updates its presenter, so a pointer kept to the freed list box would be used here.
  EXPECT_TRUE(p->SetLanguage("Greek", false));
}

TEST_F(PresentersTest, AnEditCannotBeAdopted) {
  form = LoadForm<TPresenterForm>(Form("ListBox1"));
  TPolyverb* p = PolyverbOf(form);
  TTestkitSession session;
  // The message box opens inside SetAdoptOn and holds it up, so the check and the click have to be
  // queued before the call.
  QueueCheck([](HWND box) {
    EXPECT_NE(FindChildByText(box, "Error setting AdoptOn property, an illigal component"),
              nullptr);
  });
  QueueClick("OK");
  p->SetAdoptOn(form->Edit1);
  // A refused control leaves the earlier presenter in place.
  EXPECT_EQ(p->AdoptOn(), form->ListBox1);
}

TEST_F(PresentersTest, AnUnnamedPresenterIsForgottenToo) {
  form = LoadForm<TPresenterForm>(Form("ListBox1"));
  TPolyverb* p = PolyverbOf(form);
  // Gets no name, so the component has to recognise it by the object itself when it is freed.
  auto* unnamed = new TListBox(form);
  unnamed->SetParent(form);
  p->SetAdoptOn(unnamed);
  ASSERT_EQ(unnamed->Items()->Count(), 4);
  unnamed->Free();
  EXPECT_EQ(p->AdoptOn(), nullptr);
  EXPECT_TRUE(p->SetLanguage("Greek", false));
}

// A presenter that is let go of, or that outlives the component, no longer
// calls it; the entries made in a menu come out with it.
TEST_F(PresentersTest, PresentersLetGoOfTheComponent) {
  form = LoadForm<TPresenterForm>(Form("Language1"));
  TPolyverb* p = PolyverbOf(form);
  ASSERT_EQ(form->Language1->Count(), 4);
  p->SetAdoptOn(form->ListBox1);
  // Zero also means that the designed Old1 is not put back into the menu.
  EXPECT_EQ(form->Language1->Count(), 0) << "the language entries stay in the old menu";
  // Data is the object that the handler is called on, so this shows who answers the click.
  EXPECT_EQ(form->ListBox1->OnClick.Data, p);
  p->SetAdoptOn(form->RadioGroup1);
  EXPECT_FALSE(form->ListBox1->OnClick) << "the old presenter still calls the component";
  EXPECT_EQ(form->RadioGroup1->OnClick.Data, p);

  // The form and its controls live on, and p must not be used from here. The clicks below would
  // reach a freed component if a handler were left behind.
  p->Free();
  EXPECT_FALSE(form->RadioGroup1->OnClick);
  form->ListBox1->SetItemIndex(1);
  form->ListBox1->Click();
  form->RadioGroup1->SetItemIndex(2);
  form->RadioGroup1->Click();
  EXPECT_TRUE(form->Log.empty());
}

}  // namespace
