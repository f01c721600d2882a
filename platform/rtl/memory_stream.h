#pragma once
// TMemoryStream keeps its bytes in memory; TStringStream keeps them in a
// String that DataString hands out.

#include <vector>

#include "platform/rtl/stream.h"
#include "platform/rtl/types.h"

class TMemoryStream : public TStream {
 public:
  Longint Read(void* Buffer, Longint Count) override;
  // Writing past the end grows the stream; a gap left by seeking past the end
  // reads as zero bytes.
  Longint Write(const void* Buffer, Longint Count) override;
  Int64 Seek(Int64 Offset, Word Origin) override;
  // The position stays, unless it lay beyond the new end.
  void SetSize(Int64 NewSize) override;

  // The bytes; valid until the next call that changes the size. Null when
  // the stream is empty.
  void* Memory() { return FData.empty() ? nullptr : FData.data(); }
  // Frees the bytes and sets size and position to 0.
  void Clear();
  // Replace the whole content by Stream's (from its start) or the file's;
  // the position is 0 afterwards. Raise the stream errors of the source.
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const String& FileName);
  // Write the whole content, whatever the position.
  void SaveToStream(TStream* Stream);
  void SaveToFile(const String& FileName);

 private:
  std::vector<char> FData;
  Int64 FPosition = 0;
};

class TStringStream : public TStream {
 public:
  explicit TStringStream(const String& AString = String()) : FDataString(AString) {}

  Longint Read(void* Buffer, Longint Count) override;
  // Writing past the end extends the string.
  Longint Write(const void* Buffer, Longint Count) override;
  Int64 Seek(Int64 Offset, Word Origin) override;
  void SetSize(Int64 NewSize) override;

  // Up to Count bytes from the position, which moves past them.
  String ReadString(Longint Count);
  void WriteString(const String& AString);

  const String& DataString() const { return FDataString; }

 private:
  String FDataString;
  Int64 FPosition = 0;
};
