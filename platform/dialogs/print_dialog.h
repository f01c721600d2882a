#pragma once
// TPrintDialog and TPrinterSetupDialog: the print and printer-setup dialogs
// with their controls. They choose a printer among the system's (from
// "lpstat -a", else /etc/printcap; having none is fine) and settings for a
// print job, but nothing here prints.
//
// Print dialog controls (child order): stc6 "Name" label, cmb4 the
// printers, stc1 the default printer, rad1 All, rad2 Selection, rad3 Pages,
// stc2 "from", edt1, stc3 "to", edt2, stc4 "Print quality" label, psh13
// (0x040C) the qualities, chx1 print to file, IDOK, IDCANCEL, psh1 Setup,
// pshHelp (shown with poHelp), stc5 "Number of copies", edt3, chx2 collate,
// stc8 "Status", stc12, stc7 "Type", stc11, stc10 "Where", stc14, stc9
// "Comment", stc13 (labels and their values), psh2 Properties, and last
// the frames grp1 "Print range", grp2 "Copies", grp4 "Printer".
//
// Printer setup controls: rad3 default printer, stc1 which one it is, rad4
// specific printer, psh13 (0x040C) the printers, psh2 Properties, stc6
// "Name", stc11, stc8 "Status", stc12, stc7 "Type", stc13, stc10 "Where",
// stc14, stc9 "Comment", stc15, rad1 portrait, rad2 landscape, stc2
// "Size", psh14 (0x040D) the paper sizes, stc3 "Source", psh16 (0x040F)
// the paper sources, IDOK, IDCANCEL, psh1 Options, pshHelp (hidden), and
// last the frames grp3 "Printer", grp4 "Details", grp1 "Orientation",
// grp2 "Paper".

#include <functional>
#include <vector>

#include "platform/dialogs/common_dialog.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TPrintRange, prAllPages, prSelection, prPageNums)
DECLARE_ENUM(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp,
             poDisablePrintToFile)
DECLARE_SET(TPrintDialogOptions, TPrintDialogOption)

// The names of the system's printers. A program (or a test) may install
// its own lister; an empty function restores the system's. Returns the
// lister it replaced.
using TPrinterLister = std::function<std::vector<String>()>;
TPrinterLister SetPrinterLister(TPrinterLister Lister);
std::vector<String> InstalledPrinters();

class TPrintDialog : public TCommonDialog {
  DECLARE_CLASS(TPrintDialog, TCommonDialog)

 public:
  explicit TPrintDialog(TComponent* AOwner);
  static void Publish(TClassBuilder<TPrintDialog>& c);

  // True when the user chose OK; the properties then hold the choices.
  bool Execute() override;

  bool Collate() const { return FCollate; }
  void SetCollate(bool Value) { FCollate = Value; }
  // 0 shows 1.
  int Copies() const { return FCopies; }
  void SetCopies(int Value) { FCopies = Value; }
  int FromPage() const { return FFromPage; }
  void SetFromPage(int Value) { FFromPage = Value; }
  int ToPage() const { return FToPage; }
  void SetToPage(int Value) { FToPage = Value; }
  // The pages that may be asked for (with poPageNums); MaxPage 0 is no limit.
  int MinPage() const { return FMinPage; }
  void SetMinPage(int Value) { FMinPage = Value; }
  int MaxPage() const { return FMaxPage; }
  void SetMaxPage(int Value) { FMaxPage = Value; }
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
  bool PrintToFile() const { return FPrintToFile; }
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }

 private:
  friend class TPrintDialogForm;
  bool FCollate = false;
  int FCopies = 0;
  int FFromPage = 0;
  int FToPage = 0;
  int FMinPage = 0;
  int FMaxPage = 0;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = prAllPages;
  bool FPrintToFile = false;
};

class TPrinterSetupDialog : public TCommonDialog {
  DECLARE_CLASS(TPrinterSetupDialog, TCommonDialog)

 public:
  explicit TPrinterSetupDialog(TComponent* AOwner);
  // True when the user chose OK; the choices are kept for the program's
  // printing: PrinterName (empty: the default printer) and the others below.
  bool Execute() override;

  static String PrinterName();
  static bool Landscape();
  static String PaperSize();
};
