// Combo boxes: new windows that keep the items, the owner-drawn dispatch
// the icon combo box relies on, the dropped list as a window of its own,
// keys and typing, the CB_ messages, and pictures to look at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/memo.h"
#include "platform/controls/tab_set.h"
#include "platform/graphics/recording_dc.h"
#include "platform/rtl/form_file.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

namespace {

// Records what a combo box reports on two levels: the notification codes its window sends to the
// form, and the OnClick and OnChange events with the text at that moment. Tests compare both,
// since one can be right while the other is missing or doubled.
class ComboTest : public testing::Test {
 protected:
  void SetUp() override {
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetCaption("Combos");
    form->SetBounds(100, 100, 420, 320);
    form->Show();
    // The form's own procedure is kept and called for every message. Without that the
    // notifications would be counted but not passed on, and the combo box's events depend on them.
    TWndMethod previous = form->WindowProc;
    form->WindowProc = [this, previous](TMessage& M) {
      // A WM_COMMAND with a zero LParam comes from a menu or an accelerator. For a control LParam
      // is its window, and the high word of WParam is the notification code.
      if (M.Msg == WM_COMMAND && M.LParam != 0) notifications.push_back(HIWORD(M.WParam));
      previous(M);
    };
  }
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // The handlers are attached after the style and the items are set, so building the box leaves
  // nothing in the log. The form owns the combo box and frees it in TearDown.
  TComboBox* AddCombo(TComboBoxStyle Style, std::initializer_list<const char*> Items) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 150, 21);
    combo->SetStyle(Style);
    for (const char* item : Items) combo->Items()->Add(item);
    combo->OnClick = [this, combo](TObject*) { log.push_back("click " + combo->Text()); };
    combo->OnChange = [this, combo](TObject*) { log.push_back("change " + combo->Text()); };
    // Drops whatever was sent while the box was being built, so a test counts only what it causes
    // itself. Adding a second combo box clears the codes of the first as well.
    notifications.clear();
    return combo;
  }
  // Counts since the last AddCombo, over all combo boxes on the form, as the codes are stored
  // without their sender.
  int Notified(WORD Code) {
    return static_cast<int>(std::count(notifications.begin(), notifications.end(), Code));
  }
  // The rectangle is in the coordinates of the window that shows the list, and an empty one means
  // the item is out of view. A failed assertion here leaves only this helper; the test itself goes
  // on.
  static void ClickListItem(TCustomComboBox* Combo, int Index) {
    TRect r = Combo->ListItemRect(Index);
    ASSERT_FALSE(IsRectEmpty(&r)) << "item " << Index << " is not shown";
    // A simple combo box has no list window of its own, so its items are clicked in the box
    // itself.
    HWND list = Combo->ListHandle() ? Combo->ListHandle() : Combo->Handle();
    ClickAt(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static std::vector<String> ItemsOf(TCustomComboBox* Combo) {
    std::vector<String> items;
    for (int i = 0; i < Combo->Items()->Count(); ++i) items.push_back(Combo->Items()->Strings(i));
    return items;
  }

  TForm* form = nullptr;
  std::vector<String> log;
  std::vector<WORD> notifications;
};

// ---- A new window keeps the items ------------------------------------------------------------

struct TRecreateCase {
  const char* Name;
  // The action under test, which must make the control replace its window.
  std::function<void(TComboBox*)> Change;
  // The order expected afterwards; it differs from the order of adding only where sorting is
  // involved.
  std::vector<String> Items;
};
// Failure messages name the case.
void PrintTo(const TRecreateCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ComboRecreateTest : public ComboTest, public testing::WithParamInterface<TRecreateCase> {};

// A window that is replaced takes its strings, item data and selection with it, so the control
// must save them and put them into the new one. The test compares the properties with the answers
// of the new window, because either side could be stale.
TEST_P(ComboRecreateTest, ANewWindowKeepsTheItemsTheirObjectsAndTheSelection) {
  TComboBox* combo = AddCombo(csDropDown, {"pear", "apple", "fig"});
  TObject pear, apple, fig;
  // The objects serve only as addresses to recognise, which shows whether each one is still
  // attached to its own string.
  combo->Items()->PutObject(0, &pear);
  combo->Items()->PutObject(1, &apple);
  combo->Items()->PutObject(2, &fig);
  combo->SetItemIndex(0);
  // Dropped on purpose: this gives a second window, the list, which must go together with the old
  // one.
  combo->SetDroppedDown(true);
  // Both handles are taken before the change, because afterwards the control gives only the new
  // ones.
  HWND oldWindow = combo->Handle(), oldList = combo->ListHandle();

  GetParam().Change(combo);

  HWND h = combo->Handle();
  EXPECT_NE(h, oldWindow);
  EXPECT_FALSE(IsWindow(oldWindow));
  EXPECT_FALSE(IsWindow(oldList)) << "the dropped list goes with the old window";
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(ItemsOf(combo), GetParam().Items);
  // Looked up through ItemIndex and not at a fixed place. When sorted, "pear" moves from 0 to 2,
  // and the selection must follow the item and not its old number.
  EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), "pear");
  EXPECT_EQ(combo->Items()->Objects(combo->ItemIndex()), &pear);
  EXPECT_EQ(combo->Items()->Objects(combo->Items()->IndexOf("fig")), &fig);
  EXPECT_EQ(combo->Text(), "pear");
  EXPECT_EQ(GetWindowText(h), "pear");
  EXPECT_EQ(SendMessage(h, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), combo->ItemIndex());
  // The object travels as the item data of the window, so the message must return the same address
  // as the Objects property.
  EXPECT_EQ(SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(combo->ItemIndex()), 0),
            reinterpret_cast<LRESULT>(&pear));
  EXPECT_TRUE(log.empty()) << "a new window is no choice of the user";
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboRecreateTest,
    testing::Values(
        TRecreateCase{
            "RecreateWnd", [](TComboBox* c) { c->RecreateWnd(); }, {"pear", "apple", "fig"}},
        TRecreateCase{"DropDownList",
                      [](TComboBox* c) { c->SetStyle(csDropDownList); },
                      {"pear", "apple", "fig"}},
        TRecreateCase{"OwnerDrawFixed",
                      [](TComboBox* c) { c->SetStyle(csOwnerDrawFixed); },
                      {"pear", "apple", "fig"}},
        TRecreateCase{"OwnerDrawVariable",
                      [](TComboBox* c) { c->SetStyle(csOwnerDrawVariable); },
                      {"pear", "apple", "fig"}},
        TRecreateCase{
            "Simple", [](TComboBox* c) { c->SetStyle(csSimple); }, {"pear", "apple", "fig"}},
        TRecreateCase{"Sorted", [](TComboBox* c) { c->SetSorted(true); }, {"apple", "fig", "pear"}},
        TRecreateCase{"SortedOnAndOff",
                      [](TComboBox* c) {
                        // Switching sorting off does not bring back the order of adding: the items
                        // stay as sorted, and only later additions could differ.
                        c->SetSorted(true);
                        c->SetSorted(false);
                      },
                      {"apple", "fig", "pear"}}),
    [](const testing::TestParamInfo<TRecreateCase>& info) { return info.param.Name; });

TEST_F(ComboTest, StyleAndSortedShowInTheWindowStyles) {
  TComboBox* combo = AddCombo(csDropDown, {"b", "a"});
  // Asks for the handle on every call, since a change of style or sorting can replace the window
  // and a stored handle would then be dead.
  auto style = [&] { return static_cast<DWORD>(GetWindowLong(combo->Handle(), GWL_STYLE)); };
  // The lowest two bits hold the kind of box as a number: 1 for simple, 2 for drop-down and 3 for
  // list-only. They are compared as a whole, since 3 contains the bits of the other two.
  EXPECT_EQ(style() & 3, CBS_DROPDOWN);
  combo->SetStyle(csOwnerDrawFixed);
  // An owner-drawn box has no text field to type in, so its window is of the list-only kind. It
  // still keeps its strings itself, as the flag checked below shows.
  EXPECT_EQ(style() & 3, CBS_DROPDOWNLIST);
  EXPECT_TRUE(style() & CBS_OWNERDRAWFIXED);
  EXPECT_TRUE(style() & CBS_HASSTRINGS);
  combo->SetSorted(true);
  EXPECT_TRUE(style() & CBS_SORT);
}

// ---- Owner-drawn items -----------------------------------------------------------------------

struct TDrawCall {
  // Copies of what the handler saw while it ran. Font and brush are set up anew for each item, so
  // reading the canvas after the paint would not tell what an earlier item was given.
  int Index;
  TRect Rect;
  TOwnerDrawState State;
  String FontName;
  int FontHeight;
  TColor Brush, FontColor;
};

class ComboOwnerDrawTest : public ComboTest {
 protected:
  void SetUp() override {
    // The base part comes first, since AddCombo needs the form it creates.
    ComboTest::SetUp();
    combo = AddCombo(csOwnerDrawFixed, {"alpha", "beta", "gamma"});
    // All expected rectangles follow from this height: the field runs from 3 to 21, and the rows
    // of the list are 18 apart.
    combo->SetItemHeight(18);
    combo->SetColor(clYellow);
    combo->Font()->SetName("Arial");
    combo->Font()->SetHeight(-15);
    combo->Font()->SetColor(clNavy);
    // Records the canvas before drawing and then leaves a text that names the item, 20 pixels to
    // the right of the left edge. The tests use that text to see what was drawn right before or
    // after the handler.
    combo->OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
      TCanvas* canvas = static_cast<TComboBox*>(Control)->Canvas();
      calls.push_back({Index, Rect, State, canvas->Font()->Name(), canvas->Font()->Height(),
                       canvas->Brush()->Color(), canvas->Font()->Color()});
      canvas->TextOut(Rect.left + 20, Rect.top, "drawn " + std::to_string(Index));
    };
  }
  std::vector<String> Paint(HWND Wnd) {
    TRecordingDC dc(200, 100);
    // The device context goes along in WParam, so the control paints into the recording and not on
    // its window.
    SendMessage(Wnd, WM_PAINT, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    return dc.Calls();
  }
  // True only if Then comes directly after First, with no other call between. The first occurrence
  // of First counts, and one at the very end of the record gives false.
  static bool Follows(const std::vector<String>& Calls, const String& First, const String& Then) {
    auto first = std::find(Calls.begin(), Calls.end(), First);
    return first != Calls.end() && first + 1 != Calls.end() && *(first + 1) == Then;
  }

  TComboBox* combo = nullptr;
  // Grows with every item drawn, from the field and the list alike, so a test must clear it if an
  // earlier step may have painted.
  std::vector<TDrawCall> calls;
};

TEST_F(ComboOwnerDrawTest, TheFocusedFieldIsDrawnSelectedThenFramedForFocus) {
  combo->SetItemIndex(1);
  // Focus turns the colours of the field into those of a selection; the test after this one paints
  // without it.
  combo->SetFocus();
  std::vector<String> drawn = Paint(combo->Handle());
  ASSERT_EQ(calls.size(), 1u);
  const TDrawCall& call = calls[0];
  EXPECT_EQ(call.Index, 1);
  // The box adds 3 pixels above and 3 below the item: 18 + 6 = 24.
  EXPECT_EQ(combo->Height(), 24);
  // The field ends short of the drop button, which is as wide as a scroll bar. Its bottom is 3 +
  // 18 = 21.
  TRect field = Rect(3, 3, 150 - 2 - ScrollBarThickness() - 1, 21);
  EXPECT_EQ(call.Rect, field);
  // odComboBoxEdit tells the handler that it draws the field and not a row of the list.
  EXPECT_EQ(call.State, (TOwnerDrawState{odSelected, odFocused, odComboBoxEdit}));
  EXPECT_EQ(call.FontName, "Arial");
  EXPECT_EQ(call.FontHeight, -15);
  EXPECT_EQ(call.Brush, clHighlight);
  EXPECT_EQ(call.FontColor, clHighlightText);
  // The handler's text starts at 3 + 20 = 23. Drawing the focus rectangle afterwards keeps the
  // handler from painting over it.
  String text = "TextOut(23,3,'drawn 1',1)";
  String focus = "DrawFocusRect(3,3," + std::to_string(field.right) + ",21)";
  EXPECT_TRUE(Follows(drawn, text, focus)) << "the focus rectangle follows the handler";
}

TEST_F(ComboOwnerDrawTest, AnUnfocusedFieldGetsTheControlsFontAndBrush) {
  combo->SetItemIndex(2);
  std::vector<String> drawn = Paint(combo->Handle());
  ASSERT_EQ(calls.size(), 1u);
  // Only the mark of the field is left. Without the focus the item is not drawn as selected, so it
  // gets the control's yellow and navy.
  EXPECT_EQ(calls[0].State, TOwnerDrawState{odComboBoxEdit});
  EXPECT_EQ(calls[0].Brush, clYellow);
  EXPECT_EQ(calls[0].FontColor, clNavy);
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const String& c) { return c.rfind("DrawFocusRect", 0) == 0; }),
            0);
}

TEST_F(ComboOwnerDrawTest, EveryItemOfTheDroppedListGoesThroughTheHandler) {
  combo->SetItemIndex(1);
  combo->SetFocus();
  combo->SetDroppedDown(true);
  ASSERT_TRUE(combo->ListHandle());
  // Selecting, focusing and dropping may have painted already, and the count below is for the list
  // alone.
  calls.clear();
  std::vector<String> drawn = Paint(combo->ListHandle());
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].Index, i);
    // The rows lie inside a frame of one pixel, 18 apart. Row 1 runs from 1 + 18 = 19 to 19 + 18 =
    // 37.
    EXPECT_EQ(calls[i].Rect, Rect(1, 1 + 18 * i, 149, 19 + 18 * i));
  }
  EXPECT_EQ(calls[0].State, TOwnerDrawState{});
  // The chosen row has the selected and focused states, but not odComboBoxEdit, as this is the
  // list.
  EXPECT_EQ(calls[1].State, (TOwnerDrawState{odSelected, odFocused}));
  EXPECT_EQ(calls[0].Brush, clYellow);
  EXPECT_EQ(calls[1].Brush, clHighlight);
  // In the list the text of row 1 starts at 1 + 20 = 21, and the focus rectangle covers the whole
  // row.
  EXPECT_TRUE(Follows(drawn, "TextOut(21,19,'drawn 1',1)", "DrawFocusRect(1,19,149,37)"));
}

TEST_F(ComboOwnerDrawTest, WithoutAHandlerTheItemsTextIsDrawn) {
  // The style stays owner-drawn; only the handler is gone, so the control must draw the text
  // itself.
  combo->OnDrawItem = nullptr;
  combo->SetItemIndex(0);
  std::vector<String> drawn = Paint(combo->Handle());
  auto text = std::find_if(drawn.begin(), drawn.end(),
                           [](const String& c) { return c.find("'alpha'") != String::npos; });
  ASSERT_NE(text, drawn.end());
  EXPECT_EQ(text->substr(0, 13), "TextOut(5,3,'") << "at the item's left + 2, its top";
  // The call just before the text must fill the item, since otherwise the old content would show
  // through behind the letters.
  EXPECT_EQ((text - 1)->rfind("FillRect(3,3,", 0), 0u) << "on the item filled first";
}

TEST_F(ComboOwnerDrawTest, ItemHeightDecidesTheHeightOfTheBox) {
  EXPECT_EQ(combo->Height(), 24);
  combo->SetItemHeight(16);
  EXPECT_EQ(combo->Height(), 22);
  // The height asked for is dropped: for this style it follows from the item height, 16 + 6 = 22.
  combo->SetHeight(50);
  EXPECT_EQ(combo->Height(), 22);
  // An index of -1 asks for the height of the field and not of an item in the list.
  EXPECT_EQ(SendMessage(combo->Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
  // Setting the height by message must reach the property as well and resize the box: 20 + 6 = 26.
  SendMessage(combo->Handle(), CB_SETITEMHEIGHT, 0, 20);
  EXPECT_EQ(combo->ItemHeight(), 20);
  EXPECT_EQ(combo->Height(), 26);
}

TEST_F(ComboOwnerDrawTest, VariableItemsAreMeasuredOnceEach) {
  std::vector<int> measured;
  // Set before the style changes, because that is when the three existing items are measured. The
  // heights become 10, 15, 20 and 25.
  combo->OnMeasureItem = [&](TWinControl*, int Index, int& Height) {
    measured.push_back(Index);
    Height = 10 + 5 * Index;
  };
  combo->SetStyle(csOwnerDrawVariable);
  combo->Items()->Add("delta");
  // Items 0 to 2 were measured on the change of style and item 3 when it was added, none of them
  // twice.
  EXPECT_EQ(measured, (std::vector<int>{0, 1, 2, 3}));
  combo->SetDroppedDown(true);
  // Item 2 starts below the frame and the two items before it, 1 + 10 + 15 = 26, and is 20 high.
  EXPECT_EQ(combo->ListItemRect(2), Rect(1, 26, 149, 46));
  RECT list;
  GetClientRect(combo->ListHandle(), &list);
  // The list is as high as its items together, 70, and one pixel of frame at the top and at the
  // bottom.
  EXPECT_EQ(list.bottom, 10 + 15 + 20 + 25 + 2);
}

TEST_F(ComboTest, ASimpleComboReadFromAFormFileKeepsItsHeight) {
  TComboBox* combo = AddCombo(csSimple, {"one", "two"});
  combo->SetName("Simple");
  combo->SetHeight(120);
  String written = WriteComponentToText(form);
  ASSERT_NE(written.find("Height = 120"), String::npos) << written;
  auto* copy = TCustomForm::Create<TForm>(nullptr);
  // The form being read into is separate and has no combo box, so what is found in it comes from
  // the text.
  ReadComponentFromText(written, copy);
  auto* read = dynamic_cast<TComboBox*>(copy->FindComponent("Simple"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Height(), 120) << "the file gives Height before Style";
  // Writing again must give the same text, so no other property was lost or changed by the order
  // of reading.
  EXPECT_EQ(WriteComponentToText(copy), written);
  copy->Free();
}

// ---- Dropping down and picking ------------------------------------------------------------------

struct TDropCase {
  const char* Name;
  // One action that must both open a closed list and close an open one; the test calls it twice.
  std::function<void(TComboBox*)> Toggle;
};
// Failure messages name the case.
void PrintTo(const TDropCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ComboDropTest : public ComboTest, public testing::WithParamInterface<TDropCase> {};

// Follows one opening and one closing. The parent is told while no list exists yet, which lets a
// handler fill in items at the last moment and still see them shown.
TEST_P(ComboDropTest, DroppingDownTellsTheParentFirstThenShowsAPopupList) {
  TComboBox* combo = AddCombo(csDropDownList, {"one", "two", "three"});
  int dropDowns = 0;
  // Starts as true, so the check below also fails if the handler never runs.
  bool listExisted = true;
  combo->OnDropDown = [&](TObject*) {
    ++dropDowns;
    listExisted = combo->ListHandle() != nullptr;
    // The handler changes the items while the list is about to open. The test on the count keeps
    // it from adding more than one.
    if (combo->Items()->Count() == 3) combo->Items()->Add("added on drop-down");
  };
  combo->SetFocus();
  GetParam().Toggle(combo);
  EXPECT_EQ(Notified(CBN_DROPDOWN), 1);
  EXPECT_EQ(dropDowns, 1);
  EXPECT_FALSE(listExisted) << "OnDropDown runs before the list shows";
  ASSERT_TRUE(combo->DroppedDown());
  HWND list = combo->ListHandle();
  EXPECT_EQ(SendMessage(combo->Handle(), CB_GETDROPPEDSTATE, 0, 0), TRUE);
  EXPECT_EQ(GetClassName(list), "ComboLBox");
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetAncestor(list, GA_ROOT), list) << "a top-level window";
  // The list stands outside the form as a window, but belongs to it, so it stays above the form.
  EXPECT_EQ(GetWindow(list, GW_OWNER), form->Handle());
  RECT listRect, comboRect;
  GetWindowRect(list, &listRect);
  GetWindowRect(combo->Handle(), &comboRect);
  // The list hangs directly below the box and is aligned with its left side.
  EXPECT_EQ(listRect.top, comboRect.bottom);
  EXPECT_EQ(listRect.left, comboRect.left);
  TRect added = combo->ListItemRect(3);
  EXPECT_FALSE(IsRectEmpty(&added)) << "the item the handler added shows";
  EXPECT_EQ(GetFocus(), combo->Handle()) << "the focus stays in the combo box";

  GetParam().Toggle(combo);
  EXPECT_FALSE(combo->DroppedDown());
  // Uses the handle stored while the list was open, as the control no longer gives it.
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(Notified(CBN_CLOSEUP), 1);
  // Closing must not count as another opening.
  EXPECT_EQ(dropDowns, 1);
  EXPECT_TRUE(log.empty()) << "dropping and closing picks nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ComboDropTest,
    testing::Values(TDropCase{"F4", [](TComboBox* c) { PressKey(c->Handle(), VK_F4); }},
                    TDropCase{"AltDown",
                              [](TComboBox* c) {
                                PressKey(c->Handle(), VK_DOWN, {false, false, true});
                              }},
                    TDropCase{"ClickOnTheBox", [](TComboBox* c) { Click(c->Handle()); }},
                    TDropCase{"Message",
                              [](TComboBox* c) {
                                // The message takes the state wanted and not a switch, so the case
                                // passes the opposite of the present one.
                                SendMessage(c->Handle(), CB_SHOWDROPDOWN, !c->DroppedDown(), 0);
                              }},
                    TDropCase{"Property",
                              [](TComboBox* c) { c->SetDroppedDown(!c->DroppedDown()); }}),
    [](const testing::TestParamInfo<TDropCase>& info) { return info.param.Name; });

TEST_F(ComboTest, PickingInTheDroppedListFiresClickThenChangeOnceAndClosesIt) {
  TComboBox* combo = AddCombo(csDropDownList, {"a", "b", "c", "d", "e"});
  combo->SetItemIndex(0);
  Click(combo->Handle());
  HWND list = combo->ListHandle();
  ASSERT_TRUE(list);
  // Moving over the items only highlights them.
  TRect over = combo->ListItemRect(2);
  SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(over.left + 5, over.top + 3));
  // The highlight in the list is apart from the choice, which stays at item 0 until the button is
  // released on an item.
  EXPECT_EQ(combo->ItemIndex(), 0);
  ClickListItem(combo, 3);
  // OnClick comes before OnChange, and both already see the new text.
  EXPECT_EQ(log, (std::vector<String>{"click d", "change d"}));
  EXPECT_EQ(Notified(CBN_SELCHANGE), 1);
  EXPECT_EQ(Notified(CBN_CLOSEUP), 1);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(combo->Text(), "d");
  // An open list holds the mouse capture; if it kept it after closing, later clicks would go
  // astray.
  EXPECT_EQ(GetCapture(), nullptr);

  // Picking the item already chosen closes the list and reports no change.
  Click(combo->Handle());
  ClickListItem(combo, 3);
  EXPECT_FALSE(combo->DroppedDown());
  // Still the two entries of the first pick.
  EXPECT_EQ(log.size(), 2u);
}

// The event handler destroys the combo box while the release of the mouse is still being handled.
// After the event the control must not touch itself or its list again.
TEST_F(ComboTest, AComboFreedByItsOwnOnChangeIsLeftAlone) {
  TComboBox* combo = AddCombo(csDropDownList, {"a", "b"});
  HWND h = combo->Handle();
  combo->OnChange = [combo](TObject*) { combo->Free(); };
  combo->SetDroppedDown(true);
  HWND list = combo->ListHandle();
  // Handle and rectangle are taken beforehand, since nothing may be asked of the combo box once
  // the release has been sent.
  TRect r = combo->ListItemRect(1);
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 4, r.top + 2));
  SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 4, r.top + 2));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(list));
  // The freed combo box has also taken itself off the form's list, so the form will not free it a
  // second time.
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(ComboTest, AClickElsewhereClosesTheListWithoutAChoice) {
  TComboBox* combo = AddCombo(csDropDownList, {"a", "b"});
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 200, 100, 21);
  combo->SetItemIndex(1);
  Click(combo->Handle());
  ASSERT_TRUE(combo->DroppedDown());
  // The open list must notice a click outside itself. It closes, the item chosen before stays, and
  // no event is fired.
  Click(edit->Handle());
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboTest, DropButtonLooksPushedOnlyWhileTheMouseHoldsIt) {
  TComboBox* combo = AddCombo(csDropDownList, {"a", "b"});
  combo->SetItemIndex(0);
  PressKey(combo->Handle(), VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  // Opened by key, the button is not pushed. This picture of an open list with the button up is
  // what the two later ones are compared with.
  std::vector<String> dropped = RecordPaintCalls(combo->Handle());
  PressKey(VK_ESCAPE);
  // Down on the button; the dropped list takes the capture, so the release reaches it.
  SendMessage(combo->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(142, 10));
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_NE(RecordPaintCalls(combo->Handle()), dropped) << "held: the button is pushed";
  ASSERT_EQ(GetCapture(), combo->ListHandle());
  // The coordinates are now those of the list, whose top is the bottom of the box. The same point,
  // 10 in a box 21 high, is 10 - 21 = -11 there. The cast keeps the negative value in 16 bits.
  SendMessage(combo->ListHandle(), WM_LBUTTONUP, 0, MAKELPARAM(142, static_cast<WORD>(-11)));
  // The release is over the box and not over an item, so the list stays open for a second click.
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(RecordPaintCalls(combo->Handle()), dropped) << "released: the button is up again";
}

TEST_F(ComboTest, ArrowKeysChooseItemsAndEnterOrEscapeCloseTheList) {
  TComboBox* combo = AddCombo(csDropDownList, {"red", "green", "blue"});
  // Nothing is chosen yet, so the index goes from -1 to 0.
  PressKey(combo->Handle(), VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 0);
  PressKey(combo->Handle(), VK_END);
  EXPECT_EQ(combo->Text(), "blue");
  // A letter chooses the item that begins with it.
  PressKey(combo->Handle(), 'G');
  EXPECT_EQ(combo->Text(), "green");
  EXPECT_EQ(log, (std::vector<String>{"click red", "change red", "click blue", "change blue",
                                      "click green", "change green"}));
  log.clear();
  PressKey(combo->Handle(), VK_F4);
  // From "green", item 1, up to "red", item 0.
  PressKey(combo->Handle(), VK_UP);
  EXPECT_EQ(combo->ItemIndex(), 0) << "keys in the dropped list choose at once";
  EXPECT_TRUE(combo->DroppedDown());
  PressKey(combo->Handle(), VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  PressKey(combo->Handle(), VK_F4);
  PressKey(combo->Handle(), VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  // Only the arrow key has chosen something. Enter and Escape close the list without reporting a
  // choice again.
  EXPECT_EQ(log, (std::vector<String>{"click red", "change red"}));
}

TEST_F(ComboTest, TypingInADropDownEditsTheText) {
  TComboBox* combo = AddCombo(csDropDown, {"apple", "banana"});
  combo->SetMaxLength(6);
  combo->SetItemIndex(1);
  // Ten characters are typed, but only the first six fit MaxLength. The refused ones send no
  // notification, so the count below is 6.
  TypeText(combo->Handle(), "cherry pie");
  EXPECT_EQ(combo->Text(), "cherry") << "typing replaced the selected text, up to MaxLength";
  // The typed text is none of the items, so no item is chosen any more.
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(Notified(CBN_EDITCHANGE), 6);
  EXPECT_EQ(log.back(), "change cherry");
  // The caret goes to just before the "y", and backspace takes the "r" in front of it.
  PressKey(combo->Handle(), VK_LEFT);
  TypeText(combo->Handle(), "\b");
  EXPECT_EQ(combo->Text(), "chery");
  EXPECT_EQ(GetWindowText(combo->Handle()), "chery");
  // With no item chosen the arrow key starts at the first one and replaces the typed text.
  PressKey(combo->Handle(), VK_DOWN);
  EXPECT_EQ(combo->Text(), "apple");
  EXPECT_EQ(combo->SelLength(), 5) << "a chosen item's text is selected";
}

TEST_F(ComboTest, SimpleComboShowsItsListAndPicksWithAClick) {
  TComboBox* combo = AddCombo(csSimple, {"one", "two", "three"});
  // Here the height is kept, unlike in the owner-drawn box, since it includes the list that is
  // always visible.
  combo->SetHeight(120);
  EXPECT_EQ(combo->Height(), 120);
  ClickListItem(combo, 2);
  EXPECT_EQ(combo->Text(), "three");
  EXPECT_EQ(log, (std::vector<String>{"click three", "change three"}));
  TRect r = combo->ListItemRect(0);
  // The list is part of the box, so the double click goes to the combo box's own window.
  SendMessage(combo->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.left + 4, r.top + 2));
  EXPECT_EQ(Notified(CBN_DBLCLK), 1);
  // A list that is always visible does not count as dropped down.
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboTest, DisabledComboIgnoresTheMouse) {
  TComboBox* combo = AddCombo(csDropDownList, {"a", "b"});
  combo->SetEnabled(false);
  // The point is on the drop button, where an enabled box would open its list.
  SendMessage(combo->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 10));
  SendMessage(combo->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(140, 10));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Notified(CBN_DROPDOWN), 0);
}

TEST_F(ComboTest, ComboMessagesAnswerAsDialogCodeExpects) {
  TComboBox* combo = AddCombo(csDropDownList, {});
  HWND h = combo->Handle();
  auto send = [&](UINT Msg, WPARAM W, const char* Text) {
    return SendMessage(h, Msg, W, reinterpret_cast<LPARAM>(Text));
  };
  EXPECT_EQ(send(CB_ADDSTRING, 0, "English"), 0);
  EXPECT_EQ(send(CB_ADDSTRING, 0, "Polish"), 1);
  // Inserting at 0 moves the others down, so the order is now Greek, English, Polish, and "Polish"
  // has the index 2 used below.
  EXPECT_EQ(send(CB_INSERTSTRING, 0, "Greek"), 0);
  EXPECT_EQ(send(CB_GETCOUNT, 0, nullptr), 3);
  EXPECT_EQ(send(CB_GETCURSEL, 0, nullptr), CB_ERR);
  EXPECT_EQ(send(CB_SETCURSEL, 2, nullptr), 2);
  EXPECT_EQ(combo->Text(), "Polish");
  EXPECT_EQ(send(CB_GETLBTEXTLEN, 1, nullptr), 7);
  char text[16] = {};
  // The length returned leaves out the closing zero, so the buffer must have room for one
  // character more.
  EXPECT_EQ(SendMessage(h, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_STREQ(text, "English");
  EXPECT_EQ(send(CB_GETLBTEXT, 9, text), CB_ERR);
  // Starting after -1 searches from the first item. Case does not matter, but the whole string
  // must match, so "Engl" finds nothing.
  EXPECT_EQ(send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "english"), 1);
  EXPECT_EQ(send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "Engl"), CB_ERR);
  EXPECT_EQ(SendMessage(h, CB_SETITEMDATA, 1, 42), CB_OKAY);
  EXPECT_EQ(SendMessage(h, CB_GETITEMDATA, 1, 0), 42);
  // The answer is the number of items left. Removing "Greek" moves the chosen "Polish" from 2 to
  // 1.
  EXPECT_EQ(send(CB_DELETESTRING, 0, nullptr), 2);
  EXPECT_EQ(send(CB_GETCURSEL, 0, nullptr), 1) << "the selection moves with its item";
  // Clearing the selection answers CB_ERR even though it works, so a caller cannot take that value
  // as a failure here.
  EXPECT_EQ(send(CB_SETCURSEL, static_cast<WPARAM>(-1), nullptr), CB_ERR);
  EXPECT_EQ(combo->Text(), "");
  SetWindowText(h, "polish");
  EXPECT_EQ(combo->ItemIndex(), 1) << "a list-only box takes text by choosing its item";
  send(CB_RESETCONTENT, 0, nullptr);
  EXPECT_EQ(combo->Items()->Count(), 0);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_TRUE(log.empty()) << "messages from the program are no choice of the user";
}

// ---- Pictures to look at
// --------------------------------------------------------------------------

String TestProgramDirectory() {
  char path[PATH_MAX];
  // readlink does not end the path with a zero, so its length is used to build the string. If it
  // fails, the path becomes ".", which holds no slash and is returned whole.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  String program = length > 0 ? String(path, size_t(length)) : String(".");
  return program.substr(0, program.rfind('/'));
}

// Makes two pictures, one of the form with its list closed and one with the list open over it.
// Most of it is for people to judge; checked are the opening, the writing of the second file and
// one pixel of the frame.
TEST_F(ComboTest, AFormOfTextAndListControlsRendersForPeopleToLookAt) {
  form->SetCaption("Text and list controls");
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 160, 21);
  edit->SetTextProp("Selected part of a text");
  // The names are UTF-8, some spelled as escapes. The last one is split in two because the "a"
  // that follows would otherwise be read as part of the hexadecimal escape.
  auto* combo = AddCombo(
      csOwnerDrawFixed,
      {"English", "Polski", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
       "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "Deutsch", "Svenska",
       "Nederlands", "Dansk", "Bahasa",
       "Fran\xC3\xA7"
       "ais"});
  // AddCombo puts every box in the same place, so each one is moved before the next is added.
  combo->SetBounds(190, 10, 150, 22);
  combo->SetItemIndex(1);
  auto* plain = AddCombo(csDropDown, {"typed text"});
  plain->SetBounds(190, 45, 150, 21);
  plain->SetItemIndex(0);
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetBounds(10, 45, 160, 100);
  memo->SetScrollBars(ssVertical);
  for (int i = 1; i <= 12; ++i) memo->Lines()->Add("Line " + std::to_string(i) + " of the memo");
  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetBounds(190, 80, 150, 80);
  for (int i = 1; i <= 9; ++i) list->Items()->Add("List item " + std::to_string(i));
  list->SetItemIndex(2);
  auto* tabs = new TTabSet(form);
  tabs->SetParent(form);
  tabs->SetBounds(10, 170, 330, 21);
  tabs->Tabs()->SetCommaText("General,Fonts,Colours,Languages");
  tabs->SetTabIndex(1);
  edit->SetFocus();
  // Nine characters in, four long: the word "part" is shown as selected.
  edit->SetSelStart(9);
  edit->SetSelLength(4);
  RenderWindowToPng(form->Handle(), TestProgramDirectory() + "/controls_text_and_lists.png");

  combo->SetFocus();
  PressKey(combo->Handle(), VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  // Moves the highlight to item 3 without choosing it, so the picture shows a highlighted row that
  // differs from the text in the box.
  SendMessage(combo->ListHandle(), WM_MOUSEMOVE, 0,
              MAKELPARAM(20, static_cast<WORD>(combo->ListItemRect(3).top + 4)));
  // The form with its dropped list over it, where the screen shows them.
  cairo_surface_t* formSurface = RenderWindowToSurface(form->Handle());
  // The list is a window of its own and missing from the picture of the form, so it is rendered
  // separately and laid over it.
  cairo_surface_t* listSurface = RenderWindowToSurface(combo->ListHandle());
  ASSERT_TRUE(formSurface && listSurface);
  RECT formRect, listRect;
  GetWindowRect(form->Handle(), &formRect);
  GetWindowRect(combo->ListHandle(), &listRect);
  // Measured from the form's corner and large enough for both windows, as the list may reach
  // beyond the form.
  int width = std::max(formRect.right, listRect.right) - formRect.left;
  int height = std::max(formRect.bottom, listRect.bottom) - formRect.top;
  cairo_surface_t* scene = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(scene);
  cairo_set_source_surface(cr, formSurface, 0, 0);
  cairo_paint(cr);
  // Painted second, so it covers the form, and shifted by the distance between the two windows on
  // the screen.
  cairo_set_source_surface(cr, listSurface, listRect.left - formRect.left,
                           listRect.top - formRect.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  String file = TestProgramDirectory() + "/controls_dropped_list.png";
  EXPECT_EQ(cairo_surface_write_to_png(scene, file.c_str()), CAIRO_STATUS_SUCCESS);

  // The list's frame is the dark one-pixel line of the look.
  cairo_surface_flush(listSurface);
  auto pixel = cairo_image_surface_get_data(listSurface);
  // The first value is the top left pixel. In this format each pixel is a 32-bit number with alpha
  // in the highest byte, then red, green and blue, which the shifts below take apart.
  uint32_t corner = reinterpret_cast<const uint32_t*>(pixel)[0];
  EXPECT_EQ(RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF),
            GetSysColor(COLOR_3DDKSHADOW));
  // The rendered surfaces belong to the caller, so all three are released here.
  cairo_surface_destroy(scene);
  cairo_surface_destroy(formSurface);
  cairo_surface_destroy(listSurface);
}

}  // namespace
