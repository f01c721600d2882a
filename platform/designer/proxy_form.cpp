/*
 * Makes class descriptions at run time, descended from TForm, and forms that report such a class
 * as their own.
 */
#include "platform/designer/proxy_form.h"

#include <map>
#include <memory>

#include "platform/rtl/typinfo.h"

REGISTER_CLASS(TProxyForm)

TProxyForm::TProxyForm(TComponent* AOwner, TClass Class) : TForm(AOwner), FClass(Class) {}

TClass TProxyForm::ClassType() const {
  return FClass ? FClass : StaticClass();
}

TClass ProxyFormClass(const String& ClassName) {
  struct TProxyClass {
    TTypeInfo Type;
    std::unique_ptr<TClassInfo> Info;
  };
  static auto* classes = new std::map<String, TProxyClass>;
  // Keys ignore ASCII letter case; the first spelling asked for becomes the class's name.
  String key = ClassName;
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  auto it = classes->find(key);
  if (it != classes->end()) return it->second.Info.get();
  // std::map does not move its nodes, so the address of made.Type given to Info stays valid.
  TProxyClass& made = (*classes)[key];
  made.Type.Kind = tkClass;
  made.Type.Name = ClassName;
  made.Info = std::make_unique<TClassInfo>(ClassName, TForm::StaticClass(), &made.Type);
  return made.Info.get();
}
