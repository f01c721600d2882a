#pragma once
// The "Windows directory": where WIN.INI and private profiles named without a
// directory live. Here it is a per-user configuration directory:
// $POLYVERB_WINDIR when set, else $XDG_CONFIG_HOME/polyverb, else
// ~/.config/polyverb.

#include "platform/rtl/types.h"

// The directory, without a trailing separator; created when it is missing
// (if that fails, the name is still returned and the file functions report
// the failure when the directory is used).
String GetWindowsDirectory();
