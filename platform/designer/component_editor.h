#pragma once
// TComponentEditor: the verbs of a component's context menu in the designer
// and its double-click action. RegisterComponentEditor chooses the editor
// by the component's class: the most derived registered class wins, at
// equal class the later registration.

#include <memory>

#include "platform/designer/designer_fwd.h"
#include "platform/rtl/object.h"

class TComponent;

struct TComponentEditorClassInfo {
  const char* Name;
  TComponentEditor* (*Create)(TComponent* Component, TFormDesigner* Designer);
};

// Put at the top of a component editor class.
#define DECLARE_COMPONENT_EDITOR(Self, Parent)                                           \
 public:                                                                                 \
  using inherited = Parent;                                                              \
  using Parent::Parent;                                                                  \
  static TComponentEditorClass StaticClass() {                                           \
    static const TComponentEditorClassInfo info{                                         \
        #Self, [](TComponent* Component, TFormDesigner* Designer) -> TComponentEditor* { \
          return new Self(Component, Designer);                                          \
        }};                                                                              \
    return &info;                                                                        \
  }                                                                                      \
  TComponentEditorClass EditorClass() const override {                                   \
    return StaticClass();                                                                \
  }                                                                                      \
                                                                                         \
 private:

class TComponentEditor {
 public:
  TComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner);
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  static TComponentEditorClass StaticClass();
  virtual TComponentEditorClass EditorClass() const { return StaticClass(); }

  // The double click: runs verb 0 when there are verbs.
  virtual void Edit();
  virtual void ExecuteVerb(int Index) {}
  // The text of a verb; empty for an index that has none.
  virtual String GetVerb(int Index) { return {}; }
  virtual int GetVerbCount() { return 0; }

  TComponent* Component() const { return FComponent; }
  TFormDesigner* Designer() const { return FDesigner; }

 private:
  TComponent* FComponent;
  TFormDesigner* FDesigner;
};

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
// The editor for Component (the base class's, without verbs, when none is registered).
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                     TFormDesigner* Designer);
