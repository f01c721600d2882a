#pragma once
// The class library's dialogs in one include: message and input boxes and
// the eight common-dialog components.

#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
