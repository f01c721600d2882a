#pragma once
// INI files: the operating system's profile functions (private profiles and
// WIN.INI) and the class library's TIniFile over them.
//
// Files are "[Section]" header lines and "key=value" lines. Section and key
// look-ups ignore ASCII letter case; names and values are read trimmed of
// blanks and control characters. A write replaces the value of an existing
// key in place, adds a missing key after the last non-blank line of its
// section and a missing section at the end of the file, and leaves every
// other byte of the file as it was: comments (";"), blank lines, unknown
// lines, line breaks and the bytes of texts in any code page. Only the first
// of two sections (or keys) with the same name is read and written.
//
// A file name without a directory names a file in the Windows directory
// (GetWindowsDirectory); any other name is used as given. Nothing is cached:
// every call reads the file, and every write replaces it whole, through a new
// file that is renamed over the old one, so a failed write leaves the old file.

#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TStrings;

// Where a private profile named FileName lives.
String ProfileFileName(const String& FileName);

// Copies the value of Key in Section, or Default (empty when null) when the
// key is missing, into ReturnedString: at most Size - 1 bytes and a
// terminating zero. Returns the number of bytes copied without the zero.
// A null Key copies the key names of Section and a null Section the section
// names, each followed by a zero, with one more zero at the end; when they do
// not fit, the list is cut and Size - 2 is returned.
Cardinal GetPrivateProfileString(const char* Section, const char* Key, const char* Default,
                                 char* ReturnedString, Cardinal Size, const char* FileName);
// The value read as a decimal integer (leading blanks, an optional sign and
// the digits that follow); Default when the key is missing, 0 when the value
// does not start with a number.
Integer GetPrivateProfileInt(const char* Section, const char* Key, Integer Default,
                             const char* FileName);
// Writes Value as the value of Key in Section. A null Value deletes the key,
// a null Key deletes the whole section. A null Section with null Key and
// Value only flushes (nothing is cached here, so it does nothing) and
// succeeds. Returns false with the last error set (GetLastError) when the
// file could not be read or replaced.
bool WritePrivateProfileString(const char* Section, const char* Key, const char* Value,
                               const char* FileName);

// The same on WIN.INI.
Cardinal GetProfileString(const char* Section, const char* Key, const char* Default,
                          char* ReturnedString, Cardinal Size);
Integer GetProfileInt(const char* Section, const char* Key, Integer Default);
bool WriteProfileString(const char* Section, const char* Key, const char* Value);

// An INI file by name. The object holds only the name: each call reads or
// writes the file at once.
class TIniFile : public TObject {
 public:
  explicit TIniFile(const String& FileName) : FFileName(FileName) {}

  // The name as given (see ProfileFileName for where it lives).
  const String& FileName() const { return FFileName; }

  String ReadString(const String& Section, const String& Ident, const String& Default) const;
  // Decimal, or hexadecimal after "$" or "0x"; Default when the key is
  // missing or its value is not a number.
  Integer ReadInteger(const String& Section, const String& Ident, Integer Default) const;
  // A number other than 0 is true.
  bool ReadBool(const String& Section, const String& Ident, bool Default) const;
  // The writers return false when the file could not be written.
  bool WriteString(const String& Section, const String& Ident, const String& Value);
  bool WriteInteger(const String& Section, const String& Ident, Integer Value);
  bool WriteBool(const String& Section, const String& Ident, bool Value);

  // The key names of Section in file order.
  void ReadSection(const String& Section, std::vector<String>& Strings) const;
  // The section names in file order.
  void ReadSections(std::vector<String>& Strings) const;
  // The lines "key=value" of Section in file order, values trimmed.
  void ReadSectionValues(const String& Section, std::vector<String>& Strings) const;
  // The same into a string list, which is cleared first.
  void ReadSection(const String& Section, TStrings* Strings) const;
  void ReadSections(TStrings* Strings) const;
  void ReadSectionValues(const String& Section, TStrings* Strings) const;

  // True when the file has a header for Section, even one without keys.
  bool SectionExists(const String& Section) const;
  bool ValueExists(const String& Section, const String& Ident) const;
  // Remove the section with its lines, or the key's line; true also when
  // there was nothing to remove.
  bool EraseSection(const String& Section);
  bool DeleteKey(const String& Section, const String& Ident);
  // Nothing is cached; kept for callers that flush.
  void UpdateFile() {}

 private:
  String FFileName;
};
