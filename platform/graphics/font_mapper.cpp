/*
 * Maps classic font names to replacement faces and lists the available names. Both functions read
 * the same Substitutes table, so a row added there changes the mapping and the list together.
 */
#include "platform/graphics/font_mapper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/rtl/text_case.h"

namespace {

struct TSubstitute {
  const char* Name;
  const char* Face;
};

constexpr TSubstitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},  {"MS Shell Dlg 2", "Liberation Sans"},
    {"Arial", "Liberation Sans"},         {"Helvetica", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},        {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},   {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},        {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},      {"Terminal", "Liberation Mono"},
};

}  // namespace

String SubstituteFontName(const String& Name) {
  // Only a whole name matches: "Arial" is replaced, "Arial Black" is not.
  for (const TSubstitute& s : Substitutes)
    if (SameText(Name, s.Name)) return s.Face;
  return Name;
}

std::vector<String> GetFontNames() {
  std::vector<String> names;
  for (const TSubstitute& s : Substitutes) names.push_back(s.Name);
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // The string belongs to the pattern, so it is copied into names before the set is destroyed.
      // Only the first family name of a font is taken.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        names.push_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(names.begin(), names.end(),
            [](const String& a, const String& b) { return CompareText(a, b) < 0; });
  // std::unique compares neighbours only, so it depends on the sort above having put names that
  // differ just in case next to each other.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const String& a, const String& b) { return SameText(a, b); }),
              names.end());
  return names;
}
