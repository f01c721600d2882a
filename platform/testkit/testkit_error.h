#pragma once
// What the testkit raises when a person could not do what a test asked: no
// such window, a disabled button, a menu item that is not there. The message
// names what was there instead, so a failing test explains itself.

#include "platform/rtl/exceptions.h"

class ETestkitError : public Exception {
 public:
  using Exception::Exception;
};
