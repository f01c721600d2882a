/*
 * Checks that memory, string and file streams behave alike through the TStream interface, then
 * what is special to each kind. The shared tests walk a table of factories, each giving a fresh
 * stream with the same three bytes at position 0, so one set of expected numbers fits them all.
 * The later tests cover open and create errors with their codes, who closes a handle, and
 * whole-content loading and saving. Files live in a TScratchDir declared ahead of the streams, so
 * the streams are destroyed first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/handle_stream.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/stream.h"
#include "support/scratch_dir.h"

namespace {

void WriteBytes(const String& FileName, const String& Bytes) {
  std::ofstream Out(FileName, std::ios::binary);
  Out << Bytes;
}

String ReadBytes(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Each kind of stream, holding the three bytes "abc" at position 0.
struct StreamKind {
  const char* Name;
  // The scratch directory matters only to the file stream; the other factories ignore it. The
  // caller owns the stream returned.
  std::function<std::unique_ptr<TStream>(const TScratchDir&)> Make;
};

const StreamKind StreamKinds[] = {
    {"TMemoryStream",
     [](const TScratchDir&) {
       auto Stream = std::make_unique<TMemoryStream>();
       Stream->WriteBuffer("abc", 3);
       // Writing left the position at 3, so without this step the first read would find nothing.
       Stream->SetPosition(0);
       return std::unique_ptr<TStream>(std::move(Stream));
     }},
    {"TStringStream",
     [](const TScratchDir&) { return std::unique_ptr<TStream>(new TStringStream("abc")); }},
    {"TFileStream",
     [](const TScratchDir& Scratch) {
       WriteBytes(Scratch.Path("abc"), "abc");
       // WriteBytes has closed its own stream by now, so the bytes are on file before this open.
       // It also rewrites the file on each call, which undoes what an earlier test body did to it.
       return std::unique_ptr<TStream>(new TFileStream(Scratch.Path("abc"), fmOpenReadWrite));
     }},
};

TEST(Stream, ShortReadRaisesReadError) {
  TScratchDir Scratch;
  for (const StreamKind& Kind : StreamKinds) {
    SCOPED_TRACE(Kind.Name);
    auto Stream = Kind.Make(Scratch);
    char Buffer[4] = {};
    Stream->ReadBuffer(Buffer, 2);
    EXPECT_EQ(String(Buffer, 2), "ab");
    try {
      // One byte is left after the first read, so asking for two comes up short and must raise.
      Stream->ReadBuffer(Buffer, 2);
      ADD_FAILURE() << "no EReadError";
    } catch (const EReadError& E) {
      EXPECT_STREQ(E.what(), "Stream read error");
    }
    // Read itself reports the short count without raising.
    Stream->SetPosition(1);
    EXPECT_EQ(Stream->Read(Buffer, 4), 2);
  }
}

TEST(Stream, SeekFromEachOrigin) {
  TScratchDir Scratch;
  for (const StreamKind& Kind : StreamKinds) {
    SCOPED_TRACE(Kind.Name);
    auto Stream = Kind.Make(Scratch);
    EXPECT_EQ(Stream->Seek(1, soFromBeginning), 1);
    EXPECT_EQ(Stream->Seek(1, soFromCurrent), 2);
    EXPECT_EQ(Stream->Seek(-3, soFromEnd), 0);
    // A target before the start is refused with -1 instead of being clamped to 0. The position
    // afterwards is not checked; the test sets it anew.
    EXPECT_EQ(Stream->Seek(-1, soFromBeginning), -1);
    EXPECT_EQ(Stream->Size(), 3);
    Stream->SetPosition(2);
    EXPECT_EQ(Stream->Size(), 3);
    EXPECT_EQ(Stream->Position(), 2);
    // Writing at the end grows the stream.
    Stream->SetPosition(3);
    Stream->WriteBuffer("de", 2);
    EXPECT_EQ(Stream->Size(), 5);
  }
}

TEST(Stream, SetSizeTruncatesAndKeepsThePositionInside) {
  TScratchDir Scratch;
  for (const StreamKind& Kind : StreamKinds) {
    SCOPED_TRACE(Kind.Name);
    auto Stream = Kind.Make(Scratch);
    Stream->SetPosition(3);
    Stream->SetSize(1);
    EXPECT_EQ(Stream->Size(), 1);
    // The old position 3 now lies beyond the single remaining byte. The kinds may settle on
    // different places, so the check asks only that it is not past the end.
    EXPECT_LE(Stream->Position(), 1);
  }
}

TEST(Stream, CopyFromCopiesAllFromTheStartOrCountFromThePosition) {
  String Big;
  // The cast keeps the low byte, so the values run through all 256 bytes, zero included, before
  // they repeat.
  for (int I = 0; I < 100000; ++I) Big += static_cast<char>(I * 7);
  TStringStream Source(Big);
  Source.SetPosition(500);
  TMemoryStream All;
  // A count of 0 means the whole source from its start, whatever its position: all 100000 bytes
  // arrive although the source stood at 500.
  EXPECT_EQ(All.CopyFrom(&Source, 0), 100000);
  EXPECT_EQ(String(static_cast<char*>(All.Memory()), All.Size()), Big);

  Source.SetPosition(10);
  TMemoryStream Part;
  EXPECT_EQ(Part.CopyFrom(&Source, 70000), 70000);
  EXPECT_EQ(String(static_cast<char*>(Part.Memory()), Part.Size()), Big.substr(10, 70000));

  Source.SetPosition(99990);
  TMemoryStream TooMuch;
  // Only 10 of the 20 requested bytes remain after position 99990, and an explicit count must be
  // met in full.
  EXPECT_THROW(TooMuch.CopyFrom(&Source, 20), EReadError);
}

TEST(FileStream, OpenAndCreateErrorsCarryTheCode) {
  TScratchDir Scratch;
  String Held = Scratch.Path("held.lan");
  WriteBytes(Held, "x");
  // Stays open for the whole test and denies writing to others, which is what makes both attempts
  // on this file below fail with code 32.
  TFileStream Reader(Held, fmOpenRead | fmShareDenyWrite);
  struct Case {
    String FileName;
    Word Mode;
    bool Create;
    Cardinal Code;
  };
  const Case Cases[] = {
      {Scratch.Path("missing.lan"), fmOpenRead, false, 2},
      {Scratch.Path("nodir/missing.lan"), fmOpenRead, false, 3},
      {Held, fmOpenReadWrite, false, 32},
      {Scratch.Path("nodir/new.lan"), fmCreate, true, 3},
      {Held, fmCreate, true, 32},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.FileName);
    try {
      TFileStream Stream(C.FileName, C.Mode);
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& E) {
      // The table says which operation was tried, so this also proves that the exception class
      // matches it.
      EXPECT_TRUE(C.Create);
      EXPECT_EQ(E.Message(), "Cannot create file " + C.FileName);
      EXPECT_EQ(FileStreamErrorCode(E), C.Code);
      EXPECT_EQ(GetLastError(), C.Code);
    } catch (const EFOpenError& E) {
      EXPECT_FALSE(C.Create);
      EXPECT_EQ(E.Message(), "Cannot open file " + C.FileName);
      EXPECT_EQ(FileStreamErrorCode(E), C.Code);
      EXPECT_EQ(GetLastError(), C.Code);
    }
  }
  // The refused create must not have emptied the file: the sharing conflict has to be found before
  // anything is truncated.
  EXPECT_EQ(ReadBytes(Held), "x");
  EXPECT_EQ(FileStreamErrorCode(EReadError(SReadError)), 0u);
}

TEST(FileStream, CreateTruncatesAndClosesOnDestruction) {
  TScratchDir Scratch;
  String Name = Scratch.Path("out.bin");
  WriteBytes(Name, "old content that is longer");
  {
    TFileStream Stream(Name, fmCreate);
    Stream.WriteBuffer("new", 3);
    EXPECT_EQ(Stream.FileName(), Name);
  }
  EXPECT_EQ(ReadBytes(Name), "new");
  // The handle was closed, so nothing holds the file.
  EXPECT_TRUE(DeleteFile(Name));
}

TEST(FileStream, WriteToAReadOnlyOpenRaisesWriteError) {
  TScratchDir Scratch;
  WriteBytes(Scratch.Path("in"), "abc");
  TFileStream Stream(Scratch.Path("in"), fmOpenRead);
  // Write reports a failure through its count, here 0 bytes, while WriteBuffer turns the same
  // shortfall into an exception.
  EXPECT_EQ(Stream.Write("x", 1), 0);
  try {
    Stream.WriteBuffer("x", 1);
    ADD_FAILURE() << "no EWriteError";
  } catch (const EWriteError& E) {
    EXPECT_STREQ(E.what(), "Stream write error");
  }
}

TEST(HandleStream, UsesButDoesNotCloseTheHandle) {
  TScratchDir Scratch;
  Integer Handle = FileCreate(Scratch.Path("h"));
  ASSERT_GE(Handle, 0);
  {
    THandleStream Stream(Handle);
    Stream.WriteBuffer("12345", 5);
    Stream.SetSize(2);
    // The position was 5 after the write and is pulled back to the new end.
    EXPECT_EQ(Stream.Position(), 2);
  }
  // Seeking on the raw handle works only because the destroyed stream left it open; closing it
  // remains the caller's job.
  EXPECT_EQ(FileSeek(Handle, 0, FILE_END), 2);
  EXPECT_TRUE(FileClose(Handle));
  EXPECT_EQ(ReadBytes(Scratch.Path("h")), "12");
}

TEST(MemoryStream, FilesRoundTripEveryByte) {
  TScratchDir Scratch;
  // The explicit length is needed because the first byte is zero, where a plain C string would
  // end.
  const String Bytes("\0\r\n\x1A\xFF\xC0 text", 10);
  WriteBytes(Scratch.Path("in"), Bytes);
  TMemoryStream Stream;
  Stream.WriteBuffer("junk", 4);
  Stream.LoadFromFile(Scratch.Path("in"));
  EXPECT_EQ(Stream.Position(), 0);
  ASSERT_EQ(Stream.Size(), 10);
  EXPECT_EQ(String(static_cast<char*>(Stream.Memory()), 10), Bytes);
  // Saving must ignore the position: both the file and the copied stream get the content from byte
  // 0, not from 5.
  Stream.SetPosition(5);
  Stream.SaveToFile(Scratch.Path("out"));
  EXPECT_EQ(ReadBytes(Scratch.Path("out")), Bytes);

  TStringStream Copy;
  Stream.SaveToStream(&Copy);
  EXPECT_EQ(Copy.DataString(), Bytes);
  EXPECT_THROW(Stream.LoadFromFile(Scratch.Path("missing")), EFOpenError);
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream Stream;
  // The seek past the end is accepted and does not yet grow anything; the write then stores at
  // offset 3 and bytes 0 to 2 become zeros.
  Stream.Seek(3, soFromBeginning);
  Stream.WriteBuffer("x", 1);
  EXPECT_EQ(String(static_cast<char*>(Stream.Memory()), Stream.Size()), String("\0\0\0x", 4));
  Stream.Clear();
  EXPECT_EQ(Stream.Size(), 0);
  EXPECT_EQ(Stream.Position(), 0);
  EXPECT_EQ(Stream.Memory(), nullptr);
}

TEST(StringStream, WritesOverwriteInPlace) {
  TStringStream Stream("Hello world");
  Stream.SetPosition(6);
  Stream.WriteString("W");
  EXPECT_EQ(Stream.DataString(), "Hello World");
  Stream.SetPosition(0);
  EXPECT_EQ(Stream.ReadString(5), "Hello");
  // Asking for 100 characters with 6 left returns those 6, and at the end the result is empty;
  // unlike ReadBuffer, nothing is raised.
  EXPECT_EQ(Stream.ReadString(100), " World");
  EXPECT_EQ(Stream.ReadString(1), "");
}

}  // namespace
