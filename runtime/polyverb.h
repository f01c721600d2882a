#pragma once
// TPolyverb: the translation component. It owns its form's language table,
// stores it in the form file (LanguagesData) or a language file, lists the
// languages in its own icon combo box or an adopted presenter, and writes a
// chosen language into the form's components, the locale settings and the
// system menu, then tells every other translation component to follow.
//
// The members live in several files by topic: polyverb_table.cpp (the
// table), polyverb_stream.cpp (LanguagesData), polyverb.cpp (life cycle and
// switching), polyverb_properties.cpp (binding, writing and reading values),
// polyverb_locale.cpp (locale settings and system menu),
// polyverb_presenters.cpp (AdoptOn), polyverb_lan_file.cpp and
// polyverb_text_file.cpp (the binary and text language files).

#include "platform/controls/forms.h"
#include "platform/rtl/list.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/string_list.h"
#include "runtime/lang_item.h"
#include "runtime/pcombbox.h"
#include "runtime/user_string_index.h"

DECLARE_EVENT(TTranslateEvent, void(TObject* Sender, const String& LanguageName));
DECLARE_EVENT(TTranslatedEvent, void(TObject* Sender, const String& LanguageName, bool Successful));

// The message by which translation components keep one language: LParam
// points at the language's name.
constexpr UINT WM_LANGUAGECHANGE = 46956;

class TPolyverb;
// The language editor, installed by the editor library when a program links
// it: shows the editor modally on Component and returns its modal result.
// The runtime does not depend on the editor; null when none is linked.
using TLanguageEditorRunner = int (*)(TPolyverb* Component);
void SetLanguageEditorRunner(TLanguageEditorRunner Runner);
TLanguageEditorRunner LanguageEditorRunner();

class TPolyverb : public TPComboBox {
  DECLARE_CLASS(TPolyverb, TPComboBox)

 public:
  explicit TPolyverb(TComponent* AOwner);
  ~TPolyverb() override;
  static void Publish(TClassBuilder<TPolyverb>& c);

  // ---- Switching (polyverb.cpp)
  // Switches the form to a language; Broadcast tells the other translation
  // components. False for the current language, at design time, or when a
  // value could not be written.
  bool SetLanguage(const String& LanguageName, bool Broadcast);
  // A user-defined string in the current language (base language fallback),
  // with references to other strings (&Name&) expanded.
  String GetUserString(const String& Name);
  String ExpandUserStrings(const String& Text);
  bool SetLanguageIcon(const String& LanguageName, TIcon* Icon);
  bool ClearLanguageIcon(const String& LanguageName);
  void RebuildItems(bool Reapply) override;
  String OwnerFormClassName() const;
  const String& CurrentLanguage() const { return FCurrentLanguage; }
  TCustomForm* OwnerForm() const { return FOwnerForm; }

  // ---- The table (polyverb_table.cpp)
  TList* Languages() const { return FLanguages; }
  int ItemCount() const { return FLanguages->Count(); }
  // The entry at a position; null for an empty slot.
  TLangItem* Item(int Position) const {
    return static_cast<TLangItem*>(FLanguages->Items(Position));
  }
  TLangItem* NewItem();
  void FreeItem(TLangItem* Item);
  void FreeItemAt(int Position);
  TLangItem* CopyItem(const TLangItem* Item);
  static void AssignText(String& Field, const String& Value) { Field = Value; }
  static void AssignText(TLangItemString& Field, const String& Value) { Field = Value; }
  Integer NewLanguageID() const;
  bool AddLanguage(const String& LanguageName, TIcon* Icon);
  bool DeleteLanguage(const String& LanguageName);
  bool DeleteLanguageValues(const String& LanguageName);
  Integer FindLanguage(const String& LanguageName, bool ById) const;
  int FindItem(const TLangItem* Item) const;
  void ClearLanguages();
  // Removes empty slots, keeping order.
  void PackTable();
  // Tells the user-string index to build again. It notices changes made
  // through the list's operations and to the entries' kinds, IDs and
  // property names by itself; this is for anything else.
  void TableChanged() { ++FTableVersion; }

  // ---- LanguagesData (polyverb_stream.cpp)
  void ReadLanguagesData(TStream* Stream);
  void WriteLanguagesData(TStream* Stream);
  void ReadLanguages(TStream* Stream);
  void WriteLanguages(TStream* Stream);
  void ReadValues(TStream* Stream);
  void WriteValues(TStream* Stream);
  static Integer ReadNumber(TStream* Stream, bool Long);
  static void WriteNumber(TStream* Stream, Integer Value, bool Long);
  static String ReadText(TStream* Stream);
  static void WriteText(TStream* Stream, const String& Text);
  double TimeStamp() const { return FTimeStamp; }

  // ---- Values and properties (polyverb_properties.cpp)
  bool ApplyLanguage(const String& LanguageName);
  bool ApplyValue(TLangItem* Item);
  String CaptureValue(TLangItem* Item);
  void CaptureBaseValues();
  const TPropInfo* GetIndexedPropInfo(const TLangItem* Item, TObject* Instance) const;
  void BindValues();
  void CheckValueTargets();
  void RefreshBindings();

  // ---- Locale and system menu (polyverb_locale.cpp)
  String CaptureSetting(const String& PropName);
  void WriteIntlProfile();

  // ---- Presenters (polyverb_presenters.cpp)
  TComponent* AdoptOn() const { return FAdoptOn; }
  void SetAdoptOn(TComponent* Value);
  void UpdateAdoptedSelection();

  // ---- Language files (polyverb_lan_file.cpp, polyverb_text_file.cpp)
  // Operating-system errors are shown with ShowFileError, after the file's
  // lock is released; a damaged file raises EReadError. Each operation shows
  // the hourglass while it works.
  //
  // The name with its first "%EXEPath%" (any letter case) replaced by FAppDir.
  String ExpandLanguageFileName(const String& FileName) const;
  // Replaces the languages and values by the file's "Languages:" and
  // SectionName sections; true when either was read. A file without the
  // header leaves the table as it was.
  bool LoadFromLanFile(const String& FileName, const String& SectionName);
  // Writes the language list and this component's values as SectionName,
  // keeping every other form's section; true when the new file is in place.
  bool SaveToLanFile(const String& FileName, const String& SectionName);
  // Appends to Target every section of OldFileName but "Languages:" and
  // SectionName, bodies byte for byte. False (after the message) when the
  // old file could not be read.
  bool CopyForeignSections(const String& SectionName, TStream* Target, const String& OldFileName);
  // Puts the finished temporary file in the target's place by renaming it,
  // so it must lie in the target's directory; removes it when that fails.
  bool ReplaceFileFromTemp(const String& TempName, const String& TargetName);
  // Rewrites LanguageFile without the section SectionName.
  void DeleteFromLanFile(const String& SectionName);
  // The file exists and starts with the header. The name is used as given.
  static bool IsLanguageFile(const String& FileName);
  // Looks in the other forms' sections of LanguageFile: with SoundAlike
  // false Value becomes the first text of ComponentName.PropertyName in the
  // language (empty when none); with SoundAlike true every Caption or Text
  // in the language that sounds like Value is added to Matches.
  void FindInOtherForms(Integer LanguageID, const String& ComponentName, const String& PropertyName,
                        String& Value, bool SoundAlike, TStrings* Matches);
  static String SoundexCode(const String& Text);
  static bool SoundsAlike(const String& A, const String& B);
  // Writes this component's values as "[SectionName.Language]" sections, for
  // the languages named in Languages (letter case ignored) or all when null.
  // The file is read once, merged as the profile functions would write key
  // by key, and replaced once.
  bool SaveToTextFile(const String& FileName, const String& SectionName, TStrings* Languages);
  // Merges the file's sections of SectionName (those of Languages when not
  // null) into the table; a language the table lacks is added. False when
  // the file cannot be read.
  bool LoadFromTextFile(const String& FileName, const String& SectionName, TStrings* Languages);
  // Adds to List every section header (SectionName empty) or the language
  // names of SectionName's sections, in file order.
  bool GetTextSectionNames(const String& FileName, TStrings* List, const String& SectionName);
  // Reads one "[Section.Language]" section of a parsed text file into the table.
  void LoadTextSection(const String& FullSectionName, const class TTextLanguageFile& File);
  // The language file's age (FileAge) recorded by the last read.
  Int64 LanguageFileAge() const { return FFileAge; }
  bool ReadingFile() const { return FReadingFile; }
  bool RefreshAfterRead() const { return FRefreshAfterRead; }
  void SetRefreshAfterRead(bool Value) { FRefreshAfterRead = Value; }
  const String& AppDir() const { return FAppDir; }

  // ---- Published properties
  const String& About() const { return FAbout; }
  void SetAbout(const String& Value) { FAbout = Value; }
  const String& DefaultLanguage() const { return FDefaultLanguage; }
  void SetDefaultLanguage(const String& Value) { FDefaultLanguage = Value; }
  bool DisableBrowseAtRunTime() const { return FDisableBrowseAtRunTime; }
  void SetDisableBrowseAtRunTime(bool Value) { FDisableBrowseAtRunTime = Value; }
  TStrings* LanguageFilter() const { return FLanguageFilter; }
  void SetLanguageFilter(TStrings* Value);
  const String& LanguageFile() const { return FLanguageFile; }
  // Takes a new file only when it can be used: a new name that can be
  // created, or an existing file with the right header (binary) or
  // readable sections (text); it is read at once unless the form is loading.
  void SetLanguageFile(const String& Value);
  // Reads this component's sections under both form class keys. False when
  // a text file could not be read (after its message).
  bool LoadFromLanguageFile(const String& FileName);
  // Writes this component's section under its form's own class name.
  void SaveToLanguageFile();
  // Runs the language editor on the live table between a read and a write
  // of the language file (the write and the designer's notice only on OK).
  // Without an editor linked in it says so in a message box.
  void EditLanguages();
  TTranslateEvent OnTranslate;
  TTranslatedEvent OnTranslated;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;

 private:
  void SelectorChange(TObject* Sender);
  void BroadcastLanguage();
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  // The entry of the selector's selected line, or null.
  TLangItem* SelectedEntry() const;
  // The form shows a language that the filter keeps out of the selector.
  bool ShowsHiddenLanguage() const;
  TLangItem* LineEntry(int Line) const;
  bool ApplySetting(TLangItem* Item, const String& Text);
  void RefreshPresenter();
  // Lets go of the presenter: its click no longer reaches this component and
  // the menu entries made for it come out.
  void ReleasePresenter();
  void MenuItemClick(TObject* Sender);
  void TabSetClick(TObject* Sender);
  void ListBoxClick(TObject* Sender);
  void ComboBoxClick(TObject* Sender);
  void RadioGroupClick(TObject* Sender);
  void SwitchToPicked(const String& Picked, TLangItem* Entry);
  // The language file was written since this component read it.
  bool LanguageFileChanged() const;
  // Switches the form to the base language before a read captures base texts from it.
  void ShowBaseLanguage();
  // After this component wrote FileName: when that is its own language file,
  // its new age is what the next switch compares with.
  void NoteLanguageFileWritten(const String& FileName);
  String ExpandUserStringsAt(std::string_view Text, int Depth, int& Budget);
  String GetUserStringAt(const String& Name, int Depth, int& Budget);
  // Builds the user-string index again when the table changed, and finds
  // the current language's ID when another language was chosen.
  void RefreshUserStrings();
  // The user-string look-up finds the language's ID again after this.
  void SetCurrentLanguageName(const String& Name) {
    FCurrentLanguage = Name;
    ++FCurrentLanguageChanges;
  }
  void IndexUserStrings();

  String FAbout;
  String FLanguageFile;
  TList* FLanguages;
  TNotifyEvent FSavedOnChange;
  String FDefaultLanguage;
  TStringList* FLanguageFilter;
  double FTimeStamp = -1;
  TComponent* FAdoptOn = nullptr;
  // Set only through SetCurrentLanguageName, so the count moves with it.
  String FCurrentLanguage;
  unsigned FCurrentLanguageChanges = 0;
  bool FUpdateWinIni = false;
  Int64 FFileAge = -1;
  bool FDisableBrowseAtRunTime = false;
  bool FReadingFile = false;
  bool FRefreshAfterRead = true;
  String FAppDir;
  TCustomForm* FOwnerForm = nullptr;
  // Menu entries this component made for a menu presenter, and those a
  // rebuild took out, freed once no click of theirs is running.
  std::vector<TMenuItem*> FPresenterItems;
  std::vector<TMenuItem*> FRetiredItems;
  bool FInMenuClick = false;
  // The user-defined strings by language ID and name (without "#"), with their texts.
  TUserStringIndex FUserStrings;
  unsigned FTableVersion = 0;
  unsigned FIndexedVersion = ~0u;
  unsigned FIndexedListChanges = 0;
  uint64_t FIndexedEdits = 0;
  unsigned FIndexedLanguageChanges = ~0u;
  Integer FIndexedLanguageID = 0;
};
