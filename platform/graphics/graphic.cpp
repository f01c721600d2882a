/*
 * Gives TGraphic its change notice and its file forms, built on the stream methods that derived
 * classes supply. WriteFileReplacing does the disk work for saving.
 */
#include "platform/graphics/graphic.h"

#include <cstdio>

#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/handle_stream.h"
#include "platform/rtl/memory_stream.h"

REGISTER_CLASS(TGraphic)

void TGraphic::Changed() {
  Modified = true;
  OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const String& FileName) {
  // The image is encoded in memory first, so an exception from SaveToStream comes before any file
  // is touched.
  TStringStream bytes;
  SaveToStream(&bytes);
  gdi_internal::WriteFileReplacing(FileName, bytes.DataString());
}

namespace gdi_internal {

void WriteFileReplacing(const String& FileName, const String& Bytes) {
  String temporary = FileName + ".new~";
  {
    // The inner block ends the stream's life before the rename.
    TFileStream stream(temporary, fmCreate);
    try {
      stream.WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
    } catch (...) {
      std::remove(temporary.c_str());
      throw;
    }
  }
  if (std::rename(temporary.c_str(), FileName.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw EFCreateError("Cannot create file " + FileName);
  }
}

}  // namespace gdi_internal
