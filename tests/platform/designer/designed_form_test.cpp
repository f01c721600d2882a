// A form file opened in the designer: the design state, the proxy form
// class, handler names kept as text, the file written back unchanged,
// refused files, and the editors at work on its components.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/label.h"
#include "platform/controls/menus.h"
#include "platform/designer/designed_form.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/designer/proxy_form.h"
#include "platform/designer/standard_editors.h"
#include "platform/rtl/form_file.h"
#include "platform/windows/window_manager.h"
#include "support/scratch_dir.h"

namespace {

// Records whether it was designing when its property was set and when it was loaded.
class TDesignRecorder : public TComponent {
  DECLARE_CLASS(TDesignRecorder, TComponent)

 public:
  using TComponent::TComponent;
  // Text is published through its getter and setter, so both the form reader and the property
  // editors pass through SetText, where the recording happens.
  static void Publish(TClassBuilder<TDesignRecorder>& c) {
    c.Property("Text", &TDesignRecorder::GetText, &TDesignRecorder::SetText);
  }
  String GetText() const { return FText; }
  void SetText(const String& Value) {
    FText = Value;
    // Counts each call, even one with an equal value, so a test can tell one write from two.
    ++Writes;
    DesigningWhenSet = Designing();
  }
  void Loaded() override {
    TComponent::Loaded();
    DesigningWhenLoaded = Designing();
  }
  String FText;
  int Writes = 0;
  bool DesigningWhenSet = false;
  bool DesigningWhenLoaded = false;
};
// Registration lets the form text name this class; an unknown component class would make the whole
// load fail.
REGISTER_CLASS(TDesignRecorder)

const char* const kForm =
    "object Form1: TForm1\n"
    "  Left = 10\n"
    "  Top = 20\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Sample'\n"
    "  OnCreate = FormCreate\n"
    "  object Label1: TLabel\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 40\n"
    "    Height = 13\n"
    "    Caption = 'Name'\n"
    "  end\n"
    "  object Button1: TButton\n"
    "    Left = 8\n"
    "    Top = 40\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'OK'\n"
    "    PopupMenu = PopupMenu1\n"
    "    TabOrder = 0\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "  object Edit1: TEdit\n"
    "    Left = 100\n"
    "    Top = 40\n"
    "    Width = 121\n"
    "    Height = 21\n"
    "    TabOrder = 1\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "  object PopupMenu1: TPopupMenu\n"
    "  end\n"
    "  object MainMenu1: TMainMenu\n"
    "  end\n"
    "  object Recorder1: TDesignRecorder\n"
    "    Text = 'kept'\n"
    "  end\n"
    "end\n";

// Opens the same form text for each test and counts the change notifications. The designed object
// goes before the remaining windows are destroyed.
class DesignedFormTest : public testing::Test {
 protected:
  void SetUp() override {
    designed = TDesignedForm::FromText(kForm, "sample.pfm");
    // Attached after loading, so the count starts at 0 and covers just the changes a test makes.
    designed->OnModified = [this] { ++modifiedCalls; };
  }
  void TearDown() override {
    designed.reset();
    DestroyAllWindows();
  }
  // Gives null when the form has no component of that name, which the deletion test relies on.
  TComponent* Named(const String& Name) { return designed->GetComponent(Name); }

  // The editor the inspector shows for Path ("Caption", "Font.Name") of the selection.
  std::unique_ptr<TPropertyEditor> Editor(std::vector<TPersistent*> Components, const String& Path,
                                          TTypeKinds Kinds = tkAny) {
    // Stays null when no editor has the path, so callers check the result before using it.
    std::unique_ptr<TPropertyEditor> found;
    // Held in a std::function because the visitor passes itself on to GetProperties for the nested
    // editors.
    std::function<void(std::unique_ptr<TPropertyEditor>)> visit =
        [&](std::unique_ptr<TPropertyEditor> e) {
          if (found) return;
          if (e->GetPath() == Path) {
            found = std::move(e);
            return;
          }
          // Goes down only into editors on the way to the path. For Font.Style.fsBold it enters
          // Font, then Font.Style, and takes fsBold there. The added dot keeps a name that is
          // merely a prefix of another from matching.
          if (Path.starts_with(e->GetPath() + ".") && e->GetAttributes().Contains(paSubProperties))
            e->GetProperties(visit);
        };
    GetComponentProperties(Components, Kinds, designed.get(), visit);
    return found;
  }
  std::unique_ptr<TPropertyEditor> Editor(const String& Component, const String& Path) {
    return Editor({Named(Component)}, Path);
  }
  // Collects the choices in the order the editor offers them, since the editor hands them to a
  // callback one by one.
  static std::vector<String> Values(TPropertyEditor& E) {
    std::vector<String> values;
    E.GetValues([&](const String& S) { values.push_back(S); });
    return values;
  }

  std::unique_ptr<TDesignedForm> designed;
  int modifiedCalls = 0;
};

TEST_F(DesignedFormTest, AnUnregisteredRootClassBecomesAProxyFormOfThatName) {
  TCustomForm* form = designed->Form();
  EXPECT_EQ(form->ClassName(), "TForm1");
  EXPECT_NE(dynamic_cast<TProxyForm*>(form), nullptr);
  // The proxy class is made at run time as a direct child of TForm, which is why its name and
  // ancestry are checked through the class information.
  EXPECT_EQ(form->ClassType()->ClassParent(), TForm::StaticClass());
  EXPECT_TRUE(form->InheritsFrom(TForm::StaticClass()));
  // The class is not entered in the registry: a package may still bring its own.
  EXPECT_EQ(GetClass("TForm1"), nullptr);
  // The proxy class is found again by name without regard to case, and it is the same class, not a
  // second one.
  EXPECT_EQ(ProxyFormClass("tform1"), form->ClassType());
  EXPECT_EQ(designed->FileName(), "sample.pfm");
  EXPECT_EQ(FindRootDesigner(Named("Button1")), designed.get());
}

TEST_F(DesignedFormTest, ComponentsAreDesigningBeforeTheirPropertiesAreSet) {
  auto* recorder = dynamic_cast<TDesignRecorder*>(Named("Recorder1"));
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->DesigningWhenSet);
  EXPECT_TRUE(recorder->DesigningWhenLoaded);
  for (int i = 0; i < designed->Form()->ComponentCount(); ++i)
    EXPECT_TRUE(designed->Form()->Components(i)->Designing());
  EXPECT_TRUE(designed->Form()->Designing());
}

TEST_F(DesignedFormTest, HandlerNamesAreKeptAsTextAndTheFileIsSavedUnchanged) {
  auto* button = dynamic_cast<TButton*>(Named("Button1"));
  EXPECT_EQ(button->OnClick.Name, "Button1Click");
  // The event carries the name but has no code bound to it, so it tests as empty in spite of the
  // text.
  EXPECT_FALSE(button->OnClick);
  // A file as the writer writes it (defaults of the form filled in) goes
  // through opening and saving byte for byte.
  String written = designed->FormText();
  EXPECT_NE(written.find("  OnCreate = FormCreate\n"), String::npos) << written;
  EXPECT_NE(written.find("    OnClick = Button1Click\n"), String::npos) << written;
  TScratchDir dir;
  String file = dir.Path() + "/sample.pfm";
  designed->SaveAs(file);
  // Saving clears the modified state.
  EXPECT_FALSE(designed->IsModified());
  auto reopened = TDesignedForm::Open(file);
  // Writes over the file it was just read from, so the text compared below has passed through one
  // more load and save.
  reopened->Save();
  std::ifstream in(file, std::ios::binary);
  String saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, written);
}

TEST(DesignedFormRefusal, AnUnknownComponentClassIsRefusedWithItsNameAndLine) {
  // Taken before the attempt, so the checks below can show that a refused file leaves no
  // half-built form behind.
  int forms = Screen->FormCount();
  const char* text =
      "object Form1: TForm1\n"
      "  object Button1: TButton\n"
      "  end\n"
      "  object Gadget1: TMysteryGadget\n"
      "  end\n"
      "end\n";
  // Caught by hand because the line, file name and message of the exception are checked, not just
  // its type.
  try {
    TDesignedForm::FromText(text, "broken.pfm");
    FAIL() << "the file was accepted";
  } catch (const EFormFileError& e) {
    // Lines count from 1, and Gadget1 is declared on the fourth. Button1 was already read by then,
    // so the failure comes in the middle of building the form.
    EXPECT_EQ(e.Line, 4);
    EXPECT_EQ(e.FileName, "broken.pfm");
    EXPECT_NE(String(e.what()).find("TMysteryGadget"), String::npos) << e.what();
  }
  EXPECT_EQ(Screen->FormCount(), forms);
  // A root class that is registered but not a form is refused too.
  EXPECT_THROW(TDesignedForm::FromText("object X: TDesignRecorder\nend\n", "x.pfm"),
               EFormFileError);
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(DesignedFormTest, AStringGoesThroughTheWriteAccessAndTellsTheDesigner) {
  auto editor = Editor("Recorder1", "Text");
  ASSERT_NE(editor, nullptr);
  auto* recorder = dynamic_cast<TDesignRecorder*>(Named("Recorder1"));
  // Loading has already set the property, so the count is compared with this starting value rather
  // than with 0.
  int writes = recorder->Writes;
  EXPECT_EQ(editor->GetValue(), "kept");
  editor->SetValue("changed");
  EXPECT_EQ(recorder->FText, "changed");
  EXPECT_EQ(recorder->Writes, writes + 1);
  // One edit gives one notification.
  EXPECT_EQ(modifiedCalls, 1);
  EXPECT_TRUE(designed->IsModified());
}

TEST_F(DesignedFormTest, StandardEditorsShowListAndSetValues) {
  auto align = Editor("Label1", "Align");
  ASSERT_NE(align, nullptr);
  EXPECT_TRUE(align->GetAttributes().Contains(paValueList));
  EXPECT_EQ(Values(*align),
            (std::vector<String>{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
  align->SetValue("alBottom");
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Label1"))->Align(), alBottom);
  // A name outside the list is refused with an exception rather than ignored.
  EXPECT_THROW(align->SetValue("alSideways"), EPropertyError);

  auto color = Editor("Label1", "Color");
  ASSERT_NE(color, nullptr);
  std::vector<String> colors = Values(*color);
  EXPECT_NE(std::find(colors.begin(), colors.end(), "clRed"), colors.end());
  // Names are accepted in any case, and the value read back has the standard spelling.
  color->SetValue("clred");
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Label1"))->Color(), clRed);
  EXPECT_EQ(color->GetValue(), "clRed");
  // A colour without a name is written and read back as a hexadecimal number.
  color->SetValue("$00123456");
  EXPECT_EQ(color->GetValue(), "$00123456");
  EXPECT_THROW(color->SetValue("reddish"), EPropertyError);

  auto fontName = Editor("Label1", "Font.Name");
  ASSERT_NE(fontName, nullptr);
  // The Name of a font gets its own editor class, which can offer the installed fonts instead of a
  // plain text field.
  EXPECT_EQ(fontName->EditorClass(), TFontNameProperty::StaticClass());
  std::vector<String> fonts = Values(*fontName);
  ASSERT_FALSE(fonts.empty());
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Sans"), fonts.end());
  fontName->SetValue("Liberation Sans");
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Label1"))->Font()->Name(), "Liberation Sans");

  // Each element of a set has an editor of its own below the set, with True or False as value, and
  // setting it changes that one element.
  auto bold = Editor("Label1", "Font.Style.fsBold");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->GetValue(), "False");
  bold->SetValue("True");
  EXPECT_TRUE(dynamic_cast<TLabel*>(Named("Label1"))->Font()->Style().Contains(fsBold));
  // The set as a whole shows its members in brackets, so the change made through fsBold appears
  // here as well.
  EXPECT_EQ(Editor("Label1", "Font.Style")->GetValue(), "[fsBold]");

  auto tag = Editor("Label1", "Tag");
  tag->SetValue("42");
  EXPECT_EQ(Named("Label1")->Tag(), 42);
  EXPECT_THROW(tag->SetValue("forty"), EPropertyError);
}

TEST_F(DesignedFormTest, AComponentReferenceOffersTheFormsComponentsOfItsClass) {
  auto popup = Editor("Button1", "PopupMenu");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetValue(), "PopupMenu1");
  // MainMenu1 is on the form too but is not offered, because its class does not fit the property.
  EXPECT_EQ(Values(*popup), std::vector<String>{"PopupMenu1"});
  popup->SetValue("");
  EXPECT_EQ(dynamic_cast<TButton*>(Named("Button1"))->PopupMenu(), nullptr);
  // The component is found without regard to case, and the property gets the object itself.
  popup->SetValue("popupmenu1");
  EXPECT_EQ(dynamic_cast<TButton*>(Named("Button1"))->PopupMenu(), Named("PopupMenu1"));
  // This component exists but has the wrong class; the next name does not exist at all. Both are
  // refused alike.
  EXPECT_THROW(popup->SetValue("MainMenu1"), EPropertyError);
  EXPECT_THROW(popup->SetValue("Nothing1"), EPropertyError);
}

TEST_F(DesignedFormTest, EventsAreHandlerNamesKeptAsText) {
  // Events are left out unless the method kinds are asked for.
  auto click = Editor({Named("Edit1")}, "OnClick", tkMethods);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->GetValue(), "Button1Click");
  // The choices include handler names already in use on the form.
  std::vector<String> names = Values(*click);
  EXPECT_NE(std::find(names.begin(), names.end(), "Button1Click"), names.end());
  click->SetValue("Edit1Click");
  String text = designed->FormText();
  // Button1 shares the old handler name, but the edit touches just the selected Edit1, so the new
  // name must appear in the text.
  EXPECT_NE(text.find("    OnClick = Edit1Click\n"), String::npos) << text;
  // A handler name must be a valid identifier, and the spaces rule this one out.
  EXPECT_THROW(click->SetValue("not a name"), EPropertyError);
}

TEST_F(DesignedFormTest, SeveralSelectedComponentsShowOnlyMultiSelectEditors) {
  std::set<String> names;
  GetComponentProperties({Named("Button1"), Named("Edit1")}, tkProperties, designed.get(),
                         [&](std::unique_ptr<TPropertyEditor> e) { names.insert(e->GetName()); });
  EXPECT_TRUE(names.count("Left"));
  EXPECT_TRUE(names.count("TabOrder"));
  EXPECT_FALSE(names.count("Name"));     // one component at a time
  EXPECT_FALSE(names.count("Caption"));  // the edit box has none
  auto left = Editor(std::vector<TPersistent*>{Named("Button1"), Named("Edit1")}, "Left");
  // Button1 starts at 8 and Edit1 at 100, so there is no common value until the next write sets
  // both to 50.
  EXPECT_FALSE(left->AllEqual());
  left->SetValue("50");
  EXPECT_EQ(dynamic_cast<TControl*>(Named("Button1"))->Left(), 50);
  EXPECT_EQ(dynamic_cast<TControl*>(Named("Edit1"))->Left(), 50);
  EXPECT_TRUE(left->AllEqual());
}

TEST_F(DesignedFormTest, DroppedComponentsGetUniqueNamesAndCanBeMovedAndDeleted) {
  TComponent* first = designed->CreateComponent(TButton::StaticClass(), nullptr, 30, 90);
  TComponent* second = designed->CreateComponent(TButton::StaticClass(), nullptr, 30, 130);
  // Names take the class name without its T and the first free number: Button1 is in the form
  // text, so the drops become 2 and 3.
  EXPECT_EQ(first->Name(), "Button2");
  EXPECT_EQ(second->Name(), "Button3");
  EXPECT_TRUE(second->Designing());
  // A dropped component replaces the selection, so edits that follow apply to it.
  EXPECT_EQ(designed->GetSelections(), std::vector<TComponent*>{second});
  EXPECT_EQ(dynamic_cast<TControl*>(second)->Parent(), designed->Form());
  TComponent* menu = designed->CreateComponent(TMainMenu::StaticClass(), nullptr, 0, 0);
  EXPECT_EQ(menu->Name(), "MainMenu2");

  designed->SelectComponent(first);
  // The arguments are offsets, not a position: 30 plus 5 gives 35, and 90 less 3 gives 87.
  designed->MoveSelection(5, -3);
  EXPECT_EQ(dynamic_cast<TControl*>(first)->Left(), 35);
  EXPECT_EQ(dynamic_cast<TControl*>(first)->Top(), 87);
  designed->DeleteSelection();
  // The pointer first is no longer valid after the deletion, so the check looks the component up
  // by name.
  EXPECT_EQ(Named("Button2"), nullptr);
  // With its last component gone, the selection falls back to the form instead of being empty.
  EXPECT_EQ(designed->GetSelections(), std::vector<TComponent*>{designed->Form()});
  // The name is free again.
  EXPECT_EQ(designed->UniqueName("TButton"), "Button2");
  // The form itself is never deleted or moved.
  designed->DeleteSelection();
  EXPECT_NE(designed->Form(), nullptr);
  // Three drops, one move and one deletion came before; the check sets a minimum and not an exact
  // count of notifications.
  EXPECT_GE(modifiedCalls, 4);
}

}  // namespace
