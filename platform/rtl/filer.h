#pragma once
// TFiler and its reader and writer faces: what a class sees of the form
// reader and writer when it stores data that is not a published property
// (DefineProperties).

#include <functional>

#include "platform/rtl/object.h"

class TComponent;
class TStream;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader& Reader)>;
using TWriterProc = std::function<void(TWriter& Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

class TFiler : public TObject {
 public:
  // A value stored under Name: ReadData is called when the form file holds
  // it, WriteData when HasData says there is something to store.
  virtual void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData,
                              bool HasData) = 0;
  // Binary data, stored as hexadecimal text in braces.
  virtual void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                                    bool HasData) = 0;
  TComponent* Root() const { return FRoot; }

 protected:
  TComponent* FRoot = nullptr;
};

// Reads the one value of a DefineProperty entry. Each call consumes it;
// a value of the wrong type raises EReadError.
class TReader : public TFiler {
 public:
  virtual String ReadString() = 0;
  virtual Int64 ReadInteger() = 0;
  virtual bool ReadBoolean() = 0;
  virtual double ReadFloat() = 0;
  virtual String ReadIdent() = 0;
};

class TWriter : public TFiler {
 public:
  virtual void WriteString(const String& Value) = 0;
  virtual void WriteInteger(Int64 Value) = 0;
  virtual void WriteBoolean(bool Value) = 0;
  virtual void WriteFloat(double Value) = 0;
  virtual void WriteIdent(const String& Value) = 0;
};
