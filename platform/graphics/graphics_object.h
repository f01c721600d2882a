#pragma once
// TGraphicsObject: the base of the drawing tools a canvas holds (font, brush,
// pen). Each keeps its properties and makes its handle on first use; a
// change frees the handle and fires OnChange.

#include "platform/rtl/events.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/typinfo.h"

class TGraphicsObject : public TPersistent {
  DECLARE_CLASS(TGraphicsObject, TPersistent)

 public:
  // Fires after every change of a property, with the object as Sender.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed() { OnChange(this); }
};
