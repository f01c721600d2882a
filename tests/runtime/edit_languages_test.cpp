// EditLanguages around whatever editor is linked in: the runtime alone says
// so; with an editor, the form shows the base language while it runs, the
// language file is read before and written after OK only, and the designer
// hears of an OK.

#include <gtest/gtest.h>

#include "language_file_test_support.h"
#include "platform/controls/button.h"
#include "platform/designer/form_designer.h"
#include "platform/testkit/testkit_gtest.h"
#include "polyverb_test_support.h"

namespace {

// The class name is part of the key in the language file: with the component name it gives
// "TEditFormPolyverb1".
class TEditForm : public TForm {
  DECLARE_CLASS(TEditForm, TForm)

 public:
  using TForm::TForm;
};
REGISTER_CLASS(TEditForm)

class TCountingDesigner : public TFormDesigner {
 public:
  // The only thing recorded; the other overrides do nothing and return empty values.
  int ModifiedCount = 0;
  void Modified() override { ++ModifiedCount; }
  TCustomForm* Form() override { return nullptr; }
  String GetPrivateDirectory() override { return {}; }
  std::vector<TComponent*> GetSelections() override { return {}; }
  void SelectComponent(TComponent*) override {}
  void SetSelections(const std::vector<TComponent*>&) override {}
  String UniqueName(const String&) override { return {}; }
  TComponent* GetComponent(const String&) override { return nullptr; }
  String GetComponentName(TComponent*) override { return {}; }
  void GetComponentNames(TClass, const TGetStrProc&) override {}
  void GetMethodNames(const String&, const TGetStrProc&) override {}
};

// What the fake editor saw and does.
struct TEditorRun {
  int Runs = 0;
  String CaptionWhileEditing;
  String LanguageWhileEditing;
  int Result = mrOk;
  // Optional; stands for what the user does in the editor before closing it with Result.
  std::function<void(TPolyverb*)> Edit;
};
// FakeEditor receives only the component, so it finds the running test's record through this
// pointer. It is set from SetUp to TearDown only.
TEditorRun* CurrentRun = nullptr;

// Notes language and caption before applying Edit, so the record shows the state the component
// prepared and not the effect of the edit. The owner must have a button named Button1.
int FakeEditor(TPolyverb* Component) {
  ++CurrentRun->Runs;
  CurrentRun->LanguageWhileEditing = Component->CurrentLanguage();
  CurrentRun->CaptionWhileEditing =
      static_cast<TButton*>(Component->Owner()->FindComponent("Button1"))->Caption();
  if (CurrentRun->Edit) CurrentRun->Edit(Component);
  return CurrentRun->Result;
}

class EditLanguagesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The runner is shared by the whole program, so whichever one is installed is kept and put
    // back in TearDown.
    Saved = LanguageEditorRunner();
    CurrentRun = &Run;
  }
  void TearDown() override {
    SetLanguageEditorRunner(Saved);
    CurrentRun = nullptr;
    // A designer used by a test is a local of its body and already gone here, so the form lets go
    // of it before being freed.
    SetRootDesigner(Form, nullptr);
    Form->Free();
  }
  TPolyverb* NewComponent() {
    Form = TCustomForm::Create<TEditForm>(nullptr);
    auto* button = new TButton(Form);
    button->SetName("Button1");
    button->SetParent(Form);
    button->SetCaption("Cancel");
    auto* p = new TPolyverb(Form);
    p->SetName("Polyverb1");
    p->SetParent(Form);
    p->AddLanguage("Deutsch", nullptr);
    // Language 1 is Deutsch; the index -1 goes with a plain property, as opposed to a line of a
    // list.
    AddValue(*p, 1, "Button1", "Caption", -1, "Abbrechen");
    p->RefreshBindings();
    p->RebuildItems(false);
    // Taken while the button still reads "Cancel", which makes that the base text shown during
    // editing.
    p->CaptureBaseValues();
    return p;
  }
  String Caption() { return static_cast<TButton*>(Form->FindComponent("Button1"))->Caption(); }

  TLanguageEditorRunner Saved = nullptr;
  TEditorRun Run;
  TCustomForm* Form = nullptr;
  TScratchDir dir;
};

TEST_F(EditLanguagesTest, WithoutAnEditorLinkedInAMessageSaysSo) {
  // Needed even here, because the program running the tests may have an editor linked in.
  SetLanguageEditorRunner(nullptr);
  TPolyverb* p = NewComponent();
  TTestkitSession session;
  String text;
  QueueCheck([&](HWND box) {
    // Joins the visible texts, so the search below does not depend on which control holds the
    // message.
    for (const String& t : VisibleChildTexts(box)) text += t + "|";
  });
  QueueClick("OK");
  p->EditLanguages();
  EXPECT_NE(text.find("The language editor is not linked into this program"), String::npos) << text;
}

TEST_F(EditLanguagesTest, AtRunTimeTheBaseLanguageShowsWhileEditingAndTheLanguageComesBack) {
  SetLanguageEditorRunner(FakeEditor);
  TPolyverb* p = NewComponent();
  p->SetLanguage("Deutsch", false);
  // Set separately from the language, so the loop can check that both come back.
  p->SetItemIndex(1);
  ASSERT_EQ(Caption(), "Abbrechen");
  // The language has to return after Cancel just as after OK; the second pass also starts from the
  // state the first one restored.
  for (int result : {mrOk, mrCancel}) {
    Run.Result = result;
    p->EditLanguages();
    EXPECT_EQ(Run.CaptionWhileEditing, "Cancel");
    EXPECT_EQ(Run.LanguageWhileEditing, "English");
    EXPECT_EQ(Caption(), "Abbrechen");
    EXPECT_EQ(p->CurrentLanguage(), "Deutsch");
    EXPECT_EQ(p->ItemIndex(), 1);
  }
  EXPECT_EQ(Run.Runs, 2);
}

TEST_F(EditLanguagesTest, AtDesignTimeOkTellsTheDesignerAndWritesTheFileCancelDoesNeither) {
  SetLanguageEditorRunner(FakeEditor);
  TPolyverb* p = NewComponent();
  String name = dir / "Edited.lan";
  p->SetLanguageFile(name);
  // Gives both runs an existing file to read, one without Svenska.
  p->SaveToLanguageFile();
  TCountingDesigner designer;
  SetRootDesigner(Form, &designer);
  Form->SetDesigning(true);
  // The same edit serves both runs, so only the result decides whether the designer and the file
  // hear of it.
  Run.Edit = [](TPolyverb* c) { c->AddLanguage("Svenska", nullptr); };
  Run.Result = mrCancel;
  p->EditLanguages();
  EXPECT_EQ(designer.ModifiedCount, 0);
  TPolyverb reader(nullptr);
  // Reads through a separate component, so the check sees what is in the file and not the live
  // table, which has Svenska by now.
  reader.LoadFromLanFile(name, "TEditFormPolyverb1");
  EXPECT_EQ(reader.FindLanguage("Svenska", false), -1);
  // Cancel keeps the change in the live table; the file read before the
  // next run brings the file's table back, so the editor adds it again.
  Run.Result = mrOk;
  p->EditLanguages();
  EXPECT_EQ(designer.ModifiedCount, 1);
  reader.LoadFromLanFile(name, "TEditFormPolyverb1");
  EXPECT_NE(reader.FindLanguage("Svenska", false), -1);
}

}  // namespace
