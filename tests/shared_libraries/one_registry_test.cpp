// A program on libpolyverb-platform.so and libpolyverb.so: the runtime's
// classes land in the program's one class registry and its forms live in the
// program's one screen. A runtime carrying a platform of its own would
// register TPolyverb where the program's look-ups never see it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/controls/application.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/forms.h"
#include "platform/rtl/form_file.h"
#include "platform/rtl/typinfo.h"
#include "runtime/polyverb.h"

namespace {

// The library that defines the function at Address.
String LibraryOf(const void* Address) {
  Dl_info info{};
  return dladdr(Address, &info) && info.dli_fname ? String(info.dli_fname) : String();
}

// What the runtime library's own calls of a platform function reach: its
// symbol looked up from the runtime library, which searches the library
// itself before what it depends on. A private copy of the platform in it
// would be found first, whichever copy the program's calls reach.
TEST(OneClassRegistry, TheRuntimeLibraryCarriesNoPlatformOfItsOwn) {
  const String runtime = LibraryOf(reinterpret_cast<const void*>(&TPolyverb::StaticClass));
  ASSERT_NE(runtime.find("libpolyverb.so"), String::npos) << runtime;
  void* handle = dlopen(runtime.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  const void* functions[] = {reinterpret_cast<const void*>(&GetClass),
                             reinterpret_cast<const void*>(&CreateComponentFromText),
                             reinterpret_cast<const void*>(&TComponent::StaticClass)};
  for (const void* function : functions) {
    Dl_info info{};
    ASSERT_TRUE(dladdr(function, &info) && info.dli_sname);
    SCOPED_TRACE(info.dli_sname);
    EXPECT_NE(String(info.dli_fname).find("libpolyverb-platform.so"), String::npos);
    EXPECT_EQ(LibraryOf(dlsym(handle, info.dli_sname)), String(info.dli_fname));
  }
  dlclose(handle);
}

TEST(OneClassRegistry, TheProgramFindsTheRuntimesClassesByName) {
  for (const char* name : {"TPolyverb", "TPComboBox", "TPOpenDialog", "TPColorDialog"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(GetClass(name), nullptr);
  }
  EXPECT_EQ(GetClass("TPolyverb"), TPolyverb::StaticClass());
}

TEST(OneClassRegistry, TheRuntimesClassesDescendFromTheProgramsOwn) {
  EXPECT_TRUE(TPolyverb::StaticClass()->InheritsFrom(TCustomComboBox::StaticClass()));
  EXPECT_TRUE(TPolyverb::StaticClass()->InheritsFrom(TComponent::StaticClass()));
}

TEST(OneClassRegistry, AFormReadByTheProgramHoldsTheRuntimesComponent) {
  TForm* form = TCustomForm::Create<TForm>(Application);
  TComponent* read = CreateComponentFromText(
      "object Polyverb1: TPolyverb\n  DefaultLanguage = 'English'\nend\n", form);
  auto* polyverb = dynamic_cast<TPolyverb*>(read);
  ASSERT_NE(polyverb, nullptr);
  EXPECT_EQ(polyverb->Owner(), form);
  EXPECT_EQ(form->FindComponent("Polyverb1"), polyverb);
  form->Free();
}

}  // namespace
