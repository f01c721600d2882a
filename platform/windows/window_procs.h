#pragma once
// Window procedures as handles. A WNDPROC names a callable registered here,
// so a method of an object can stand where the system expects a function
// pointer (MakeObjectInstance), and a procedure that was replaced can still
// be reached through its handle (CallWindowProc).

#include <functional>

#include "platform/windows/messages.h"

using TWindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// The class library's form of a window procedure: a method that gets the
// message record and sets its Result. It does not get the window handle.
using TWndMethod = std::function<void(TMessage&)>;
using TWindowFunction = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Registers a callable under a new handle, which stays valid until
// FreeObjectInstance. Each call gives a different handle.
WNDPROC MakeObjectInstance(TWindowProcedure Procedure);
WNDPROC MakeObjectInstance(TWndMethod Method);

template <class T>
WNDPROC MakeObjectInstance(T* Object, void (T::*Method)(TMessage&)) {
  return MakeObjectInstance(TWndMethod([Object, Method](TMessage& M) { (Object->*Method)(M); }));
}

template <class T>
WNDPROC MakeObjectInstance(T* Object, LRESULT (T::*Method)(HWND, UINT, WPARAM, LPARAM)) {
  return MakeObjectInstance(TWindowProcedure([Object, Method](HWND W, UINT M, WPARAM P, LPARAM L) {
    return (Object->*Method)(W, M, P, L);
  }));
}

// Releases a handle of MakeObjectInstance. A call that is running through it
// finishes; later calls fail. Freeing a null or unknown handle does nothing.
void FreeObjectInstance(WNDPROC Procedure);

// The handle of a plain function: the same function always gives the same
// handle, so code may compare a window's procedure with it. Never freed.
WNDPROC WindowProcOf(TWindowFunction Function);

// True while the handle names a registered callable.
bool IsWindowProc(WNDPROC Procedure);

// Calls the procedure. A null or freed procedure returns 0 and leaves
// ERROR_INVALID_PARAMETER in GetLastError.
LRESULT CallWindowProc(WNDPROC Procedure, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
