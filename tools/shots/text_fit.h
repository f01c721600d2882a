#pragma once
// Whether every text a form shows fits where the form shows it. Each
// control is painted onto a recording device context, so the room a text
// gets is the rectangle its own paint code gives it (margins, the check
// box's square, a panel's bevels, a word-wrapping label's height); the
// text is measured in the font it was drawn with. Tabs are checked
// against the tab row, menus against the screen width, the form's caption
// against its caption bar.

#include <vector>

#include "platform/rtl/types.h"

class TForm;

struct TFitFinding {
  String Component;     // "Label1", a menu item's name, or the form's name
  String Property;      // "Caption", "Panels[1].Text", "Tabs[0]"
  String Text;          // as drawn, UTF-8
  bool Height = false;  // the text needs more lines than there is height for
  int Needed = 0;       // pixels
  int Given = 0;
};

// The texts of the form as it is now (shown, in its current language) that
// do not fit, in the order of the form's components.
std::vector<TFitFinding> CheckTextFit(TForm* Form);
