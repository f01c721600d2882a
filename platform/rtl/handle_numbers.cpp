#include "platform/rtl/handle_numbers.h"

uintptr_t NewHandleNumber() {
  // Starts well above HWND_BROADCAST (0xFFFF) and the small pseudo-handles.
  static uintptr_t Next = 0x10000;
  Next += 4;
  return Next;
}
