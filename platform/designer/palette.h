#pragma once
// The component palette: pages of component classes that design packages
// register and the designer offers for dropping onto a form.

#include <initializer_list>
#include <vector>

#include "platform/rtl/typinfo.h"

class TBitmap;

struct TPalettePage {
  String Name;
  std::vector<TClass> Classes;
};

// Adds Classes to the page Page (made when new), in this order; a class the
// page already has stays where it is. The classes must be component classes.
void RegisterComponents(const String& Page, const std::vector<TClass>& Classes);
void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes);

// The picture of Class's palette button; the palette keeps a copy. A class
// without one gets a drawn default.
void RegisterComponentGlyph(TClass Class, TBitmap* Glyph);
// The registered picture, or null.
TBitmap* FindComponentGlyph(TClass Class);

// The pages in the order they were first registered.
const std::vector<TPalettePage>& PalettePages();
// Forgets every page (for tests and a host that reloads its packages).
void ClearPalette();
