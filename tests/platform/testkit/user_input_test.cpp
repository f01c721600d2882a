/*
 * Simulates clicks and key presses on real windows and checks the messages they cause. Tests build
 * on the form with two probes from TestkitFormTest: Watch chooses which messages are logged, the
 * input call runs, and the log in Seen is compared message by message. Some tests watch the
 * control's events instead, to see positions, shift states or typed characters. Refused input is
 * expected to throw ETestkitError.
 */
#include "platform/testkit/user_input.h"

#include <gmock/gmock.h>

#include "testkit_test_support.h"

namespace {

using testing::HasSubstr;

using UserInputTest = TestkitFormTest;

TEST_F(UserInputTest, ClickReachesTheClickedWindowInTheOrderOfARealClick) {
  // Only the listed messages are logged, so other traffic does not upset the exact comparison.
  Watch({WM_MOUSEMOVE, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP});
  std::vector<String> Clicked;
  Left->OnClick = [&](TObject*) { Clicked.push_back("LeftProbe"); };
  Right->OnClick = [&](TObject*) { Clicked.push_back("RightProbe"); };

  Click(Right->Handle());

  // The focus comes from the form, which has it after Show.
  std::vector<TSeenMessage> Expected = {
      {"RightProbe", WM_MOUSEMOVE, 0},
      {"RightProbe", WM_SETFOCUS, reinterpret_cast<WPARAM>(Form->Handle())},
      {"RightProbe", WM_LBUTTONDOWN, MK_LBUTTON},
      {"RightProbe", WM_LBUTTONUP, 0}};
  // The comparison includes the modifier flags, which default to false, so a stray Shift, Ctrl or
  // Alt would fail it too.
  EXPECT_EQ(Seen, Expected);
  EXPECT_EQ(Clicked, std::vector<String>{"RightProbe"});
  EXPECT_EQ(GetFocus(), Right->Handle());
  // GetKeyState is negative while a key or button is down.
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the button stays down after the click";
}

TEST_F(UserInputTest, ClickIsAtTheCentreOfTheClientArea) {
  LPARAM Down = 0;
  Right->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
    Down = MAKELPARAM(WORD(X), WORD(Y));
  };
  Click(Right->Handle());
  // A probe is 60 by 24, so its centre is at 30, 12. Both coordinates are packed into one value
  // and compared together.
  EXPECT_EQ(Down, MAKELPARAM(30, 12));
}

TEST_F(UserInputTest, ClickOnAWindowOfAnInactiveFormActivatesThatFormFirst) {
  auto* Other = TCustomForm::Create<TForm>(nullptr);
  Other->SetCaption("Other");
  // Showing the second form takes activation away from Form, which the next assertion confirms
  // before the click.
  Other->Show();
  ASSERT_EQ(GetActiveWindow(), Other->Handle());
  Watch({WM_LBUTTONDOWN});
  HWND ActiveAtPress = nullptr;
  // Activation is noted at the moment of the press; checking after the click could not tell which
  // came first.
  Left->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    ActiveAtPress = GetActiveWindow();
  };

  Click(Left->Handle());

  EXPECT_EQ(ActiveAtPress, Form->Handle());
  EXPECT_EQ(Seen.size(), 1u);
  // The fixture knows nothing of this form, so the test frees it.
  Other->Free();
}

TEST_F(UserInputTest, DoubleClickSendsTheDoubleClickMessageToAClassThatWantsIt) {
  Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
  int DoubleClicks = 0;
  Left->OnDblClick = [&](TObject*) { ++DoubleClicks; };

  DoubleClick(Left->Handle());

  std::vector<UINT> Messages;
  for (const TSeenMessage& M : Seen) Messages.push_back(M.Msg);
  // The second press arrives as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, and each
  // press keeps its own release.
  EXPECT_EQ(Messages,
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  EXPECT_EQ(DoubleClicks, 1);
}

TEST_F(UserInputTest, TypedTextArrivesAsCharactersBetweenTheKeysThatMakeThem) {
  Watch({WM_KEYDOWN, WM_CHAR, WM_KEYUP});

  // The text covers a plain key, one that needs Shift and a two-byte UTF-8 character. For '!'
  // Shift goes down, the key '1' makes the character, and Shift is released last, when its state
  // already reads as up.
  TypeText(Left->Handle(), "a!\xC3\xA9");

  std::vector<TSeenMessage> Expected = {
      {"LeftProbe", WM_KEYDOWN, 'A'},
      {"LeftProbe", WM_CHAR, 'a'},
      {"LeftProbe", WM_KEYUP, 'A'},
      {"LeftProbe", WM_KEYDOWN, VK_SHIFT, true},
      {"LeftProbe", WM_KEYDOWN, '1', true},
      {"LeftProbe", WM_CHAR, '!', true},
      {"LeftProbe", WM_KEYUP, '1', true},
      {"LeftProbe", WM_KEYUP, VK_SHIFT},
      // UTF-8 bytes have no key of their own.
      {"LeftProbe", WM_CHAR, 0xC3},
      {"LeftProbe", WM_CHAR, 0xA9},
  };
  EXPECT_EQ(Seen, Expected);
  EXPECT_EQ(GetFocus(), Left->Handle());
}

TEST_F(UserInputTest, LineBreaksAreOnePressOfEnter) {
  std::vector<char> Typed;
  Left->OnKeyPress = [&](TObject*, char& Key) { Typed.push_back(Key); };
  TypeText(Left->Handle(), "a\r\nb\nc");
  // "\r\n" counts as one break and "\n" as another, so each gives a single '\r' and five
  // characters arrive in all.
  EXPECT_EQ(Typed, (std::vector<char>{'a', '\r', 'b', '\r', 'c'}));
}

struct TKeyCase {
  const char* Name;
  int Key;
  TKeyModifiers Modifiers;
  // Flags left out at the end of an entry are false; those given stand in the order Shift, Ctrl,
  // Alt.
  std::vector<TSeenMessage> Expected;
};

class PressKeyTest : public TestkitFormTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(PressKeyTest, SendsTheMessagesOfTheKeyAndItsModifiers) {
  // PressKey is called without a window, so the keys go to the control that has the focus.
  Right->SetFocus();
  Watch({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR});

  PressKey(GetParam().Key, GetParam().Modifiers);

  EXPECT_EQ(Seen, GetParam().Expected);
  EXPECT_GE(GetKeyState(VK_MENU), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  // The key and the modifiers must all read as up again, or they would affect the input that
  // follows.
  EXPECT_GE(GetKeyState(GetParam().Key), 0);
}

const char* const R = "RightProbe";

// Modifiers go down before the key and up after it. Ctrl with A produces character 1, the letter's
// place in the alphabet. Alt turns the messages into their WM_SYS forms, and F10 does so by itself
// and makes no character.
INSTANTIATE_TEST_SUITE_P(
    Keys, PressKeyTest,
    testing::Values(
        TKeyCase{"Plain", 'A', {}, {{R, WM_KEYDOWN, 'A'}, {R, WM_CHAR, 'a'}, {R, WM_KEYUP, 'A'}}},
        TKeyCase{"Shift",
                 'A',
                 {.Shift = true},
                 {{R, WM_KEYDOWN, VK_SHIFT, true},
                  {R, WM_KEYDOWN, 'A', true},
                  {R, WM_CHAR, 'A', true},
                  {R, WM_KEYUP, 'A', true},
                  {R, WM_KEYUP, VK_SHIFT}}},
        TKeyCase{"Ctrl",
                 'A',
                 {.Ctrl = true},
                 {{R, WM_KEYDOWN, VK_CONTROL, false, true},
                  {R, WM_KEYDOWN, 'A', false, true},
                  {R, WM_CHAR, 1, false, true},
                  {R, WM_KEYUP, 'A', false, true},
                  {R, WM_KEYUP, VK_CONTROL}}},
        TKeyCase{"Alt",
                 'F',
                 {.Alt = true},
                 {{R, WM_SYSKEYDOWN, VK_MENU, false, false, true},
                  {R, WM_SYSKEYDOWN, 'F', false, false, true},
                  {R, WM_SYSCHAR, 'f', false, false, true},
                  {R, WM_SYSKEYUP, 'F', false, false, true},
                  {R, WM_SYSKEYUP, VK_MENU}}},
        TKeyCase{"F10", VK_F10, {}, {{R, WM_SYSKEYDOWN, VK_F10}, {R, WM_SYSKEYUP, VK_F10}}},
        TKeyCase{"Escape",
                 VK_ESCAPE,
                 {},
                 {{R, WM_KEYDOWN, VK_ESCAPE}, {R, WM_CHAR, 0x1B}, {R, WM_KEYUP, VK_ESCAPE}}}),
    [](const testing::TestParamInfo<TKeyCase>& Info) { return String(Info.param.Name); });

TEST_F(UserInputTest, AltReachesTheShiftStateThroughTheKeyData) {
  TShiftState Shift;
  Right->OnKeyDown = [&](TObject*, Word& Key, TShiftState State) {
    // Pressing Alt raises OnKeyDown too, so only the state that comes with 'F' is kept.
    if (Key == 'F') Shift = State;
  };
  PressKey(Right->Handle(), 'F', {.Alt = true});
  EXPECT_TRUE(Shift.Contains(ssAlt));
}

TEST_F(UserInputTest, APersonCannotUseWhatTheyCannotReachOrSee) {
  Left->SetEnabled(false);
  Right->Hide();
  try {
    Click(Left->Handle());
    ADD_FAILURE() << "clicked a disabled control";
  } catch (const ETestkitError& E) {
    EXPECT_THAT(E.Message(), HasSubstr("TProbe \"&Left\""));
    EXPECT_THAT(E.Message(), HasSubstr("disabled"));
  }
  EXPECT_THROW(TypeText(Right->Handle(), "x"), ETestkitError);
  // Enabled again so that the disabled form is the only reason left to refuse the last click.
  Left->SetEnabled(true);
  EnableWindow(Form->Handle(), FALSE);
  EXPECT_THROW(Click(Left->Handle()), ETestkitError) << "its form is disabled";
}

}  // namespace
