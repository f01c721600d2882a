/*
 * Registers the dialog classes by calling StaticClass on each one, after the controls area has
 * been registered. The returned values are not used; the calls are made for their effect.
 */
#include "platform/dialogs/dialogs_registration.h"

#include "platform/controls/controls_registration.h"
#include "platform/dialogs/color_controls.h"
#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/file_dialog_form.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"

void RegisterDialogsArea() {
  // Set before the work starts, so a call that comes back here during registration returns at once
  // instead of recursing.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlsArea();
  // A new dialog or dialog control class that is to be found by name needs its line in this list.
  TColorGrid::StaticClass();
  TColorSpectrum::StaticClass();
  TLuminanceBar::StaticClass();
  TColorSample::StaticClass();
  TColorDialog::StaticClass();
  TCommonDialog::StaticClass();
  TDialogLabel::StaticClass();
  TDialogGroup::StaticClass();
  TDialogRadio::StaticClass();
  TDialogForm::StaticClass();
  TFileDialogForm::StaticClass();
  TFindDialog::StaticClass();
  TReplaceDialog::StaticClass();
  TFontDialog::StaticClass();
  TOpenDialog::StaticClass();
  TSaveDialog::StaticClass();
  TPrintDialog::StaticClass();
  TPrinterSetupDialog::StaticClass();
}
