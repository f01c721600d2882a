/*
 * Calls StaticClass on the six rtl classes once per process; the static flag is set before those
 * calls, so a repeated or nested call returns at once.
 */
#include "platform/rtl/rtl_registration.h"

#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/typinfo.h"

void RegisterRtlArea() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  TCollectionItem::StaticClass();
  TCollection::StaticClass();
  TComponent::StaticClass();
  TPersistent::StaticClass();
  TStringList::StaticClass();
  TStrings::StaticClass();
}
