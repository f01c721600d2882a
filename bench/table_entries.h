#pragma once
// Filling a translation component's table in benchmarks, as the stream reader does.

#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

inline TLangItem* AddBenchValue(TPolyverb& p, Integer id, const String& comp, const String& prop,
                                Integer index, const String& text) {
  return AppendLanguageValue(p, id, comp, prop, index, text);
}
