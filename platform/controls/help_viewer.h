#pragma once
// The help viewer behind TApplication::HelpContext. A help file is a text
// file of topics, each starting with a line "#topic <number> <title>"; the
// viewer shows the requested topic's text in a window of its own. A file
// name ending in .HLP is looked up as written and, failing that, with the
// extension .txt, so the system's help-file names keep working.

#include "platform/rtl/types.h"

// The text of a topic (its title first, then its lines), or empty when the
// file or the topic is missing.
String ReadHelpTopic(const String& HelpFile, int Topic);
// Shows the topic; false when it cannot be found.
bool ShowHelpTopic(const String& HelpFile, int Topic);
