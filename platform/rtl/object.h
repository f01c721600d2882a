#pragma once
// TObject, the root of every class of the class library, and TClass, the
// run-time description of a class (see typinfo.h for what it holds).

#include "platform/rtl/types.h"

class TClassInfo;
using TClass = const TClassInfo*;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // Frees the object. Prefer it to delete for components: BeforeDestruction
  // runs while the whole object is still alive, so owned components and
  // notifications see a complete owner.
  void Free();
  virtual void BeforeDestruction() {}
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
#define DECLARE_CLASS(Self, Parent)                     \
 public:                                                \
  using inherited = Parent;                             \
  static constexpr const char* StaticClassName = #Self; \
  static TClass StaticClass();                          \
  TClass ClassType() const override {                   \
    return StaticClass();                               \
  }                                                     \
                                                        \
 private:
