#pragma once
// TPicture: holds one graphic of any kind and reads it from a file of the
// kind its extension names (.ico an icon; .bmp and .png a bitmap).

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/events.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/typinfo.h"

class TPicture : public TPersistent {
  DECLARE_CLASS(TPicture, TPersistent)

 public:
  TPicture() = default;
  ~TPicture() override;

  // Null while the picture is empty; owned by the picture.
  TGraphic* Graphic() const { return FGraphic; }
  // Holds a copy of Value (null empties the picture).
  void SetGraphic(TGraphic* Value);
  // The graphic as an icon or bitmap; a graphic of another kind (or none) is
  // first replaced by an empty one of that kind.
  TIcon* Icon();
  TBitmap* Bitmap();

  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Raises EInvalidGraphic "Unknown picture file extension (.xyz)" for other
  // extensions, and the graphic's and file's errors.
  void LoadFromFile(const String& FileName);
  // Raises EInvalidGraphicOperation when the picture is empty.
  void SaveToFile(const String& FileName);

  // Takes a copy of a picture's graphic, or of a graphic; null empties.
  void Assign(TPersistent* Source) override;

  // Fires after every change of the graphic, with the picture as Sender.
  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* Dest) override;

 private:
  void Replace(TGraphic* Value);
  template <class G>
  G* GraphicAs();

  TGraphic* FGraphic = nullptr;
};
