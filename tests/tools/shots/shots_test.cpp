// polyverb-shots: pictures per language, texts that do not fit, exit codes.

#include "tools/shots/shots_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/graphics/charset.h"
#include "support/scratch_dir.h"

namespace {

struct TRun {
  int Code;
  String Out;
  String Err;
};

// Calls the tool inside the test process with string streams, so a test can compare the exit code
// and both outputs directly.
TRun RunShots(const std::vector<String>& Args) {
  std::ostringstream out, err;
  int code = RunShotsTool(Args, out, err);
  return {code, out.str(), err.str()};
}

bool Contains(const String& Text, const String& Part) {
  return Text.find(Part) != String::npos;
}

// A label, a button, a check box and a word-wrapping label two lines high,
// in a 300 by 200 form in the default font.
const char* const kForm = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Settings'
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 14
    AutoSize = False
    Caption = 'Name'
  end
  object Button1: TButton
    Left = 8
    Top = 30
    Width = 75
    Height = 25
    Caption = 'Save'
    OnClick = Button1Click
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 60
    Width = 90
    Height = 17
    Caption = 'Remember'
  end
  object Label2: TLabel
    Left = 8
    Top = 90
    Width = 100
    Height = 28
    AutoSize = False
    Caption = 'Keep a copy'
    WordWrap = True
  end
  object Polyverb1: TPolyverb
    Left = 200
    Top = 8
    Width = 90
    Height = 22
  end
end
)";

// A section name is the form's class and the component's name run together, then the language:
// TForm1 and Polyverb1 give TForm1Polyverb1. English has no section, since its texts are the
// form's own captions. The Polish texts are short enough for their controls; the four German ones
// are all too long.
const char* const kTexts =
    "[TForm1Polyverb1.Polski]\n"
    "Label1.Caption=Imię\n"
    "Button1.Caption=Zapisz\n"
    "CheckBox1.Caption=Zapamiętaj\n"
    "Label2.Caption=Zachowaj kopię\n"
    "\n"
    "[TForm1Polyverb1.Deutsch]\n"
    "Label1.Caption=Vollständiger Benutzername\n"
    "Button1.Caption=Einstellungen speichern\n"
    "CheckBox1.Caption=Anmeldedaten merken\n"
    "Label2.Caption=Eine Sicherungskopie aller Dateien im Ordner behalten\n";

// GoogleTest builds a new fixture for each test, so each one starts with its own scratch directory
// and freshly written inputs, and can overwrite them without affecting its neighbours.
class Shots : public testing::Test {
 protected:
  void SetUp() override {
    WriteText("Form.pfm", kForm);
    WriteText("texts.lng", kTexts);
  }
  // Binary mode keeps line ends and code page bytes exactly as given, and an existing file is
  // replaced. A failed ASSERT returns from this helper only; the calling test goes on.
  void WriteText(const String& Name, const String& Text) {
    FILE* file = std::fopen(Path(Name).c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(Text.data(), 1, Text.size(), file);
    std::fclose(file);
  }
  String Path(const String& Name) { return dir / Name; }
  // Extra options follow the fixed ones, so a test names just what it varies. The fixture does not
  // create the out directory; that is left to the tool.
  TRun Run(std::vector<String> Extra) {
    std::vector<String> args{Path("Form.pfm"), "--language-file", Path("texts.lng"), "--out",
                             Path("out")};
    args.insert(args.end(), Extra.begin(), Extra.end());
    return RunShots(args);
  }
  TScratchDir dir;
};

// Without --language the tool draws the form's own language and each language of the text file.
// Texts that do not fit leave the exit code at 0 here. The button's 75 pixels lose 2 on each side,
// which leaves 71; the check box's 90 lose 17 to the square and the gap, which leaves 73.
TEST_F(Shots, WritesAPicturePerLanguageAndReportsTheGermanTextsThatDoNotFit) {
  TRun run = Run({});
  ASSERT_EQ(run.Code, 0) << run.Err;
  for (const char* language : {"English", "Polski", "Deutsch"})
    EXPECT_TRUE(
        Contains(run.Out, String(language) + ": " + Path("out") + "/Form-" + language + ".png\n"))
        << run.Out;
  // The pictures belong inside out, so the scratch directory itself gains that one entry.
  EXPECT_EQ(dir.Names(), (std::vector<String>{"Form.pfm", "out", "texts.lng"}));
  // The room is what each control's paint code gives its text: the label's
  // width, the button face inside its bevels, the check box's width after
  // its square and the gap, the wrapping label's height.
  for (const char* line : {
           "Deutsch: Label1.Caption \"Vollständiger Benutzername\" needs 136 px of width, has 60 "
           "px",
           "Deutsch: Button1.Caption \"Einstellungen speichern\" needs 115 px of width, has 71 px",
           "Deutsch: CheckBox1.Caption \"Anmeldedaten merken\" needs 109 px of width, has 73 px",
           "Deutsch: Label2.Caption \"Eine Sicherungskopie aller Dateien im Ordner behalten\" "
           "needs 52 px of height, has 28 px",
       })
    EXPECT_TRUE(Contains(run.Out, line)) << line << "\n" << run.Out;
  // Polish fits: its only line is its picture.
  EXPECT_EQ(run.Out.find("Polski: "), run.Out.rfind("Polski: ")) << run.Out;
  EXPECT_TRUE(Contains(run.Out, "4 texts do not fit\n")) << run.Out;
}

// Code 0 means the run succeeded, 1 that --strict met a text that does not fit, 2 that the
// arguments or the input could not be used. --strict judges just the chosen languages, so the long
// German texts do not count when Polish alone is asked for. A charset option needs a language, an
// equals sign and a known charset name.
TEST_F(Shots, ExitCodes) {
  struct Case {
    std::vector<String> Extra;
    int Code;
  } cases[] = {
      {{}, 0},
      {{"--strict"}, 1},
      {{"--strict", "--language", "Polski"}, 0},
      {{"--strict", "--language", "English", "--language", "Polski"}, 0},
      {{"--language", "Klingon"}, 2},
      {{"--bogus"}, 2},
      {{"--charset", "Polski"}, 2},
      {{"--charset", "Polski=NO_SUCH_CHARSET"}, 2},
  };
  for (const Case& c : cases) {
    TRun run = Run(c.Extra);
    EXPECT_EQ(run.Code, c.Code) << (c.Extra.empty() ? String() : c.Extra.back()) << "\n" << run.Err;
  }
  // These calls bypass Run, whose fixed arguments would supply the very form and texts that have
  // to be absent.
  EXPECT_EQ(RunShots({}).Code, 2);
  EXPECT_EQ(RunShots({Path("missing.pfm")}).Code, 2);
  TRun missingTexts = RunShots({Path("Form.pfm"), "--language-file", Path("missing.lng")});
  EXPECT_EQ(missingTexts.Code, 2);
  EXPECT_TRUE(Contains(missingTexts.Err, "missing.lng")) << missingTexts.Err;
}

// The number in parentheses is the line of the object at fault: TGauge is declared on the third
// line of its file, the button that stands in for a form on the first.
TEST_F(Shots, AnUnknownClassIsAnErrorNamingClassAndLine) {
  WriteText(
      "Odd.pfm",
      "object Form1: TForm1\n  Caption = 'x'\n  object Gauge1: TGauge\n    Left = 1\n  end\nend\n");
  TRun run = RunShots({Path("Odd.pfm"), "--out", Path("out")});
  EXPECT_EQ(run.Code, 2);
  EXPECT_TRUE(Contains(run.Err, "Odd.pfm(3)")) << run.Err;
  EXPECT_TRUE(Contains(run.Err, "Class TGauge not found")) << run.Err;
  WriteText("Button.pfm", "object Button1: TButton\n  Caption = 'x'\nend\n");
  TRun button = RunShots({Path("Button.pfm"), "--out", Path("out")});
  EXPECT_EQ(button.Code, 2);
  EXPECT_TRUE(Contains(button.Err, "Button.pfm(1)")) << button.Err;
  EXPECT_TRUE(Contains(button.Err, "TButton is not a form class")) << button.Err;
  // A proper form class is not enough: with no TPolyverb on it the form is refused as well.
  WriteText("Bare.pfm", "object Form1: TForm1\n  Caption = 'x'\nend\n");
  TRun bare = RunShots({Path("Bare.pfm"), "--out", Path("out")});
  EXPECT_EQ(bare.Code, 2);
  EXPECT_TRUE(Contains(bare.Err, "has no TPolyverb")) << bare.Err;
}

// This is the button finding of the plain report again, 115 pixels needed and 71 given, now as
// separate fields.
TEST_F(Shots, JsonNamesEachFinding) {
  TRun run = Run({"--json", "--language", "Deutsch"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // With 0 as its position rfind can match at the very start only, which makes this a prefix test.
  EXPECT_EQ(run.Out.rfind("{\n  \"form\": ", 0), 0u) << run.Out;
  EXPECT_TRUE(Contains(run.Out,
                       "{\"language\": \"Deutsch\", \"component\": \"Button1\", "
                       "\"property\": \"Caption\", \"text\": \"Einstellungen speichern\", "
                       "\"dimension\": \"width\", \"needed\": 115, \"given\": 71}"))
      << run.Out;
  // --language narrows the whole report, so the form's own language must leave no trace in it.
  EXPECT_FALSE(Contains(run.Out, "English")) << run.Out;
}

// One control of each kind that shows a text, each too narrow for it; the
// room given is where the control's paint code puts the text.
const char* const kControlsForm = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 220
  Height = 300
  Caption = 'A caption far too long for this narrow window'
  object GroupBox1: TGroupBox
    Left = 4
    Top = 4
    Width = 60
    Height = 30
    Caption = 'A long group caption'
  end
  object Panel1: TPanel
    Left = 70
    Top = 4
    Width = 50
    Height = 24
    Caption = 'Panel caption text'
  end
  object RadioButton1: TRadioButton
    Left = 130
    Top = 4
    Width = 60
    Height = 17
    Caption = 'Radio choice'
  end
  object Button1: TButton
    Left = 130
    Top = 24
    Width = 75
    Height = 25
    Caption = 'OK'
  end
  object Label1: TLabel
    Left = 4
    Top = 40
    Caption = 'An automatically sized label'
  end
  object RadioGroup1: TRadioGroup
    Left = 4
    Top = 56
    Width = 90
    Height = 60
    Caption = 'Pick'
    Items.Strings = (
      'Short'
      'A very long choice text')
  end
  object ListView1: TListView
    Left = 100
    Top = 56
    Width = 100
    Height = 60
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Customer name'
        Width = 40
      end
      item
        Caption = 'Id'
        Width = 40
      end>
  end
  object HeaderControl1: THeaderControl
    Left = 4
    Top = 124
    Width = 200
    Height = 20
    Align = alNone
    Sections = <
      item
        Text = 'Description of item'
        Width = 40
      end
      item
        Text = 'Qty'
        Width = 40
      end>
  end
  object TabSet1: TTabSet
    Left = 4
    Top = 150
    Width = 120
    Height = 24
    Tabs.Strings = (
      'First'
      'Second'
      'Third'
      'Fourth')
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 240
    Width = 212
    Height = 20
    Panels = <
      item
        Text = 'Ready and waiting for input'
        Width = 50
      end
      item
        Text = 'x'
        Width = 50
      end>
  end
  object Polyverb1: TPolyverb
    Left = 150
    Top = 180
    Width = 50
    Height = 22
  end
  object PopupMenu1: TPopupMenu
    object Wide1: TMenuItem
      Caption = 'An item so long that no screen is wide enough to show the menu it sits in, however large the monitor happens to be, because translators were paid by the word and wrote a whole sentence where a single word would do'
    end
  end
end
)";

// No text file is passed, so the captions stored in the form are what gets measured. The popup
// menu's item is checked too, although --menus is not given.
TEST_F(Shots, EachKindOfControlGetsTheRoomItsPaintingGives) {
  WriteText("Controls.pfm", kControlsForm);
  TRun run = RunShots({Path("Controls.pfm"), "--out", Path("out"), "--json"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  // The room follows from the sizes in the form: the group box has 60 less 16, so 44; the panel 50
  // less 2, so 48; the radio button 60 less 17, so 43; the tab set 120 less 5, so 115. Both late
  // tabs are held against that same edge. A changed width in the form needs a changed number here.
  struct Case {
    const char* Component;
    const char* Property;
    int Given;
  } cases[] = {
      // The caption bar without the system-menu box, the three buttons and their gaps.
      {"Form1", "Caption", 138},
      // 8 pixels of frame on each side.
      {"GroupBox1", "Caption", 44},
      // Inside the one-pixel bevel.
      {"Panel1", "Caption", 48},
      // After the 13-pixel circle and a 4-pixel gap.
      {"RadioButton1", "Caption", 43},
      {"RadioGroup1", "Items[1]", 61},
      {"ListView1", "Columns[0].Caption", 32},
      {"HeaderControl1", "Sections[0].Text", 32},
      // The tab row ends 5 pixels before the control's edge.
      {"TabSet1", "Tabs[2]", 115},
      {"TabSet1", "Tabs[3]", 115},
      {"StatusBar1", "Panels[0].Text", 44},
      // The dropped-down menu against the screen.
      {"Wide1", "Caption", 1024},
  };
  // The first loop asks only whether each finding exists and prints the whole report if one does
  // not; the second compares the numbers.
  for (const Case& c : cases)
    EXPECT_TRUE(Contains(run.Out, String("\"component\": \"") + c.Component +
                                      "\", \"property\": \"" + c.Property + "\""))
        << c.Component << "." << c.Property << "\n"
        << run.Out;
  for (const Case& c : cases) {
    size_t at = run.Out.find(String("\"component\": \"") + c.Component + "\", \"property\": \"" +
                             c.Property + "\"");
    // The loop above has already reported a missing finding, and without a position there is no
    // number to read.
    if (at == String::npos) continue;
    // The search starts at this finding, and the given room follows the property within the same
    // object, so the number belongs to this case. 9 is the length of the searched key with its
    // quotes, colon and space; atoi then stops at the closing brace.
    size_t given = run.Out.find("\"given\": ", at);
    EXPECT_EQ(std::atoi(run.Out.c_str() + given + 9), c.Given) << c.Component << "." << c.Property;
  }
  // The auto-sized label, the button and the short texts fit.
  for (const char* fits : {"\"Label1\"", "\"Button1\"", "\"Short\"", "\"Id\"", "\"Qty\"", "\"x\""})
    EXPECT_FALSE(Contains(run.Out, fits)) << fits;
  // The eleven findings, the picture and the whole.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '}'), 13) << run.Out;
}

// The same Greek bytes are run twice, first without and then with a charset for the language. Both
// texts are too long for their room on purpose: a text shows up in the report only as a finding,
// and there its decoding can be checked.
TEST_F(Shots, ACharsetReadsALanguagesTextsInItsCodePageInControlsAndMenus) {
  WriteText("Greek.pfm", R"(object Form1: TForm1
  Width = 300
  Height = 200
  Caption = 'Greek'
  Menu = MainMenu1
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 14
    AutoSize = False
    Caption = 'Edit'
  end
  object Polyverb1: TPolyverb
    Left = 200
    Top = 8
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Open1: TMenuItem
        Caption = 'Open'
      end
    end
  end
end
)");
  // Thirty repeats make the menu item wider than the screen, which is the room a menu is measured
  // against.
  String open;
  for (int i = 0; i < 30; ++i) open += "Άνοιγμα ";
  // Only the two values are encoded; the section and key names are plain ASCII and read the same
  // in either encoding.
  WriteText("greek.lng",
            "[TForm1Polyverb1.Greek]\nLabel1.Caption=" + EncodeText("Επεξεργασία", GREEK_CHARSET) +
                "\nOpen1.Caption=" + EncodeText(open, GREEK_CHARSET) + "\n");
  std::vector<String> args{Path("Greek.pfm"), "--language-file", Path("greek.lng"), "--language",
                           "Greek",           "--out",           Path("out"),       "--menus"};
  // Without the option the bytes are not taken for Greek, so the UTF-8 spelling must not appear,
  // yet the run itself still succeeds.
  TRun bytes = RunShots(args);
  ASSERT_EQ(bytes.Code, 0) << bytes.Err;
  EXPECT_FALSE(Contains(bytes.Out, "Επεξεργασία")) << bytes.Out;
  // This option is the sole difference from the first run, so the readable Greek below comes from
  // it.
  args.insert(args.end(), {"--charset", "Greek=GREEK_CHARSET"});
  TRun greek = RunShots(args);
  ASSERT_EQ(greek.Code, 0) << greek.Err;
  EXPECT_TRUE(Contains(greek.Out, "Greek: Label1.Caption \"Επεξεργασία\" needs ")) << greek.Out;
  EXPECT_TRUE(Contains(greek.Out, "Greek: Open1.Caption \"Άνοιγμα Άνοιγμα ")) << greek.Out;
  // A menu picture is named after the form, the language and the menu's number; form and language
  // are both Greek here.
  EXPECT_TRUE(Contains(greek.Out, "Greek: " + Path("out") + "/Greek-Greek-menu1.png\n"))
      << greek.Out;
}

// Slashes in a language name become underscores before the name goes into a picture's path. Left
// alone, this one would climb out of the output directory and end as b.png beside the input files,
// which the directory listing would show.
TEST_F(Shots, ALanguageNameNeverLeadsOutOfTheDirectory) {
  // Replaces the text file SetUp wrote, so Run picks up this language without further arguments.
  WriteText("texts.lng", "[TForm1Polyverb1.a/../../b]\nLabel1.Caption=x\n");
  TRun run = Run({});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(dir.Names(), (std::vector<String>{"Form.pfm", "out", "texts.lng"}));
  EXPECT_TRUE(Contains(run.Out, Path("out") + "/Form-a_.._.._b.png")) << run.Out;

  // Separators, backslashes and spaces each become an underscore. A leading dot gets one in front,
  // and an empty name becomes a single one, so the part is never empty. Valid UTF-8 letters stay,
  // but bytes that do not form UTF-8 are replaced one by one: three of them and a slash give four
  // underscores.
  struct Case {
    String Name, Part;
  } cases[] = {
      {"Deutsch", "Deutsch"},
      {"..", "_.."},
      {"", "_"},
      {"a\\b c", "a_b_c"},
      {"Ελληνικά", "Ελληνικά"},
      {"\xC4\xE5\xF5/x", "____x"},
      {"\xC3\xA9/", "é_"},
      {".hidden", "_.hidden"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileNamePart(c.Name), c.Part) << c.Name;
}

}  // namespace
