/*
 * Maps root components to their designers. A look-up climbs from a component through its owners
 * and takes the first one with an entry, so the nearest designer wins; the map holds plain
 * pointers and owns neither side.
 */
#include "platform/designer/form_designer.h"

#include <map>

#include "platform/rtl/component.h"

TIToolServices* ToolServices = nullptr;

namespace {

std::map<const TComponent*, TFormDesigner*>& Designers() {
  static auto* designers = new std::map<const TComponent*, TFormDesigner*>;
  return *designers;
}

}  // namespace

TFormDesigner* FindRootDesigner(TComponent* Component) {
  for (TComponent* c = Component; c; c = c->Owner()) {
    auto it = Designers().find(c);
    if (it != Designers().end()) return it->second;
  }
  return nullptr;
}

void SetRootDesigner(TComponent* Root, TFormDesigner* Designer) {
  if (Designer)
    Designers()[Root] = Designer;
  else
    Designers().erase(Root);
}
