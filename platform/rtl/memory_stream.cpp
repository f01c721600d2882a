/*
 * Two in-memory streams with the same logic, one over a byte vector and one over a String. Seek
 * may leave the position past the end: Read then returns 0, and Write extends the storage to reach
 * it. Loading and saving go through the other stream's own buffer calls.
 */
#include "platform/rtl/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/handle_stream.h"

namespace {

// The position Seek moves to, or -1 when it would lie before the start.
Int64 SeekTarget(Int64 Position, Int64 Size, Int64 Offset, Word Origin) {
  // An origin other than these two counts from the start. With size 10, offset -3 from the end
  // gives 7, and -12 gives -1.
  Int64 Base = Origin == soFromCurrent ? Position : Origin == soFromEnd ? Size : 0;
  Int64 Target = Base + Offset;
  return Target < 0 ? -1 : Target;
}

}  // namespace

// TMemoryStream

Longint TMemoryStream::Read(void* Buffer, Longint Count) {
  auto Size = static_cast<Int64>(FData.size());
  if (Count <= 0 || FPosition >= Size) return 0;
  // May move fewer bytes than asked: size 10, position 8 and Count 5 give 2.
  auto Moved = static_cast<Longint>(std::min<Int64>(Count, Size - FPosition));
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(Moved));
  FPosition += Moved;
  return Moved;
}

Longint TMemoryStream::Write(const void* Buffer, Longint Count) {
  if (Count <= 0) return 0;
  Int64 End = FPosition + Count;
  // With size 4, position 6 and Count 2 the size becomes 8, and bytes 4 and 5 are zero.
  if (End > static_cast<Int64>(FData.size())) FData.resize(static_cast<size_t>(End));
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, Word Origin) {
  Int64 Target = SeekTarget(FPosition, static_cast<Int64>(FData.size()), Offset, Origin);
  // A refused seek leaves the position where it was.
  if (Target < 0) return -1;
  return FPosition = Target;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  FData.resize(static_cast<size_t>(std::max<Int64>(NewSize, 0)));
  FPosition = std::min(FPosition, static_cast<Int64>(FData.size()));
}

void TMemoryStream::Clear() {
  // Swapping with an empty vector releases the storage; clear() would keep the capacity.
  std::vector<char>().swap(FData);
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  // The source's own position is not restored afterwards.
  Stream->SetPosition(0);
  Int64 Count = Stream->Size();
  SetSize(Count);
  if (Count != 0) Stream->ReadBuffer(FData.data(), static_cast<Longint>(Count));
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TMemoryStream::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<Longint>(FData.size()));
}

void TMemoryStream::SaveToFile(const String& FileName) {
  TFileStream Stream(FileName, fmCreate);
  SaveToStream(&Stream);
}

// TStringStream

Longint TStringStream::Read(void* Buffer, Longint Count) {
  auto Size = static_cast<Int64>(FDataString.size());
  if (Count <= 0 || FPosition >= Size) return 0;
  auto Moved = static_cast<Longint>(std::min<Int64>(Count, Size - FPosition));
  std::memcpy(Buffer, FDataString.data() + FPosition, static_cast<size_t>(Moved));
  FPosition += Moved;
  return Moved;
}

Longint TStringStream::Write(const void* Buffer, Longint Count) {
  if (Count <= 0) return 0;
  Int64 End = FPosition + Count;
  if (End > static_cast<Int64>(FDataString.size())) FDataString.resize(static_cast<size_t>(End));
  std::memcpy(FDataString.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

Int64 TStringStream::Seek(Int64 Offset, Word Origin) {
  Int64 Target = SeekTarget(FPosition, static_cast<Int64>(FDataString.size()), Offset, Origin);
  if (Target < 0) return -1;
  return FPosition = Target;
}

void TStringStream::SetSize(Int64 NewSize) {
  FDataString.resize(static_cast<size_t>(std::max<Int64>(NewSize, 0)));
  FPosition = std::min(FPosition, static_cast<Int64>(FDataString.size()));
}

String TStringStream::ReadString(Longint Count) {
  // Past the end the difference is negative; the floor of 0 keeps the clamp's bounds in order.
  Int64 Available = std::max<Int64>(0, static_cast<Int64>(FDataString.size()) - FPosition);
  auto Moved = static_cast<size_t>(std::clamp<Int64>(Count, 0, Available));
  // substr throws when its start exceeds the size, so the start is capped.
  String Result = FDataString.substr(
      static_cast<size_t>(std::min<Int64>(FPosition, FDataString.size())), Moved);
  FPosition += static_cast<Int64>(Moved);
  return Result;
}

// Overwrites from the current position rather than appending.
void TStringStream::WriteString(const String& AString) {
  Write(AString.data(), static_cast<Longint>(AString.size()));
}
