/*
 * Assign lets the source copy itself through AssignTo; the base AssignTo raises EConvertError, so
 * copying works where a class overrides either.
 */
#include "platform/rtl/persistent.h"

#include "platform/rtl/typinfo.h"

REGISTER_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* Source) {
  if (!Source) throw EConvertError("Cannot assign a nil to a " + ClassName());
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

String TPersistent::GetNamePath() const {
  return ClassName();
}
