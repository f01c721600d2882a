// TPPrintDialog and TPPrinterSetupDialog (see pdialogs.h).

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"

// ---- TPPrintDialog ----------------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl PrintDialogFonts[] = {
    {stc6}, {stc1}, {grp1},  {rad1}, {rad2}, {rad3},     {stc2}, {edt1},    {stc3},
    {edt2}, {stc4}, {psh13}, {chx1}, {IDOK}, {IDCANCEL}, {psh1}, {pshHelp}, {stc5},
    {edt3}, {chx2}, {grp4},  {stc8}, {stc7}, {stc10},    {stc9}, {grp2},    {psh2}};

// Caption indices come from the same X-macro list as this table, so entry 1 (CaptionPrinterName,
// stc6) is also kCaptionPrinterName; reordering the list moves both together.
const TPDialogTexts& TPPrintDialog::Texts() {
  // Built on the first call and kept until the program ends, because each dialog stores only a
  // reference to it in FTexts.
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_PRINT_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(PrintDialogFonts),
      .Trigger = WM_WINDOWPOSCHANGED,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = "Print",
  };
  return texts;
}

// Texts() is static, so it can be called before the object exists; the base constructor copies its
// defaults into the instance.
TPPrintDialog::TPPrintDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {}

// The non-null Title in the table makes PublishTexts add a Title property after the 22 captions
// and Font.
void TPPrintDialog::Publish(TClassBuilder<TPPrintDialog>& c) {
  PublishTexts(c, Texts());
}

// ---- TPPrinterSetupDialog ---------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl PrinterSetupDialogFonts[] = {
    {grp3}, {rad3}, {stc1},  {rad4},  {psh13}, {grp1},     {rad1}, {rad2},   {grp2},
    {stc2}, {stc3}, {psh14}, {psh16}, {IDOK},  {IDCANCEL}, {psh1}, {pshHelp}};

const TPDialogTexts& TPPrinterSetupDialog::Texts() {
  // CaptionDefaultText and CaptionSpecific default to empty, so the dialog's own wording stays
  // until they are set.
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_PRINTER_SETUP_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(PrinterSetupDialogFonts),
      .Trigger = WM_WINDOWPOSCHANGED,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = "Printer setup",
  };
  return texts;
}

TPPrinterSetupDialog::TPPrinterSetupDialog(TComponent* AOwner)
    : TPTranslatedDialog(AOwner, Texts()) {}

void TPPrinterSetupDialog::Publish(TClassBuilder<TPPrinterSetupDialog>& c) {
  PublishTexts(c, Texts());
}

REGISTER_CLASS(TPPrintDialog)
REGISTER_CLASS(TPPrinterSetupDialog)
