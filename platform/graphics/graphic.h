#pragma once
// TGraphic: an image a canvas can draw (icon, bitmap), with its stream and
// file forms.

#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

class TCanvas;

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* SInvalidIcon = "Icon image is not valid";
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SChangeIconSize = "Cannot change the size of an icon";
inline constexpr const char* SUnknownExtension = "Unknown picture file extension (.%s)";

class TGraphic : public TPersistent {
  DECLARE_CLASS(TGraphic, TPersistent)

 public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;

  // Read from the stream's position; raise EInvalidGraphic for bytes that
  // are not such an image and the stream's read error when it ends early.
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  // Raise the file stream's errors (EFOpenError...). Saving writes a new
  // file beside the old one and renames it over it, so a failed save leaves
  // the old file in place.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

  // Set by every change.
  bool Modified = false;
  // Fires after every change of the image, with the graphic as Sender.
  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws the image into Rect (stretched where the graphic can stretch).
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  virtual void Changed();
};
