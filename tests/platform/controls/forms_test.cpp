/*
 * Checks the life of a form: built from a text description, shown with its window tree and menu,
 * run modally, released, and stored back to text. Two sample classes publish their properties,
 * fields and handlers by name, and the reader uses those names to connect the description to the
 * objects. The handlers write to a log in the form, so tests can compare which events ran and in
 * what order. The description must be registered before the form is created, because creation
 * reads it.
 */
#include "platform/controls/forms.h"

#include <gtest/gtest.h>

#include "platform/controls/application.h"
#include "platform/controls/menus.h"
#include "platform/rtl/form_file.h"
#include "platform/windows/win_api.h"

namespace {

// A bare windowed control for the sample form. It is a tab stop and has a size of its own, since
// the form text gives it only a left position.
class TSampleBox : public TWinControl {
  DECLARE_CLASS(TSampleBox, TWinControl)

 public:
  explicit TSampleBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 50, 20);
  }
  // These names are the ones the form text uses on the left of its assignments. Properties pass a
  // getter and a setter; events pass the same member for both, as they are plain fields.
  static void Publish(TClassBuilder<TSampleBox>& c) {
    c.Property("Left", &TControl::Left, &TControl::SetLeft);
    c.Property("Text", &TControl::Text, &TControl::SetTextProp);
    c.Property("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
    c.Property("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
  }
};
// Lets the reader create the class from the name that follows the colon in the form text.
REGISTER_CLASS(TSampleBox)

class TSampleForm : public TForm {
  DECLARE_CLASS(TSampleForm, TForm)

 public:
  using TForm::TForm;
  // Field ties an object's name in the text to a pointer of the form, and Method ties a handler's
  // name to a function. A name in the text must match its entry here exactly, so rename both
  // together.
  static void Publish(TClassBuilder<TSampleForm>& c) {
    c.Field("Box1", &TSampleForm::Box1);
    c.Field("Box2", &TSampleForm::Box2);
    c.Field("File1", &TSampleForm::File1);
    c.Field("Open1", &TSampleForm::Open1);
    c.Method<TNotifyEvent>("BoxEnter", &TSampleForm::BoxEnter);
    c.Method<TNotifyEvent>("BoxExit", &TSampleForm::BoxExit);
    c.Method<TNotifyEvent>("Open1Click", &TSampleForm::Open1Click);
    c.Method<TNotifyEvent>("FormCreate", &TSampleForm::FormCreate);
  }
  // The cast is valid because only the sample boxes, which are components, use this handler and
  // its counterpart for leaving.
  void BoxEnter(TObject* Sender) {
    Log.push_back("enter " + static_cast<TComponent*>(Sender)->Name());
  }
  void BoxExit(TObject* Sender) {
    Log.push_back("exit " + static_cast<TComponent*>(Sender)->Name());
  }
  void Open1Click(TObject*) { Log.push_back("open"); }
  // Records whether the box pointer was already filled in, which is how the order of reading and
  // OnCreate becomes visible.
  void FormCreate(TObject*) { Log.push_back(Box1 ? "create with Box1" : "create without Box1"); }

  // The pointers stay null until the reader finds objects of these names. The objects belong to
  // the form, which frees them.
  TSampleBox* Box1 = nullptr;
  TSampleBox* Box2 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Open1 = nullptr;
  std::vector<String> Log;
};
REGISTER_CLASS(TSampleForm)

const char* const kSampleFormFile =
    "object SampleForm: TSampleForm\n"
    "  Caption = 'Sample'\n"
    "  Menu = MainMenu1\n"
    "  OnCreate = FormCreate\n"
    "  object Box1: TSampleBox\n"
    "    Left = 10\n"
    "    Text = 'first'\n"
    "    OnEnter = BoxEnter\n"
    "    OnExit = BoxExit\n"
    "  end\n"
    "  object Box2: TSampleBox\n"
    "    Left = 70\n"
    "    Text = 'second'\n"
    "    OnEnter = BoxEnter\n"
    "    OnExit = BoxExit\n"
    "  end\n"
    "  object MainMenu1: TMainMenu\n"
    "    object File1: TMenuItem\n"
    "      Caption = '&File'\n"
    "      object Open1: TMenuItem\n"
    "        Caption = '&Open'\n"
    "        OnClick = Open1Click\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n";

class FormsTest : public testing::Test {
 protected:
  // Registers the text anew for each test, which also undoes the replacement made by the storing
  // test.
  void SetUp() override {
    RegisterFormResource("TSampleForm", kSampleFormFile);
    form = TCustomForm::Create<TSampleForm>(nullptr);
  }
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }
  TSampleForm* form = nullptr;
};

// The log must hold exactly one entry, so OnCreate ran once and after Box1 was connected. The menu
// has one top-level item, as Open1 is nested inside File1.
TEST_F(FormsTest, ReadsItsFormFileBeforeOnCreate) {
  ASSERT_NE(form->Box1, nullptr);
  EXPECT_EQ(form->Log, std::vector<String>{"create with Box1"});
  EXPECT_EQ(form->Caption(), "Sample");
  EXPECT_EQ(form->Box2->Parent(), form);
  EXPECT_EQ(form->Menu()->Items()->Count(), 1);
}

TEST_F(FormsTest, WindowTreeMirrorsTheControls) {
  HWND wnd = form->Handle();
  EXPECT_EQ(GetParent(form->Box1->Handle()), wnd);
  EXPECT_EQ(GetClassName(form->Box1->Handle()), "TSampleBox");
  EXPECT_EQ(GetWindowText(form->Box2->Handle()), "second");
  std::vector<String> texts;
  // Returning TRUE continues the enumeration. The boxes come in the order of the form text, and
  // nothing else appears because menu items are not child windows.
  EnumChildWindows(wnd, [&](HWND child) {
    texts.push_back(GetWindowText(child));
    return TRUE;
  });
  EXPECT_EQ(texts, (std::vector<String>{"first", "second"}));
  EXPECT_EQ(FindControl(form->Box1->Handle()), form->Box1);
}

// Asking for the handle first makes sure there is a window to replace. Recreating it also replaces
// the children's windows, so handles are fetched again afterwards, and the texts must have been
// carried over from the old ones.
TEST_F(FormsTest, TextSurvivesRecreatingTheWindow) {
  form->Handle();
  form->Box1->SetCaption("changed");
  HWND old = form->Handle();
  form->RecreateWnd();
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(GetWindowText(form->Box1->Handle()), "changed");
  EXPECT_EQ(GetWindowText(form->Handle()), "Sample");
  EXPECT_EQ(GetParent(form->Box1->Handle()), form->Handle());
}

// Leaving one box is logged before entering the next. The first entry comes from creating the
// form.
TEST_F(FormsTest, EnterAndExitFollowTheFocusWithinTheForm) {
  form->Show();
  form->Box1->SetFocus();
  form->Box2->SetFocus();
  form->Box1->SetFocus();
  std::vector<String> expected = {"create with Box1", "enter Box1", "exit Box1",
                                  "enter Box2",       "exit Box2",  "enter Box1"};
  EXPECT_EQ(form->Log, expected);
  EXPECT_EQ(form->ActiveControl(), form->Box1);
}

TEST_F(FormsTest, MenuBarCarriesTheItemsAndDispatchesCommands) {
  form->Show();
  HMENU bar = GetMenu(form->Handle());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuString(bar, 0, MF_BYPOSITION), "&File");
  HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(GetMenuString(file, form->Open1->Command(), MF_BYCOMMAND), "&Open");
  // A menu command carries the item's id in WParam and a zero LParam, which tells it apart from a
  // control's notification.
  SendMessage(form->Handle(), WM_COMMAND, form->Open1->Command(), 0);
  EXPECT_EQ(form->Log.back(), "open");
}

// The owner-drawn flag is set directly on the window menu, so the menu item object does not know
// of it. Changing the caption must update the entry without writing a plain type over that flag.
TEST_F(FormsTest, CaptionChangeKeepsAnOwnerDrawnEntry) {
  form->Show();
  HMENU file = GetSubMenu(GetMenu(form->Handle()), 0);
  MENUITEMINFO info;
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE;
  info.fType = MFT_OWNERDRAW;
  SetMenuItemInfo(file, form->Open1->Command(), FALSE, &info);
  form->Open1->SetCaption("&Otw\xC3\xB3rz");
  MENUITEMINFO after;
  // A separate structure is used for reading back, so the flag seen is the menu's and not the one
  // set above.
  after.cbSize = sizeof after;
  after.fMask = MIIM_TYPE;
  GetMenuItemInfo(file, form->Open1->Command(), FALSE, &after);
  EXPECT_TRUE(after.fType & MFT_OWNERDRAW);
}

TEST_F(FormsTest, ShowModalReturnsTheModalResultAndReenablesOthers) {
  form->Show();
  auto* dialog = TCustomForm::Create<TForm>(nullptr);
  // The modal loop calls the idle handler when it has no messages left. Setting the result there
  // closes the dialog from inside the loop; returning true tells the loop to go on.
  TIdleHandler previous = SetIdleHandler([&] {
    dialog->SetModalResult(mrOk);
    return true;
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // The handler refers to the local dialog pointer, so it has to be replaced before the dialog is
  // freed.
  SetIdleHandler(previous);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_FALSE(dialog->Visible());
  dialog->Free();
}

// An idle handler that returns false says no more work will come. The loop then ends with
// mrCancel, where waiting for input would block the test for good.
TEST_F(FormsTest, ShowModalWithNothingLeftToDoEndsInsteadOfHanging) {
  auto* dialog = TCustomForm::Create<TForm>(nullptr);
  TIdleHandler previous = SetIdleHandler([] { return false; });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  SetIdleHandler(previous);
  dialog->Free();
}

// Release only queues the freeing, so a form can call it from its own event handlers. The window
// therefore lives until the messages are processed, and the pointer must not be used or freed
// after that.
TEST_F(FormsTest, ReleaseFreesTheFormAfterItsMessage) {
  auto* other = TCustomForm::Create<TForm>(nullptr);
  other->Show();
  HWND wnd = other->Handle();
  other->Release();
  EXPECT_TRUE(IsWindow(wnd));
  ProcessMessages();
  EXPECT_FALSE(IsWindow(wnd));
}

// A stored form keeps what is not a control: menus with their entries, a
// popup menu, and a control that has no parent; entries another component
// put into a menu are that component's and stay out.
TEST_F(FormsTest, StoringKeepsEveryComponentTheFormOwns) {
  auto* popup = new TPopupMenu(form);
  popup->SetName("PopupMenu1");
  auto* entry = new TMenuItem(form);
  entry->SetName("Copy1");
  entry->SetCaption("&Copy");
  popup->Items()->Add(entry);
  // Owned by the form but given no parent, so it can be found only through the list of owned
  // components.
  auto* loose = new TSampleBox(form);
  loose->SetName("Loose1");
  // Its owner is the popup menu although it is shown in the form's File menu. Ownership, not
  // position, decides what is stored.
  auto* foreign = new TMenuItem(popup);
  foreign->SetCaption("Added by another component");
  form->File1->Add(foreign);

  String text = WriteComponentToText(form);
  for (const char* expected :
       {"object MainMenu1: TMainMenu", "object Open1: TMenuItem", "object PopupMenu1: TPopupMenu",
        "object Copy1: TMenuItem", "object Loose1: TSampleBox"})
    EXPECT_NE(text.find(expected), String::npos) << expected << " missing from\n" << text;
  EXPECT_EQ(text.find("Added by another component"), String::npos) << text;

  // The copy reads only the stored text, not the class's own form file.
  RegisterFormResource("TSampleForm", "object SampleForm: TSampleForm\nend\n");
  // The copy has no owner, so the test frees it itself. The cast gives null if the text named
  // another class.
  auto* copy = dynamic_cast<TSampleForm*>(CreateComponentFromText(text, nullptr));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Open1, nullptr);
  EXPECT_EQ(copy->Open1->Caption(), "&Open");
  auto* copiedPopup = dynamic_cast<TPopupMenu*>(copy->FindComponent("PopupMenu1"));
  ASSERT_NE(copiedPopup, nullptr);
  EXPECT_EQ(copiedPopup->Items()->Count(), 1);
  // The reader gives the parentless control the form as its parent.
  auto* copiedLoose = dynamic_cast<TControl*>(copy->FindComponent("Loose1"));
  ASSERT_NE(copiedLoose, nullptr);
  EXPECT_EQ(copiedLoose->Parent(), copy);
  copy->Free();
}

}  // namespace
