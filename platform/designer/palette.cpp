/*
 * Holds two process-wide tables, pages of component classes and button pictures by class. They are
 * filled and read independently: registering a class needs no picture, and ClearPalette drops the
 * pages but keeps the pictures.
 */
#include "platform/designer/palette.h"

#include <algorithm>

#include <map>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/component.h"

namespace {

std::vector<TPalettePage>& Pages() {
  static auto* pages = new std::vector<TPalettePage>;
  return *pages;
}

std::map<TClass, TBitmap*>& Glyphs() {
  static auto* glyphs = new std::map<TClass, TBitmap*>;
  return *glyphs;
}

}  // namespace

void RegisterComponentGlyph(TClass Class, TBitmap* Glyph) {
  // A second registration assigns into the bitmap already kept, so pointers that
  // FindComponentGlyph gave out stay valid.
  TBitmap*& kept = Glyphs()[Class];
  if (!kept) kept = new TBitmap;
  kept->Assign(Glyph);
}

TBitmap* FindComponentGlyph(TClass Class) {
  auto it = Glyphs().find(Class);
  return it == Glyphs().end() ? nullptr : it->second;
}

void RegisterComponents(const String& Page, const std::vector<TClass>& Classes) {
  // Checks the whole list before touching the pages, so one bad class leaves the palette
  // unchanged.
  for (TClass c : Classes)
    if (!c || !c->InheritsFrom(TComponent::StaticClass()))
      throw EComponentError("RegisterComponents: " + (c ? c->ClassName() : String("a null class")) +
                            " is not a component class");
  auto& pages = Pages();
  auto page = std::find_if(pages.begin(), pages.end(),
                           [&](const TPalettePage& p) { return p.Name == Page; });
  if (page == pages.end()) page = pages.insert(pages.end(), TPalettePage{Page, {}});
  // Searching the page for each class also drops repeats within Classes itself.
  for (TClass c : Classes)
    if (std::find(page->Classes.begin(), page->Classes.end(), c) == page->Classes.end())
      page->Classes.push_back(c);
}

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes) {
  RegisterComponents(Page, std::vector<TClass>(Classes));
}

const std::vector<TPalettePage>& PalettePages() {
  return Pages();
}

void ClearPalette() {
  Pages().clear();
}
