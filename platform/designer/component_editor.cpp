/*
 * Keeps one list of component class and editor class pairs and picks from it the editor for a
 * component. Registration only appends; a lookup scans the whole list, so it sees just the pairs
 * added before it. When nothing matches, the base editor is made, and the caller owns the result.
 */
#include "platform/designer/component_editor.h"

#include <vector>

#include "platform/rtl/component.h"

namespace {

struct TRegistration {
  TClass ComponentClass;
  TComponentEditorClass EditorClass;
};

// Created on first use and never freed, so code that registers during static initialization finds
// it ready, whatever the order.
std::vector<TRegistration>& Registrations() {
  static auto* list = new std::vector<TRegistration>;
  return *list;
}

int Depth(TClass Class) {
  int depth = 0;
  for (TClass c = Class; c; c = c->ClassParent()) ++depth;
  return depth;
}

}  // namespace

TComponentEditor::TComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner) {}

TComponentEditorClass TComponentEditor::StaticClass() {
  static const TComponentEditorClassInfo info{"TComponentEditor",
                                              [](TComponent* Component, TFormDesigner* Designer) {
                                                return new TComponentEditor(Component, Designer);
                                              }};
  return &info;
}

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
  if (!ComponentClass || !EditorClass)
    throw EComponentError("RegisterComponentEditor needs a component class and an editor class");
  Registrations().push_back({ComponentClass, EditorClass});
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     TFormDesigner* Designer) {
  TComponentEditorClass best = TComponentEditor::StaticClass();
  int bestDepth = -1;
  for (const TRegistration& r : Registrations()) {
    if (!Component->InheritsFrom(r.ComponentClass)) continue;
    int depth = Depth(r.ComponentClass);
    // Matches lie on one ancestor chain, so equal depth means the same class. With depth 3 held, a
    // match at 2 is passed over and another at 3 replaces it.
    if (depth >= bestDepth) {
      best = r.EditorClass;
      bestDepth = depth;
    }
  }
  return std::unique_ptr<TComponentEditor>(best->Create(Component, Designer));
}
