#pragma once
// TProxyForm: the designer's stand-in for a form class that no package
// registered. The form file names its own class (TForm1); the proxy is a
// TForm whose class, made at run time, bears that name and derives from
// TForm, so code that asks for the form's class name sees the file's.

#include "platform/controls/forms.h"

class TProxyForm : public TForm {
 public:
  using inherited = TForm;
  static constexpr const char* StaticClassName = "TProxyForm";
  static TClass StaticClass();
  // Class: made by ProxyFormClass; null makes a plain TProxyForm.
  explicit TProxyForm(TComponent* AOwner, TClass Class = nullptr);
  TClass ClassType() const override;

 private:
  TClass FClass;
};

// The run-time class named ClassName, derived from TForm, with TForm's
// published properties. One per name for the whole process; it is not
// entered in the class registry, so a package that registers a class of
// that name later still gets its own.
TClass ProxyFormClass(const String& ClassName);
