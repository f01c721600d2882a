/*
 * Builds sizing, all-or-nothing transfers and copying on the Read, Write and Seek of a descendant,
 * so these helpers work through the stream's own current position.
 */
#include "platform/rtl/stream.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/exceptions.h"

Int64 TStream::Size() {
  Int64 Pos = Seek(0, soFromCurrent);
  Int64 Result = Seek(0, soFromEnd);
  Seek(Pos, soFromBeginning);
  return Result;
}

void TStream::ReadBuffer(void* Buffer, Longint Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, Longint Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  constexpr Int64 MaxBufferSize = 0xF000;
  // The buffer holds at most 61440 bytes, so copying 100000 bytes moves 61440 and then 38560; a
  // short transfer raises midway and leaves the earlier chunks written.
  std::vector<char> Buffer(static_cast<size_t>(std::clamp<Int64>(Count, 1, MaxBufferSize)));
  Int64 Result = Count;
  while (Count > 0) {
    auto Chunk = static_cast<Longint>(std::min<Int64>(Count, MaxBufferSize));
    Source->ReadBuffer(Buffer.data(), Chunk);
    WriteBuffer(Buffer.data(), Chunk);
    Count -= Chunk;
  }
  return Result;
}
