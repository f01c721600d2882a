/*
 * Runs the dialogs area's registration, then asks for TProxyForm's class; later calls return at
 * once.
 */
#include "platform/designer/designer_registration.h"

#include "platform/designer/proxy_form.h"
#include "platform/dialogs/dialogs_registration.h"

void RegisterDesignerArea() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDialogsArea();
  TProxyForm::StaticClass();
}
