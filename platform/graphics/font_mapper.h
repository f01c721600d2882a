#pragma once
// Which installed face draws a font that names a face of the original
// platform. The platform's classic faces map to the metric-compatible
// Liberation faces; any other name goes to fontconfig as it is, which falls
// back to its default face when nothing matches.

#include <vector>

#include "platform/rtl/types.h"

// "MS Sans Serif", "Arial", "Helvetica" -> "Liberation Sans"; "Times New
// Roman" -> "Liberation Serif"; "Courier New" -> "Liberation Mono"; names
// compare without regard to letter case; others are returned unchanged.
String SubstituteFontName(const String& Name);

// The installed font families and the names of the substitution table,
// sorted without regard to case, each once (the screen's font list).
std::vector<String> GetFontNames();
