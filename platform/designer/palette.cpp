#include "platform/designer/palette.h"

#include <algorithm>

#include "platform/rtl/component.h"

namespace {

std::vector<TPalettePage>& Pages() {
  static auto* pages = new std::vector<TPalettePage>;
  return *pages;
}

}  // namespace

void RegisterComponents(const String& Page, const std::vector<TClass>& Classes) {
  for (TClass c : Classes)
    if (!c || !c->InheritsFrom(TComponent::StaticClass()))
      throw EComponentError("RegisterComponents: " + (c ? c->ClassName() : String("a null class")) +
                            " is not a component class");
  auto& pages = Pages();
  auto page = std::find_if(pages.begin(), pages.end(),
                           [&](const TPalettePage& p) { return p.Name == Page; });
  if (page == pages.end()) page = pages.insert(pages.end(), TPalettePage{Page, {}});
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
