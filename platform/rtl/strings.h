#pragma once
// TStrings: the abstract list of strings, each with an object slot. It holds
// the operations every string list shares (text, comma text, name=value
// lines, streaming); a descendant supplies the storage.

#include "platform/rtl/persistent.h"
#include "platform/rtl/types.h"

class TStream;

class TStrings : public TPersistent {
  DECLARE_CLASS(TStrings, TPersistent)

 public:
  // Lines and their objects. Index errors raise EStringListError.
  virtual String Get(Integer Index) const = 0;
  virtual void Put(Integer Index, const String& S);
  // The object slot; nil unless the descendant stores objects. The list does
  // not own the objects.
  virtual TObject* GetObject(Integer Index) const { return nullptr; }
  virtual void PutObject(Integer Index, TObject* AObject) {}
  virtual Integer GetCount() const = 0;

  Integer Count() const { return GetCount(); }
  String Strings(Integer Index) const { return Get(Index); }
  String operator[](Integer Index) const { return Get(Index); }
  TObject* Objects(Integer Index) const { return GetObject(Index); }

  // Returns the index the line got (a sorted list puts it in its place).
  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);
  void Append(const String& S) { Add(S); }
  virtual void AddStrings(TStrings* Strings);
  void Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }
  virtual void InsertObject(Integer Index, const String& S, TObject* AObject) = 0;
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(Integer Index1, Integer Index2);
  virtual void Move(Integer CurIndex, Integer NewIndex);

  // Look-ups ignore letter case (UTF-8 letters too); -1 when absent.
  virtual Integer IndexOf(const String& S) const;
  Integer IndexOfObject(TObject* AObject) const;
  // The first line "Name=..." whose name matches.
  Integer IndexOfName(const String& Name) const;
  // The part before the first '=', or empty when the line has none.
  String Names(Integer Index) const;
  // The part after '=' of the line named Name; empty when there is none.
  String Values(const String& Name) const;
  // Sets the line of Name, adding it when absent; an empty Value deletes it.
  void SetValues(const String& Name, const String& Value);

  // Every line followed by "\n". Setting splits at "\r\n", "\r" or "\n"; a
  // last line without a line break counts.
  String Text() const { return GetTextStr(); }
  void SetText(const String& Value) { SetTextStr(Value); }
  // Lines separated by commas; a line holding a space, a control character,
  // a quote or a comma is quoted. Setting also splits at unquoted blanks.
  String CommaText() const;
  void SetCommaText(const String& Value);

  // True when both lists hold the same lines, byte for byte.
  bool Equals(TStrings* Strings) const;

  // Nested; SetUpdateState(true) runs on the first BeginUpdate and
  // SetUpdateState(false) on the matching last EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Copies lines and objects from another TStrings.
  void Assign(TPersistent* Source) override;

  // The stream's bytes from its position on become the lines, unchanged.
  virtual void LoadFromStream(TStream* Stream);
  virtual void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

  // Raise EStringListError with Msg, formatted with Data in the second form.
  [[noreturn]] static void Error(const String& Msg);
  [[noreturn]] static void Error(const char* Msg, Integer Data);

 protected:
  virtual String GetTextStr() const;
  virtual void SetTextStr(const String& Value);
  virtual void SetUpdateState(bool Updating) {}
  Integer UpdateCount() const { return FUpdateCount; }
  // How lines compare in IndexOf, IndexOfName and a sorted list; by default
  // ignoring letter case.
  virtual Integer CompareStrings(const String& S1, const String& S2) const;

 private:
  Integer FUpdateCount = 0;
};
