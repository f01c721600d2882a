// INI files.
//
// Sections: the text of an INI file (parsing and editing that keeps every
// other byte); reading and replacing files; the profile functions; TIniFile.

#include "platform/rtl/ini_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/rtl/file_system.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/windows_directory.h"

// The text of an INI file

namespace {

bool IsBlank(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

String Trim(const String& S) {
  size_t Begin = 0, End = S.size();
  while (Begin < End && IsBlank(S[Begin])) ++Begin;
  while (End > Begin && IsBlank(S[End - 1])) --End;
  return S.substr(Begin, End - Begin);
}

char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameNameAscii(const String& A, const String& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (LowerAscii(A[I]) != LowerAscii(B[I])) return false;
  return true;
}

struct TIniLine {
  enum TKind { Other, Header, Entry };
  size_t Begin = 0;  // first byte of the line
  size_t End = 0;    // end of its text, before the line break
  size_t Next = 0;   // first byte of the next line
  TKind Kind = Other;
  String Name;                          // section or key, trimmed
  size_t ValueBegin = 0, ValueEnd = 0;  // an entry's value, trimmed
};

// An INI file's bytes with an index of its lines. Edits splice the bytes and
// index them again, so what they do not touch stays byte for byte.
class TIniText {
 public:
  explicit TIniText(String Bytes = String()) : FBytes(std::move(Bytes)) { Index(); }

  const String& Bytes() const { return FBytes; }

  // The index of the section's header line, or -1.
  int FindSection(const String& Section) const {
    String Name = Trim(Section);
    for (size_t I = 0; I < FLines.size(); ++I)
      if (FLines[I].Kind == TIniLine::Header && SameNameAscii(FLines[I].Name, Name))
        return static_cast<int>(I);
    return -1;
  }

  // The index of the key's line in the section that starts at Header, or -1.
  int FindKey(int Header, const String& Key) const {
    String Name = Trim(Key);
    for (int I = Header + 1; I < SectionEnd(Header); ++I)
      if (FLines[I].Kind == TIniLine::Entry && SameNameAscii(FLines[I].Name, Name)) return I;
    return -1;
  }

  String Value(int Line) const {
    const TIniLine& L = FLines[Line];
    return FBytes.substr(L.ValueBegin, L.ValueEnd - L.ValueBegin);
  }

  const TIniLine& Line(int Index) const { return FLines[Index]; }

  std::vector<String> SectionNames() const {
    std::vector<String> Names;
    for (const TIniLine& L : FLines)
      if (L.Kind == TIniLine::Header && !Contains(Names, L.Name)) Names.push_back(L.Name);
    return Names;
  }

  // The first line of each key of the section, in file order.
  std::vector<int> KeyLines(int Header) const {
    std::vector<int> Lines;
    std::vector<String> Seen;
    for (int I = Header + 1; I < SectionEnd(Header); ++I) {
      if (FLines[I].Kind != TIniLine::Entry || Contains(Seen, FLines[I].Name)) continue;
      Seen.push_back(FLines[I].Name);
      Lines.push_back(I);
    }
    return Lines;
  }

  void SetValue(const String& Section, const String& Key, const String& Value) {
    int Header = FindSection(Section);
    if (Header < 0) return AppendSection(Section, Key, Value);
    int Line = FindKey(Header, Key);
    if (Line >= 0) {
      const TIniLine& L = FLines[Line];
      return Splice(L.ValueBegin, L.ValueEnd, Value);
    }
    // After the section's last line that is not blank, so the blank lines
    // that part it from the next section stay where they are.
    int Last = Header;
    for (int I = Header + 1; I < SectionEnd(Header); ++I)
      if (!IsBlankLine(FLines[I])) Last = I;
    const TIniLine& L = FLines[Last];
    String Entry = Trim(Key) + "=" + Value;
    if (L.Next == L.End)  // the last line of a file that ends without a line break
      Splice(L.End, L.End, LineBreak() + Entry);
    else
      Splice(L.Next, L.Next, Entry + LineBreak());
  }

  void DeleteKey(const String& Section, const String& Key) {
    int Header = FindSection(Section);
    if (Header < 0) return;
    int Line = FindKey(Header, Key);
    if (Line >= 0) Splice(FLines[Line].Begin, FLines[Line].Next, String());
  }

  void EraseSection(const String& Section) {
    int Header = FindSection(Section);
    if (Header < 0) return;
    int End = SectionEnd(Header);
    size_t To = End < static_cast<int>(FLines.size()) ? FLines[End].Begin : FBytes.size();
    Splice(FLines[Header].Begin, To, String());
  }

 private:
  static bool Contains(const std::vector<String>& Names, const String& Name) {
    for (const String& Each : Names)
      if (SameNameAscii(Each, Name)) return true;
    return false;
  }

  bool IsBlankLine(const TIniLine& L) const {
    for (size_t I = L.Begin; I < L.End; ++I)
      if (!IsBlank(FBytes[I])) return false;
    return true;
  }

  // The index of the line after the section that starts at Header.
  int SectionEnd(int Header) const {
    int I = Header + 1;
    while (I < static_cast<int>(FLines.size()) && FLines[I].Kind != TIniLine::Header) ++I;
    return I;
  }

  // New lines take the file's own line break; a new file gets "\n".
  String LineBreak() const {
    size_t Feed = FBytes.find('\n');
    return Feed != String::npos && Feed > 0 && FBytes[Feed - 1] == '\r' ? "\r\n" : "\n";
  }

  void AppendSection(const String& Section, const String& Key, const String& Value) {
    String Break = LineBreak();
    String Text;
    if (!FBytes.empty()) {
      if (FBytes.back() != '\n') Text += Break;
      // A blank line parts the new section from the last one.
      if (FBytes.back() != '\n' || !IsBlankLine(FLines.back())) Text += Break;
    }
    Text += "[" + Trim(Section) + "]" + Break + Trim(Key) + "=" + Value + Break;
    Splice(FBytes.size(), FBytes.size(), Text);
  }

  void Splice(size_t Begin, size_t End, const String& Text) {
    FBytes.replace(Begin, End - Begin, Text);
    Index();
  }

  void Index() {
    FLines.clear();
    size_t Pos = 0;
    while (Pos < FBytes.size()) {
      TIniLine L;
      L.Begin = Pos;
      size_t Feed = FBytes.find('\n', Pos);
      if (Feed == String::npos) {
        L.End = L.Next = FBytes.size();
      } else {
        L.End = Feed > Pos && FBytes[Feed - 1] == '\r' ? Feed - 1 : Feed;
        L.Next = Feed + 1;
      }
      Classify(L);
      FLines.push_back(std::move(L));
      Pos = FLines.back().Next;
    }
  }

  void Classify(TIniLine& L) const {
    size_t First = L.Begin;
    while (First < L.End && IsBlank(FBytes[First])) ++First;
    if (First == L.End || FBytes[First] == ';') return;
    if (FBytes[First] == '[') {
      size_t Close = FBytes.find(']', First);
      if (Close == String::npos || Close >= L.End) return;
      L.Kind = TIniLine::Header;
      L.Name = Trim(FBytes.substr(First + 1, Close - First - 1));
      return;
    }
    size_t Equals = FBytes.find('=', First);
    if (Equals == String::npos || Equals >= L.End) return;
    L.Name = Trim(FBytes.substr(First, Equals - First));
    if (L.Name.empty()) return;
    L.Kind = TIniLine::Entry;
    L.ValueBegin = Equals + 1;
    L.ValueEnd = L.End;
    while (L.ValueBegin < L.ValueEnd && IsBlank(FBytes[L.ValueBegin])) ++L.ValueBegin;
    while (L.ValueEnd > L.ValueBegin && IsBlank(FBytes[L.ValueEnd - 1])) --L.ValueEnd;
  }

  String FBytes;
  std::vector<TIniLine> FLines;
};

}  // namespace

// Reading and replacing files

namespace {

bool ReadAll(Integer Handle, String& Bytes) {
  Bytes.clear();
  char Buffer[16384];
  for (;;) {
    Integer N = FileRead(Handle, Buffer, sizeof Buffer);
    if (N < 0) return false;
    if (N == 0) return true;
    Bytes.append(Buffer, static_cast<size_t>(N));
  }
}

// Reads the profile; a missing file reads as empty. False when it exists but
// cannot be read.
bool ReadProfile(const String& FileName, TIniText& Text) {
  Integer Handle = FileOpen(ProfileFileName(FileName), fmOpenRead | fmShareDenyNone);
  if (Handle < 0) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    Text = TIniText();
    return true;
  }
  String Bytes;
  bool Read = ReadAll(Handle, Bytes);
  FileClose(Handle);
  if (Read) Text = TIniText(std::move(Bytes));
  return Read;
}

// Applies Edit to the profile and stores the result. The old file stays open
// for writing, denying write to others, until it has been replaced, so two
// writers cannot both read the old text and lose each other's change.
bool EditProfile(const String& FileName, const std::function<void(TIniText&)>& Edit) {
  String Path = ProfileFileName(FileName);
  Integer Handle = FileOpen(Path, fmOpenReadWrite | fmShareDenyWrite);
  if (Handle < 0 && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  String Bytes;
  struct stat Old;
  bool Exists = Handle >= 0;
  if (Exists && (!ReadAll(Handle, Bytes) || fstat(Handle, &Old) != 0)) {
    FileClose(Handle);
    return false;
  }
  TIniText Text(Bytes);
  Edit(Text);
  bool Result = true;
  if (Text.Bytes() != Bytes || !Exists) {
    // Through a symbolic link, replace the file it points at, not the link.
    String Target = Path;
    if (Exists) {
      if (char* Real = realpath(Path.c_str(), nullptr)) {
        Target = Real;
        std::free(Real);
      }
    }
    Result = (!Exists && Text.Bytes().empty()) || ReplaceFileContents(Target, Text.Bytes());
  }
  if (Exists) {
    Cardinal Code = GetLastError();
    FileClose(Handle);
    SetLastError(Code);
  }
  return Result;
}

// Copies a list of names, each followed by a zero and the whole list by one
// more, into a buffer of Size bytes.
Cardinal CopyList(const std::vector<String>& Names, char* Buffer, Cardinal Size) {
  if (Size == 0) return 0;
  String List;
  for (const String& Name : Names) List += Name + '\0';
  if (List.size() + 1 <= Size) {
    std::memcpy(Buffer, List.data(), List.size());
    Buffer[List.size()] = '\0';
    if (List.empty() && Size > 1) Buffer[1] = '\0';
    return static_cast<Cardinal>(List.size());
  }
  if (Size < 2) {
    Buffer[0] = '\0';
    return 0;
  }
  std::memcpy(Buffer, List.data(), Size - 2);
  Buffer[Size - 2] = '\0';
  Buffer[Size - 1] = '\0';
  return Size - 2;
}

Cardinal CopyText(const String& Text, char* Buffer, Cardinal Size) {
  if (Size == 0) return 0;
  size_t Count = std::min<size_t>(Text.size(), Size - 1);
  std::memcpy(Buffer, Text.data(), Count);
  Buffer[Count] = '\0';
  return static_cast<Cardinal>(Count);
}

// Leading blanks, an optional sign and the digits that follow; false when
// there is no digit.
bool ParseLeadingInteger(const String& Text, Integer& Value) {
  size_t I = 0;
  while (I < Text.size() && IsBlank(Text[I])) ++I;
  bool Negative = I < Text.size() && Text[I] == '-';
  if (I < Text.size() && (Text[I] == '-' || Text[I] == '+')) ++I;
  if (I >= Text.size() || Text[I] < '0' || Text[I] > '9') return false;
  long long Number = 0;
  for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
    Number = std::min<long long>(Number * 10 + (Text[I] - '0'), 1LL << 32);
  if (Negative) Number = -Number;
  Value = static_cast<Integer>(std::clamp<long long>(Number, INT32_MIN, INT32_MAX));
  return true;
}

const char* const WinIni = "WIN.INI";

}  // namespace

// The profile functions

String ProfileFileName(const String& FileName) {
  if (FileName.find(PathDelim) != String::npos) return FileName;
  return IncludeTrailingPathDelimiter(GetWindowsDirectory()) + FileName;
}

Cardinal GetPrivateProfileString(const char* Section, const char* Key, const char* Default,
                                 char* ReturnedString, Cardinal Size, const char* FileName) {
  TIniText Text;
  if (!ReadProfile(FileName != nullptr ? FileName : WinIni, Text)) Text = TIniText();
  if (Section == nullptr) return CopyList(Text.SectionNames(), ReturnedString, Size);
  int Header = Text.FindSection(Section);
  if (Key == nullptr) {
    std::vector<String> Keys;
    if (Header >= 0)
      for (int Line : Text.KeyLines(Header)) Keys.push_back(Text.Line(Line).Name);
    return CopyList(Keys, ReturnedString, Size);
  }
  int Line = Header >= 0 ? Text.FindKey(Header, Key) : -1;
  if (Line < 0) return CopyText(Default != nullptr ? Default : "", ReturnedString, Size);
  return CopyText(Text.Value(Line), ReturnedString, Size);
}

Integer GetPrivateProfileInt(const char* Section, const char* Key, Integer Default,
                             const char* FileName) {
  TIniText Text;
  if (Section == nullptr || Key == nullptr) return Default;
  if (!ReadProfile(FileName != nullptr ? FileName : WinIni, Text)) return Default;
  int Header = Text.FindSection(Section);
  int Line = Header >= 0 ? Text.FindKey(Header, Key) : -1;
  if (Line < 0) return Default;
  Integer Value = 0;
  return ParseLeadingInteger(Text.Value(Line), Value) ? Value : 0;
}

bool WritePrivateProfileString(const char* Section, const char* Key, const char* Value,
                               const char* FileName) {
  if (Section == nullptr) {
    if (Key == nullptr && Value == nullptr) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (FileName == nullptr) FileName = WinIni;
  String S = Section;
  if (Key == nullptr) return EditProfile(FileName, [&](TIniText& T) { T.EraseSection(S); });
  String K = Key;
  if (Value == nullptr) return EditProfile(FileName, [&](TIniText& T) { T.DeleteKey(S, K); });
  String V = Value;
  return EditProfile(FileName, [&](TIniText& T) { T.SetValue(S, K, V); });
}

Cardinal GetProfileString(const char* Section, const char* Key, const char* Default,
                          char* ReturnedString, Cardinal Size) {
  return GetPrivateProfileString(Section, Key, Default, ReturnedString, Size, WinIni);
}

Integer GetProfileInt(const char* Section, const char* Key, Integer Default) {
  return GetPrivateProfileInt(Section, Key, Default, WinIni);
}

bool WriteProfileString(const char* Section, const char* Key, const char* Value) {
  return WritePrivateProfileString(Section, Key, Value, WinIni);
}

// TIniFile

namespace {

// Reads the file for TIniFile, which treats an unreadable file as an empty one.
TIniText ReadForIniFile(const String& FileName) {
  TIniText Text;
  if (!ReadProfile(FileName, Text)) Text = TIniText();
  return Text;
}

void Fill(TStrings* Strings, const std::vector<String>& Lines) {
  Strings->BeginUpdate();
  try {
    Strings->Clear();
    for (const String& Line : Lines) Strings->Add(Line);
  } catch (...) {
    Strings->EndUpdate();
    throw;
  }
  Strings->EndUpdate();
}

// Decimal, or hexadecimal after "$" or "0x", the whole text; false otherwise.
bool ParseInteger(const String& Text, Integer& Value) {
  String S = Trim(Text);
  size_t I = 0;
  bool Negative = I < S.size() && S[I] == '-';
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) ++I;
  int Base = 10;
  if (I < S.size() && S[I] == '$') {
    Base = 16;
    ++I;
  } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    Base = 16;
    I += 2;
  }
  if (I >= S.size()) return false;
  long long Number = 0;
  for (; I < S.size(); ++I) {
    char C = LowerAscii(S[I]);
    int Digit = C >= '0' && C <= '9'                 ? C - '0'
                : Base == 16 && C >= 'a' && C <= 'f' ? C - 'a' + 10
                                                     : -1;
    if (Digit < 0) return false;
    Number = Number * Base + Digit;
    if (Number > 0xFFFFFFFFLL) return false;
  }
  if (Negative) Number = -Number;
  // Hexadecimal texts may spell negative numbers as their 32-bit pattern.
  if (Base == 16 && Number > INT32_MAX) Number -= 0x100000000LL;
  if (Number < INT32_MIN || Number > INT32_MAX) return false;
  Value = static_cast<Integer>(Number);
  return true;
}

}  // namespace

String TIniFile::ReadString(const String& Section, const String& Ident,
                            const String& Default) const {
  TIniText Text = ReadForIniFile(FFileName);
  int Header = Text.FindSection(Section);
  int Line = Header >= 0 ? Text.FindKey(Header, Ident) : -1;
  return Line >= 0 ? Text.Value(Line) : Default;
}

Integer TIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) const {
  Integer Value = Default;
  if (!ParseInteger(ReadString(Section, Ident, String()), Value)) return Default;
  return Value;
}

bool TIniFile::ReadBool(const String& Section, const String& Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  return EditProfile(FFileName, [&](TIniText& T) { T.SetValue(Section, Ident, Value); });
}

bool TIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  return WriteString(Section, Ident, std::to_string(Value));
}

bool TIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  return WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(const String& Section, std::vector<String>& Strings) const {
  TIniText Text = ReadForIniFile(FFileName);
  Strings.clear();
  int Header = Text.FindSection(Section);
  if (Header < 0) return;
  for (int Line : Text.KeyLines(Header)) Strings.push_back(Text.Line(Line).Name);
}

void TIniFile::ReadSections(std::vector<String>& Strings) const {
  Strings = ReadForIniFile(FFileName).SectionNames();
}

void TIniFile::ReadSectionValues(const String& Section, std::vector<String>& Strings) const {
  TIniText Text = ReadForIniFile(FFileName);
  Strings.clear();
  int Header = Text.FindSection(Section);
  if (Header < 0) return;
  for (int Line : Text.KeyLines(Header))
    Strings.push_back(Text.Line(Line).Name + "=" + Text.Value(Line));
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) const {
  std::vector<String> Lines;
  ReadSection(Section, Lines);
  Fill(Strings, Lines);
}

void TIniFile::ReadSections(TStrings* Strings) const {
  std::vector<String> Lines;
  ReadSections(Lines);
  Fill(Strings, Lines);
}

void TIniFile::ReadSectionValues(const String& Section, TStrings* Strings) const {
  std::vector<String> Lines;
  ReadSectionValues(Section, Lines);
  Fill(Strings, Lines);
}

bool TIniFile::SectionExists(const String& Section) const {
  return ReadForIniFile(FFileName).FindSection(Section) >= 0;
}

bool TIniFile::ValueExists(const String& Section, const String& Ident) const {
  TIniText Text = ReadForIniFile(FFileName);
  int Header = Text.FindSection(Section);
  return Header >= 0 && Text.FindKey(Header, Ident) >= 0;
}

bool TIniFile::EraseSection(const String& Section) {
  return EditProfile(FFileName, [&](TIniText& T) { T.EraseSection(Section); });
}

bool TIniFile::DeleteKey(const String& Section, const String& Ident) {
  return EditProfile(FFileName, [&](TIniText& T) { T.DeleteKey(Section, Ident); });
}
