// merge: brings translated values from other files into a language file.
// Languages are matched by name, values by section and key. An empty text
// in a source translates nothing; a text the target lacks (or holds empty)
// is taken; a different text is a conflict, which --prefer settles.

#include <filesystem>
#include <ostream>

#include "tools/lan/arguments.h"
#include "tools/lan/commands.h"
#include "tools/lan/lan_tool.h"
#include "tools/lan/model_files.h"
#include "tools/lan/tool_error.h"

namespace {

// Shared by all sources of one run. With "source" preferred, a conflict counts under both
// Conflicts and Taken.
struct TMergeCounts {
  int Taken = 0;
  int Conflicts = 0;
  std::vector<String> AddedLanguages;
};

// Compares the files themselves, so two spellings of one path match. On an error, such as a file
// that does not exist, the result is false and the later read reports the problem.
bool SameFile(const String& A, const String& B) {
  std::error_code error;
  return std::filesystem::equivalent(A, B, error);
}

void MergeFrom(TLanguageFileModel& Target, const TLanguageFileModel& Source,
               const String& SourceName, bool PreferSource, TMergeCounts& Counts,
               std::ostream& Out) {
  for (const TModelLanguage& language : Source.Languages) {
    const TModelLanguage* target = Target.FindLanguage(language.Name);
    if (!target) {
      // The source's ID stays when it is free, so the files keep agreeing.
      const TModelLanguage& added = Target.AddLanguage(language.Name, language.ID);
      // AddLanguage returns a const reference, so the icon is set through back(), which relies on
      // the new language standing last.
      Target.Languages.back().Icon = language.Icon;
      Counts.AddedLanguages.push_back(added.Name);
      target = &Target.Languages.back();
    }
    Integer targetID = target->ID;
    for (size_t s = 0; s < Source.SectionCount(); ++s) {
      const TModelSection& from = Source.Section(s);
      TModelSection* into = Target.FindSection(from.Name());
      for (int k = 0; k < from.KeyCount(); ++k) {
        const TModelValue* value = from.Find(language.ID, k);
        if (!value || value->TextLength == 0) continue;
        std::string_view text = from.Text(*value);
        // The section is created only when there is a text to bring in, so sections without texts
        // in the source leave no empty ones in the target.
        if (!into) into = &Target.AddSection(from.Name());
        // Key numbers count within one section, so k means nothing in the target. AddKey gives the
        // number under which the target holds the same key.
        int key = into->AddKey(from.Key(k));
        const TModelValue* present = into->Find(targetID, key);
        if (present && into->Text(*present) == text) continue;
        // A present but empty text is no conflict and falls through to be replaced.
        if (present && present->TextLength > 0) {
          ++Counts.Conflicts;
          Out << "conflict: " << QualifiedKeyLabel(from.Name(), from.Key(k)) << " ("
              << language.Name << "): target " << QuoteText(String(into->Text(*present))) << ", "
              << SourceName << " " << QuoteText(String(text)) << ": "
              << (PreferSource ? "took the source's" : "kept the target's") << "\n";
          if (!PreferSource) continue;
        }
        into->Set(targetID, key, text);
        ++Counts.Taken;
      }
    }
  }
}

}  // namespace

int RunMerge(const std::vector<String>& Args, std::ostream& Out, std::ostream& Err) {
  TArguments arguments(Args, WithReadOptions({2, SIZE_MAX, {"--prefer"}, {}, {}}));
  String prefer = arguments.Value("--prefer");
  if (!prefer.empty() && prefer != "source" && prefer != "target")
    throw EUsageError("--prefer takes source or target, not " + prefer);
  const String& targetName = arguments.Files()[0];
  TFileLayout layout = LayoutOfName(targetName);
  // PO and XLIFF files can serve as sources but not as the target, for which only the binary and
  // text writers are used below.
  if (layout != TFileLayout::Binary && layout != TFileLayout::Text)
    throw EUsageError("the target of merge is a language file (.LAN or text), not " + targetName);
  for (size_t i = 1; i < arguments.Files().size(); ++i)
    if (SameFile(arguments.Files()[i], targetName))
      throw EUsageError("the target " + targetName + " is also a source");
  TReadOptions options = ReadOptionsOf(arguments);
  // Sources first: the target's lock is then held only for the merge itself.
  std::vector<TLanguageFileModel> sources;
  for (size_t i = 1; i < arguments.Files().size(); ++i)
    sources.push_back(ReadModel(arguments.Files()[i], options, Err));
  // The update takes its lock when constructed and keeps it to the end of the function, so the
  // bytes merged into are the ones that Commit replaces.
  TFileUpdate update(targetName);
  update.RequireExisting();
  TLanguageFileModel target = ParseModel(targetName, update.OldBytes(), options, Err);
  TMergeCounts counts;
  // Each source meets the target as the earlier ones left it. If the target lacks a text, the
  // first source gives "Ja" and the second "Jawohl", the second is a conflict; with "source"
  // preferred the last one wins.
  for (size_t i = 0; i < sources.size(); ++i)
    MergeFrom(target, sources[i], arguments.Files()[i + 1], prefer == "source", counts, Out);
  // When nothing was taken and no language added, the file is not rewritten at all.
  if (counts.Taken > 0 || !counts.AddedLanguages.empty())
    update.Commit(layout == TFileLayout::Binary ? BinaryLayoutBytes(target)
                                                : TextLayoutBytes(target, update.OldBytes(), Err));
  Out << targetName << ": " << counts.Taken << (counts.Taken == 1 ? " text" : " texts")
      << " merged";
  for (const String& language : counts.AddedLanguages) Out << ", language " << language << " added";
  if (counts.Conflicts)
    Out << ", " << counts.Conflicts << (counts.Conflicts == 1 ? " conflict" : " conflicts")
        << (prefer == "source" ? " (the sources' texts taken)" : " (the target's texts kept)");
  Out << "\n";
  // Naming either side settles the conflicts, so "--prefer target" ends with ExitDone although it
  // keeps the same texts as a run without the option, which ends with ExitFindings.
  return counts.Conflicts && prefer.empty() ? ExitFindings : ExitDone;
}
