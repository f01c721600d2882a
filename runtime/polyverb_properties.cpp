// Binding values to components and properties, writing a language into the
// form, reading properties back as text, and rebuilding the base language.

#include <unordered_set>

#include "platform/controls/application.h"
#include "platform/graphics/color.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/windows/win_api.h"
#include "runtime/polyverb.h"
#include "runtime/position_index.h"

namespace {

// Ties table values to the components and properties they name, writes a language into the form,
// and reads the form's texts back as base values. RefreshBindings has to run first, because
// ApplyValue and CaptureValue work from the Target and PropInfo it leaves in each entry.
// ApplyLanguage writes the chosen language and then the base values, ID 0, for whatever it did not
// cover, so a missing translation shows the base text. Names that start with '#' are user strings,
// which are neither written to a property nor captured.
bool IsUserString(const TLangItem* Item) {
  return !Item->PropName.empty() && Item->PropName[0] == '#';
}

bool IsCaptionCollection(const TObject* Object) {
  const String name = Object->ClassName();
  return name == "TDBGridColumns" || name == "TListColumns" || name == "THeaderSections" ||
         name == "TStatusPanels";
}

// The object that receives a caption collection item's text, and its property.
const TPropInfo* CollectionItemTextProperty(TObject*& Object) {
  // Object is a reference: when the item has a Title object, the caller's pointer moves to it. A
  // grid column is thus written through Title.Caption, while a status panel, having neither Title
  // nor Caption, falls through to Text.
  if (const TPropInfo* title = GetPropInfo(Object, "Title"); title && title->Kind() == tkClass) {
    Object = GetObjectProp(Object, title);
    if (!Object) return nullptr;
  }
  if (const TPropInfo* caption = GetPropInfo(Object, "Caption")) return caption;
  return GetPropInfo(Object, "Text");
}

// Writes Text into the property by its type kind; false when it does not convert.
bool WriteByKind(TObject* Instance, const TPropInfo* Prop, const String& Text) {
  switch (Prop->Kind()) {
    case tkString:
    case tkLString:
    case tkWString:
      SetStrProp(Instance, Prop, Text);
      return true;
    case tkChar:
      // The unsigned cast keeps characters above 127 from becoming negative ordinals.
      SetOrdProp(Instance, Prop, Text.empty() ? 0 : static_cast<unsigned char>(Text[0]));
      return true;
    case tkInteger: {
      // A colour may be a name or a number. Empty text is not taken as 0 here, unlike for other
      // integers: it reaches StrToInt, which raises, and ApplyValue reports failure.
      if (Prop->Name == "Color") {
        Longint color;
        if (IdentToColor(Text, color)) {
          SetOrdProp(Instance, Prop, color);
          return true;
        }
      } else if (Text.empty()) {
        SetOrdProp(Instance, Prop, 0);
        return true;
      }
      SetOrdProp(Instance, Prop, StrToInt(Text));
      return true;
    }
    case tkEnumeration: {
      // An unknown name gives a negative value, and the property is left as it is.
      int value = GetEnumValue(Prop->PropType, Text);
      if (value < 0) return false;
      SetOrdProp(Instance, Prop, value);
      return true;
    }
    case tkSet:
      // A set is stored as the decimal value of its bit mask: elements 0 and 2 make 5.
      SetOrdProp(Instance, Prop, static_cast<uint32_t>(StrToInt(Text)));
      return true;
    case tkFloat:
      SetFloatProp(Instance, Prop, StrToFloat(Text));
      return true;
    default:
      return true;  // wide characters, events and the rest take nothing
  }
}

String ReadByKind(TObject* Instance, const TPropInfo* Prop) {
  switch (Prop->Kind()) {
    case tkString:
    case tkLString:
    case tkWString:
      return GetStrProp(Instance, Prop);
    case tkChar:
      return String(1, static_cast<char>(GetOrdProp(Instance, Prop)));
    case tkInteger: {
      Int64 value = GetOrdProp(Instance, Prop);
      if (Prop->Name == "Color") {
        String ident;
        // A colour without a name is captured as empty text.
        return ColorToIdent(static_cast<Longint>(value), ident) ? ident : String();
      }
      return IntToStr(value);
    }
    case tkEnumeration:
      return GetEnumName(Prop->PropType, GetOrdProp(Instance, Prop));
    case tkSet:
      // The unsigned step keeps a mask with its top bit set from being printed as a negative
      // number.
      return IntToStr(static_cast<Int64>(static_cast<uint32_t>(GetOrdProp(Instance, Prop))));
    case tkFloat:
      return FloatToStr(GetFloatProp(Instance, Prop));
    case tkMethod:
      return Prop->PropType->Name;
    default:
      return {};
  }
}

}  // namespace

// ---- Binding --------------------------------------------------------------------------

void TPolyverb::CheckValueTargets() {
  String ownClass = OwnerFormClassName();
  for (int i = 0; i < ItemCount(); ++i) {
    TLangItem* item = Item(i);
    if (!item || (item->Kind != lkValue && item->Kind != lkDetached)) continue;
    TComponent* target = FOwnerForm ? FOwnerForm->FindComponent(item->CompName) : nullptr;
    if (!target && item->CompName == Name()) target = this;
    if (!target) {
      // The form is not among its own components, so it is recognised by class name, under either
      // of two keys.
      bool isForm =
          item->CompName == ownClass || (FOwnerForm && item->CompName == FOwnerForm->ClassName());
      if (!isForm) item->Kind = lkDetached;
    } else if (item->Kind == lkDetached) {
      // A component that exists again gets its values back; BindValues may still detach them if
      // the property is missing.
      item->Kind = lkValue;
    }
  }
}

void TPolyverb::BindValues() {
  PackTable();
  String ownClass = OwnerFormClassName();
  for (int i = 0; i < ItemCount(); ++i) {
    TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue) continue;
    TComponent* target = nullptr;
    if (FOwnerForm && (item->CompName == ownClass || item->CompName == FOwnerForm->ClassName()))
      target = FOwnerForm;
    else if (FOwnerForm)
      target = FOwnerForm->FindComponent(item->CompName);
    if (!target && item->CompName == Name()) target = this;
    item->Target = target;
    item->PropInfo = nullptr;
    if (!target) {
      item->Kind = lkDetached;
      continue;
    }
    // For a class property this finds only the outer object; Index picks the part inside it when
    // the value is applied or captured.
    item->PropInfo = GetPropInfo(target, item->PropName);
    // On the translation component itself an unknown name is a pseudo-property or a user string.
    if (!item->PropInfo && target != this) {
      item->Kind = lkDetached;
      item->Target = nullptr;
    }
  }
}

void TPolyverb::RefreshBindings() {
  // The order matters: BindValues skips detached entries, and only CheckValueTargets can revive
  // them.
  CheckValueTargets();
  BindValues();
}

// ---- Writing values -----------------------------------------------------------------------

bool TPolyverb::ApplyLanguage(const String& LanguageName) {
  Integer id = FindLanguage(LanguageName, true);
  if (Designing() || id == -1) return false;
  bool ok = true;
  // For the language already in use no value is written, yet the window refresh below still runs.
  if (LanguageName != FCurrentLanguage) {
    SetCurrentLanguageName(LanguageName);
    TCursorScope hourglass;
    // A label whose caption and font both change measures once, after both.
    TAutoSizeBatch measureOnce;
    // The values written for this language, so the base language fills in only the rest.
    TPositionIndex applied;
    if (id != 0) {
      for (int i = 0; i < ItemCount(); ++i) {
        TLangItem* item = Item(i);
        // A user string is written nowhere, and no base value shares its key.
        if (!item || item->Kind != lkValue || item->ID != id || IsUserString(item)) continue;
        // Only successful writes are recorded, so a value that fails here still gets its base text
        // in the second pass.
        if (ApplyValue(item)) {
          // Sized at the first value written: a table of user strings writes none.
          if (applied.Count() == 0) applied.Reset(static_cast<size_t>(ItemCount()) / 2);
          // The index stores table positions, so the table must not be packed or reordered between
          // the two passes.
          applied.Insert(ValueHash(item), i,
                         [&](int Position) { return SameValue(Item(Position), item); });
        } else {
          ok = false;
        }
      }
    }
    for (int i = 0; i < ItemCount(); ++i) {
      TLangItem* item = Item(i);
      if (!item || item->Kind != lkValue || item->ID != 0 || IsUserString(item)) continue;
      // Count is tested first because the index is not sized until something has been inserted.
      if (applied.Count() && applied.Find(ValueHash(item), [&](int Position) {
            return SameValue(Item(Position), item);
          }) >= 0)
        continue;
      if (!ApplyValue(item)) ok = false;
    }
  }
  if (FOwnerForm && FOwnerForm->HandleAllocated()) {
    if (FOwnerForm->FormStyle() == fsMDIForm && FOwnerForm->ClientHandle()) {
      SendMessage(FOwnerForm->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
    } else if (FOwnerForm->FormStyle() == fsMDIChild && FOwnerForm->WindowState() == wsMaximized) {
      // Client width goes in the low word and height in the high word, as WM_SIZE expects. The
      // child handles a restore and then a maximize without its window state really changing.
      LPARAM size = MAKELPARAM(static_cast<WORD>(FOwnerForm->ClientWidth()),
                               static_cast<WORD>(FOwnerForm->ClientHeight()));
      SendMessage(FOwnerForm->Handle(), WM_SIZE, SIZE_RESTORED, size);
      SendMessage(FOwnerForm->Handle(), WM_SIZE, SIZE_MAXIMIZED, size);
    }
  }
  return ok;
}

bool TPolyverb::ApplyValue(TLangItem* Item) {
  if (IsUserString(Item)) return false;
  TObject* instance = Item->Target;
  const TPropInfo* prop = Item->PropInfo;
  try {
    // An index into a class property means a line of a string list, an item of a collection, or,
    // for other objects, a slot in the sorted property list.
    if (Item->Index >= 0 && prop && prop->Kind() == tkClass) {
      TObject* object = GetObjectProp(instance, prop);
      if (!object) return false;
      if (auto* strings = dynamic_cast<TStrings*>(object)) {
        if (Item->Index >= strings->Count()) return false;
        // Lines of this class are left alone, but the value still counts as applied.
        if (strings->ClassName() != "TTabPageAccess")
          strings->Put(Item->Index, ExpandUserStrings(Item->Text));
        return true;
      }
      if (auto* collection = dynamic_cast<TCollection*>(object)) {
        // Other collections take no text, and this is not reported as a failure.
        if (!IsCaptionCollection(collection)) return true;
        if (Item->Index >= collection->Count()) return false;
        TObject* receiver = collection->Items(Item->Index);
        if (const TPropInfo* text = CollectionItemTextProperty(receiver))
          SetStrProp(receiver, text, Item->Text);
        return true;
      }
      instance = object;
      prop = GetIndexedPropInfo(Item, object);
      // Past the end of the object's properties: nothing to write into.
      if (!prop) return false;
    }
    // Without a property the name is a pseudo-property of the translation component itself.
    if (!prop) return ApplySetting(Item, ExpandUserStrings(Item->Text));
    return WriteByKind(instance, prop, ExpandUserStrings(Item->Text));
  } catch (const std::exception&) {
    // Text that does not convert, such as "abc" for an integer, ends here. ApplyLanguage notes the
    // failure and goes on with the next value.
    return false;
  }
}

const TPropInfo* TPolyverb::GetIndexedPropInfo(const TLangItem* Item, TObject* Instance) const {
  if (!Item->PropInfo || Item->Index < 0 || Item->PropInfo->Kind() != tkClass || !Instance)
    return nullptr;
  // Index 2 means the third property in sorted order, so adding or removing a published property
  // of that class can change what a stored index refers to.
  const std::vector<const TPropInfo*>& list = GetSortedPropList(Instance->ClassType());
  if (Item->Index >= static_cast<Integer>(list.size())) return nullptr;
  return list[static_cast<size_t>(Item->Index)];
}

// ---- Reading values ---------------------------------------------------------------------

String TPolyverb::CaptureValue(TLangItem* Item) {
  if (IsUserString(Item)) return {};
  const TPropInfo* prop = Item->PropInfo;
  // Only a bound entry can be a pseudo-property; a detached one reads as empty.
  if (!prop) return Item->Kind == lkValue ? CaptureSetting(Item->PropName) : String();
  try {
    TObject* instance = Item->Target;
    if (Item->Index >= 0 && prop->Kind() == tkClass) {
      TObject* object = GetObjectProp(instance, prop);
      if (!object) return {};
      if (auto* strings = dynamic_cast<TStrings*>(object))
        return Item->Index < strings->Count() ? strings->Strings(Item->Index) : String();
      if (auto* collection = dynamic_cast<TCollection*>(object)) {
        if (!IsCaptionCollection(collection) || Item->Index >= collection->Count()) return {};
        TObject* receiver = collection->Items(Item->Index);
        const TPropInfo* text = CollectionItemTextProperty(receiver);
        return text ? GetStrProp(receiver, text) : String();
      }
      const TPropInfo* sub = GetIndexedPropInfo(Item, object);
      // A nested object has no text of its own to capture.
      if (!sub || sub->Kind() == tkClass) return {};
      return ReadByKind(object, sub);
    }
    return ReadByKind(instance, prop);
  } catch (const std::exception&) {
    return {};
  }
}

void TPolyverb::CaptureBaseValues() {
  auto key = [](const TLangItem* item) {
    // The language ID is left out, so all translations of one property share a key, such as
    // "Button1Caption-1".
    return item->CompName + item->PropName + std::to_string(item->Index);
  };
  std::unordered_set<String> indexed;
  for (int i = 0; i < ItemCount(); ++i) {
    TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue || item->ID != 0) continue;
    // Base user strings are kept because the form holds no property from which they could be read
    // back.
    if (IsUserString(item))
      indexed.insert(key(item));
    else
      FreeItemAt(i);
  }
  PackTable();
  // Fixed before the loop, since the copies are appended to the same table and must not be
  // visited.
  int end = ItemCount();
  for (int i = 1; i < end; ++i) {
    TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue || item->ID == 0) continue;
    String k = key(item);
    // With Button1.Caption in languages 1 and 2, the first entry creates the base copy and the
    // second finds its key here.
    if (indexed.count(k)) continue;
    TLangItem* copy = CopyItem(item);
    copy->ID = 0;
    // Reads what the form shows now, so the form must be in its base language when this runs;
    // LoadFromLanFile calls ShowBaseLanguage beforehand for that.
    copy->Text = CaptureValue(copy);
    FLanguages->Add(copy);
    indexed.insert(std::move(k));
  }
  TableChanged();
}
