#pragma once
// Sets a variable for the rest of a scope and puts its old value back
// however the scope is left, an exception included.

#include <utility>

template <class T>
class TRestoreOnExit {
 public:
  TRestoreOnExit(T& Variable, T Value)
      : FVariable(Variable), FSaved(std::exchange(Variable, std::move(Value))) {}
  ~TRestoreOnExit() { FVariable = std::move(FSaved); }
  TRestoreOnExit(const TRestoreOnExit&) = delete;
  TRestoreOnExit& operator=(const TRestoreOnExit&) = delete;

 private:
  T& FVariable;
  T FSaved;
};
