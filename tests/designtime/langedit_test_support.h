#pragma once
// A small designed form with a translation component in three languages,
// and the language editor opened on it, reached by control names as a
// person reaches the dialog's controls.

#include <gtest/gtest.h>

#include "designtime/langedit.h"
#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/ini_file.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "runtime/language_file_test_support.h"
#include "runtime/polyverb_test_support.h"
#include "support/scratch_dir.h"

class TEdForm1 : public TForm {
  DECLARE_CLASS(TEdForm1, TForm)

 public:
  using TForm::TForm;
};

class TEdForm2 : public TForm {
  DECLARE_CLASS(TEdForm2, TForm)

 public:
  using TForm::TForm;
};

// Clears a box with Backspace from its end and types Text, as a person does.
inline void ReplaceText(HWND Box, const String& Text) {
  PressKey(Box, VK_END);
  TypeText(String(ReadWindow(Box).Text.size(), '\b') + Text);
}

inline String Settings(const char* Key) {
  char buffer[255];
  GetPrivateProfileString("Default", Key, "<none>", buffer, sizeof buffer, "POLYVERB.INI");
  return buffer;
}

class LangEditorTest : public testing::Test {
 protected:
  // Before anything reads POLYVERB.INI: this test's own.
  TOwnWindowsDirectory windowsDirectory;
  void SetUp() override { DeleteFile(ProfileFileName("POLYVERB.INI")); }
  void TearDown() override {
    for (TForm* editor : FEditors) editor->Free();
    for (TComponent* form : FForms) form->Free();
    DeleteFile(ProfileFileName("POLYVERB.INI"));
  }

  // TEdForm1 (or TEdForm2) with Button1, ListBox1, Label1 and Polyverb1:
  // English (0), German (1), French (2) and values in German and French.
  template <class TFormClass = TEdForm1>
  TPolyverb* NewComponent() {
    auto* form = TCustomForm::Create<TFormClass>(nullptr);
    FForms.push_back(form);
    auto* button = new TButton(form);
    button->SetName("Button1");
    button->SetParent(form);
    button->SetCaption("Cancel");
    auto* list = new TListBox(form);
    list->SetName("ListBox1");
    list->SetParent(form);
    list->Items()->Add("one");
    list->Items()->Add("two");
    list->Items()->Add("three");
    auto* label = new TLabel(form);
    label->SetName("Label1");
    label->SetParent(form);
    auto* p = new TPolyverb(form);
    p->SetName("Polyverb1");
    p->SetParent(form);
    p->AddLanguage("German", nullptr);
    p->AddLanguage("French", nullptr);
    AddValue(*p, 0, "Polyverb1", "#Title", -1, "Hello");
    AddValue(*p, 1, "Button1", "Caption", -1, "Abbrechen");
    AddValue(*p, 2, "Button1", "Caption", -1, "Annuler");
    AddValue(*p, 1, "Button1", "Width", -1, "75");
    AddValue(*p, 1, "Button1", "Enabled", -1, "True");
    AddValue(*p, 1, "ListBox1", "Items", 2, "drei");
    AddValue(*p, 1, "Label1", "Font", 3, "Arial");
    AddValue(*p, 1, form->ClassName(), "Color", -1, "clBtnFace");
    AddValue(*p, 1, "Polyverb1", "DecimalSeparator", -1, ",");
    AddValue(*p, 1, "Polyverb1", "ShortMonthNames3", -1, "Mär");
    AddValue(*p, 1, "Polyverb1", "#Title", -1, "Hallo");
    AddValue(*p, 1, "Button9", "Caption", -1, "Weg");
    p->RefreshBindings();
    p->RebuildItems(false);
    p->CaptureBaseValues();
    return p;
  }

  TLangEditorForm* OpenEditor(TPolyverb* Component) {
    auto* editor = TCustomForm::Create<TLangEditorForm>(nullptr);
    FEditors.push_back(editor);
    editor->FComponent = Component;
    editor->Show();
    return editor;
  }

  static HWND Control(TLangEditorForm* Editor, const char* Name) {
    return FindChildByName(Editor->Handle(), Name);
  }
  static TWindowView View(TLangEditorForm* Editor, const char* Name) {
    return ReadWindow(Control(Editor, Name));
  }
  // Picks the line whose text is Text in a combo box of the dialog, as a
  // person does in its list.
  static void Pick(TLangEditorForm* Editor, const char* Name, const String& Text) {
    auto* box = dynamic_cast<TCustomComboBox*>(FindControl(Control(Editor, Name)));
    ASSERT_TRUE(box) << Name;
    int line = box->Items()->IndexOf(Text);
    ASSERT_GE(line, 0) << Text;
    box->SetItemIndex(line);
    HWND wnd = box->Handle();
    SendMessage(GetParent(wnd), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(wnd));
  }
  static std::vector<String> Lines(TLangEditorForm* Editor, const char* Name) {
    auto* box = dynamic_cast<TCustomComboBox*>(FindControl(Control(Editor, Name)));
    std::vector<String> lines;
    for (int i = 0; i < box->Items()->Count(); ++i) lines.push_back(box->Items()->Strings(i));
    return lines;
  }
  // Selects the value at Path ("Button1\Caption") in the outline.
  static void SelectValue(TLangEditorForm* Editor, const String& Path) {
    int item = Editor->FindOutlinePath(Editor->PropList, Path);
    ASSERT_GT(item, 0) << Path;
    Editor->PropList->SetSelectedItem(item);
    Editor->PropListClick(Editor->PropList);
  }
  // Queues reading the next message box's text and closing it with Button.
  void QueueAnswer(String& Text, const String& Button) {
    QueueCheck([&Text](HWND Box) {
      for (const String& line : VisibleChildTexts(Box)) Text += line + "|";
    });
    QueueClick(Button);
  }

  TScratchDir dir;
  std::vector<TForm*> FEditors;
  std::vector<TComponent*> FForms;
};

// With a binary language file that several forms share.
class LangEditorSharedFileTest : public LangEditorTest {
 protected:
  // "Languages:" (English, German, French) and TEdForm1Polyverb1,
  // TEdForm2Polyverb1, TEdForm3Polyverb1 in this order, each with a German
  // caption of Button1.
  String WriteFile() {
    String name = dir.Path() + "/Shared.lan";
    TBytes file;
    file.Text(kLanHeader)
        .Section("Languages:", LanguagesBody({{0, "English"}, {1, "German"}, {2, "French"}}));
    for (const char* form : {"TEdForm1", "TEdForm2", "TEdForm3"})
      file.Section(
          String(form) + "Polyverb1",
          TBytes().Value(1, String("Knopf ") + form, "Button1", "Caption", -1).Number(0).Bytes);
    WriteBytes(name, file.Number(0).Bytes);
    return name;
  }
  // TEdForm2's component, its table read from the shared file.
  TPolyverb* ComponentWithFile() {
    String name = WriteFile();
    TPolyverb* p = NewComponent<TEdForm2>();
    p->SetLanguageFile(name);
    return p;
  }
  // The German caption of Button1 in a section of the file.
  static String SectionCaption(const String& FileName, const String& Section) {
    TPolyverb reader(nullptr);
    reader.SetRefreshAfterRead(false);
    reader.LoadFromLanFile(FileName, Section);
    for (int i = 0; i < reader.ItemCount(); ++i)
      if (TLangItem* item = reader.Item(i);
          item && item->Kind != lkLanguage && item->PropName == "Caption" && item->ID == 1)
        return item->Text;
    return "<none>";
  }
};
