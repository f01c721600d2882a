#pragma once
// TPersistent: an object that can copy itself from another (Assign) and whose
// published properties go into form files.

#include "platform/rtl/object.h"

class TFiler;

class TPersistent : public TObject {
  DECLARE_CLASS(TPersistent, TObject)

 public:
  // Copies Source into this object. Raises EConvertError when neither class
  // knows how to do it ("Cannot assign a TFoo to a TBar").
  virtual void Assign(TPersistent* Source);
  // Lets a class store data that is not a published property (binary properties).
  virtual void DefineProperties(TFiler* Filer) {}
  // The name path used in messages ("Form1.Button1").
  virtual String GetNamePath() const;

 protected:
  virtual void AssignTo(TPersistent* Dest);
  // The object that owns this one for the form writer's sake (a collection's owner).
  virtual TPersistent* GetOwner() const { return nullptr; }
};
