#pragma once
// Filling a translation component's table in benchmarks, as the stream reader does.

#include "runtime/polyverb.h"

inline TLangItem* AddBenchValue(TPolyverb& p, Integer id, const String& comp, const String& prop,
                                Integer index, const String& text) {
  TLangItem* item = p.NewItem();
  item->Kind = lkValue;
  item->ID = id;
  item->CompName = comp;
  item->PropName = prop;
  item->Index = index;
  item->Text = text;
  p.Languages()->Add(item);
  return item;
}
