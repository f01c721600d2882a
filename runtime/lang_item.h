#pragma once
// One entry of a language table: a language (name, ID, optional flag icon)
// or a translated value (component, property, index, text).

#include "platform/rtl/typinfo.h"

class TIcon;

DECLARE_ENUM(TLangItemKind, lkLanguage, lkValue, lkDetached)

struct TLangItem {
  // Kind, ID, index, property name and text come first, side by side: a
  // look-up reads them together.
  TLangItemKind Kind = lkLanguage;
  // A language's own ID (0..32767), or the ID of the language a value belongs to.
  Integer ID = -1;
  // -1 the whole property; 0 or more a line, a collection item or a sub-property.
  Integer Index = -1;
  // A property name, a pseudo-property name, or "#" and a user-defined string's name.
  String PropName;
  // A language's name, or a value's translated text.
  String Text;
  // The component a value belongs to: an owned component's Name, the owner
  // form's class name, or the translation component's own Name.
  String CompName;
  // A language's flag icon, owned by the entry.
  TIcon* Icon = nullptr;
  // The object a bound value writes into; borrowed, cleared when it leaves.
  TObject* Target = nullptr;
  // The bound property's description; none for pseudo-properties and user strings.
  const TPropInfo* PropInfo = nullptr;

  // Tables hold up to hundreds of thousands of entries and are read again
  // whenever a language file changes: entries come from a pool that keeps
  // freed slots for the next table instead of going through malloc each.
  static void* operator new(size_t Size);
  static void operator delete(void* Block, size_t Size) noexcept;
};
