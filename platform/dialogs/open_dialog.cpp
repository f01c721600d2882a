/*
 * Splits a file-type filter into entries, tests file names against their patterns, and runs the
 * component through which the user picks files. Execute builds a form around the component and
 * passes it to RunDialog with a callback, which copies the form's choices back into the
 * component's fields. Saving takes the same path, since the derived class overrides nothing but
 * IsSaveDialog.
 */
#include "platform/dialogs/open_dialog.h"

// Sections: filters; TOpenDialog; TSaveDialog.

#include <fnmatch.h>
#include <unistd.h>

#include "platform/dialogs/file_dialog_form.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/string_list.h"

// ---- Filters ---------------------------------------------------------------------------

std::vector<TFileFilter> ParseFilter(const String& Filter) {
  // Start may equal the size, so a trailing empty part is kept: "A|" gives "A" and "". The parts
  // are then read in pairs, and one without a partner is dropped: "Text|*.txt|All" gives a single
  // entry.
  std::vector<String> Parts;
  for (size_t Start = 0; Start <= Filter.size();) {
    size_t End = Filter.find('|', Start);
    if (End == String::npos) End = Filter.size();
    Parts.push_back(Filter.substr(Start, End - Start));
    Start = End + 1;
  }
  std::vector<TFileFilter> Entries;
  for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
    TFileFilter Entry{Parts[I], {}};
    const String& Patterns = Parts[I + 1];
    for (size_t Start = 0; Start <= Patterns.size();) {
      size_t End = Patterns.find(';', Start);
      if (End == String::npos) End = Patterns.size();
      String Pattern = Patterns.substr(Start, End - Start);
      while (!Pattern.empty() && Pattern.front() == ' ') Pattern.erase(0, 1);
      while (!Pattern.empty() && Pattern.back() == ' ') Pattern.pop_back();
      if (!Pattern.empty()) Entry.Patterns.push_back(Pattern);
      Start = End + 1;
    }
    // A pair with neither description nor patterns makes no entry, so "A|*.a||" gives one. Entries
    // after such a pair move up by one.
    if (Entry.Description.empty() && Entry.Patterns.empty()) continue;
    Entries.push_back(Entry);
  }
  return Entries;
}

// An empty pattern list matches nothing.
bool MatchesFilePatterns(const String& Name, const std::vector<String>& Patterns) {
  for (const String& Pattern : Patterns) {
    // "*.*" is the old spelling of "every file", dot or none.
    if (Pattern == "*.*" || Pattern == "*") return true;
    // fnmatch returns 0 for a match; the whole name must fit the pattern, not just a part of it.
    if (fnmatch(Pattern.c_str(), Name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

// ---- TOpenDialog ---------------------------------------------------------------------------

REGISTER_CLASS(TOpenDialog)

void TOpenDialog::Publish(TClassBuilder<TOpenDialog>& c) {
  c.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  c.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  c.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  c.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1);
  c.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  c.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, TOpenOptions{});
  c.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(new TStringList) {}

TOpenDialog::~TOpenDialog() {
  delete FFiles;
}

bool TOpenDialog::Execute() {
  auto* Form = new TFileDialogForm(this);
  return RunDialog(Form, [&] {
    const std::vector<String>& Chosen = Form->ChosenFiles();
    FFiles->Clear();
    for (const String& Name : Chosen) FFiles->Add(Name);
    // FileName repeats the first of Files and becomes empty when nothing was chosen.
    FFileName = Chosen.empty() ? String() : Chosen.front();
    FFilterIndex = Form->ChosenFilterIndex();
    if (Form->ReadOnlyChecked())
      FOptions.Include(ofReadOnly);
    else
      FOptions.Exclude(ofReadOnly);
    // A chdir that fails is ignored: the choice stands and the current directory stays as it was.
    if (!FOptions.Contains(ofNoChangeDir) && !FFileName.empty()) {
      // As the system's dialog does, the chosen directory becomes the current one.
      [[maybe_unused]] int Ignored = chdir(ExtractFileDir(FFileName).c_str());
    }
  });
}

// ---- TSaveDialog -----------------------------------------------------------------------------

REGISTER_CLASS(TSaveDialog)

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
