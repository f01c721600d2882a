/*
 * Implements the shared list operations on top of a few virtual calls (Get, GetCount,
 * InsertObject, Delete, Clear), so a descendant that supplies those gets text, comma text,
 * name=value access and streaming. Loading runs down from file to stream to SetTextStr to Add, and
 * saving writes what GetTextStr builds. Operations made of several edits open a TUpdateScope,
 * whose nested counts let SetUpdateState run once around the whole. Name and line look-ups go
 * through CompareStrings, so overriding it changes them together.
 */
#include "platform/rtl/strings.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/handle_stream.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/text_case.h"
#include "platform/rtl/typinfo.h"

REGISTER_CLASS(TStrings)

namespace {

constexpr const char* LineBreak = "\n";

// Keeps BeginUpdate and EndUpdate paired when an operation raises.
class TUpdateScope {
 public:
  explicit TUpdateScope(TStrings* Strings) : FStrings(Strings) { FStrings->BeginUpdate(); }
  ~TUpdateScope() { FStrings->EndUpdate(); }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  TStrings* FStrings;
};

bool IsBlank(char C) {
  auto Byte = static_cast<unsigned char>(C);
  return Byte >= 1 && Byte <= ' ';
}

bool NeedsQuotes(const String& S) {
  for (char C : S) {
    // The unsigned value keeps UTF-8 bytes above 0x7F out of the control range, so accented
    // letters alone do not cause quoting.
    auto Byte = static_cast<unsigned char>(C);
    if (Byte <= ' ' || C == '"' || C == ',') return true;
  }
  return false;
}

String QuotedString(const String& S) {
  String Result = "\"";
  for (char C : S) {
    Result += C;
    if (C == '"') Result += '"';
  }
  Result += '"';
  return Result;
}

// Reads a quoted string starting at the opening quote at Text[Pos]; a doubled
// quote stands for one. Leaves Pos after the closing quote (or at the end
// when the quote is never closed).
String ExtractQuotedString(const String& Text, size_t& Pos) {
  String Result;
  ++Pos;
  while (Pos < Text.size()) {
    char C = Text[Pos++];
    if (C == '"') {
      // For the input "a""b" the second quote is followed by a third, so one quote is added and
      // reading goes on; the last quote ends the string.
      if (Pos < Text.size() && Text[Pos] == '"') {
        Result += '"';
        ++Pos;
      } else {
        break;
      }
    } else {
      Result += C;
    }
  }
  return Result;
}

}  // namespace

void TStrings::Error(const String& Msg) {
  throw EStringListError(Msg);
}

void TStrings::Error(const char* Msg, Integer Data) {
  throw EStringListError(Format(Msg, {Data}));
}

void TStrings::Put(Integer Index, const String& S) {
  // The object is fetched first because Delete takes the slot away with the line.
  TObject* SavedObject = GetObject(Index);
  TUpdateScope Update(this);
  Delete(Index);
  InsertObject(Index, S, SavedObject);
}

Integer TStrings::Add(const String& S) {
  Integer Result = GetCount();
  Insert(Result, S);
  return Result;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  Integer Result = Add(S);
  PutObject(Result, AObject);
  return Result;
}

void TStrings::AddStrings(TStrings* Strings) {
  TUpdateScope Update(this);
  for (Integer I = 0; I < Strings->Count(); ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
  TUpdateScope Update(this);
  String TempString = Get(Index1);
  TObject* TempObject = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, TempString);
  PutObject(Index2, TempObject);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  TUpdateScope Update(this);
  String TempString = Get(CurIndex);
  TObject* TempObject = GetObject(CurIndex);
  Delete(CurIndex);
  // NewIndex counts after the removal: moving 0 to 2 in a, b, c leaves b, c and then inserts at 2,
  // giving b, c, a.
  InsertObject(NewIndex, TempString, TempObject);
}

Integer TStrings::CompareStrings(const String& S1, const String& S2) const {
  return AnsiCompareText(S1, S2);
}

Integer TStrings::IndexOf(const String& S) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

Integer TStrings::IndexOfObject(TObject* AObject) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

Integer TStrings::IndexOfName(const String& Name) const {
  for (Integer I = 0; I < GetCount(); ++I) {
    String S = Get(I);
    size_t Equals = S.find('=');
    if (Equals != String::npos && CompareStrings(S.substr(0, Equals), Name) == 0) return I;
  }
  return -1;
}

String TStrings::Names(Integer Index) const {
  String S = Get(Index);
  size_t Equals = S.find('=');
  return Equals == String::npos ? String() : S.substr(0, Equals);
}

String TStrings::Values(const String& Name) const {
  Integer Index = IndexOfName(Name);
  if (Index < 0) return String();
  String S = Get(Index);
  // IndexOfName matched this line, so it has an equals sign; for a=b=c the value is b=c.
  return S.substr(S.find('=') + 1);
}

void TStrings::SetValues(const String& Name, const String& Value) {
  Integer Index = IndexOfName(Name);
  if (Value.empty()) {
    if (Index >= 0) Delete(Index);
    return;
  }
  if (Index < 0) {
    Add(Name + "=" + Value);
  } else {
    // The line is rewritten with Name as passed, so its letter case may change: setting COLOR to
    // blue over Color=red gives COLOR=blue.
    Put(Index, Name + "=" + Value);
  }
}

String TStrings::GetTextStr() const {
  String Result;
  for (Integer I = 0; I < GetCount(); ++I) {
    Result += Get(I);
    Result += LineBreak;
  }
  return Result;
}

void TStrings::SetTextStr(const String& Value) {
  TUpdateScope Update(this);
  Clear();
  size_t Start = 0;
  while (Start < Value.size()) {
    size_t End = Value.find_first_of("\r\n", Start);
    if (End == String::npos) {
      Add(Value.substr(Start));
      break;
    }
    Add(Value.substr(Start, End - Start));
    Start = End + 1;
    // A CR and LF pair is one break: in a\r\n\r\nb Start goes 0, 3, 5, giving a, an empty line and
    // b.
    if (Value[End] == '\r' && Start < Value.size() && Value[Start] == '\n') ++Start;
  }
}

String TStrings::CommaText() const {
  Integer Count = GetCount();
  // A single empty line must not read back as no line at all.
  if (Count == 1 && Get(0).empty()) return "\"\"";
  String Result;
  for (Integer I = 0; I < Count; ++I) {
    if (I > 0) Result += ',';
    String S = Get(I);
    Result += NeedsQuotes(S) ? QuotedString(S) : S;
  }
  return Result;
}

void TStrings::SetCommaText(const String& Value) {
  TUpdateScope Update(this);
  Clear();
  size_t Pos = 0;
  while (Pos < Value.size() && IsBlank(Value[Pos])) ++Pos;
  while (Pos < Value.size()) {
    if (Value[Pos] == '"') {
      Add(ExtractQuotedString(Value, Pos));
    } else {
      size_t Start = Pos;
      while (Pos < Value.size() && static_cast<unsigned char>(Value[Pos]) > ' ' &&
             Value[Pos] != ',')
        ++Pos;
      Add(Value.substr(Start, Pos - Start));
    }
    while (Pos < Value.size() && IsBlank(Value[Pos])) ++Pos;
    // Blanks before and after one comma belong to the same separator, so a , b gives two lines,
    // while a,,b gives an empty line between a and b.
    if (Pos < Value.size() && Value[Pos] == ',') {
      do {
        ++Pos;
      } while (Pos < Value.size() && IsBlank(Value[Pos]));
    }
  }
}

// Order and letter case count here, unlike in IndexOf, and the objects are not compared.
bool TStrings::Equals(TStrings* Strings) const {
  if (GetCount() != Strings->GetCount()) return false;
  for (Integer I = 0; I < GetCount(); ++I)
    if (Get(I) != Strings->Get(I)) return false;
  return true;
}

void TStrings::BeginUpdate() {
  // SetUpdateState(true) runs while the count is still zero, and EndUpdate lowers the count before
  // its own call, so the hook sees zero both times.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* Strings = dynamic_cast<TStrings*>(Source)) {
    // Clear would empty the source too if the list were assigned to itself.
    if (Strings == this) return;
    TUpdateScope Update(this);
    Clear();
    // The lines go through the target's own AddObject, so a sorted target puts them in its order
    // and applies its Duplicates setting.
    AddStrings(Strings);
    return;
  }
  inherited::Assign(Source);
}

void TStrings::LoadFromStream(TStream* Stream) {
  TUpdateScope Update(this);
  Int64 Size = Stream->Size() - Stream->Position();
  String Bytes(static_cast<size_t>(Size), '\0');
  // A failed read raises before SetTextStr clears anything, so the old lines survive.
  if (Size > 0) Stream->ReadBuffer(Bytes.data(), static_cast<Longint>(Size));
  SetTextStr(Bytes);
}

void TStrings::SaveToStream(TStream* Stream) const {
  String Bytes = GetTextStr();
  if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TStrings::SaveToFile(const String& FileName) const {
  TFileStream Stream(FileName, fmCreate);
  SaveToStream(&Stream);
}
