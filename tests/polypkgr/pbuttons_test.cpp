// The message-box button translator, loaded from its own shared library,
// on forms of the program that loads it.

#include "runtime/pbuttons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/windows_directory.h"
#include "platform/testkit/testkit.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "runtime/polyverb.h"
#include "runtime/polyverb_test_support.h"

namespace {

using testing::ElementsAre;

// The form class named in the form text further down. After loading, that test reaches the two
// components through these fields, so the published names have to equal the object names in the
// text.
class TPButtonsTestForm : public TForm {
  DECLARE_CLASS(TPButtonsTestForm, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<TPButtonsTestForm>& c) {
    c.Field("PButtons1", &TPButtonsTestForm::PButtons1);
    c.Field("Polyverb1", &TPButtonsTestForm::Polyverb1);
  }
  TPButtons* PButtons1 = nullptr;
  TPolyverb* Polyverb1 = nullptr;
};
REGISTER_CLASS(TPButtonsTestForm)

// The texts of a box's buttons (the children whose IDs are results), in child order.
std::vector<String> ButtonTexts(HWND Box) {
  std::vector<String> Texts;
  EnumChildWindows(Box, [&](HWND Child) {
    if (GetDlgCtrlID(Child) >= IDOK && GetDlgCtrlID(Child) <= IDNO)
      Texts.push_back(GetWindowText(Child));
    return TRUE;
  });
  return Texts;
}

// The value serves only for comparison: it differs from the form's own while a component has its
// procedure installed there.
LONG ProcedureOf(HWND Wnd) {
  return GetWindowLong(Wnd, GWL_WNDPROC);
}

// Each line has the form text|replacement, like the four default entries.
void SetLines(TPButtons* Buttons, const std::vector<String>& Lines) {
  TStringList List;
  for (const String& Line : Lines) List.Add(Line);
  Buttons->SetCaptions(&List);
}

// An active form owning a TPButtons named PButtons1.
class PButtonsTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallHeadlessBackend();
    Form = TCustomForm::Create<TPButtonsTestForm>(nullptr);
    Form->SetName("PButtonsForm");
    Form->SetCaption("Owner form");
    Form->SetBounds(100, 100, 500, 400);
    Buttons = new TPButtons(Form);
    Buttons->SetName("PButtons1");
    // The component notices a box when the form is deactivated in its favour, so the form has to
    // be shown and active before a test asks anything.
    Form->Show();
  }
  void TearDown() override {
    // Frees the components the form owns as well, which is why Buttons is not deleted here. A test
    // that deletes it earlier sets the pointer to null.
    Form->Free();
    DestroyAllWindows();
  }

  // Blocks until the box is closed and returns the ID of the chosen button. Checks and clicks
  // therefore have to be queued before the call, in the order they are to happen.
  int Ask(UINT Type = MB_YESNO | MB_ICONQUESTION) {
    return MessageBox(Form->Handle(), "Save the changes?", "Question", Type);
  }

  TTestkitSession Session;
  TCustomForm* Form = nullptr;
  TPButtons* Buttons = nullptr;
};

TEST_F(PButtonsTest, StartsWithTheFourEntriesAndWatchesItsForm) {
  std::vector<String> Lines;
  for (int I = 0; I < Buttons->Captions()->Count(); ++I)
    Lines.push_back(Buttons->Captions()->Strings(I));
  EXPECT_THAT(Lines, ElementsAre("OK|&OK", "Cancel|&Cancel", "Yes|&Yes", "No|&No"));
  EXPECT_EQ(Buttons->Title(), "");
  EXPECT_FALSE(Buttons->Translate());
  EXPECT_EQ(Buttons->OwnerWnd(), Form->Handle());
}

TEST_F(PButtonsTest, OnAnMDIChildItWatchesTheFrameExceptInTheDesigner) {
  // The main form belongs to the program-wide Application, so it is remembered here and put back
  // before Frame is freed.
  TCustomForm* PreviousMain = Application->MainForm();
  auto* Frame = TCustomForm::Create<TForm>(nullptr);
  Frame->SetFormStyle(fsMDIForm);
  Application->SetMainForm(Frame);
  auto* Child = TCustomForm::Create<TForm>(nullptr);
  Child->SetFormStyle(fsMDIChild);
  auto* Running = new TPButtons(Child);
  EXPECT_EQ(Running->OwnerWnd(), Frame->Handle());
  Child->SetDesigning(true);
  // A second component is built after SetDesigning, so that each one is created in the state it is
  // checked for. Child owns both and frees them.
  auto* Designed = new TPButtons(Child);
  EXPECT_EQ(Designed->OwnerWnd(), Child->Handle());
  Application->SetMainForm(PreviousMain);
  Child->Free();
  Frame->Free();
}

// ---- What a box reads

struct TBoxCase {
  const char* Name;
  std::vector<String> Captions;  // empty: the default entries
  String Title;
  UINT Type;
  String Caption;
  // The first pair has a second role: its ID closes the box and is the expected answer, so it must
  // be a button that the box really has.
  std::vector<std::pair<int, String>> Texts;  // control ID, text
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const TBoxCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PButtonsBoxTest : public PButtonsTest, public testing::WithParamInterface<TBoxCase> {};

TEST_P(PButtonsBoxTest, TheBoxReadsTheReplacements) {
  const TBoxCase& Case = GetParam();
  if (!Case.Captions.empty()) SetLines(Buttons, Case.Captions);
  Buttons->SetTitle(Case.Title);
  Buttons->SetTranslate(true);
  // Runs while the box is open. Capturing by reference is fine because Ask does not return before
  // the box has closed.
  QueueCheck([&](HWND Box) {
    EXPECT_EQ(Buttons->SubWnd(), Box);
    EXPECT_EQ(GetWindowText(Box), Case.Caption);
    for (const auto& [Id, Text] : Case.Texts)
      EXPECT_EQ(GetWindowText(GetDlgItem(Box, Id)), Text) << "control " << Id;
  });
  // Closes by control ID and not by caption, so it works whatever the button reads after the
  // replacement.
  QueueClose(Case.Texts.front().first);
  EXPECT_EQ(Ask(Case.Type), Case.Texts.front().first);
  EXPECT_EQ(Buttons->SubWnd(), nullptr) << "the box is gone and released";
}

// 45 characters more than a control receives, so the case below can see the cut at 255.
const String Long300(300, 'x');

// A key is written without the accelerator mark: "Yes" finds the button reading "&Yes", while "ok"
// does not find "OK". "Cancel|A|B" splits at the first bar into the key "Cancel" and the text
// "A|B". An entry without a bar acts on a control whose text is empty; in the last case that is
// the icon, so the buttons and the message stay as they were. An empty title leaves the caption
// "Question" in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PButtonsBoxTest,
    testing::Values(
        TBoxCase{"DefaultEntriesKeepTheUsualTexts",
                 {},
                 "",
                 MB_YESNO | MB_ICONQUESTION,
                 "Question",
                 {{IDYES, "&Yes"}, {IDNO, "&No"}}},
        TBoxCase{"EntriesReplaceTheButtonsTheyMatch",
                 {"Yes|&Ja", "No|&Nej"},
                 "",
                 MB_YESNO,
                 "Question",
                 {{IDYES, "&Ja"}, {IDNO, "&Nej"}}},
        TBoxCase{"TheMatchRespectsLetterCase",
                 {"ok|&Okay", "Cancel|&Abbruch"},
                 "",
                 MB_OKCANCEL,
                 "Question",
                 {{IDOK, "OK"}, {IDCANCEL, "&Abbruch"}}},
        TBoxCase{"TheTitleBecomesTheCaption", {}, "Frage", MB_YESNO, "Frage", {{IDYES, "&Yes"}}},
        TBoxCase{"TheReplacementIsEverythingAfterTheFirstBar",
                 {"Cancel|A|B"},
                 "",
                 MB_OKCANCEL,
                 "Question",
                 {{IDCANCEL, "A|B"}, {IDOK, "OK"}}},
        TBoxCase{"ALongReplacementIsCutTo255Characters",
                 {"Yes|" + Long300},
                 "",
                 MB_YESNO,
                 "Question",
                 {{IDYES, Long300.substr(0, 255)}}},
        TBoxCase{"AnEntryWithoutABarFillsTheFirstControlWithoutText",
                 {"Vielleicht"},
                 "",
                 MB_YESNO | MB_ICONQUESTION,
                 "Question",
                 {{IDYES, "&Yes"},
                  {IDC_MESSAGE_ICON, "Vielleicht"},
                  {IDC_MESSAGE_TEXT, "Save the changes?"}}}),
    [](const testing::TestParamInfo<TBoxCase>& Info) { return String(Info.param.Name); });

// ---- Holding a box

TEST_F(PButtonsTest, ADisabledButtonKeepsItsText) {
  SetLines(Buttons, {"Yes|&Ja", "No|&Nein"});
  Buttons->SetTranslate(true);
  // Each activation of the held box writes the entries again: reset the
  // texts, disable one button, and let a nested box take the activation
  // away and give it back.
  Queue([] {
    HWND Box = GetActiveWindow();
    // The first activation has already written "&Ja" and "&Nein". Without this reset the check
    // could not tell a skipped button from one written earlier.
    SetWindowText(GetDlgItem(Box, IDYES), "&Yes");
    SetWindowText(GetDlgItem(Box, IDNO), "&No");
    EnableWindow(GetDlgItem(Box, IDNO), FALSE);
    // Modal, so this step stays here until the queued click on "OK" closes the nested box. The
    // outer box then becomes active again, and the entries are written a second time.
    ShowMessage("In between");
  });
  QueueClick("OK");
  QueueCheck([](HWND Box) {
    EXPECT_EQ(GetWindowText(Box), "Question");
    // "&Ja" proves that the second pass took place, and "&No" that it passed over the disabled
    // button.
    EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&No"));
  });
  QueueClick("&Ja");
  EXPECT_EQ(Ask(), IDYES);
}

TEST_F(PButtonsTest, BoxesInARowAreEachTakenOver) {
  SetLines(Buttons, {"Yes|&Ja", "No|&Nein"});
  Buttons->SetTranslate(true);
  std::vector<HWND> Boxes;
  for (const char* Title : {"Erste", "Zweite"}) {
    // Set while Translate is already on; the new title applies to the box opened next.
    Buttons->SetTitle(Title);
    QueueCheck([&](HWND Box) {
      Boxes.push_back(Box);
      EXPECT_EQ(GetWindowText(Box), Title);
      EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein"));
    });
    QueueClick("&Nein");
    EXPECT_EQ(Ask(), IDNO);
  }
  // Stops the test if a check did not run, since the next line indexes both elements.
  ASSERT_EQ(Boxes.size(), 2u);
  // Two different windows, so the second take-over is not just the first one still in effect.
  EXPECT_NE(Boxes[0], Boxes[1]);
}

TEST_F(PButtonsTest, SwitchingTranslateOffGivesTheFormItsProcedureBack) {
  // Read before Translate is switched on, as the reference for the form's own procedure.
  LONG Own = ProcedureOf(Form->Handle());
  Buttons->SetTranslate(true);
  EXPECT_NE(ProcedureOf(Form->Handle()), Own);
  Buttons->SetTranslate(false);
  EXPECT_EQ(ProcedureOf(Form->Handle()), Own);
  QueueCheck([](HWND Box) { EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Yes", "&No")); });
  QueueClick("&No");
  // With the default entries a translated box would read the same as an untouched one. This entry
  // would turn "&No" into "&Nein" and so make a take-over visible.
  SetLines(Buttons, {"No|&Nein"});
  EXPECT_EQ(Ask(), IDNO) << "a box opened while Translate is off is left alone";
}

TEST_F(PButtonsTest, TranslateDoesNothingInTheFormDesigner) {
  Form->SetDesigning(true);
  LONG Own = ProcedureOf(Form->Handle());
  Buttons->SetTranslate(true);
  // The request is dropped, not stored for later: the property itself stays false.
  EXPECT_FALSE(Buttons->Translate());
  EXPECT_EQ(ProcedureOf(Form->Handle()), Own);
  Form->SetDesigning(false);
}

// ---- Ending while a box is held

TEST_F(PButtonsTest, DestroyingTheComponentGivesTheHeldBoxItsProcedureBack) {
  SetLines(Buttons, {"Yes|&Ja", "No|&Nein"});
  Buttons->SetTitle("Frage");
  LONG Own = ProcedureOf(Form->Handle());
  Buttons->SetTranslate(true);
  Queue([&] {
    // Runs while the box is open, when both the form and the box still have the component's
    // procedure installed. The destructor has to take it out of both, or the next message would
    // reach a deleted object.
    delete Buttons;
    Buttons = nullptr;
  });
  // The box and the form still answer their messages, through their own procedures.
  QueueCheck([](HWND Box) {
    // Texts already written stay in the box; only the procedures are given back.
    EXPECT_EQ(GetWindowText(Box), "Frage");
    EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein"));
  });
  QueueClick("&Ja");
  EXPECT_EQ(Ask(), IDYES);
  EXPECT_EQ(ProcedureOf(Form->Handle()), Own);
  EXPECT_EQ(GetWindowText(Form->Handle()), "Owner form");
}

TEST_F(PButtonsTest, TwoComponentsOnOneFormCanLetGoInAnyOrder) {
  auto* Second = new TPButtons(Form);
  Second->SetName("PButtons2");
  SetLines(Buttons, {"Yes|&Ja"});
  SetLines(Second, {"No|&Nein"});
  Buttons->SetTranslate(true);
  // Switched on last, so its procedure sits in front of the first one's on the form. Both act on
  // the same box: each replaces the button its own entry matches and leaves the other alone.
  Second->SetTranslate(true);
  QueueCheck([](HWND Box) { EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein")); });
  QueueClick("&Ja");
  EXPECT_EQ(Ask(), IDYES);

  // The first lets go while the second stands in front of it, then goes.
  Buttons->SetTranslate(false);
  delete Buttons;
  Buttons = nullptr;
  // Reading the caption sends a message through the form's procedures, past the place the deleted
  // component held.
  EXPECT_EQ(GetWindowText(Form->Handle()), "Owner form") << "the form still answers";
  QueueCheck([](HWND Box) { EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Yes", "&Nein")); });
  QueueClick("&Nein");
  EXPECT_EQ(Ask(), IDNO) << "the second still takes boxes over";
  Second->SetTranslate(false);
}

// ---- Failures

TEST_F(PButtonsTest, AFormThatCannotBeWatchedIsReported) {
  // Makes the form count as another program's window, so installing a procedure on it fails with
  // code 5, access denied.
  SetWindowForeign(Form->Handle(), TRUE);
  // Queued before SetTranslate because the setter itself opens the error box and waits for it. The
  // report starts with the component's name and ends with the error code.
  QueueCheck([](HWND Box) {
    EXPECT_EQ(GetWindowText(GetDlgItem(Box, IDC_MESSAGE_TEXT)),
              "PButtons1 Owner Subclassing Error;5");
  });
  QueueClick("OK");
  Buttons->SetTranslate(true);
  EXPECT_FALSE(Buttons->Translate());
  SetWindowForeign(Form->Handle(), FALSE);
}

TEST_F(PButtonsTest, AfterAFailedTakeOverTheNextBoxIsTakenOver) {
  SetLines(Buttons, {"Yes|&Ja", "No|&Nein"});
  Buttons->SetTranslate(true);
  // A deactivation naming a window that is gone.
  HWND Gone = CreateWindowEx(0, "Static", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  DestroyWindow(Gone);
  QueueCheck([](HWND Box) {
    // Unlike the owner error, this report begins with the form's class name and not with the
    // component's name.
    EXPECT_EQ(GetWindowText(GetDlgItem(Box, IDC_MESSAGE_TEXT)),
              "TPButtonsTestForm Subclassing Created Sub Window Error; " +
                  IntToStr(Integer(ERROR_INVALID_WINDOW_HANDLE)));
  });
  QueueClick("OK");
  // Imitates the deactivation that a new box causes; LParam names the window being activated. The
  // take-over of the dead handle fails and opens the error box queued for above.
  SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Gone));
  // Makes the form active again, so that the next box deactivates it and is noticed.
  SetActiveWindow(Form->Handle());

  QueueCheck([](HWND Box) { EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein")); });
  QueueClick("&Ja");
  EXPECT_EQ(Ask(), IDYES);
}

TEST_F(PButtonsTest, AnotherProgramsWindowIsPassedOver) {
  SetLines(Buttons, {"Yes|&Ja", "No|&Nein"});
  Buttons->SetTranslate(true);
  auto* Other = TCustomForm::Create<TForm>(nullptr);
  Other->SetCaption("Other program");
  // Creates the handle ahead of Show, so the window is already marked foreign at the moment it
  // takes the activation.
  Other->HandleNeeded();
  SetWindowForeign(Other->Handle(), TRUE);
  Other->Show();
  ASSERT_EQ(GetActiveWindow(), Other->Handle());
  EXPECT_EQ(GetWindowText(Other->Handle()), "Other program");
  EXPECT_EQ(Buttons->SubWnd(), nullptr) << "nothing reported, still watching";
  // The mark is removed before the form is freed.
  SetWindowForeign(Other->Handle(), FALSE);
  Other->Free();
  SetActiveWindow(Form->Handle());

  QueueCheck([](HWND Box) { EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein")); });
  QueueClick("&Ja");
  EXPECT_EQ(Ask(), IDYES);
}

// ---- With a translation component

// A form file whose translation component knows German entries for the buttons.
String GermanFormText() {
  // Builds the translation in a component of its own and embeds its binary data in the form text.
  // The text gives PButtons1 no Captions, so the German entries can only come from the
  // translation.
  TPolyverb Table(nullptr);
  Table.AddLanguage("Deutsch", nullptr);
  // Language 1 is the one just added; 2 and 3 are the lines of Captions that hold Yes and No by
  // default.
  AddValue(Table, 1, "PButtons1", "Captions", 2, "Yes|&Ja");
  AddValue(Table, 1, "PButtons1", "Captions", 3, "No|&Nein");
  TMemoryStream Stream;
  Table.WriteLanguagesData(&Stream);
  String Hex;
  static const char Digits[] = "0123456789ABCDEF";
  for (Int64 I = 0; I < Stream.Size(); ++I) {
    // Unsigned, so that a byte of 0x80 or more cannot give a negative index into Digits. The high
    // half is written first: 0x4A becomes "4A".
    unsigned char Byte = static_cast<const unsigned char*>(Stream.Memory())[I];
    Hex += Digits[Byte >> 4];
    Hex += Digits[Byte & 15];
  }
  return "object GermanForm: TPButtonsTestForm\n"
         "  Left = 100\n"
         "  Top = 100\n"
         "  Width = 500\n"
         "  Height = 400\n"
         "  Caption = 'Formular'\n"
         "  object PButtons1: TPButtons\n"
         "  end\n"
         "  object Polyverb1: TPolyverb\n"
         "    LanguagesData = {" +
         Hex +
         "}\n"
         "  end\n"
         "end\n";
}

TEST_F(PButtonsTest, AFormInGermanAsksInGerman) {
  auto* German =
      dynamic_cast<TPButtonsTestForm*>(CreateComponentFromText(GermanFormText(), Application));
  ASSERT_TRUE(German);
  ASSERT_TRUE(German->PButtons1 && German->Polyverb1);
  German->Show();
  ASSERT_TRUE(German->Polyverb1->SetLanguage("Deutsch", false));
  TPButtons* Translator = German->PButtons1;
  EXPECT_EQ(Translator->Captions()->Strings(2), "Yes|&Ja");
  EXPECT_EQ(Translator->OwnerWnd(), German->Handle());

  // One full round: set the title, switch on, ask, switch off. Calling it twice also shows that
  // switching off leaves the component ready for another box. An empty Picture means that no image
  // is written.
  auto AskInGerman = [&](const char* Title, const String& Picture) {
    Translator->SetTitle(Title);
    Translator->SetTranslate(true);
    QueueCheck([&, Title](HWND Box) {
      EXPECT_EQ(GetWindowText(Box), Title);
      EXPECT_THAT(ButtonTexts(Box), ElementsAre("&Ja", "&Nein"));
      if (!Picture.empty())
        RenderWindowToPng(Box, IncludeTrailingPathDelimiter(GetWindowsDirectory()) + Picture);
    });
    QueueClick("&Ja");
    int Answer = MessageBox(German->Handle(), "\xC3\x84nderungen speichern?", "Question",
                            MB_YESNO | MB_ICONQUESTION);
    Translator->SetTranslate(false);
    return Answer;
  };
  // The escapes are the UTF-8 bytes of an umlaut. A hex escape takes in every hex digit that
  // follows, so the literal works unsplit only because the next letter is not one.
  EXPECT_EQ(AskInGerman("Best\xC3\xA4tigung", "pbuttons_message_box.png"), IDYES);
  EXPECT_EQ(AskInGerman("Noch einmal", ""), IDYES) << "the second box in a row";
  German->Free();
}

}  // namespace
