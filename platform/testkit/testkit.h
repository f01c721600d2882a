#pragma once
// The platform's testkit: find windows as a person does, make their input,
// answer modal loops and popup menus with queued actions, read what is
// shown, and record painting. Tests include this (and testkit_gtest.h).

#include "platform/testkit/menu_driver.h"
#include "platform/testkit/paint_recorder.h"
#include "platform/testkit/testkit_error.h"
#include "platform/testkit/testkit_session.h"
#include "platform/testkit/user_input.h"
#include "platform/testkit/window_finder.h"
#include "platform/testkit/window_view.h"
