/*
 * Converts between the 1-based positions callers use and the 0-based offsets of the string type,
 * bounding indexes before they reach calls that would throw. Positions and counts are in bytes, so
 * a multi-byte UTF-8 character takes several. StringReplace leans on MatchTextAt when letter case
 * is to be ignored.
 */
#include "platform/rtl/string_utils.h"

#include <algorithm>

#include "platform/rtl/text_case.h"

namespace {

bool IsBlank(char c) {
  // Where char is signed, the cast keeps bytes from 0x80 up, as in UTF-8 letters, from being
  // negative and counting as blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

String Trim(const String& S) {
  return TrimLeft(TrimRight(S));
}

String TrimLeft(const String& S) {
  size_t begin = 0;
  while (begin < S.size() && IsBlank(S[begin])) ++begin;
  return S.substr(begin);
}

String TrimRight(const String& S) {
  size_t end = S.size();
  while (end > 0 && IsBlank(S[end - 1])) --end;
  return S.substr(0, end);
}

Integer Pos(const String& Substr, const String& S) {
  // find would report an empty Substr at offset 0, which would become position 1.
  if (Substr.empty()) return 0;
  size_t found = S.find(Substr);
  return found == String::npos ? 0 : static_cast<Integer>(found) + 1;
}

Integer AnsiPos(const String& Substr, const String& S) {
  return Pos(Substr, S);
}

String Copy(const String& S, Integer Index, Integer Count) {
  if (Index < 1) Index = 1;
  if (Count <= 0 || static_cast<size_t>(Index) > S.size()) return String();
  return S.substr(static_cast<size_t>(Index) - 1, static_cast<size_t>(Count));
}

void Delete(String& S, Integer Index, Integer Count) {
  if (Index < 1 || Count <= 0 || static_cast<size_t>(Index) > S.size()) return;
  S.erase(static_cast<size_t>(Index) - 1, static_cast<size_t>(Count));
}

void Insert(const String& Source, String& S, Integer Index) {
  // Index 9 on abc is clamped to 4, so Source goes in at offset 3, the end.
  size_t at =
      static_cast<size_t>(std::clamp<Integer>(Index, 1, static_cast<Integer>(S.size()) + 1));
  S.insert(at - 1, Source);
}

String StringOfChar(char Ch, Integer Count) {
  return Count > 0 ? String(static_cast<size_t>(Count), Ch) : String();
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
  if (OldPattern.empty()) return S;
  bool ignoreCase = Flags.Contains(rfIgnoreCase);
  bool replaceAll = Flags.Contains(rfReplaceAll);
  String result;
  size_t pos = 0;
  while (pos < S.size()) {
    size_t matched = ignoreCase
                         ? MatchTextAt(S, pos, OldPattern)
                         : (S.compare(pos, OldPattern.size(), OldPattern) == 0 ? OldPattern.size()
                                                                               : String::npos);
    if (matched == String::npos || matched == 0) {
      result += S[pos++];
      continue;
    }
    result += NewPattern;
    // The matched length can differ from OldPattern's when case is ignored. Scanning resumes
    // behind it in S, so inserted text is not searched again: replacing every a by aa turns aba
    // into aabaa.
    pos += matched;
    if (!replaceAll) break;
  }
  result.append(S, pos, String::npos);
  return result;
}

String QuotedStr(const String& S) {
  String result = "'";
  for (char c : S) {
    result += c;
    if (c == '\'') result += '\'';
  }
  return result + "'";
}
