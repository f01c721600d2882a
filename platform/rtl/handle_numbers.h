#pragma once
// The numbers behind window, menu and window-procedure handles. One counter
// serves them all, so a handle is never reused and never names an object of
// another kind.

#include <cstdint>

uintptr_t NewHandleNumber();

template <class THandle>
THandle NewHandle() {
  return reinterpret_cast<THandle>(NewHandleNumber());
}
