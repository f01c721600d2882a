#pragma once
// Texts kept in a Windows code page, shown the way a program does it in its
// own code (which the tool does not run): the form's fonts get the
// language's character set, and the menus, drawn in the one menu font,
// get their texts read in that code page.

#include <utility>
#include <vector>

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

class TFont;
class TForm;
class TMenuItem;

class TLanguageCharsets {
 public:
  // Remembers the character sets the form file gave the form's fonts.
  explicit TLanguageCharsets(TForm* Form);
  // Charset < 0: the texts as the form file has them. Call after each
  // switch: the switch writes the menus' texts again.
  void Apply(int Charset);

 private:
  void ApplyToMenu(TMenuItem* Parent, HMENU Menu, int Charset);

  TForm* FForm;
  // The fonts that do not follow their parent, with their designed character set.
  std::vector<std::pair<TFont*, Byte>> FFonts;
};
