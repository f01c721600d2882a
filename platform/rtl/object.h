#pragma once
// TObject, the root of every class of the class library, and TClass, the
// run-time description of a class (see typinfo.h for what it holds).

#include <new>

#include "platform/rtl/types.h"

class TClassInfo;
using TClass = const TClassInfo*;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // Frees the object; the same as delete.
  void Free();
  // Runs once, while the whole object is still alive, whenever an object
  // made with new dies (Free, delete, a smart pointer), so owned components
  // and notifications see a complete owner. A local or member object dies
  // without it: the platform's base classes then clean up what they hold in
  // their own destructors, so no derived class has to call it.
  virtual void BeforeDestruction() {}
  // Every delete of an object of the class library comes here.
  static void operator delete(TObject* Object, std::destroying_delete_t);
  // Runs once the whole object is built (the class registry's factories call
  // it): a base class can then do work that needs the derived parts alive.
  virtual void AfterConstruction() {}

  static constexpr const char* StaticClassName = "TObject";
  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  String ClassName() const;
  bool InheritsFrom(TClass ancestor) const;
};

// Declares a class of the class library to the reflection registry. Put it at
// the top of the class body; REGISTER_CLASS in the source file registers it.
// The registry is a friend: it looks at the class's protected Notification.
#define DECLARE_CLASS(Self, Parent)                     \
 public:                                                \
  using inherited = Parent;                             \
  friend class TClassInfo;                              \
  static constexpr const char* StaticClassName = #Self; \
  static TClass StaticClass();                          \
  TClass ClassType() const override {                   \
    return StaticClass();                               \
  }                                                     \
                                                        \
 private:
