#pragma once
// The text of a pseudo-language: a form shown in it tells at a glance which
// texts nobody translates (they show without brackets) and which will not
// fit once translated (the padding stands for the longer translation).

#include <string_view>

#include "platform/rtl/types.h"

// Base with its letters replaced by accented look-alikes, padded with "~"
// to ExpandPercent more characters, in brackets. Accelerator marks and the
// letter after each, Format specifiers, "%%", "&&" and references to
// user-defined strings stay as they are. A UTF-8 text gets look-alikes in
// UTF-8; a text in another code page gets those of Latin-1, the same bytes
// in the Western code pages. An empty text stays empty.
String PseudoText(std::string_view Base, int ExpandPercent);
