// The designer's window used as a person uses it: selecting components on
// the designed form, editing values in the object inspector through the
// registered editors, the component editor's verbs, dropping, moving,
// nudging and deleting components, saving, and the title that shows an
// unsaved change.

#include "designer_test_support.h"

#include "platform/controls/button.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/panel.h"
#include "platform/testkit/menu_driver.h"
#include "platform/testkit/window_finder.h"

namespace {

// Selecting alone leaves the title as it was; the star comes with a change and goes with a save.
TEST_F(DesignerWindowTest, TheTitleShowsTheFileAndAStarOnceTheFormChanged) {
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm");
  ClickComponent("Button1");
  EXPECT_EQ(Designed()->GetSelections(), std::vector<TComponent*>{Named("Button1")});
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm");
  Designed()->Modified();
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm*");
  ChooseMenu(window->Handle(), "File|Save");
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm");
}

TEST_F(DesignerWindowTest, EditsAStringTypedIntoTheInspector) {
  ClickComponent("Button1");
  EXPECT_EQ(Value("Caption"), "OK");
  ClickRow("Caption");
  // Two backspaces remove "OK", and Return hands the new text to the property.
  TypeText(Inspector()->ValueEdit()->Handle(), "\b\bGo\r");
  EXPECT_EQ(dynamic_cast<TButton*>(Named("Button1"))->Caption(), "Go");
  EXPECT_EQ(Value("Caption"), "Go");
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm*");
}

TEST_F(DesignerWindowTest, PicksAnEnumerationFromItsList) {
  ClickComponent("Label1");
  ClickRow("Align");
  std::vector<String> items;
  for (int i = 0; i < Inspector()->ValueList()->Items()->Count(); ++i)
    items.push_back(Inspector()->ValueList()->Items()->Strings(i));
  EXPECT_EQ(items,
            (std::vector<String>{"alBottom", "alClient", "alLeft", "alNone", "alRight", "alTop"}));
  // A pick from the list, no typing: the list is the only way in.
  EXPECT_EQ(Inspector()->ValueList()->Style(), csDropDown);
  ChooseFromValueList("alBottom");
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Label1"))->Align(), alBottom);
  EXPECT_EQ(Value("Align"), "alBottom");
}

TEST_F(DesignerWindowTest, TypesAColourByNameAndRefusesANonColour) {
  ClickComponent("Memo1");
  ClickRow("Color");
  EXPECT_TRUE(Inspector()->EditButton()->Visible());  // the colour dialog
  // The backspaces empty the field first, since typing adds to the text already there. The name is
  // accepted in lower case and shown back as clRed.
  TypeText(Inspector()->ValueList()->Handle(), "\b\b\b\b\b\b\b\b\bclred\r");
  EXPECT_EQ(dynamic_cast<TMemo*>(Named("Memo1"))->Color(), clRed);
  EXPECT_EQ(Value("Color"), "clRed");
  // The error box appears while Return is being handled, so its check and the click on OK are
  // queued before the typing. The check comes first, as the click closes the box.
  QueueCheck([](HWND Box) {
    EXPECT_NE(Box, nullptr);
    EXPECT_NE(TryFindChildByText(Box, "Invalid property value"), nullptr);
  });
  QueueClick("OK");
  // Five backspaces remove "clRed". The refused text must leave the memo's colour as it was.
  TypeText(Inspector()->ValueList()->Handle(), "\b\b\b\b\bpinkish\r");
  EXPECT_EQ(dynamic_cast<TMemo*>(Named("Memo1"))->Color(), clRed);
  // With nothing left in the queue, the check and the click have both run, so the box did appear.
  EXPECT_EQ(session.PendingActions(), 0);
}

TEST_F(DesignerWindowTest, ChoosesTheFontNameFromTheScreensFonts) {
  ClickComponent("Label1");
  // The row Font.Name is there only while Font is open, so the sign is clicked before the row is
  // looked up, and once more at the end to see the row vanish.
  ClickSign("Font");
  ASSERT_GE(Inspector()->FindRow("Font.Name"), 0);
  ClickRow("Font.Name");
  TStrings* items = Inspector()->ValueList()->Items();
  EXPECT_GE(items->IndexOf("Liberation Serif"), 0);
  EXPECT_GE(items->IndexOf("DejaVu Sans"), 0);
  TypeText(Inspector()->ValueList()->Handle(), String(40, '\b') + "Liberation Serif\r");
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Label1"))->Font()->Name(), "Liberation Serif");
  ClickSign("Font");
  EXPECT_LT(Inspector()->FindRow("Font.Name"), 0);
}

TEST_F(DesignerWindowTest, SetsAComponentReferenceFromTheFormsComponents) {
  ClickComponent("Button1");
  ClickRow("PopupMenu");
  ChooseFromValueList("PopupMenu1");
  EXPECT_EQ(dynamic_cast<TButton*>(Named("Button1"))->PopupMenu(), Named("PopupMenu1"));
  // The package's editor of the gadget's Target offers only labels.
  ClickComponent("Gadget1");
  ClickRow("Target");
  std::vector<String> items;
  for (int i = 0; i < Inspector()->ValueList()->Items()->Count(); ++i)
    items.push_back(Inspector()->ValueList()->Items()->Strings(i));
  // Label1 is the only label on the sample form; the button, the memo and the popup menu must not
  // be offered.
  EXPECT_EQ(items, std::vector<String>{"Label1"});
}

TEST_F(DesignerWindowTest, TheDialogButtonRunsTheEditorsEdit) {
  ClickComponent("Gadget1");
  ClickRow("Caption");
  ASSERT_TRUE(Inspector()->EditButton()->Visible());
  Click(Inspector()->EditButton()->Handle());
  EXPECT_EQ(Value("Caption"), "Edited by dialog");
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm*");

  // The string list editor: a memo in a modal dialog.
  ClickComponent("Memo1");
  ClickRow("Lines");
  // The dialog is modal: the click on the edit button returns only after it closes. The typing and
  // the OK are therefore queued beforehand, in that order. The \r in the text is the line break
  // that gives two lines.
  Queue([] {
    HWND dialog = FindActiveWindow();
    TypeText(FindChildByName(dialog, "Memo"), "first\rsecond");
  });
  QueueClick("OK");
  Click(Inspector()->EditButton()->Handle());
  TStrings* lines = dynamic_cast<TMemo*>(Named("Memo1"))->Lines();
  ASSERT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Strings(1), "second");
}

TEST_F(DesignerWindowTest, SeveralSelectedComponentsShowOnlyTheirCommonMultiSelectEditors) {
  ClickComponent("Button1");
  ClickComponent("Memo1", {.Shift = true});
  EXPECT_EQ(Designed()->GetSelections().size(), 2u);
  EXPECT_LT(Inspector()->FindRow("Name"), 0);
  EXPECT_LT(Inspector()->FindRow("Caption"), 0);
  ClickRow("Top");
  // One entry must reach both components, which start at Top 48. Three backspaces are more than
  // that value needs.
  TypeText(Inspector()->ValueEdit()->Handle(), "\b\b\b90\r");
  EXPECT_EQ(dynamic_cast<TControl*>(Named("Button1"))->Top(), 90);
  EXPECT_EQ(dynamic_cast<TControl*>(Named("Memo1"))->Top(), 90);
}

TEST_F(DesignerWindowTest, ListsAndRunsTheComponentEditorsVerbs) {
  // The choice is queued first because the menu it answers opens during the right click.
  QueuePopupChoice("Say Hello");
  TPoint p = CentreOf("Gadget1");
  RightClickAt(SurfaceWnd(), p.x, p.y);
  std::vector<String> items;
  TMenuItem* menu = window->Surface()->ContextMenu()->Items();
  for (int i = 0; i < menu->Count(); ++i) items.push_back(menu->Items(i)->Caption());
  // The gadget editor's two verbs come first, then a separator and the entries for order and
  // deletion.
  EXPECT_EQ(items, (std::vector<String>{"Reset Caption", "Say Hello", "-", "Bring to Front",
                                        "Send to Back", "Delete"}));
  // No left click came before, so the gadget's caption in the inspector also shows that the right
  // click selected it.
  EXPECT_EQ(Value("Caption"), "Hello from Form1");
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm*");
  // A double click runs the editor's Edit: its first verb.
  DoubleClickAt(SurfaceWnd(), p.x, p.y);
  EXPECT_EQ(Value("Caption"), "Reset");
  EXPECT_EQ(session.PendingActions(), 0);
}

TEST_F(DesignerWindowTest, DropsComponentsFromThePaletteWithUniqueNames) {
  window->ShowPalettePage(0);
  // Button1 is on the form already, so the next free names are Button2 and Button3. The second
  // drop hits the same point, where Button2 now lies; Left is still 200, so the new button went
  // into the form and not into the other button.
  for (const char* expected : {"Button2", "Button3"}) {
    TSpeedButton* button = window->PaletteButton("TButton");
    ASSERT_NE(button, nullptr);
    ClickAt(FindChildByName(window->Handle(), "PalettePanel"), button->Left() + 10,
            button->Top() + 10);
    // The palette button stays down until the component is placed, and one drop releases it.
    EXPECT_TRUE(button->Down());
    ClickAt(SurfaceWnd(), 200, 150);
    EXPECT_FALSE(button->Down());
    auto* made = dynamic_cast<TButton*>(Named(expected));
    ASSERT_NE(made, nullptr) << expected;
    EXPECT_EQ(made->Left(), 200);
    EXPECT_EQ(Designed()->GetSelections(), std::vector<TComponent*>{made});
    EXPECT_EQ(Value("Name"), expected);
  }
  // Dropped on a panel, a control goes into the panel.
  auto drop = [&](const String& ClassName, int X, int Y) {
    TSpeedButton* button = window->PaletteButton(ClassName);
    ASSERT_NE(button, nullptr) << ClassName;
    ClickAt(FindChildByName(window->Handle(), "PalettePanel"), button->Left() + 10, 14);
    ClickAt(SurfaceWnd(), X, Y);
  };
  drop("TPanel", 20, 150);
  auto* panel = dynamic_cast<TWinControl*>(Named("Panel1"));
  ASSERT_NE(panel, nullptr);
  // The panel was dropped at 20 and this click is at 30, so inside the panel the button's Left is
  // 30 - 20 = 10. Its number, 4, goes on from the buttons lying directly on the form.
  drop("TButton", 30, 160);
  auto* inner = dynamic_cast<TButton*>(Named("Button4"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Parent(), panel);
  EXPECT_EQ(inner->Left(), 10);
  // The package's page is there too, and its gadget drops as a non-visual component.
  int page = window->PaletteTabs()->Tabs()->IndexOf("Test Page");
  ASSERT_GE(page, 0);
  window->ShowPalettePage(page);
  TSpeedButton* gadget = window->PaletteButton("TTestGadget");
  ASSERT_NE(gadget, nullptr);
  // The package's own glyph; a class without one gets a drawn tile.
  EXPECT_EQ(gadget->Glyph()->Width(), 16);
  EXPECT_EQ(gadget->Glyph()->Canvas()->Pixels(8, 8), clRed);
  EXPECT_EQ(window->PaletteButton("TTestLabel")->Glyph()->Width(), 22);
  ClickAt(FindChildByName(window->Handle(), "PalettePanel"), gadget->Left() + 10, 14);
  ClickAt(SurfaceWnd(), 300, 40);
  EXPECT_NE(Named("TestGadget1"), nullptr);
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm*");
}

TEST_F(DesignerWindowTest, MovesNudgesDeletesAndSaves) {
  TPoint p = CentreOf("Button1");
  // Button1 starts at 16, 48, so moving by 40 and 20 puts it at 56, 68.
  Drag(SurfaceWnd(), p.x, p.y, p.x + 40, p.y + 20);
  auto* button = dynamic_cast<TButton*>(Named("Button1"));
  EXPECT_EQ(button->Left(), 56);
  EXPECT_EQ(button->Top(), 68);
  // An arrow key alone moves by one, 56 to 57; with Ctrl it moves by eight, 68 to 76.
  PressKey(SurfaceWnd(), VK_RIGHT);
  PressKey(SurfaceWnd(), VK_DOWN, {.Ctrl = true});
  EXPECT_EQ(button->Left(), 57);
  EXPECT_EQ(button->Top(), 76);
  EXPECT_EQ(Value("Left"), "57");
  ClickComponent("Memo1");
  PressKey(SurfaceWnd(), VK_DELETE);
  EXPECT_EQ(Named("Memo1"), nullptr);
  ChooseMenu(window->Handle(), "File|Save");
  String saved = ReadFileBytes(file);
  // The text searched for spans three lines, so the new position must follow the button's own
  // header and not another component's.
  EXPECT_NE(saved.find("  object Button1: TButton\n    Left = 57\n    Top = 76\n"), String::npos)
      << saved;
  EXPECT_EQ(saved.find("Memo1"), String::npos);
  EXPECT_NE(saved.find("    OnClick = Button1Click\n"), String::npos);
  EXPECT_EQ(window->Caption(), "Polyverb Designer - sample.pfm");
}

TEST_F(DesignerWindowTest, TheDesignedFormsCloseBoxLeavesItOpen) {
  HWND form = Designed()->Form()->Handle();
  // SC_CLOSE is the command a window's close box sends. The message loop runs afterwards, so a
  // close put off by a posted message would show as well.
  SendMessage(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(IsWindow(form));
  EXPECT_TRUE(IsWindowVisible(form));
}

TEST_F(DesignerWindowTest, EventsAreEditedAsHandlerNames) {
  ClickComponent("Button1");
  Inspector()->ShowEvents(true);
  EXPECT_EQ(Value("OnClick"), "Button1Click");
  ClickRow("OnClick");
  // Twenty backspaces are more than the twelve characters of "Button1Click".
  TypeText(Inspector()->ValueList()->Handle(), String(20, '\b') + "OkClick\r");
  EXPECT_EQ(dynamic_cast<TButton*>(Named("Button1"))->OnClick.Name, "OkClick");
}

TEST_F(DesignerWindowTest, AFileWithAnUnknownClassIsRefusedAndTheFormStays) {
  String broken = dir.Path() + "/broken.pfm";
  // TMysteryGadget stands on the second line of this file, and the message box must show both the
  // class and "(2)".
  WriteFileBytes(broken, "object Form2: TForm2\n  object Thing1: TMysteryGadget\n  end\nend\n");
  // The current form and the number of forms are noted first, to show afterwards that the failed
  // load neither replaced the form nor left a half-built one behind.
  TCustomForm* before = Designed()->Form();
  int forms = Screen->FormCount();
  QueueCheck([](HWND Box) {
    std::vector<String> texts = VisibleChildTexts(Box);
    bool named = false;
    for (const String& t : texts)
      if (t.find("TMysteryGadget") != String::npos && t.find("(2)") != String::npos) named = true;
    EXPECT_TRUE(named) << DescribeWindowTree(Box);
  });
  QueueClick("OK");
  EXPECT_FALSE(window->OpenForm(broken));
  EXPECT_EQ(Designed()->Form(), before);
  EXPECT_EQ(Screen->FormCount(), forms);
  EXPECT_EQ(TryFindTopLevelWindow("Form2"), nullptr);
}

}  // namespace
