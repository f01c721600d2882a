/*
 * Registers the designer area first, then calls StaticClass on the component and dialog classes;
 * the static flag is set before this work starts, so a call made from inside it returns at once.
 */
#include "runtime/runtime_registration.h"

#include "platform/designer/designer_registration.h"
#include "runtime/pcombbox.h"
#include "runtime/pdialogs.h"
#include "runtime/polyverb.h"

void RegisterPolyverbRuntime() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDesignerArea();
  TPComboBox::StaticClass();
  TPolyverb::StaticClass();
  TPOpenDialog::StaticClass();
  TPSaveDialog::StaticClass();
  TPPrintDialog::StaticClass();
  TPPrinterSetupDialog::StaticClass();
  TPFindDialog::StaticClass();
  TPReplaceDialog::StaticClass();
  TPFontDialog::StaticClass();
  TPColorDialog::StaticClass();
}
