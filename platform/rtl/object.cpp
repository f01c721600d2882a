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
  BeforeDestruction();
  delete this;
}

String TObject::ClassName() const {
  return ClassType()->ClassName();
}

bool TObject::InheritsFrom(TClass ancestor) const {
  return ClassType()->InheritsFrom(ancestor);
}
