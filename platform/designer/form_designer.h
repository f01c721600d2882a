#pragma once
// The form designer as a design package sees it, and the tool services of
// the host. A host makes one TFormDesigner per form it designs; components
// on that form find it with FindRootDesigner.

#include <vector>

#include "platform/designer/designer_fwd.h"

class TComponent;
class TCustomForm;
class TPersistent;
class TClassInfo;
using TClass = const TClassInfo*;

class TFormDesigner {
 public:
  virtual ~TFormDesigner() = default;

  // Tells the host that the form changed: it marks the form as unsaved and
  // shows the new values.
  virtual void Modified() = 0;
  // The form being designed.
  virtual TCustomForm* Form() = 0;
  // A directory where design packages may keep files of their own.
  virtual String GetPrivateDirectory() = 0;

  // The selected components, in the order they were selected.
  virtual std::vector<TComponent*> GetSelections() = 0;
  // Selects exactly Component (null: nothing).
  virtual void SelectComponent(TComponent* Component) = 0;
  virtual void SetSelections(const std::vector<TComponent*>& Components) = 0;

  // A name no component of the form has: BaseName without its "T" and a
  // number, "Button1", "Button2", ...
  virtual String UniqueName(const String& BaseName) = 0;
  // The form's component of that name (the form itself for its own name),
  // letter case ignored; null when none.
  virtual TComponent* GetComponent(const String& Name) = 0;
  // The name the form file uses for Component (empty for null).
  virtual String GetComponentName(TComponent* Component) = 0;
  // Calls Proc with the name of the form and each of its components whose
  // class is ClassType or derives from it, in the form's component order.
  virtual void GetComponentNames(TClass ClassType, const TGetStrProc& Proc) = 0;
  // Calls Proc with every event handler name the form uses for events of
  // the given type (TNotifyEvent, ...), each once.
  virtual void GetMethodNames(const String& EventTypeName, const TGetStrProc& Proc) = 0;
};

// The designer of the form that Component is on (its owner chain's root),
// or null at run time.
TFormDesigner* FindRootDesigner(TComponent* Component);
// For hosts: makes Designer the designer of Root (null removes it).
void SetRootDesigner(TComponent* Root, TFormDesigner* Designer);

// What the host knows about the developer's project.
class TIToolServices {
 public:
  virtual ~TIToolServices() = default;
  // The current project's file name; empty when no project is open.
  virtual String GetProjectName() = 0;
};

// The host's tool services; null in a program that is not a design host.
extern TIToolServices* ToolServices;
