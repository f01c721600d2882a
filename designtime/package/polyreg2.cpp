// PolyReg2: what the design package offers the designer. The designer
// calls Register once after loading the package.

#include "designtime/langedit.h"
#include "designtime/package/polyverb_component_editor.h"
#include "designtime/package/polyverb_property_editors.h"
#include "platform/designer/palette.h"
#include "platform/designer/property_editor_registry.h"
#include "runtime/pbuttons.h"
#include "runtime/pcombbox.h"
#include "runtime/pdialogs.h"
#include "runtime/polyverb.h"

// C linkage keeps the exported name unmangled, so it can be looked up by its plain name. The
// literal lives as long as the package is loaded, so the caller must not free the result.
extern "C" const char* PackageDescription() {
  return "Polyverb Package Internationalization and Localization";
}

extern "C" void Register() {
  // The language editor is installed first, before any of the registrations below is made.
  InstallLanguageEditor();
  TClass polyverb = TPolyverb::StaticClass();
  // Each registration ties an editor to a property type, a class and a property name together.
  // Renaming one of these properties or changing its type means changing its line here as well,
  // since the name is plain text that the compiler cannot check.
  RegisterPropertyEditor(TypeInfo<String>(), polyverb, "About", TAboutProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<TList*>(), polyverb, "Languages",
                         TLangTextProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<String>(), polyverb, "LanguageFile",
                         TLangFileProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<String>(), polyverb, "DefaultLanguage",
                         TDefaultLangProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<TComponent*>(), polyverb, "AdoptOn",
                         TAdoptOnProperty::StaticClass());
  RegisterComponents("Tessalune",
                     {polyverb, TPOpenDialog::StaticClass(), TPSaveDialog::StaticClass(),
                      TPPrintDialog::StaticClass(), TPPrinterSetupDialog::StaticClass(),
                      TPFindDialog::StaticClass(), TPReplaceDialog::StaticClass(),
                      TPFontDialog::StaticClass(), TPColorDialog::StaticClass(),
                      TPButtons::StaticClass(), TPComboBox::StaticClass()});
  // This one is bound to the component as a whole, not to one of its properties.
  RegisterComponentEditor(polyverb, TPolyverbEditor::StaticClass());
}
