#pragma once
// One entry of a language table: a language (name, ID, optional flag icon)
// or a translated value (component, property, index, text).

#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/rtl/typinfo.h"

class TIcon;

DECLARE_ENUM(TLangItemKind, lkLanguage, lkValue, lkDetached)

// Entries are public and may be changed in place by anyone who holds the
// table. An index over entries (the user-string look-up, which keeps the
// texts beside the names) must never answer differently from a scan, so every
// change of a field it reads (kind, language ID, property name, text) moves
// this count, and an index built under an older count is built again before
// it answers.
inline std::atomic<uint64_t> LangItemKeyEdits{0};

inline void NoteLangItemKeyEdit() {
  LangItemKeyEdits.fetch_add(1, std::memory_order_relaxed);
}

// A kind or an ID that counts its changes; reads as the plain value.
template <class T>
class TLangItemKey {
 public:
  TLangItemKey() = default;
  explicit TLangItemKey(T Value) : FValue(Value) {}
  TLangItemKey(const TLangItemKey&) = default;
  TLangItemKey& operator=(const TLangItemKey& Other) { return *this = Other.FValue; }
  TLangItemKey& operator=(T Value) {
    if (FValue != Value) {
      FValue = Value;
      NoteLangItemKeyEdit();
    }
    return *this;
  }
  operator T() const { return FValue; }
  // Sets the value of an entry that no table holds yet, without counting: no
  // index has seen it, and adding it to a table is a change of its own.
  void Fill(T Value) { FValue = Value; }

 private:
  T FValue{};
};

// A property name or a text that counts its changes. It is a String for
// every reading use; the ways to change it in place count as changes (binding
// a String& to it and writing through that does not: nothing here does).
class TLangItemString : public String {
 public:
  TLangItemString() = default;
  TLangItemString(String Value) : String(std::move(Value)) {}
  explicit TLangItemString(std::string_view Value) : String(Value) {}
  TLangItemString(const TLangItemString&) = default;
  TLangItemString& operator=(const TLangItemString& Other) {
    return Set(static_cast<const String&>(Other));
  }
  template <class TValue, class = std::enable_if_t<std::is_assignable_v<String&, TValue&&>>>
  TLangItemString& operator=(TValue&& Value) {
    return Set(String(std::forward<TValue>(Value)));
  }
  template <class... TArgs>
  TLangItemString& assign(TArgs&&... Args) {
    String value;
    value.assign(std::forward<TArgs>(Args)...);
    return Set(std::move(value));
  }
  template <class TValue>
  TLangItemString& operator+=(TValue&& Value) {
    NoteLangItemKeyEdit();
    String::operator+=(std::forward<TValue>(Value));
    return *this;
  }
  void clear() { Set(String()); }
  // As TLangItemKey::Fill: for an entry that no table holds yet.
  void Fill(std::string_view Value) { String::assign(Value); }
  // Writing access may change the string.
  char& operator[](size_t Position) {
    NoteLangItemKeyEdit();
    return String::operator[](Position);
  }
  const char& operator[](size_t Position) const { return String::operator[](Position); }

 private:
  TLangItemString& Set(const String& Value) {
    if (static_cast<const String&>(*this) != Value) {
      String::operator=(Value);
      NoteLangItemKeyEdit();
    }
    return *this;
  }
  TLangItemString& Set(String&& Value) {
    if (static_cast<const String&>(*this) != Value) {
      String::operator=(std::move(Value));
      NoteLangItemKeyEdit();
    }
    return *this;
  }
};

struct TLangItem {
  TLangItem() = default;
  // A value entry, its texts copied in as it is made (a reader's way: it
  // costs less than filling the texts of an empty entry one by one).
  TLangItem(TLangItemKind AKind, Integer AID, Integer AIndex, std::string_view APropName,
            std::string_view AText, std::string_view ACompName)
      : Kind(AKind),
        ID(AID),
        Index(AIndex),
        PropName(APropName),
        Text(AText),
        CompName(ACompName) {}

  // Kind, ID, index, property name and text come first, side by side: a
  // look-up reads them together.
  TLangItemKey<TLangItemKind> Kind{lkLanguage};
  // A language's own ID (0..32767), or the ID of the language a value belongs to.
  TLangItemKey<Integer> ID{-1};
  // -1 the whole property; 0 or more a line, a collection item or a sub-property.
  Integer Index = -1;
  // A property name, a pseudo-property name, or "#" and a user-defined string's name.
  TLangItemString PropName;
  // A language's name, or a value's translated text.
  TLangItemString Text;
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
