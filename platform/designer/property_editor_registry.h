#pragma once
// Which property editor the inspector uses for a property, and the editors
// for a selection of components.
//
// RegisterPropertyEditor's choice: a registration applies when the
// property's type is PropertyType (for a class type: the class or one of its
// descendants), ComponentClass is null or the component's class or an
// ancestor of it, and PropertyName is empty or the property's name (letter
// case ignored). Among those, the most specific wins: one naming the
// property over one that does not; then one naming a component class over
// one that does not, and a more derived component class over its
// ancestors; then the property type closest to the property's own (a class
// over its ancestors). At equal rank the later registration wins. Without
// any, the standard editor of the type kind applies (standard_editors.h).

#include <memory>
#include <vector>

#include "platform/designer/property_editor.h"

class TPersistent;

void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass);

// The editor class for PropInfo of an object of class ComponentClass.
TPropertyEditorClass GetPropertyEditorClass(TClass ComponentClass, const TPropInfo* PropInfo);

// Makes the editors of the properties that all of Components publish (of
// the kinds in Filter: tkProperties or tkMethods), in the inspector's order
// (sorted by name), and hands each to Proc. With more than one component,
// only editors with paMultiSelect are made.
void GetComponentProperties(const std::vector<TPersistent*>& Components, TTypeKinds Filter,
                            TFormDesigner* Designer, const TGetPropEditProc& Proc);

// One editor for the property PropInfo of every object of Instances.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(const std::vector<TPersistent*>& Instances,
                                                      const TPropInfo* PropInfo,
                                                      TFormDesigner* Designer,
                                                      const String& ParentPath = {});
