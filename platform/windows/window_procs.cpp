/*
 * Hands out WNDPROC handles for callables and runs a callable when its handle is called. One table
 * maps handles to callables; a second remembers which handle a plain function received, so asking
 * again finds the same one. FreeObjectInstance consults the second table before it erases from the
 * first.
 */
#include "platform/windows/window_procs.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/rtl/handle_numbers.h"
#include "platform/windows/window_errors.h"

namespace {

// Entries are shared so that a procedure freed while it runs (a component
// destroyed by its own message) stays alive until the call returns.
using TProcedureTable = std::unordered_map<WNDPROC, std::shared_ptr<const TWindowProcedure>>;

// The table is built on first use, so objects constructed before main can already register
// procedures.
TProcedureTable& Procedures() {
  static TProcedureTable Table;
  return Table;
}

std::map<TWindowFunction, WNDPROC>& FunctionHandles() {
  static std::map<TWindowFunction, WNDPROC> Handles;
  return Handles;
}

}  // namespace

WNDPROC MakeObjectInstance(TWindowProcedure Procedure) {
  WNDPROC Handle = NewHandle<WNDPROC>();
  Procedures()[Handle] = std::make_shared<const TWindowProcedure>(std::move(Procedure));
  return Handle;
}

WNDPROC MakeObjectInstance(TWndMethod Method) {
  return MakeObjectInstance(
      TWindowProcedure([Method = std::move(Method)](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) {
        // Result starts at 0, which is the answer when the method does not set it.
        TMessage Message{Msg, WParam, LParam, 0};
        Method(Message);
        return Message.Result;
      }));
}

void FreeObjectInstance(WNDPROC Procedure) {
  for (const auto& [Function, Handle] : FunctionHandles())
    if (Handle == Procedure) return;
  Procedures().erase(Procedure);
}

WNDPROC WindowProcOf(TWindowFunction Function) {
  auto& Handles = FunctionHandles();
  auto Found = Handles.find(Function);
  if (Found != Handles.end()) return Found->second;
  WNDPROC Handle = MakeObjectInstance(TWindowProcedure(Function));
  Handles[Function] = Handle;
  return Handle;
}

bool IsWindowProc(WNDPROC Procedure) {
  return Procedure && Procedures().count(Procedure) != 0;
}

LRESULT CallWindowProc(WNDPROC Procedure, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto Found = Procedures().find(Procedure);
  if (!Procedure || Found == Procedures().end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The pointer is copied out of the table because the callable may add or erase entries while it
  // runs.
  std::shared_ptr<const TWindowProcedure> Callable = Found->second;
  return (*Callable)(Wnd, Msg, WParam, LParam);
}
