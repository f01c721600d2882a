// TPolyverb: life cycle, switching, the selector list, the message between
// translation components, user-defined strings, and the binding to a
// language file.

#include "runtime/polyverb.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/controls/application.h"
#include "platform/dialogs/message_box.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/handle_stream.h"
#include "platform/rtl/restore_on_exit.h"
#include "platform/rtl/string_utils.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"
#include "runtime/file_error.h"
#include "runtime/lan_file_layout.h"
#include "runtime/language_file_io.h"

REGISTER_CLASS(TPolyverb)

// ---- Registration ----------------------------------------------------------------

void TPolyverb::Publish(TClassBuilder<TPolyverb>& c) {
  c.Property("About", &TPolyverb::About, &TPolyverb::SetAbout);
  c.Property("AdoptOn", &TPolyverb::AdoptOn, &TPolyverb::SetAdoptOn);
  c.Property("DefaultLanguage", &TPolyverb::DefaultLanguage, &TPolyverb::SetDefaultLanguage);
  // No default: form files store it even when False.
  c.Property("DisableBrowseAtRunTime", &TPolyverb::DisableBrowseAtRunTime,
             &TPolyverb::SetDisableBrowseAtRunTime);
  c.Property("LanguageFile", &TPolyverb::LanguageFile, &TPolyverb::SetLanguageFile);
  c.Property("LanguageFilter", &TPolyverb::LanguageFilter, &TPolyverb::SetLanguageFilter);
  // The table goes into LanguagesData; the property is for the object inspector.
  c.Property("Languages", &TPolyverb::Languages).IsStored = [](TObject*) { return false; };
  c.Property("OnTranslate", &TPolyverb::OnTranslate, &TPolyverb::OnTranslate);
  c.Property("OnTranslated", &TPolyverb::OnTranslated, &TPolyverb::OnTranslated);
}

// ---- Life --------------------------------------------------------------------------------

TPolyverb::TPolyverb(TComponent* AOwner)
    : TPComboBox(AOwner), FLanguages(new TList), FLanguageFilter(new TStringList) {
  FOwnerForm = dynamic_cast<TCustomForm*>(AOwner);
  if (!FOwnerForm && AOwner) FOwnerForm = dynamic_cast<TCustomForm*>(AOwner->Owner());
  FAppDir = IncludeTrailingPathDelimiter(ExtractFilePath(Application->ExeName()));
  FSavedOnChange = OnChange;
  OnChange = TNotifyEvent(this, &TPolyverb::SelectorChange);
  TLangItem* base = NewItem();
  base->Kind = lkLanguage;
  base->ID = 0;
  base->Text = "English";
  FLanguages->Add(base);
  FDefaultLanguage = "English";
  SetCurrentLanguageName("English");
}

TPolyverb::~TPolyverb() {
  // A presenter that outlives us must not call us any more.
  ReleasePresenter();
  if (FLanguages->Count() > 0) {
    ClearLanguages();
    FreeItem(Item(0));
  }
  delete FLanguageFilter;
  delete FLanguages;
}

String TPolyverb::OwnerFormClassName() const {
  if (!FOwnerForm) return {};
  TClass cls = FOwnerForm->ClassType();
  while (cls->ClassParent()) {
    const String& parent = cls->ClassParent()->ClassName();
    if (parent == "TForm" || parent == "TCustomForm" || parent == "TProxyForm") break;
    cls = cls->ClassParent();
  }
  return cls->ClassName();
}

TLangItem* TPolyverb::LineEntry(int Line) const {
  if (Line < 0 || Line >= Items()->Count()) return nullptr;
  return reinterpret_cast<TLangItem*>(Items()->Objects(Line));
}

TLangItem* TPolyverb::SelectedEntry() const {
  return LineEntry(ItemIndex());
}

// ---- Loading -----------------------------------------------------------------------------

void TPolyverb::Loaded() {
  TPComboBox::Loaded();
  if (!FLanguageFile.empty()) {
    LoadFromLanguageFile(FLanguageFile);
  } else {
    RefreshBindings();
    RebuildItems(true);
    CaptureBaseValues();
  }
  // The form shows its designed texts, the base language's, even when the
  // filter hides that language from the selector.
  if (ItemCount() > 0 && Item(0)) SetCurrentLanguageName(Item(0)->Text);
  if (Designing()) return;

  // Start in the language the application's other forms show, another
  // window of this form's class included.
  String candidate;
  for (int i = 0; i < Application->ComponentCount(); ++i) {
    auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
    if (!form) continue;
    for (int j = 0; j < form->ComponentCount(); ++j) {
      auto* other = dynamic_cast<TPolyverb*>(form->Components(j));
      if (!other || other == this) continue;
      if (TLangItem* entry = other->SelectedEntry()) candidate = entry->Text;
      break;
    }
  }
  if (candidate.empty()) candidate = FDefaultLanguage;
  if (!candidate.empty())
    for (int line = 0; line < Items()->Count(); ++line)
      if (TLangItem* entry = LineEntry(line); entry && entry->Text == candidate) {
        SetItemIndex(line);
        break;
      }
  if (ItemIndex() < 0 && Items()->Count() > 0) SetItemIndex(0);
  OnChange(this);
}

// ---- Switching ---------------------------------------------------------------------------

bool TPolyverb::SetLanguage(const String& LanguageName, bool Broadcast) {
  if (Designing()) return false;
  if (LanguageName == FCurrentLanguage) return false;
  // Another form or program may have saved the file since it was read.
  if (LanguageFileChanged()) LoadFromLanguageFile(FLanguageFile);
  OnTranslate(this, LanguageName);
  bool ok = ApplyLanguage(LanguageName);
  if (FUpdateWinIni) WriteIntlProfile();
  Integer id = FindLanguage(LanguageName, true);
  if (id >= 0) {
    // A language the filter hides has no line: the selector then shows none,
    // so the rebuild below does not write the previous language back.
    int selected = -1;
    for (int line = 0; line < Items()->Count() && selected < 0; ++line)
      if (TLangItem* entry = LineEntry(line); entry && entry->ID == id) selected = line;
    SetItemIndex(selected);
  }
  RebuildItems(true);
  if (Broadcast) BroadcastLanguage();
  if (FOwnerForm && FOwnerForm->FormStyle() == fsMDIForm && FOwnerForm->WindowMenu() &&
      FOwnerForm->ClientHandle())
    SendMessage(FOwnerForm->ClientHandle(), WM_MDISETMENU, 0,
                reinterpret_cast<LPARAM>(FOwnerForm->WindowMenu()->Handle()));
  OnTranslated(this, LanguageName, ok);
  return ok;
}

void TPolyverb::SelectorChange(TObject* Sender) {
  FSavedOnChange(Sender);
  if (TLangItem* entry = SelectedEntry()) SetLanguage(entry->Text, true);
}

void TPolyverb::RebuildItems(bool Reapply) {
  TLangItem* selected = SelectedEntry();
  Integer rememberedId = selected ? selected->ID : -1;
  bool remembered = selected != nullptr;
  Items()->BeginUpdate();
  Items()->Clear();
  for (int i = 0; i < ItemCount(); ++i) {
    TLangItem* item = Item(i);
    if (!item || item->Kind != lkLanguage) continue;
    if (FLanguageFilter->IndexOf(item->Text) >= 0) continue;
    int line = Items()->AddObject(item->Text, reinterpret_cast<TObject*>(item));
    // A line without a flag must not keep the flag of the language that stood there before.
    if (item->Icon)
      SetIcon(line, item->Icon);
    else
      DeleteIcon(line);
  }
  Items()->EndUpdate();
  if (!Designing() && Reapply && ItemCount() > 0 && remembered) {
    for (int i = 0; i < ItemCount(); ++i) {
      TLangItem* item = Item(i);
      if (item && item->Kind == lkValue && item->ID == rememberedId && item->CompName == Name())
        ApplyValue(item);
    }
  }
  SetItemIndex(-1);
  if (Designing()) {
    if (TLangItem* base = ItemCount() > 0 ? Item(0) : nullptr)
      for (int line = 0; line < Items()->Count(); ++line)
        if (Items()->Strings(line) == base->Text) {
          SetItemIndex(line);
          break;
        }
  } else if (remembered) {
    for (int line = 0; line < Items()->Count(); ++line)
      if (TLangItem* entry = LineEntry(line); entry && entry->ID == rememberedId) {
        SetItemIndex(line);
        break;
      }
  }
  if (ItemIndex() < 0 && !ShowsHiddenLanguage())
    for (int line = 0; line < Items()->Count(); ++line)
      if (TLangItem* entry = LineEntry(line); entry && entry->Text == FDefaultLanguage) {
        SetItemIndex(line);
        break;
      }
  if (FAdoptOn) RefreshPresenter();
  UpdateAdoptedSelection();
}

bool TPolyverb::ShowsHiddenLanguage() const {
  return !Designing() && FindLanguage(FCurrentLanguage, false) >= 0 &&
         FLanguageFilter->IndexOf(FCurrentLanguage) >= 0;
}

void TPolyverb::SetLanguageFilter(TStrings* Value) {
  if (!Value) return;
  FLanguageFilter->Assign(Value);
  RebuildItems(true);
}

// ---- The language file -------------------------------------------------------------------

namespace {

bool IsBinaryLanguageFile(const String& FileName) {
  return UpperCase(ExtractFileExt(FileName)) == ".LAN";
}

void ShowCloseFailure() {
  MessageDlg("Could not close the file, you may loose memory resources", mtError,
             TMsgDlgButtons{mbOK}, 0);
}

}  // namespace

void TPolyverb::SetLanguageFile(const String& Value) {
  if (Value == FLanguageFile) return;
  if (Value.empty()) {
    FLanguageFile.clear();
    return;
  }
  String name = ExpandLanguageFileName(Value);
  // Through the language files' system calls, so tests can fail each step.
  const TLanguageFileCalls& calls = LanguageFileCalls();
  struct stat status;
  if (calls.Stat(name.c_str(), &status) != 0) {
    Cardinal code = FileErrorFromErrno(errno, name);
    if (code != ERROR_FILE_NOT_FOUND) {
      ShowFileError(name, static_cast<Word>(code));
      return;
    }
    // A new file: prove that the name can be written, and leave nothing behind.
    // Only a file made here is removed again: one that another program made
    // in the meantime stays, and the name is refused like one that cannot be made.
    int fd = calls.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool removed = false;
    if (fd >= 0) {
      if (calls.Close(fd) != 0) ShowCloseFailure();
      FLanguageFile = name;
      removed = calls.Unlink(name.c_str()) == 0;
    }
    if (!removed)
      MessageDlg("Could not delete the language file, you may loose memory resources", mtError,
                 TMsgDlgButtons{mbOK}, 0);
    return;
  }
  Integer handle = FileOpen(name, fmOpenRead | fmShareDenyWrite);
  if (handle < 0) return;
  {
    THandleStream file(handle);
    if (IsBinaryLanguageFile(name)) {
      bool valid = false;
      try {
        valid = ReadText(&file) == LanFileHeader;
      } catch (const EReadError&) {
      }
      if (!valid) {
        MessageDlg("Invalid language file (" + name + ")!", mtWarning, TMsgDlgButtons{mbOK}, 0);
      } else {
        if (!Loading()) LoadFromLanguageFile(name);
        String expanded = name;
        // Stored relative to the program, so the file travels with it.
        size_t at = FAppDir.empty() ? String::npos : name.find(FAppDir);
        if (at != String::npos)
          name = name.substr(0, at) + "%EXEPath%" + name.substr(at + FAppDir.size(), 255);
        FLanguageFile = name;
        // The age of the file just read, so the next switch does not read it again.
        if (!Loading()) FFileAge = ::FileAge(expanded);
      }
    } else if (Loading()) {
      FLanguageFile = name;
    } else if (LoadFromLanguageFile(name)) {
      FLanguageFile = name;
      FFileAge = ::FileAge(name);
    }
  }
  if (!FileClose(handle)) ShowCloseFailure();
}

bool TPolyverb::LoadFromLanguageFile(const String& FileName) {
  String ownKey = OwnerFormClassName();
  String classKey = FOwnerForm ? FOwnerForm->ClassName() : ownKey;
  if (IsBinaryLanguageFile(ExpandLanguageFileName(FileName))) {
    if (ownKey != classKey) LoadFromLanFile(FileName, ownKey + Name());
    LoadFromLanFile(FileName, classKey + Name());
    return true;
  }
  // A text file that cannot be read is reported once, not once per key.
  if (ownKey != classKey && !LoadFromTextFile(FileName, ownKey + Name(), nullptr)) return false;
  return LoadFromTextFile(FileName, classKey + Name(), nullptr);
}

void TPolyverb::NoteLanguageFileWritten(const String& FileName) {
  if (FLanguageFile.empty()) return;
  String own = ExpandLanguageFileName(FLanguageFile);
  if (ExpandLanguageFileName(FileName) == own) FFileAge = ::FileAge(own);
}

void TPolyverb::SaveToLanguageFile() {
  String section = (FOwnerForm ? FOwnerForm->ClassName() : OwnerFormClassName()) + Name();
  if (IsBinaryLanguageFile(ExpandLanguageFileName(FLanguageFile)))
    SaveToLanFile(FLanguageFile, section);
  else
    SaveToTextFile(FLanguageFile, section, nullptr);
}

void TPolyverb::ShowBaseLanguage() {
  if (ItemCount() == 0 || !Item(0)) return;
  // Marked as reading, so the switch does not read the file again.
  TRestoreOnExit<bool> restore(FReadingFile, true);
  SetLanguage(Item(0)->Text, false);
}

bool TPolyverb::LanguageFileChanged() const {
  return !FReadingFile && !FLanguageFile.empty() &&
         FileAge(ExpandLanguageFileName(FLanguageFile)) != FFileAge;
}

bool TPolyverb::SetLanguageIcon(const String& LanguageName, TIcon* Icon) {
  if (!Icon) return false;
  int position = FindLanguage(LanguageName, false);
  if (position < 0) return false;
  try {
    TLangItem* item = Item(position);
    if (!item->Icon) item->Icon = new TIcon;
    item->Icon->Assign(Icon);
    SetIcon(position, item->Icon);
    return true;
  } catch (...) {
    return false;
  }
}

bool TPolyverb::ClearLanguageIcon(const String& LanguageName) {
  int position = FindLanguage(LanguageName, false);
  if (position < 0) return false;
  TLangItem* item = Item(position);
  delete item->Icon;
  item->Icon = nullptr;
  DeleteIcon(position);
  return true;
}

// ---- The message between translation components --------------------------------------

namespace {

// Copies of broadcast names, each kept until every receiver has handled its message.
struct TPendingName {
  std::unique_ptr<String> Name;
  int Receivers;
};

std::map<const char*, TPendingName>& PendingNames() {
  static auto* names = new std::map<const char*, TPendingName>;
  return *names;
}

void ReleasePendingName(const char* Name) {
  auto& names = PendingNames();
  auto it = names.find(Name);
  if (it != names.end() && --it->second.Receivers <= 0) names.erase(it);
}

}  // namespace

void TPolyverb::BroadcastLanguage() {
  if (Designing()) return;
  String ownClass = OwnerFormClassName();
  if (ownClass == "TLangEditorForm" || ownClass == "TAddPropertiesForm" ||
      ownClass == "TCopyFromForm" || ownClass == "TPolyAboutBox")
    return;
  // The language the form shows, which has no selector line when the filter hides it.
  if (FindLanguage(FCurrentLanguage, true) < 0) return;
  std::vector<TPolyverb*> receivers;
  for (int i = 0; i < Application->ComponentCount(); ++i) {
    auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
    if (!form) continue;
    for (int j = 0; j < form->ComponentCount(); ++j)
      if (auto* other = dynamic_cast<TPolyverb*>(form->Components(j)); other && other != this)
        receivers.push_back(other);
  }
  if (receivers.empty()) return;
  auto copy = std::make_unique<String>(FCurrentLanguage);
  const char* name = copy->c_str();
  PendingNames()[name] = TPendingName{std::move(copy), 0};
  for (TPolyverb* receiver : receivers)
    if (PostMessage(receiver->Handle(), WM_LANGUAGECHANGE, 0, reinterpret_cast<LPARAM>(name)))
      ++PendingNames()[name].Receivers;
  if (PendingNames()[name].Receivers == 0) PendingNames().erase(name);
}

void TPolyverb::WndProc(TMessage& Message) {
  if (Message.Msg == WM_LANGUAGECHANGE) {
    const char* name = reinterpret_cast<const char*>(Message.LParam);
    struct TRelease {
      const char* Name;
      ~TRelease() { ReleasePendingName(Name); }
    } release{name};
    SetLanguage(name ? String(name) : String(), false);
  }
  TPComboBox::WndProc(Message);
  if (Message.Msg == WM_PAINT && Designing() && !ComponentState().Contains(csReading)) {
    String before = Items()->Text();
    RefreshBindings();
    RebuildItems(false);
    // Rebuilding asks for a paint; one for an unchanged list would rebuild
    // again on every paint, for ever.
    if (Items()->Text() == before) ValidateRect(Handle(), nullptr);
  }
}

void TPolyverb::Notification(TComponent* AComponent, TOperation Operation) {
  TPComboBox::Notification(AComponent, Operation);
  if (!FLanguages || AComponent == this) return;
  if (Operation == opRemove) {
    // Unnamed components matter too: a presenter, or one of our own menu entries.
    if (AComponent == FAdoptOn) {
      if (IsDestroying())
        FAdoptOn = nullptr;
      else
        SetAdoptOn(nullptr);
    }
    auto forget = [AComponent](std::vector<TMenuItem*>& Items) {
      Items.erase(std::remove(Items.begin(), Items.end(), AComponent), Items.end());
    };
    forget(FPresenterItems);
    forget(FRetiredItems);
  }
  bool changed = false;
  if (Operation == opRemove && !IsDestroying()) {
    // By the bound target: the name may differ in letter case or have
    // changed since the value was bound.
    for (int i = 1; i < ItemCount(); ++i) {
      TLangItem* item = Item(i);
      if (!item || item->Kind != lkValue) continue;
      bool bound = item->Target == AComponent;
      if (bound || (!item->Target && !AComponent->Name().empty() &&
                    SameIdent(item->CompName, AComponent->Name()))) {
        item->Kind = lkDetached;
        item->Target = nullptr;
        item->PropInfo = nullptr;
        changed = true;
      }
    }
  } else if (Operation == opInsert && !Loading() && !AComponent->Name().empty()) {
    for (int i = 1; i < ItemCount(); ++i) {
      TLangItem* item = Item(i);
      if (item && item->Kind == lkDetached && SameIdent(item->CompName, AComponent->Name())) {
        item->Kind = lkValue;
        changed = true;
      }
    }
  }
  if (changed) {
    TableChanged();
    // Only the designer's changes go to the file: a program that frees a
    // component at run time must not strip its translations from the file.
    if (!FLanguageFile.empty() && Designing()) SaveToLanguageFile();
    BindValues();
  }
}

// ---- User-defined strings ----------------------------------------------------------------

namespace {

// Expansion ends after this many nested references or replacements, so
// strings that refer to each other in a cycle still give a result.
constexpr int kMaxUserStringDepth = 32;
constexpr int kMaxUserStringReplacements = 4096;

// Whether Text names another string ("&Name&"). Eight bytes a step: most
// texts are short, and memchr's set-up costs more than they take. In line:
// a look-up is not much longer than a call.
[[gnu::always_inline]] inline bool HasAmpersand(std::string_view Text) {
  constexpr uint64_t ones = 0x0101010101010101ull;
  auto has = [](const char* At) {
    uint64_t word;
    std::memcpy(&word, At, 8);
    word ^= ones * '&';
    return ((word - ones) & ~word & (ones << 7)) != 0;
  };
  const char* p = Text.data();
  size_t n = Text.size();
  if (n < 8) return std::find(p, p + n, '&') != p + n;
  for (; n > 8; p += 8, n -= 8)
    if (has(p)) return true;
  // The last eight bytes, overlapping those already looked at.
  return has(p + n - 8);
}

}  // namespace

inline void TPolyverb::RefreshUserStrings() {
  bool tableChanged = FIndexedVersion != FTableVersion ||
                      FIndexedListChanges != FLanguages->Changes() ||
                      FIndexedEdits != LangItemKeyEdits.load(std::memory_order_relaxed);
  if (!tableChanged && FIndexedLanguageChanges == FCurrentLanguageChanges) [[likely]]
    return;
  if (tableChanged) IndexUserStrings();
  // The language's ID is looked up once per choice of language and per version of the table.
  FIndexedLanguageID = std::max<Integer>(FindLanguage(FCurrentLanguage, true), 0);
  FIndexedLanguageChanges = FCurrentLanguageChanges;
}

void TPolyverb::IndexUserStrings() {
  FIndexedEdits = LangItemKeyEdits.load(std::memory_order_relaxed);
  struct TFound {
    const TLangItem* Item;
    uint64_t Hash;
  };
  std::vector<TFound> found;
  found.reserve(static_cast<size_t>(ItemCount()));
  size_t bytes = 0;
  for (int i = 1; i < ItemCount(); ++i) {
    const TLangItem* item = Item(i);
    if (!item || item->Kind != lkValue || item->PropName.empty() || item->PropName[0] != '#')
      continue;
    found.push_back(
        {item, TUserStringIndex::Hash(item->ID, std::string_view(item->PropName).substr(1))});
    bytes += item->PropName.size() + item->Text.size();
  }
  FUserStrings.Reset(found.size(), bytes);
  // The slots a few strings ahead are fetched while this one goes in.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < found.size(); ++i) {
    if (i + kAhead < found.size()) FUserStrings.Prefetch(found[i + kAhead].Hash);
    const TLangItem* item = found[i].Item;
    FUserStrings.Add(found[i].Hash, item->ID, std::string_view(item->PropName).substr(1),
                     item->Text);
  }
  FIndexedVersion = FTableVersion;
  FIndexedListChanges = FLanguages->Changes();
}

String TPolyverb::GetUserString(const String& Name) {
  RefreshUserStrings();
  // The common case without further calls: the current language has the
  // string, and it names no other.
  std::string_view text;
  if (FUserStrings.Find(FIndexedLanguageID, Name, text) && !text.empty() && !HasAmpersand(text))
    return String(text);
  int budget = kMaxUserStringReplacements;
  return GetUserStringAt(Name, 0, budget);
}

String TPolyverb::GetUserStringAt(const String& Name, int Depth, int& Budget) {
  RefreshUserStrings();
  // Most texts name no other string: those are copied here, without a call.
  auto expand = [&](std::string_view Text) {
    return !HasAmpersand(Text) ? String(Text) : ExpandUserStringsAt(Text, Depth, Budget);
  };
  Integer id = FIndexedLanguageID;
  std::string_view text;
  if (FUserStrings.Find(id, Name, text)) {
    String result = expand(text);
    if (!result.empty() || id == 0) return result;
  }
  if (id != 0 && FUserStrings.Find(0, Name, text)) return expand(text);
  return {};
}

String TPolyverb::ExpandUserStrings(const String& Text) {
  int budget = kMaxUserStringReplacements;
  return ExpandUserStringsAt(Text, 0, budget);
}

String TPolyverb::ExpandUserStringsAt(std::string_view Text, int Depth, int& Budget) {
  // Most texts name no other string.
  if (Depth >= kMaxUserStringDepth || !HasAmpersand(Text)) return String(Text);
  // A copy before any look-up: Text may lie in the user-string index.
  String text(Text);
  for (;;) {
    size_t open = text.find('&');
    if (open == String::npos || open + 2 > text.size()) break;
    // The closing ampersand is looked for in the 255 characters that start two after the opening
    // one.
    size_t close = text.find('&', open + 2);
    if (close == String::npos || close - (open + 2) >= 255) break;
    String name = text.substr(open + 1, close - open - 1);
    if (name.find(' ') != String::npos) break;
    if (Budget-- <= 0) break;
    text.replace(open, close - open + 1, GetUserStringAt(name, Depth + 1, Budget));
  }
  return text;
}
