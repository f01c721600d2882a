/*
 * Paints TPComboBox entries into a recording device context and reads the coordinates back out of
 * the recorded calls. Each row of the drawing table sets the box's alignments, paints entry 0 once
 * and compares the left edges of icon and text with numbers worked out from the entry's rectangle.
 * The other tests paint nothing and check the icon slots and the starting properties.
 */
#include "runtime/pcombbox.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/graphics/icon.h"
#include "platform/graphics/recording_dc.h"

namespace {

TIcon* MakeIcon() {
  auto* icon = new TIcon;
  icon->SetImage(TRasterImage(32, 32, 0xFF008000u));
  return icon;
}

// The first number arguments of the first recorded call that starts with Prefix.
std::vector<int> Arguments(const std::vector<String>& Calls, const String& Prefix) {
  // The parenthesis ends the name, so a longer call name with the same beginning does not match.
  // No match gives an empty vector, which the drawing test reads as nothing drawn.
  for (const String& call : Calls)
    if (call.rfind(Prefix + "(", 0) == 0) {
      std::vector<int> numbers;
      std::regex number("-?[0-9]+");
      String rest = call.substr(Prefix.size() + 1);
      for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number);
           it != std::sregex_iterator() && numbers.size() < 4; ++it)
        numbers.push_back(std::stoi(it->str()));
      return numbers;
    }
  return {};
}

class PComboBoxDrawing : public testing::Test {
 protected:
  void SetUp() override {
    box.Items()->Add("Polski");
    std::unique_ptr<TIcon> icon(MakeIcon());
    // The box copies the icon, so the local one may be freed when SetUp ends.
    box.SetIcon(0, icon.get());
    box.SetShowIcons(true);
  }
  // Draws entry 0 into (10, 20, 210, 42) and returns the recorded calls.
  std::vector<String> Draw() {
    TRecordingDC dc(300, 100);
    box.Canvas()->SetHandle(dc.Handle());
    box.DrawListItem(&box, 0, Rect(10, 20, 210, 42), TOwnerDrawState());
    textWidth = box.Canvas()->TextWidth("Polski");
    // The canvas must let go of the handle before dc is destroyed on return; the text width is
    // measured while it is still attached.
    box.Canvas()->SetHandle(nullptr);
    return dc.Calls();
  }
  TPComboBox box{nullptr};
  int textWidth = 0;
};

TEST_F(PComboBoxDrawing, IconAndTextPlacesFollowTheAlignments) {
  struct Case {
    const char* name;
    bool showIcons;
    bool resize;
    TOwnAlign icon;
    TOwnAlign text;
    int iconLeft;      // -1: no icon drawn
    int textLeft;      // -1: right-aligned, checked through textRight
    int textRightGap;  // distance of the text's end from the reference edge
  } cases[] = {
      {"defaults", true, false, oaLeft, oaLeft, 12, 10 + 1 + 1 + 32 + 5, 0},
      {"no icons", false, false, oaLeft, oaLeft, -1, 10 + 1 + 5, 0},
      {"resized left", true, true, oaLeft, oaLeft, 12, 11 + 22 + 5, 0},
      {"text right of right icon", true, false, oaRight, oaRight, 176, -1, 5},
  };
  // One box serves all rows, so each row sets all four properties. In the last row the icon starts
  // at 210 - 1 - 1 - 32 = 176 and the text must end at 171.
  for (const Case& c : cases) {
    box.SetShowIcons(c.showIcons);
    box.SetResizeIcon(c.resize);
    box.SetAlignIcon(c.icon);
    box.SetAlignText(c.text);
    std::vector<String> calls = Draw();
    std::vector<int> text = Arguments(calls, "TextOut");
    ASSERT_FALSE(text.empty()) << c.name;
    std::vector<int> blit = Arguments(calls, c.resize ? "StretchBlt" : "BitBlt");
    if (c.iconLeft < 0) {
      EXPECT_TRUE(blit.empty()) << c.name;
    } else {
      ASSERT_FALSE(blit.empty()) << c.name;
      EXPECT_EQ(blit[0], c.iconLeft) << c.name;
      if (c.resize) EXPECT_EQ(blit[2], 22) << c.name << ": a square of the entry's height";
    }
    if (c.textLeft >= 0)
      EXPECT_EQ(text[0], c.textLeft) << c.name;
    else
      EXPECT_EQ(text[0] + textWidth, c.iconLeft - c.textRightGap) << c.name;
  }
}

TEST(PComboBox, IconSlotsGrowAndAnswerForAnyIndex) {
  TPComboBox box(nullptr);
  std::unique_ptr<TIcon> icon(MakeIcon());
  EXPECT_TRUE(box.SetIcon(5, icon.get()));
  EXPECT_NE(box.GetIcon(5), nullptr);
  EXPECT_NE(box.GetIcon(5), icon.get()) << "the control keeps its own copy";
  EXPECT_EQ(box.GetIcon(4), nullptr);
  EXPECT_EQ(box.GetIcon(9), nullptr);
  // A null icon is refused and the old one stays; DeleteIcon is what empties a slot.
  EXPECT_FALSE(box.SetIcon(5, nullptr));
  EXPECT_NE(box.GetIcon(5), nullptr);
  EXPECT_FALSE(box.DeleteIcon(4));
  EXPECT_FALSE(box.DeleteIcon(40));
  EXPECT_TRUE(box.DeleteIcon(5));
  EXPECT_EQ(box.GetIcon(5), nullptr);
}

TEST(PComboBox, StartsHiddenAndOwnerDrawn) {
  TPComboBox box(nullptr);
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(box.Style(), csOwnerDrawFixed);
  EXPECT_EQ(box.TextMargin(), 5);
  EXPECT_EQ(box.IconMargin(), 1);
}

}  // namespace
