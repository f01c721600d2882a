// TPPrintDialog and TPPrinterSetupDialog (see pdialogs.h).

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"
#include "runtime/pdialogs_texts.h"

REGISTER_CLASS(TPPrintDialog)
REGISTER_CLASS(TPPrinterSetupDialog)

namespace {

const std::vector<TPDialogControl> PrintDialogFonts = {
    {stc6}, {stc1}, {grp1},  {rad1}, {rad2}, {rad3},     {stc2}, {edt1},    {stc3},
    {edt2}, {stc4}, {psh13}, {chx1}, {IDOK}, {IDCANCEL}, {psh1}, {pshHelp}, {stc5},
    {edt3}, {chx2}, {grp4},  {stc8}, {stc7}, {stc10},    {stc9}, {grp2},    {psh2}};

const std::vector<TPDialogControl> PrinterSetupDialogFonts = {
    {grp3}, {rad3}, {stc1},  {rad4},  {psh13}, {grp1},     {rad1}, {rad2},   {grp2},
    {stc2}, {stc3}, {psh14}, {psh16}, {IDOK},  {IDCANCEL}, {psh1}, {pshHelp}};

}  // namespace

// ---- TPPrintDialog -----------------------------------------------------------------------

const std::vector<TPDialogCaption<TPPrintDialog>>& TPPrintDialog::Captions() {
  using T = TPPrintDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionPrinter", &T::FCaptionPrinter, "Printer", {grp4}},
      {"CaptionPrinterName", &T::FCaptionPrinterName, "Printer name", {stc6}},
      {"CaptionType", &T::FCaptionType, "Type", {stc7}},
      {"CaptionWhere", &T::FCaptionWhere, "Where", {stc10}},
      {"CaptionComment", &T::FCaptionComment, "Comment", {stc9}},
      {"CaptionStatus", &T::FCaptionStatus, "Status", {stc8}},
      {"CaptionCopies", &T::FCaptionCopies, "Copies", {grp2}},
      {"CaptionNrOfCopies", &T::FCaptionNrOfCopies, "Nr", {stc5}},
      {"CaptionProperties", &T::FCaptionProperties, "&Properties", {psh2}},
      {"CaptionRange", &T::FCaptionRange, "Range", {grp1}},
      {"CaptionRangeAll", &T::FCaptionRangeAll, "All", {rad1}},
      {"CaptionRangeSelection", &T::FCaptionRangeSelection, "Selection", {rad2}},
      {"CaptionRangePages", &T::FCaptionRangePages, "Pages", {rad3}},
      {"CaptionRangeFrom", &T::FCaptionRangeFrom, "From", {stc2}},
      {"CaptionRangeTo", &T::FCaptionRangeTo, "To", {stc3}},
      {"CaptionQuality", &T::FCaptionQuality, "Quality", {stc4}},
      {"CaptionFileOption", &T::FCaptionFileOption, "File", {chx1}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionSetup", &T::FCaptionSetup, "&Setup", {psh1}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
      {"CaptionCollate", &T::FCaptionCollate, "Collate", {chx2}},
  };
  return List;
}

void TPPrintDialog::Publish(TClassBuilder<TPPrintDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPPrintDialog::Font, &TPPrintDialog::SetFont);
  c.Property("Title", &TPPrintDialog::Title, &TPPrintDialog::SetTitle);
}

TPPrintDialog::TPPrintDialog(TComponent* AOwner)
    : TPrintDialog(AOwner), FFont(new TFont), FTitle("Print") {
  SetDefaultCaptions(*this, Captions());
}

TPPrintDialog::~TPPrintDialog() {
  delete FFont;
}

void TPPrintDialog::WndProc(TMessage& Message) {
  TPrintDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_WINDOWPOSCHANGED, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), PrintDialogFonts, FFont,
                     TFontDelivery::Posted);
}

// ---- TPPrinterSetupDialog ----------------------------------------------------------------

const std::vector<TPDialogCaption<TPPrinterSetupDialog>>& TPPrinterSetupDialog::Captions() {
  using T = TPPrinterSetupDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionPrinter", &T::FCaptionPrinter, "Printer", {grp4}},
      {"CaptionPrinterName", &T::FCaptionPrinterName, "Name", {stc6}},
      {"CaptionType", &T::FCaptionType, "Type", {stc7}},
      {"CaptionWhere", &T::FCaptionWhere, "Where", {stc10}},
      {"CaptionComment", &T::FCaptionComment, "Comment", {stc9}},
      {"CaptionStatus", &T::FCaptionStatus, "Status", {stc8}},
      {"CaptionProperties", &T::FCaptionProperties, "&Properties", {psh2}},
      {"CaptionDefault", &T::FCaptionDefault, "Default", {rad3}},
      {"CaptionDefaultText", &T::FCaptionDefaultText, "", {stc1}},
      {"CaptionSpecific", &T::FCaptionSpecific, "", {rad4}},
      {"CaptionOrientation", &T::FCaptionOrientation, "Orientation", {grp1}},
      {"CaptionPortrait", &T::FCaptionPortrait, "Portrait", {rad1}},
      {"CaptionLandscape", &T::FCaptionLandscape, "Landscape", {rad2}},
      {"CaptionPaper", &T::FCaptionPaper, "Paper", {grp2}},
      {"CaptionSize", &T::FCaptionSize, "Size", {stc2}},
      {"CaptionSource", &T::FCaptionSource, "Source", {stc3}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionOptions", &T::FCaptionOptions, "&Options", {psh1}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
  };
  return List;
}

void TPPrinterSetupDialog::Publish(TClassBuilder<TPPrinterSetupDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPPrinterSetupDialog::Font, &TPPrinterSetupDialog::SetFont);
  c.Property("Title", &TPPrinterSetupDialog::Title, &TPPrinterSetupDialog::SetTitle);
}

TPPrinterSetupDialog::TPPrinterSetupDialog(TComponent* AOwner)
    : TPrinterSetupDialog(AOwner), FFont(new TFont), FTitle("Printer setup") {
  SetDefaultCaptions(*this, Captions());
}

TPPrinterSetupDialog::~TPPrinterSetupDialog() {
  delete FFont;
}

void TPPrinterSetupDialog::WndProc(TMessage& Message) {
  TPrinterSetupDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_WINDOWPOSCHANGED, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), PrinterSetupDialogFonts, FFont,
                     TFontDelivery::Posted);
}
