#pragma once
// TPropertyEditor: how the object inspector shows and changes one published
// property of the selected components. The host makes an editor for each
// property (the registered editor class, else the standard editor of the
// property's type kind) and asks it for its attributes, its value as text,
// its list of values and its sub-properties; every change goes through the
// property's write access and ends with the designer's Modified.

#include <memory>
#include <utility>
#include <vector>

#include "platform/designer/designer_fwd.h"
#include "platform/rtl/typinfo.h"

class TPersistent;

DECLARE_ENUM(TPropertyAttribute, paValueList, paSubProperties, paDialog, paMultiSelect,
             paAutoUpdate, paSortList, paReadOnly, paRevertable)
DECLARE_SET(TPropertyAttributes, TPropertyAttribute)

// An editor class: what RegisterPropertyEditor takes and what the look-up gives.
struct TPropertyEditorClassInfo {
  const char* Name;
  TPropertyEditorClass Parent;
  TPropertyEditor* (*Create)(TFormDesigner* Designer, int PropCount);
  bool InheritsFrom(TPropertyEditorClass Ancestor) const;
};

// Put at the top of an editor class: its class for registration, and the
// constructor (Designer, PropCount) of its parent.
#define DECLARE_PROPERTY_EDITOR(Self, Parent)                            \
 public:                                                                 \
  using inherited = Parent;                                              \
  using Parent::Parent;                                                  \
  static TPropertyEditorClass StaticClass() {                            \
    static const TPropertyEditorClassInfo info{                          \
        #Self, Parent::StaticClass(),                                    \
        [](TFormDesigner* Designer, int PropCount) -> TPropertyEditor* { \
          return new Self(Designer, PropCount);                          \
        }};                                                              \
    return &info;                                                        \
  }                                                                      \
  TPropertyEditorClass EditorClass() const override {                    \
    return StaticClass();                                                \
  }                                                                      \
                                                                         \
 private:

// Receives each sub-property editor (GetProperties); the receiver owns it.
using TGetPropEditProc = std::function<void(std::unique_ptr<TPropertyEditor> Editor)>;

class TPropertyEditor {
 public:
  // PropCount is the number of selected components the editor edits at once.
  TPropertyEditor(TFormDesigner* ADesigner, int APropCount);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  static TPropertyEditorClass StaticClass();
  virtual TPropertyEditorClass EditorClass() const { return StaticClass(); }

  // Whether every edited component holds the same value (else the
  // inspector shows the value empty).
  virtual bool AllEqual();
  // The "..." button or a double click in the value: a dialog.
  virtual void Edit();
  virtual TPropertyAttributes GetAttributes();
  // The property's name as the inspector shows it.
  virtual String GetName();
  // Sub-property editors (paSubProperties), in the inspector's order.
  virtual void GetProperties(const TGetPropEditProc& Proc) {}
  // The value as text; the base class has no text for it.
  virtual String GetValue();
  // The values of the drop-down list (paValueList), one call each.
  virtual void GetValues(const TGetStrProc& Proc) {}
  // Sets the value from text; raises EPropertyError for text that is not a value.
  virtual void SetValue(const String& Value) {}
  // Called once the editor has its components, before it is asked anything.
  virtual void Initialize() {}

  TFormDesigner* Designer() const { return FDesigner; }
  // The edited objects: the selected components, or the objects of a class
  // property for a sub-property editor.
  TPersistent* GetComponent(int Index) const;
  int PropCount() const { return static_cast<int>(FPropList.size()); }
  const TPropInfo* GetPropInfo() const;
  const TTypeInfo* GetPropType() const;
  // The path of names from the component ("Font.Name" for a sub-property,
  // "Font.Style.fsBold" for a member of a set).
  String GetPath();
  // Tells the designer that the form changed.
  void Modified();

  // The value of the first component; the Set functions write every
  // component through the property's write access, then call Modified.
  Int64 GetOrdValue() const { return GetOrdValueAt(0); }
  Int64 GetOrdValueAt(int Index) const;
  void SetOrdValue(Int64 Value);
  double GetFloatValue() const { return GetFloatValueAt(0); }
  double GetFloatValueAt(int Index) const;
  void SetFloatValue(double Value);
  String GetStrValue() const { return GetStrValueAt(0); }
  String GetStrValueAt(int Index) const;
  void SetStrValue(const String& Value);
  TMethod GetMethodValue() const { return GetMethodValueAt(0); }
  TMethod GetMethodValueAt(int Index) const;
  void SetMethodValue(const TMethod& Value);
  TObject* GetObjectValue() const { return GetObjectValueAt(0); }
  TObject* GetObjectValueAt(int Index) const;
  void SetObjectValue(TObject* Value);

  // For the host: which property of which object the editor edits.
  void SetPropEntry(int Index, TPersistent* Instance, const TPropInfo* PropInfo);
  void SetParentPath(const String& Path) { FParentPath = Path; }

 protected:
  // Whether Value(i) is the same for every edited object (for AllEqual).
  template <class Get>
  bool AllEqualBy(Get Value) {
    for (int i = 1; i < PropCount(); ++i)
      if (!(Value(i) == Value(0))) return false;
    return true;
  }
  // The editors of the published properties of the objects that this
  // editor's class property holds (for TClassProperty and its descendants).
  void GetObjectProperties(const TGetPropEditProc& Proc);

 private:
  TFormDesigner* FDesigner;
  std::vector<std::pair<TPersistent*, const TPropInfo*>> FPropList;
  String FParentPath;
};
