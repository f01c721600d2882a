#pragma once
// Events are method pointers: a callable plus the name of the handler it was
// bound to, so form files can store the handler by name and bind it again.

#include <functional>
#include <utility>

#include "platform/rtl/types.h"

class TObject;

template <class Signature>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  // An anonymous handler (not stored in form files).
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F&& code) : Code(std::forward<F>(code)) {}
  // A handler that is a published method of Data named Name.
  TEvent(Function code, String name, TObject* data)
      : Code(std::move(code)), Name(std::move(name)), Data(data) {}
  // Binds a member function of an object; Name names it in form files.
  template <class C>
  TEvent(C* object, R (C::*method)(Args...), String name = {})
      : Code([object, method](Args... args) { return (object->*method)(args...); }),
        Name(std::move(name)),
        Data(object) {}

  explicit operator bool() const { return static_cast<bool>(Code); }
  // Calls the handler; an unassigned event does nothing and returns R{}.
  R operator()(Args... args) const {
    if (!Code) return R();
    return Code(args...);
  }
  bool operator==(std::nullptr_t) const { return !Code; }

  Function Code;
  String Name;
  TObject* Data = nullptr;
};

// Declares a named event type; the name is what reflection reports (TNotifyEvent).
#define DECLARE_EVENT(Name, Signature)                         \
  struct Name : TEvent<Signature> {                            \
    using TEvent<Signature>::TEvent;                           \
    Name() = default;                                          \
    Name(const TEvent<Signature>& e) : TEvent<Signature>(e) {} \
    static constexpr const char* TypeName = #Name;             \
  }

DECLARE_EVENT(TNotifyEvent, void(TObject* Sender));
