#pragma once
// Forward declarations of the design-time interface.

#include <functional>

#include "platform/rtl/types.h"

class TPropertyEditor;
class TComponentEditor;
class TFormDesigner;
class TIToolServices;
class TDesignedForm;
class TProxyForm;
struct TPropertyEditorClassInfo;
struct TComponentEditorClassInfo;
using TPropertyEditorClass = const TPropertyEditorClassInfo*;
using TComponentEditorClass = const TComponentEditorClassInfo*;

// Called once per value of a value list (GetValues) or name (GetComponentNames).
using TGetStrProc = std::function<void(const String& S)>;
