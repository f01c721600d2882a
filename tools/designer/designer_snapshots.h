#pragma once
// The designer without a screen: its windows rendered headless into one
// PNG file, placed as the designer places them, for people to look at.

#include "platform/rtl/types.h"

class TDesignerWindow;

// Shows the designer's windows (headless backend), selects the component
// named Select (the form's first control when empty) and writes
// designer.png into Directory (made when missing). Returns the file's path.
// Raises what the file functions raise when it cannot be written.
String TakeDesignerSnapshot(TDesignerWindow* Window, const String& Directory,
                            const String& Select = {});
