#pragma once
// Small forms with a translation component, built from form-file text whose
// LanguagesData comes from a table put together in the test.

#include <functional>

#include "platform/controls/application.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/memory_stream.h"
#include "platform/windows/win_api.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

// Appends a value entry as the stream reader would.
inline TLangItem* AddValue(TPolyverb& Polyverb, Integer ID, const String& CompName,
                           const String& PropName, Integer Index, const String& Text) {
  TLangItem* item = AppendLanguageValue(Polyverb, ID, CompName, PropName, Index, Text);
  Polyverb.TableChanged();
  return item;
}

inline String ImageOf(TPolyverb& Polyverb) {
  TMemoryStream stream;
  Polyverb.WriteLanguagesData(&stream);
  return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// The LanguagesData of a table that Build fills, as form-file hex lines.
inline String LanguagesDataText(const std::function<void(TPolyverb&)>& Build) {
  TPolyverb source(nullptr);
  Build(source);
  String image = ImageOf(source);
  static const char hex[] = "0123456789ABCDEF";
  String text = "    LanguagesData = {\n      ";
  for (unsigned char c : image) {
    text += hex[c >> 4];
    text += hex[c & 15];
  }
  return text + "}\n";
}

// Reads a form owned by the application (so other forms find it) from Text.
template <class T>
T* LoadForm(const String& Text) {
  auto* form = dynamic_cast<T*>(CreateComponentFromText(Text, Application));
  return form;
}

inline TPolyverb* PolyverbOf(TComponent* Form, const char* Name = "Polyverb1") {
  return dynamic_cast<TPolyverb*>(Form->FindComponent(Name));
}
