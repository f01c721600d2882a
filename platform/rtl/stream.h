#pragma once
// TStream: the base of every stream of the class library. A stream is a
// sequence of bytes with a current position; descendants say where the bytes
// live (a file handle, memory, a string).

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

// Seek origins.
inline constexpr Word soFromBeginning = 0;
inline constexpr Word soFromCurrent = 1;
inline constexpr Word soFromEnd = 2;

class TStream : public TObject {
 public:
  // Read and Write move up to Count bytes and return how many they moved;
  // they do not raise. ReadBuffer and WriteBuffer raise when fewer moved.
  virtual Longint Read(void* Buffer, Longint Count) = 0;
  virtual Longint Write(const void* Buffer, Longint Count) = 0;
  // Returns the new position, or -1 when the stream cannot move there.
  virtual Int64 Seek(Int64 Offset, Word Origin) = 0;

  Int64 Position() { return Seek(0, soFromCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soFromBeginning); }
  // The size in bytes; the position is left where it was.
  virtual Int64 Size();
  // Streams that cannot change their size ignore it.
  virtual void SetSize(Int64 NewSize) {}

  // Raise EReadError "Stream read error" / EWriteError "Stream write error"
  // when fewer than Count bytes could be moved.
  void ReadBuffer(void* Buffer, Longint Count);
  void WriteBuffer(const void* Buffer, Longint Count);
  // Copies Count bytes from Source's position, or all of Source from its
  // start when Count is 0; returns the number copied.
  Int64 CopyFrom(TStream* Source, Int64 Count);
};
