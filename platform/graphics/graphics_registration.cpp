/*
 * Registers the runtime library area first and then calls StaticClass on each graphics class, once
 * per process however often it is asked.
 */
#include "platform/graphics/graphics_registration.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/graphics_object.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/rtl_registration.h"

void RegisterGraphicsArea() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls below, so a nested call returns at once instead of recursing.
  registered = true;
  RegisterRtlArea();
  TBitmap::StaticClass();
  TBrush::StaticClass();
  TCanvas::StaticClass();
  TFont::StaticClass();
  TGraphic::StaticClass();
  TGraphicsObject::StaticClass();
  TIcon::StaticClass();
  TPen::StaticClass();
  TPicture::StaticClass();
}
