// LanguagesData: the byte image of a language table in the form stream, and
// the two blocks (languages, values) that language files reuse.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/controls/application.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/polyverb.h"
#include "runtime/position_index.h"

namespace {

// One 32x32 16-colour icon in the icon file format.
constexpr int kIconSlotSize = 766;

// Reads the numbers and texts of an image straight from memory; the values
// block of a large table is read this way. The stream is left after what was read.
class TImageReader {
 public:
  explicit TImageReader(TStream* Stream) : FStream(Stream), FStart(Stream->Position()) {
    Int64 available = std::max<Int64>(0, Stream->Size() - FStart);
    if (auto* memory = dynamic_cast<TMemoryStream*>(Stream)) {
      FData = static_cast<const uint8_t*>(memory->Memory()) + FStart;
    } else {
      FCopy.resize(static_cast<size_t>(available));
      if (available) Stream->ReadBuffer(FCopy.data(), static_cast<Longint>(available));
      Stream->SetPosition(FStart);
      FData = reinterpret_cast<const uint8_t*>(FCopy.data());
    }
    FSize = static_cast<size_t>(available);
  }
  ~TImageReader() { FStream->SetPosition(FStart + static_cast<Int64>(FPos)); }

  size_t Remaining() const { return FSize - FPos; }
  Integer Number() {
    Need(2);
    Integer n = static_cast<int16_t>(uint16_t(FData[FPos]) | (uint16_t(FData[FPos + 1]) << 8));
    FPos += 2;
    return n;
  }
  // A text as it lies in the image, valid as long as the image.
  std::string_view Text() {
    Need(1);
    uint32_t length = FData[FPos++];
    if (length == 255) {
      Need(4);
      length = uint32_t(FData[FPos]) | (uint32_t(FData[FPos + 1]) << 8) |
               (uint32_t(FData[FPos + 2]) << 16) | (uint32_t(FData[FPos + 3]) << 24);
      FPos += 4;
    }
    Need(length);
    std::string_view text(reinterpret_cast<const char*>(FData + FPos), length);
    FPos += length;
    return text;
  }

 private:
  void Need(size_t Count) {
    if (Count > FSize - FPos) {
      FPos = FSize;
      throw EReadError(SReadError);
    }
  }

  TStream* FStream;
  Int64 FStart;
  const uint8_t* FData = nullptr;
  size_t FSize = 0;
  size_t FPos = 0;
  String FCopy;
};

}  // namespace

// ---- Numbers and texts ------------------------------------------------------------

Integer TPolyverb::ReadNumber(TStream* Stream, bool Long) {
  if (Long) {
    uint8_t b[4];
    Stream->ReadBuffer(b, 4);
    return static_cast<Integer>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                                (uint32_t(b[3]) << 24));
  }
  uint8_t b[2];
  Stream->ReadBuffer(b, 2);
  return static_cast<int16_t>(uint16_t(b[0]) | (uint16_t(b[1]) << 8));
}

void TPolyverb::WriteNumber(TStream* Stream, Integer Value, bool Long) {
  uint32_t v = static_cast<uint32_t>(Value);
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Stream->WriteBuffer(b, Long ? 4 : 2);
}

String TPolyverb::ReadText(TStream* Stream) {
  uint8_t n;
  Stream->ReadBuffer(&n, 1);
  uint32_t length = n;
  if (n == 255) length = static_cast<uint32_t>(ReadNumber(Stream, true));
  // A damaged length must not make the reader allocate more than is there.
  if (length > static_cast<uint64_t>(Stream->Size() - Stream->Position()))
    throw EReadError(SReadError);
  String text(length, '\0');
  if (length) Stream->ReadBuffer(text.data(), static_cast<Longint>(length));
  return text;
}

void TPolyverb::WriteText(TStream* Stream, const String& Text) {
  if (Text.size() <= 254) {
    uint8_t n = static_cast<uint8_t>(Text.size());
    Stream->WriteBuffer(&n, 1);
  } else {
    uint8_t n = 255;
    Stream->WriteBuffer(&n, 1);
    WriteNumber(Stream, static_cast<Integer>(Text.size()), true);
  }
  if (!Text.empty()) Stream->WriteBuffer(Text.data(), static_cast<Longint>(Text.size()));
}

// ---- The binary property ----------------------------------------------------------

void TPolyverb::DefineProperties(TFiler* Filer) {
  TPComboBox::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "LanguagesData", [this](TStream* s) { ReadLanguagesData(s); },
      [this](TStream* s) { WriteLanguagesData(s); }, true);
}

void TPolyverb::ReadLanguagesData(TStream* Stream) {
  if (!FLanguageFile.empty()) return;
  ReadLanguages(Stream);
  ReadValues(Stream);
}

void TPolyverb::WriteLanguagesData(TStream* Stream) {
  if (FLanguageFile.empty()) {
    WriteLanguages(Stream);
    WriteValues(Stream);
    return;
  }
  if (Designing()) {
    BindValues();
    CaptureBaseValues();
    SaveToLanguageFile();
  }
}

// ---- The language block ------------------------------------------------------------

void TPolyverb::WriteLanguages(TStream* Stream) {
  TCursorScope hourglass;
  double stamp = FTimeStamp == -1 ? Date() : FTimeStamp;
  WriteText(Stream, FloatToStr(stamp));
  WriteNumber(Stream, 1, false);
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (!item || item->Kind != lkLanguage) continue;
    WriteNumber(Stream, 1, false);
    WriteNumber(Stream, lkLanguage, false);
    WriteNumber(Stream, item->ID, false);
    WriteText(Stream, item->Text);
    if (!item->Icon || item->Icon->Empty()) {
      WriteNumber(Stream, 0, false);
      continue;
    }
    WriteNumber(Stream, 1, false);
    TMemoryStream image;
    item->Icon->SaveToStream(&image);
    if (image.Size() > kIconSlotSize) {
      // Only one 32x32 16-colour image fits the slot: store it in that form.
      TIcon standard;
      standard.Assign(item->Icon);
      standard.ConvertToStandardIcon();
      image.Clear();
      standard.SaveToStream(&image);
    }
    char slot[kIconSlotSize] = {};
    std::memcpy(slot, image.Memory(),
                static_cast<size_t>(std::min<Int64>(image.Size(), kIconSlotSize)));
    Stream->WriteBuffer(slot, kIconSlotSize);
  }
  WriteNumber(Stream, 0, false);
}

void TPolyverb::ReadLanguages(TStream* Stream) {
  Extended stamp;
  FTimeStamp = TextToFloat(ReadText(Stream), stamp) ? stamp : -1;
  ReadNumber(Stream, false);
  while (ReadNumber(Stream, false) == 1) {
    TLangItem* entry = NewItem();
    try {
      Integer kind = ReadNumber(Stream, false);
      // The language block holds languages only: anything else could take
      // the base language's place at position 0.
      if (kind != lkLanguage) throw EReadError(SReadError);
      entry->Kind = static_cast<TLangItemKind>(kind);
      entry->ID = ReadNumber(Stream, false);
      entry->Text = ReadText(Stream);
      if (ReadNumber(Stream, false) > 0) {
        char slot[kIconSlotSize];
        Stream->ReadBuffer(slot, kIconSlotSize);
        TMemoryStream image;
        image.WriteBuffer(slot, kIconSlotSize);
        image.SetPosition(0);
        entry->Icon = new TIcon;
        entry->Icon->LoadFromStream(&image);
      }
    } catch (...) {
      delete entry->Icon;
      delete entry;
      throw;
    }
    if (entry->ID == 0) {
      // The stored base language replaces the default one.
      if (ItemCount() == 0) {
        FLanguages->Add(entry);
      } else {
        FreeItem(Item(0));
        FLanguages->Put(0, entry);
      }
      TableChanged();
      continue;
    }
    TLangItem* setAside = nullptr;
    int old = FindItem(entry);
    if (old >= 0) {
      TLangItem* previous = Item(old);
      bool listed = false;
      for (int line = 0; line < Items()->Count() && !listed; ++line)
        listed = Items()->Strings(line) == entry->Text;
      if (!listed) {
        setAside = CopyItem(previous);
        setAside->Icon = nullptr;
        if (previous->Icon) {
          setAside->Icon = new TIcon;
          setAside->Icon->Assign(previous->Icon);
        }
      }
      FreeItemAt(old);
      PackTable();
    }
    FLanguages->Add(entry);
    TableChanged();
    if (setAside) {
      const String& name = setAside->Text;
      bool refused = name.empty() || (Item(0) && Item(0)->Text == name) ||
                     FindLanguage(name, true) != -1 || NewLanguageID() < 0;
      if (refused || !AddLanguage(name, setAside->Icon)) delete setAside->Icon;
      delete setAside;
    }
  }
}

// ---- The value block ------------------------------------------------------------------

void TPolyverb::WriteValues(TStream* Stream) {
  for (int i = 0; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue) continue;
    WriteNumber(Stream, 1, false);
    WriteNumber(Stream, lkValue, false);
    WriteNumber(Stream, item->ID, false);
    WriteText(Stream, item->Text);
    WriteText(Stream, item->CompName);
    WriteText(Stream, item->PropName);
    WriteNumber(Stream, item->Index, false);
  }
  WriteNumber(Stream, 0, false);
}

void TPolyverb::ReadValues(TStream* Stream) {
  TImageReader reader(Stream);
  // Entries read by this call, so a second record of one value updates the first.
  TPositionIndex read;
  // A record takes about 48 bytes: room for that many, so neither the index
  // nor the list grows step by step.
  size_t expected = reader.Remaining() / 48;
  read.Reset(expected);
  if (static_cast<size_t>(FLanguages->Capacity() - ItemCount()) < expected)
    FLanguages->SetCapacity(ItemCount() + static_cast<Integer>(expected));
  struct TTableChanged {
    TPolyverb* Self;
    ~TTableChanged() { Self->TableChanged(); }
  } changed{this};
  // An entry is filed a few records after it was read: meanwhile its slot
  // of the index is fetched, where filing it at once would wait for memory.
  constexpr size_t kAhead = 4;
  struct TPending {
    std::unique_ptr<TLangItem> Entry;
    uint64_t Hash = 0;
  };
  TPending pending[kAhead];
  size_t parsed = 0, filed = 0;
  auto fileNext = [&] {
    TPending& next = pending[filed++ % kAhead];
    std::unique_ptr<TLangItem> entry = std::move(next.Entry);
    const TLangItem* key = entry.get();
    auto same = [&](int Position) {
      const TLangItem* other = Item(Position);
      return other->ID == key->ID && SameValue(other, key);
    };
    int position = ItemCount();
    int stored = read.Insert(next.Hash, position, same);
    if (stored != position) {
      TLangItem* earlier = Item(stored);
      earlier->Target = nullptr;
      earlier->PropInfo = nullptr;
      earlier->Kind = lkValue;
      earlier->Text = std::move(entry->Text);
      return;
    }
    FLanguages->Add(entry.release());
  };
  try {
    while (reader.Number() == 1) {
      // Another kind has no known length: the rest of the image cannot be read.
      if (reader.Number() != lkValue) throw EReadError(SReadError);
      Integer id = reader.Number();
      std::string_view text = reader.Text();
      std::string_view compName = reader.Text();
      std::string_view propName = reader.Text();
      Integer index = reader.Number();
      // Hashed where the names lie in the image, not in the entry: copies
      // written a moment ago would be read back before they reach memory.
      uint64_t hash = MixHash(ValueHash(compName, propName, index) + static_cast<uint32_t>(id));
      read.Prefetch(hash);
      std::unique_ptr<TLangItem> entry(new TLangItem(lkValue, id, index, propName, text, compName));
      if (parsed - filed == kAhead) fileNext();
      pending[parsed++ % kAhead] = {std::move(entry), hash};
    }
  } catch (...) {
    // What was read before the damage is in the table, as if filed at once.
    while (filed < parsed) fileNext();
    throw;
  }
  while (filed < parsed) fileNext();
}
