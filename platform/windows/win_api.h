#pragma once
// Everything of the window manager in one include, for code that uses the
// operating system's window functions by their names.

#include "platform/windows/activation.h"
#include "platform/windows/def_window_proc.h"
#include "platform/windows/input_state.h"
#include "platform/windows/mdi.h"
#include "platform/windows/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/paint.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/system_metrics.h"
#include "platform/rtl/win_types.h"
#include "platform/windows/window_classes.h"
#include "platform/windows/window_data.h"
#include "platform/windows/window_errors.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_procs.h"
#include "platform/windows/window_styles.h"
#include "platform/windows/window_tree.h"
