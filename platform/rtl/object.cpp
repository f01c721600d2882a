/*
 * Implements class identity through the virtual ClassType, and destruction that calls
 * BeforeDestruction while derived parts still exist.
 */
#include "platform/rtl/object.h"

#include "platform/rtl/typinfo.h"

TClass TObject::StaticClass() {
  static const TClassInfo* info = [] {
    auto* c = new TClassInfo("TObject", nullptr, TypeInfoFor(static_cast<TObject**>(nullptr)));
    return c;
  }();
  return info;
}

void TObject::Free() {
  delete this;
}

void TObject::operator delete(TObject* Object, std::destroying_delete_t) {
  Object->BeforeDestruction();
  // The whole object's storage, wherever this part of it lies.
  void* storage = dynamic_cast<void*>(Object);
  // Virtual, so the derived destructors run too; the storage address had to be taken while the
  // object was alive.
  Object->~TObject();
  ::operator delete(storage);
}

String TObject::ClassName() const {
  return ClassType()->ClassName();
}

bool TObject::InheritsFrom(TClass ancestor) const {
  return ClassType()->InheritsFrom(ancestor);
}
