// The control gallery: every control is on the form, in each of the kinds
// the gallery promises, laid out without overlaps or clipped captions, with
// one default and one cancel button and no accelerator used twice; the
// keyboard reaches its buttons; the snapshots are written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/backends/menu_tracker.h"
#include "platform/controls/application.h"
#include "platform/controls/bevel.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/header_control.h"
#include "platform/controls/label.h"
#include "platform/controls/list_view.h"
#include "platform/controls/outline.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/string_grid.h"
#include "platform/graphics/text_output.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "tools/gallery/gallery_form.h"
#include "tools/gallery/gallery_snapshots.h"

namespace {

// Builds a gallery form for each test and afterwards frees it and destroys the windows still open.
// Tests pick their components with All, which goes by class, or Named, which goes by component
// name. They then read properties directly, or send keys and look at the status bar and the focus.
// Tests that measure bounds or press keys show the form first. Many checks loop over whatever the
// form holds, so a control added to the gallery is covered by them without a change here.
class GalleryTest : public testing::Test {
 protected:
  void SetUp() override { form = CreateGalleryForm(nullptr); }
  void TearDown() override {
    form->Free();
    DestroyAllWindows();
  }

  // Every component of a class (and its descendants) on the form.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    // The result keeps the form's component order, so All<T>().at(0) is the first such component;
    // at() throws when there is none, which fails the test.
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<T*>(form->Components(i))) found.push_back(c);
    return found;
  }
  template <class T>
  T* Named(const String& Name) const {
    // Null stands both for a missing component and for one that is not a T, so the failure below
    // covers either.
    auto* c = dynamic_cast<T*>(form->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }

  // Created in SetUp and freed in TearDown; a test borrows it and must not free it.
  TForm* form = nullptr;
};

TEST_F(GalleryTest, HoldsEveryControlClass) {
  const char* const classes[] = {
      "TLabel",     "TButton",     "TBitBtn",        "TSpeedButton", "TCheckBox",  "TRadioButton",
      "TGroupBox",  "TRadioGroup", "TPanel",         "TBevel",       "TImage",     "TEdit",
      "TMemo",      "TComboBox",   "TListBox",       "TTabSet",      "TOutline",   "TStringGrid",
      "TStatusBar", "TListView",   "THeaderControl", "TMainMenu",    "TPopupMenu",
  };
  std::map<String, int> counts;
  // Counts by exact class name, unlike All: a form with bit buttons but no plain button would
  // still fail on TButton.
  for (int i = 0; i < form->ComponentCount(); ++i) ++counts[form->Components(i)->ClassName()];
  // Looking up a class that never occurred inserts a count of 0, so absence fails like any other
  // low count.
  for (const char* name : classes) EXPECT_GT(counts[name], 0) << name;
}

TEST_F(GalleryTest, ShowsTheKindsOfEachControl) {
  std::set<TComboBoxStyle> styles;
  for (TComboBox* combo : All<TComboBox>()) {
    styles.insert(combo->Style());
    if (combo->Style() == csOwnerDrawFixed) {
      EXPECT_TRUE(combo->OnDrawItem) << combo->Name();
    }
    EXPECT_GT(combo->Items()->Count(), 3) << combo->Name();
  }
  // Comparing whole sets fails on a missing style and equally on one beyond these four.
  EXPECT_EQ(styles,
            (std::set<TComboBoxStyle>{csDropDown, csSimple, csDropDownList, csOwnerDrawFixed}));

  // A later button with the same modal result replaces the earlier one, so the search for "&Help"
  // below sees just the last button of each result.
  std::map<TModalResult, TBitBtn*> bitButtons;
  for (TBitBtn* button : All<TBitBtn>()) {
    bitButtons[button->ModalResult()] = button;
    EXPECT_FALSE(button->Glyph()->Empty()) << button->Caption();
  }
  EXPECT_TRUE(bitButtons.count(mrOk) && bitButtons.count(mrCancel));
  EXPECT_TRUE(std::any_of(bitButtons.begin(), bitButtons.end(),
                          [](auto& entry) { return entry.second->Caption() == "&Help"; }));

  // One label may supply the wrapping and another the automatic size; they need not be the same
  // label.
  bool wraps = false, autoSizes = false;
  std::set<TAlignment> alignments;
  for (TLabel* label : All<TLabel>()) {
    wraps = wraps || label->WordWrap();
    autoSizes = autoSizes || label->AutoSize();
    alignments.insert(label->Alignment());
  }
  EXPECT_TRUE(wraps && autoSizes);
  EXPECT_EQ(alignments, (std::set<TAlignment>{taLeftJustify, taCenter, taRightJustify}));

  auto* files = All<TListView>().at(0);
  EXPECT_EQ(files->ViewStyle(), vsReport);
  EXPECT_GE(files->Columns()->Count(), 3);
  EXPECT_GE(files->Items()->Count(), 3);
  EXPECT_GE(All<THeaderControl>().at(0)->Sections()->Count(), 2);
  EXPECT_GE(All<TStatusBar>().at(0)->Panels()->Count(), 2);
  auto* grid = All<TStringGrid>().at(0);
  EXPECT_EQ(grid->FixedRows(), 1);
  // With one fixed row, row 1 is the first data row, so text there shows that the grid holds more
  // than its titles.
  EXPECT_FALSE(grid->Cells(1, 1).empty());

  // An outline three levels deep, all of it shown.
  auto* outline = All<TOutline>().at(0);
  int deepest = 0;
  // Outline items count from 1, unlike the zero-based component and menu lists in these tests.
  for (int i = 1; i <= outline->ItemCount(); ++i) {
    TOutlineNode* node = outline->Items(i);
    int level = 0;
    // Counts ancestors up to a null parent: a node with a parent and a grandparent gives 2, the
    // depth asked for below.
    for (TOutlineNode* n = node->Parent(); n; n = n->Parent()) ++level;
    deepest = std::max(deepest, level);
    EXPECT_GE(outline->RowOf(i), 0) << node->Text() << " is hidden";
  }
  EXPECT_GE(deepest, 2);

  EXPECT_EQ(form->Menu(), All<TMainMenu>().at(0));
  TPopupMenu* popup = All<TPopupMenu>().at(0);
  auto controls = All<TControl>();
  // Some control has to carry the popup menu; its mere presence on the form would not let a user
  // open it.
  EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                          [popup](TControl* c) { return c->PopupMenu() == popup; }));
}

TEST_F(GalleryTest, ViewMenuShowsEveryKindOfMenuItem) {
  // The View menu is found by position and not by caption, so the constant has to follow when the
  // menu bar is reordered.
  HMENU view = GetSubMenu(GetMenu(form->Handle()), GalleryViewMenuPosition);
  ASSERT_NE(view, nullptr);
  bool checked = false, radio = false, disabled = false, separator = false, submenu = false;
  for (int i = 0; i < GetMenuItemCount(view); ++i) {
    MENUITEMINFO info;
    // The mask chooses which fields GetMenuItemInfo fills; a field read below without its flag
    // would hold nothing useful.
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfo(view, static_cast<UINT>(i), TRUE, &info));
    // A marked radio item has the same MFS_CHECKED state as a ticked one; the type bit alone tells
    // them apart, so one item never counts as both kinds.
    bool isRadio = info.fType & MFT_RADIOCHECK;
    checked = checked || ((info.fState & MFS_CHECKED) && !isRadio);
    radio = radio || ((info.fState & MFS_CHECKED) && isRadio);
    disabled = disabled || (info.fState & MFS_GRAYED);
    separator = separator || (info.fType & MFT_SEPARATOR);
    submenu = submenu || info.hSubMenu;
  }
  EXPECT_TRUE(checked);
  EXPECT_TRUE(radio);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(separator);
  EXPECT_TRUE(submenu);
}

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(GalleryTest, ControlsFitTheirParentsWithoutOverlapping) {
  form->Show();
  for (TControl* control : All<TControl>()) {
    if (!control->Visible() || !control->Parent()) continue;
    // Both rectangles are in the parent's client coordinates, so they compare without conversion.
    TRect client = control->Parent()->ClientRect();
    TRect bounds = control->BoundsRect();
    TRect inside;
    IntersectRect(&inside, &bounds, &client);
    // The intersection equals the bounds just when nothing sticks out: in a client area 120 wide,
    // a control from 90 to 130 is cut to 120 and fails.
    EXPECT_EQ(inside, bounds) << control->Name() << " reaches out of " << control->Parent()->Name();
  }
  // A bevel frames the controls in it; everything else has its own place.
  std::map<TWinControl*, std::vector<TControl*>> siblings;
  // Controls are grouped by parent because bounds under different parents have different origins
  // and cannot be compared.
  for (TControl* control : All<TControl>())
    if (control->Visible() && control->Parent() && !dynamic_cast<TBevel*>(control))
      siblings[control->Parent()].push_back(control);
  for (auto& [parent, children] : siblings)
    for (size_t i = 0; i < children.size(); ++i)
      for (size_t j = i + 1; j < children.size(); ++j) {
        // Starting j after i takes each pair once. Controls that merely touch pass: one ending at
        // 100 beside one starting at 100 shares no area.
        TRect a = children[i]->BoundsRect(), b = children[j]->BoundsRect(), both;
        EXPECT_FALSE(IntersectRect(&both, &a, &b))
            << children[i]->Name() << " overlaps " << children[j]->Name();
      }
}

// The width a control needs to show its caption whole on one line; 0 for a
// control that shows no caption so (or wraps it).
int NeededWidth(TControl* Control) {
  // Measured in the control's own font; the width comes back through the rectangle, which
  // therefore starts empty.
  auto text = [Control] {
    TRect extent = Rect(0, 0, 0, 0);
    MeasureCaptionText(Control->Font(), Control->Caption(), extent, DT_SINGLELINE);
    return static_cast<int>(extent.Width());
  };
  if (auto* label = dynamic_cast<TLabel*>(Control)) return label->WordWrap() ? 0 : text();
  if (dynamic_cast<TCheckBox*>(Control) || dynamic_cast<TRadioButton*>(Control))
    return 13 + 4 + text();  // the mark and the gap after it
  // This must come before the TButton test: a bit button is a TButton too and would lose its glyph
  // and spacing there. With a glyph of 16, a spacing of 4 and text of 40, it needs 8 + 16 + 4 + 40
  // = 68 and not 52.
  if (auto* button = dynamic_cast<TBitBtn*>(Control))
    return 2 * 4 + button->Glyph()->Width() + button->Spacing() + text();
  if (dynamic_cast<TButton*>(Control)) return 2 * 6 + text();
  if (dynamic_cast<TGroupBox*>(Control)) return 2 * 8 + text();
  return 0;
}

TEST_F(GalleryTest, CaptionsAreNotClipped) {
  form->Show();
  int measured = 0;
  for (TControl* control : All<TControl>()) {
    int needed = NeededWidth(control);
    if (needed == 0) continue;
    ++measured;
    EXPECT_LE(needed, control->Width()) << control->Name() << " \"" << control->Caption() << "\"";
  }
  // Keeps the test from passing empty: if NeededWidth recognised no class, the loop would check
  // nothing.
  EXPECT_GT(measured, 20);
}

TEST_F(GalleryTest, OneDefaultAndOneCancelButtonAndNoAcceleratorTwice) {
  int defaults = 0, cancels = 0;
  // Bit buttons are included as descendants of TButton, and each flag adds 0 or 1 to its sum.
  for (TButton* button : All<TButton>()) {
    defaults += button->Default();
    cancels += button->Cancel();
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(cancels, 1);

  std::map<char, String> owners;
  for (TControl* control : All<TControl>()) {
    auto* label = dynamic_cast<TLabel*>(control);
    // A label's accelerator moves the focus to its FocusControl; without one the key has no
    // target, so the label claims no letter.
    if (label && !label->FocusControl()) continue;
    for (unsigned key = 'A'; key <= 'Z'; ++key) {
      if (!IsAccel(key, control->Caption())) continue;
      // emplace leaves the first owner in place when the letter is taken, so the message can name
      // both controls.
      auto [it, added] = owners.emplace(static_cast<char>(key), control->Name());
      EXPECT_TRUE(added) << control->Name() << " and " << it->second << " share Alt+"
                         << static_cast<char>(key);
    }
  }
  EXPECT_GT(owners.size(), 10u);
}

// ---- Keyboard -----------------------------------------------------------------------------------

TEST_F(GalleryTest, KeyboardReachesTheButtonsAndTheLabelledControls) {
  form->Show();
  auto* status = All<TStatusBar>().at(0);
  auto* name = Named<TEdit>("NameEdit");
  // The keys go to an edit and not to a button, so the messages show that the default and cancel
  // buttons answer from another control.
  PressKey(name->Handle(), VK_RETURN);
  EXPECT_EQ(status->Panels()->Items(0)->Text(), "Settings applied");
  PressKey(name->Handle(), VK_ESCAPE);
  EXPECT_EQ(status->Panels()->Items(0)->Text(), "Changes discarded");
  // The letters Y and W come from captions in the gallery; changing those captions means changing
  // the keys here.
  PressKey('Y', TKeyModifiers{.Alt = true});
  EXPECT_EQ(GetFocus(), Named<TComboBox>("FontCombo")->Handle());
  auto* newsletter = Named<TCheckBox>("NewsletterCheck");
  PressKey('W', TKeyModifiers{.Alt = true});
  EXPECT_EQ(GetFocus(), newsletter->Handle());
  EXPECT_FALSE(newsletter->Checked());
}

// ---- Snapshots ----------------------------------------------------------------------------------

TEST_F(GalleryTest, SnapshotsAreWrittenAndLeaveNothingOpen) {
  const char* base = std::getenv("POLYVERB_WINDIR");
  // An unset variable and an empty one both fall back to the test's temporary directory.
  String folder = (base && *base ? String(base) : testing::TempDir()) + "/gallery_snapshots";
  // Pictures left by an earlier run would satisfy the checks below even if nothing were written
  // now.
  std::filesystem::remove_all(folder);
  TGallerySnapshots files = TakeGallerySnapshots(form, folder);
  RECT window;
  GetWindowRect(form->Handle(), &window);
  for (const String& file : {files.Form, files.DropDown, files.Menu}) {
    SCOPED_TRACE(file);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in.good());
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // the width at 16 and the height at 20.
    char header[24] = {};
    in.read(header, sizeof header);
    // The first byte of a PNG signature is not a letter, so the name starts at 1.
    ASSERT_EQ(String(header + 1, 3), "PNG");
    // The size sits big-endian in the IHDR chunk; every picture holds the whole window.
    auto at = [&](int offset) {
      // The step through unsigned char matters: where char is signed, a byte of 0x80 or more would
      // turn negative and flood the higher bits.
      auto byte = [&](int i) {
        return static_cast<unsigned>(static_cast<unsigned char>(header[i]));
      };
      // For example, the bytes 00 00 03 20 give 3 << 8 | 0x20 = 800.
      return static_cast<int>(byte(offset) << 24 | byte(offset + 1) << 16 | byte(offset + 2) << 8 |
                              byte(offset + 3));
    };
    EXPECT_GE(at(16), window.Width());
    EXPECT_GE(at(20), window.Height());
  }
  // The pictures are taken of this same form, so the drop-down list, the focus and the menu must
  // be back at rest afterwards.
  auto* combo = Named<TComboBox>(GalleryDropDownComboName);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(GetFocus(), Named<TEdit>("NameEdit")->Handle());
  EXPECT_EQ(ActiveMenuTracking(), nullptr) << "the View menu was closed again";
}

}  // namespace
