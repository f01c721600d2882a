/*
 * Checks the byte image in which a translation component stores its languages and values. ImageOf
 * writes a table, Read loads one, and TImage spells out images by hand, either to compare with a
 * written one or to feed in damaged or unusual records. An image is a date text, the number 1, the
 * language records, a 0, the value records and a final 0, with a 1 in front of each record. Damage
 * raises EReadError, yet the values read before it stay in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/graphics/icon.h"
#include "platform/rtl/date_time.h"
#include "polyverb_test_support.h"

namespace {

// Builds byte images from readable pieces.
struct TImage {
  String Bytes;
  // Two bytes, low one first: 1 becomes 01 00, and -1 becomes FF FF.
  TImage& Number(int v) {
    Bytes += static_cast<char>(v & 0xFF);
    Bytes += static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  TImage& Text(const String& t) {
    // One byte holds a length up to 254. FF announces a four-byte length, low byte first, so a
    // text of exactly 255 already needs the long form: FF, then FF 00 00 00.
    if (t.size() < 255) {
      Bytes += static_cast<char>(t.size());
    } else {
      Bytes += '\xFF';
      uint32_t n = static_cast<uint32_t>(t.size());
      for (int i = 0; i < 4; ++i) Bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    Bytes += t;
    return *this;
  }
  // The record marker 1, kind 0 for a language, the ID, the name and 0 for no icon.
  TImage& Language(int id, const String& name) {
    return Number(1).Number(0).Number(id).Text(name).Number(0);
  }
  // The record marker 1 and kind 1 for a value. The text stands before the component and property
  // it belongs to.
  TImage& Value(int id, const String& text, const String& comp, const String& prop, int index) {
    return Number(1).Number(1).Number(id).Text(text).Text(comp).Text(prop).Number(index);
  }
};

void Read(TPolyverb& p, const String& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<Longint>(bytes.size()));
  // Writing leaves the stream at its end, where there would be nothing to read.
  stream.SetPosition(0);
  p.ReadLanguagesData(&stream);
}

TEST(LanguagesData, ImageOfABaseOnlyTable) {
  TPolyverb p(nullptr);
  // Fixes the clock, as a new table is stamped with the current date. The quarter day is dropped:
  // 35645.25 is stored as "35645".
  SetNowFunction([] { return 35645.25; });
  String image = ImageOf(p);
  // Gives the clock back before any check can leave the test early.
  SetNowFunction({});
  TImage expected;
  // The first 0 ends the languages and the second ends the values, of which there are none.
  expected.Text("35645").Number(1).Language(0, "English").Number(0).Number(0);
  EXPECT_EQ(image, expected.Bytes);
}

TEST(LanguagesData, TextLengthsAndIndexMinusOne) {
  TPolyverb p(nullptr);
  String short254(254, 's'), long255(255, 'l');
  AddValue(p, 0, "Label1", "Caption", -1, short254);
  AddValue(p, 0, "Label2", "Caption", -1, long255);
  String image = ImageOf(p);
  size_t at254 = image.find(short254);
  ASSERT_NE(at254, String::npos);
  EXPECT_EQ(static_cast<unsigned char>(image[at254 - 1]), 254);
  size_t at255 = image.find(long255);
  ASSERT_NE(at255, String::npos);
  // The length is given because a plain literal would end at its first zero byte.
  EXPECT_EQ(image.substr(at255 - 5, 5), String("\xFF\xFF\x00\x00\x00", 5));
  // Index -1 follows the property name of the first value.
  size_t caption = image.find("Caption", at254);
  EXPECT_EQ(image.substr(caption + 7, 2), "\xFF\xFF");
}

TEST(LanguagesData, RoundTripKeepsLanguagesValuesAndTheFirstDate) {
  TPolyverb source(nullptr);
  source.AddLanguage("Polish", nullptr);
  AddValue(source, 1, "Label1", "Caption", -1, "Etykieta");
  AddValue(source, 1, "Memo1", "Lines", 2, "Linia");
  String image = ImageOf(source);
  TPolyverb target(nullptr);
  Read(target, image);
  // Comparing whole images covers languages, values, their order and the date at once.
  EXPECT_EQ(ImageOf(target), image);
  EXPECT_NE(target.TimeStamp(), -1);
}

TEST(LanguagesData, StoredBaseLanguageRenamesTheBase) {
  TPolyverb p(nullptr);
  Read(p, TImage().Text("35645").Number(1).Language(0, "Nederlands").Number(0).Number(0).Bytes);
  ASSERT_NE(p.Item(0), nullptr);
  EXPECT_EQ(p.Item(0)->Text, "Nederlands");
  EXPECT_EQ(p.Item(0)->ID, 0);
  // One entry means that the stored name replaced "English" instead of joining it.
  EXPECT_EQ(p.ItemCount(), 1);
}

TEST(LanguagesData, TwoRecordsOfOneValueLeaveTheLaterText) {
  TPolyverb p(nullptr);
  Read(p, TImage()
              .Text("1")
              .Number(1)
              .Language(0, "English")
              .Language(1, "Polish")
              .Number(0)
              .Value(1, "first", "Label1", "Caption", -1)
              .Value(1, "second", "Label1", "Caption", -1)
              .Number(0)
              .Bytes);
  // Languages and values share one table, so the loop has to pick out the values.
  int count = 0;
  for (int i = 0; i < p.ItemCount(); ++i)
    if (const TLangItem* item = p.Item(i); item && item->Kind == lkValue) {
      ++count;
      EXPECT_EQ(item->Text, "second");
    }
  EXPECT_EQ(count, 1);
}

TEST(LanguagesData, StoredIdCollidingWithAnUnlistedLanguageKeepsTheOlderOneUnderANewId) {
  TPolyverb p(nullptr);
  p.AddLanguage("Polish", nullptr);
  p.AddLanguage("Greek", nullptr);  // ID 2, not listed in the selector
  AddValue(p, 2, "Label1", "Caption", -1, "greek value");
  // The image claims ID 2 for Russian. Greek moves on to 3, and its old value must go, or it would
  // now count as a Russian text.
  Read(p, TImage().Text("1").Number(1).Language(2, "Russian").Number(0).Number(0).Bytes);
  EXPECT_EQ(p.FindLanguage("Russian", true), 2);
  EXPECT_EQ(p.FindLanguage("Greek", true), 3);
  for (int i = 0; i < p.ItemCount(); ++i)
    if (const TLangItem* item = p.Item(i); item && item->Kind == lkValue)
      EXPECT_NE(item->Text, "greek value") << "the older language loses its values";
}

TEST(LanguagesData, DamagedImagesRaiseTheReadError) {
  // The first image stops inside a language record. The second closes the languages and then
  // starts a value of kind 2. The third announces 0x7FFFFFFF bytes of text and has none.
  struct Case {
    const char* what;
    String bytes;
  } cases[] = {
      {"truncated", TImage().Text("1").Number(1).Number(1).Number(0).Bytes},
      {"value kind not 1",
       TImage().Text("1").Number(1).Number(0).Number(1).Number(2).Number(0).Bytes},
      {"text longer than the image", String("\xFF\xFF\xFF\xFF\x7F", 5)},
      {"language kind outside the enumeration", TImage()
                                                    .Text("1")
                                                    .Number(1)
                                                    .Number(1)
                                                    .Number(7)
                                                    .Number(1)
                                                    .Text("X")
                                                    .Number(0)
                                                    .Number(0)
                                                    .Bytes},
      // A value where a language belongs would take the base language's place.
      {"value in the language block", TImage()
                                          .Text("1")
                                          .Number(1)
                                          .Number(1)
                                          .Number(1)
                                          .Number(0)
                                          .Text("Etykieta")
                                          .Number(0)
                                          .Number(0)
                                          .Number(0)
                                          .Bytes},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, so that nothing read from one image can affect the next.
    TPolyverb p(nullptr);
    EXPECT_THROW(Read(p, c.bytes), EReadError) << c.what;
  }
}

// Values are filed a few records after they are read. Damage after any
// number of them leaves exactly those before it in the table, a repeated
// value with its later text, whether its first record is near or far back.
TEST(LanguagesData, DamageAfterAnyNumberOfValuesKeepsEveryValueBeforeIt) {
  struct Case {
    const char* what;
    int labels;  // value i is the caption of Label(i % labels)
  } cases[] = {{"each value once", 1000},
               {"repeated three records on", 3},
               {"repeated six records on", 6},
               {"one value again and again", 1}};
  // The first damage is a record of the unknown kind 2. The second is cut after 8 bytes: three
  // numbers take 6, the length byte says 3, and a single letter follows.
  const String damages[] = {TImage().Number(1).Number(2).Bytes,
                            TImage().Number(1).Number(1).Number(1).Text("cut").Bytes.substr(0, 8)};
  for (const Case& c : cases) {
    for (const String& damage : damages) {
      for (int good = 0; good <= 13; ++good) {
        SCOPED_TRACE(String(c.what) + ", values before the damage: " + std::to_string(good));
        TImage image;
        image.Text("1").Number(1).Language(0, "English").Language(1, "Polish").Number(0);
        // Kept in the order of first appearance with the latest text. With 3 labels and 4 values,
        // Label0 stays in front but reads "text 3".
        std::vector<std::pair<String, String>> expected;  // component, text
        for (int i = 0; i < good; ++i) {
          String label = "Label" + std::to_string(i % c.labels);
          String text = "text " + std::to_string(i);
          image.Value(1, text, label, "Caption", -1);
          auto same = [&](const auto& Value) { return Value.first == label; };
          if (auto at = std::find_if(expected.begin(), expected.end(), same); at != expected.end())
            at->second = text;
          else
            expected.emplace_back(label, text);
        }
        // Takes the place of the 0 that would end the values.
        image.Bytes += damage;
        TPolyverb p(nullptr);
        EXPECT_THROW(Read(p, image.Bytes), EReadError);
        // The component is still usable after the exception, so its table can be read.
        std::vector<std::pair<String, String>> table;
        for (int i = 0; i < p.ItemCount(); ++i)
          if (const TLangItem* item = p.Item(i); item && item->Kind == lkValue)
            table.emplace_back(item->CompName, item->Text);
        // Compares the order as well, so a repeated value must keep its first place.
        EXPECT_EQ(table, expected);
      }
    }
  }
}

TEST(LanguagesData, IconTakesExactly766BytesWhateverItsImage) {
  // A 48x48 icon does not fit the slot: it is stored as a 32x32 16-colour one.
  TRasterImage picture(48, 48);
  // Red on the left and blue on the right, two colours that a 16-colour icon can hold.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) picture.At(x, y) = x < 24 ? 0xFFFF0000u : 0xFF0000FFu;
  auto* icon = new TIcon;
  icon->SetImage(picture);
  TPolyverb source(nullptr);
  ASSERT_TRUE(source.AddLanguage("Polish", icon));
  String image = ImageOf(source);
  // After "Polish" comes the has-icon number 1, then the slot, then the end marker 0.
  size_t name = image.find("Polish");
  ASSERT_NE(name, String::npos);
  // Skips the 6 letters of the name and the 2 bytes of the has-icon number.
  size_t slot = name + 6 + 2;
  EXPECT_EQ(image.substr(name + 6, 2), String("\x01\x00", 2));
  EXPECT_EQ(image.substr(slot + 766, 2), String("\x00\x00", 2));  // end of languages
  TPolyverb target(nullptr);
  Read(target, image);
  // Item 0 is the base language, so Polish is item 1. The lines below follow this pointer, hence
  // the ASSERT.
  ASSERT_NE(target.Item(1)->Icon, nullptr);
  EXPECT_TRUE(target.Item(1)->Icon->IsStandardIcon());
  EXPECT_EQ(target.Item(1)->Icon->Width(), 32);
}

}  // namespace
