#pragma once
// The translated common dialogs: TPOpenDialog, TPSaveDialog, TPPrintDialog,
// TPPrinterSetupDialog, TPFindDialog, TPReplaceDialog, TPFontDialog and
// TPColorDialog. Each adds to its class library dialog a published string
// property for every visible text of the dialog (Caption...), a Title where
// the base has none, and a font for the dialog's controls, so a translation
// component on the form translates the dialog like any other component.
//
// While the dialog is up, the component writes its texts into the dialog's
// controls once per focus gain: the first time the dialog's trigger message
// arrives after WM_SETFOCUS (the moment when its controls exist and it is
// the active window), and again whenever the dialog is activated while it is
// up, it writes the Title, every caption that is not empty (cut to 255
// characters; an empty caption leaves the dialog's own text), and hands the
// listed controls its font. So a language switched while the dialog is up
// shows once the dialog has the focus again. Controls are found by their
// standard identifiers (dialog_ids.h), a few unnamed labels as the neighbour
// of a known control in the dialog's child order.
//
// The members live in several files by topic: pdialogs.cpp (what all share,
// and the file dialogs), pdialogs_print.cpp, pdialogs_find.cpp,
// pdialogs_font.cpp (font and colour).

#include <vector>

#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/graphics/font.h"

// A control of a dialog: the first child with identifier Id, then Offset
// steps along the child order (-1: the window just before it, 1: just after).
struct TPDialogControl {
  int Id;
  int Offset = 0;
};

// One caption property: its name, its field, its default text and the
// control it labels.
template <class T>
struct TPDialogCaption {
  const char* Name;
  String T::*Field;
  const char* Default;
  TPDialogControl Control;
};

// The reader and writer of a caption property's field F<Name>.
#define PDIALOG_CAPTION(Name)           \
  const String& Name() const {          \
    return F##Name;                     \
  }                                     \
  void Set##Name(const String& Value) { \
    F##Name = Value;                    \
  }

// The font property that every translated dialog has, owned by the component.
#define PDIALOG_FONT(Name)                        \
  TFont* Name() const {                           \
    return F##Name;                               \
  }                                               \
  void Set##Name(TFont* Value) {                  \
    if (Value != F##Name) F##Name->Assign(Value); \
  }

// ---- TPOpenDialog and TPSaveDialog ------------------------------------------------------

class TPOpenDialog : public TOpenDialog {
  DECLARE_CLASS(TPOpenDialog, TOpenDialog)

 public:
  // Title "Open".
  explicit TPOpenDialog(TComponent* AOwner);
  ~TPOpenDialog() override;
  static void Publish(TClassBuilder<TPOpenDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(CaptionFileName)
  PDIALOG_CAPTION(CaptionTypeList)
  PDIALOG_CAPTION(CaptionDirectory)
  PDIALOG_CAPTION(CaptionDrives)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionHelp)
  PDIALOG_CAPTION(CaptionReadOnly)
  PDIALOG_CAPTION(CaptionNetwork)

 protected:
  // Writes the texts at the first WM_WINDOWPOSCHANGED after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPOpenDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionFileName, FCaptionTypeList, FCaptionDirectory, FCaptionDrives, FCaptionOK,
      FCaptionCancel, FCaptionHelp, FCaptionReadOnly, FCaptionNetwork;
};

class TPSaveDialog : public TSaveDialog {
  DECLARE_CLASS(TPSaveDialog, TSaveDialog)

 public:
  // Title "Save".
  explicit TPSaveDialog(TComponent* AOwner);
  ~TPSaveDialog() override;
  static void Publish(TClassBuilder<TPSaveDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(CaptionFileName)
  PDIALOG_CAPTION(CaptionTypeList)
  PDIALOG_CAPTION(CaptionDirectory)
  PDIALOG_CAPTION(CaptionDrives)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionHelp)
  PDIALOG_CAPTION(CaptionReadOnly)
  PDIALOG_CAPTION(CaptionNetwork)

 protected:
  // Writes the texts at the first WM_ENTERIDLE after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPSaveDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionFileName, FCaptionTypeList, FCaptionDirectory, FCaptionDrives, FCaptionOK,
      FCaptionCancel, FCaptionHelp, FCaptionReadOnly, FCaptionNetwork;
};

// ---- TPPrintDialog and TPPrinterSetupDialog ---------------------------------------------

class TPPrintDialog : public TPrintDialog {
  DECLARE_CLASS(TPPrintDialog, TPrintDialog)

 public:
  explicit TPPrintDialog(TComponent* AOwner);
  ~TPPrintDialog() override;
  static void Publish(TClassBuilder<TPPrintDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionPrinter)
  PDIALOG_CAPTION(CaptionPrinterName)
  PDIALOG_CAPTION(CaptionType)
  PDIALOG_CAPTION(CaptionWhere)
  PDIALOG_CAPTION(CaptionComment)
  PDIALOG_CAPTION(CaptionStatus)
  PDIALOG_CAPTION(CaptionCopies)
  PDIALOG_CAPTION(CaptionNrOfCopies)
  PDIALOG_CAPTION(CaptionProperties)
  PDIALOG_CAPTION(CaptionRange)
  PDIALOG_CAPTION(CaptionRangeAll)
  PDIALOG_CAPTION(CaptionRangeSelection)
  PDIALOG_CAPTION(CaptionRangePages)
  PDIALOG_CAPTION(CaptionRangeFrom)
  PDIALOG_CAPTION(CaptionRangeTo)
  PDIALOG_CAPTION(CaptionQuality)
  PDIALOG_CAPTION(CaptionFileOption)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionSetup)
  PDIALOG_CAPTION(CaptionHelp)
  PDIALOG_CAPTION(CaptionCollate)

 protected:
  // Writes the texts at the first WM_WINDOWPOSCHANGED after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPPrintDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionPrinter, FCaptionPrinterName, FCaptionType, FCaptionWhere, FCaptionComment,
      FCaptionStatus, FCaptionCopies, FCaptionNrOfCopies, FCaptionProperties, FCaptionRange,
      FCaptionRangeAll, FCaptionRangeSelection, FCaptionRangePages, FCaptionRangeFrom,
      FCaptionRangeTo, FCaptionQuality, FCaptionFileOption, FCaptionOK, FCaptionCancel,
      FCaptionSetup, FCaptionHelp, FCaptionCollate;
  String FTitle;
};

class TPPrinterSetupDialog : public TPrinterSetupDialog {
  DECLARE_CLASS(TPPrinterSetupDialog, TPrinterSetupDialog)

 public:
  explicit TPPrinterSetupDialog(TComponent* AOwner);
  ~TPPrinterSetupDialog() override;
  static void Publish(TClassBuilder<TPPrinterSetupDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionPrinter)
  PDIALOG_CAPTION(CaptionPrinterName)
  PDIALOG_CAPTION(CaptionType)
  PDIALOG_CAPTION(CaptionWhere)
  PDIALOG_CAPTION(CaptionComment)
  PDIALOG_CAPTION(CaptionStatus)
  PDIALOG_CAPTION(CaptionProperties)
  PDIALOG_CAPTION(CaptionDefault)
  PDIALOG_CAPTION(CaptionDefaultText)
  PDIALOG_CAPTION(CaptionSpecific)
  PDIALOG_CAPTION(CaptionOrientation)
  PDIALOG_CAPTION(CaptionPortrait)
  PDIALOG_CAPTION(CaptionLandscape)
  PDIALOG_CAPTION(CaptionPaper)
  PDIALOG_CAPTION(CaptionSize)
  PDIALOG_CAPTION(CaptionSource)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionOptions)
  PDIALOG_CAPTION(CaptionHelp)

 protected:
  // Writes the texts at the first WM_WINDOWPOSCHANGED after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPPrinterSetupDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionPrinter, FCaptionPrinterName, FCaptionType, FCaptionWhere, FCaptionComment,
      FCaptionStatus, FCaptionProperties, FCaptionDefault, FCaptionDefaultText, FCaptionSpecific,
      FCaptionOrientation, FCaptionPortrait, FCaptionLandscape, FCaptionPaper, FCaptionSize,
      FCaptionSource, FCaptionOK, FCaptionCancel, FCaptionOptions, FCaptionHelp;
  String FTitle;
};

// ---- TPFindDialog and TPReplaceDialog -----------------------------------------------------

class TPFindDialog : public TFindDialog {
  DECLARE_CLASS(TPFindDialog, TFindDialog)

 public:
  explicit TPFindDialog(TComponent* AOwner);
  ~TPFindDialog() override;
  static void Publish(TClassBuilder<TPFindDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionFind)
  PDIALOG_CAPTION(CaptionMatchWord)
  PDIALOG_CAPTION(CaptionMatchCase)
  PDIALOG_CAPTION(CaptionDirection)
  PDIALOG_CAPTION(CaptionUp)
  PDIALOG_CAPTION(CaptionDown)
  PDIALOG_CAPTION(CaptionFindNext)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionHelp)

 protected:
  // Writes the texts at the first WM_KILLFOCUS after a focus gain (the
  // dialog hands the focus on to its control).
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPFindDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionFind, FCaptionMatchWord, FCaptionMatchCase, FCaptionDirection, FCaptionUp,
      FCaptionDown, FCaptionFindNext, FCaptionCancel, FCaptionHelp;
  String FTitle;
};

class TPReplaceDialog : public TReplaceDialog {
  DECLARE_CLASS(TPReplaceDialog, TReplaceDialog)

 public:
  explicit TPReplaceDialog(TComponent* AOwner);
  ~TPReplaceDialog() override;
  static void Publish(TClassBuilder<TPReplaceDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionFind)
  PDIALOG_CAPTION(CaptionReplaceWith)
  PDIALOG_CAPTION(CaptionMatchWord)
  PDIALOG_CAPTION(CaptionMatchCase)
  PDIALOG_CAPTION(CaptionReplace)
  PDIALOG_CAPTION(CaptionReplaceAll)
  PDIALOG_CAPTION(CaptionFindNext)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionHelp)

 protected:
  // Writes the texts at the first WM_KILLFOCUS after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPReplaceDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionFind, FCaptionReplaceWith, FCaptionMatchWord, FCaptionMatchCase, FCaptionReplace,
      FCaptionReplaceAll, FCaptionFindNext, FCaptionCancel, FCaptionHelp;
  String FTitle;
};

// ---- TPFontDialog and TPColorDialog -------------------------------------------------------

class TPFontDialog : public TFontDialog {
  DECLARE_CLASS(TPFontDialog, TFontDialog)

 public:
  explicit TPFontDialog(TComponent* AOwner);
  ~TPFontDialog() override;
  static void Publish(TClassBuilder<TPFontDialog>& c);

  // The font of the dialog's own texts; Font stays the font being chosen.
  PDIALOG_FONT(DisplayFont)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionFont)
  PDIALOG_CAPTION(CaptionEffects)
  PDIALOG_CAPTION(CaptionStrikeout)
  PDIALOG_CAPTION(CaptionUnderline)
  PDIALOG_CAPTION(CaptionColor)
  PDIALOG_CAPTION(CaptionFontStyle)
  PDIALOG_CAPTION(CaptionSample)
  PDIALOG_CAPTION(CaptionSize)
  PDIALOG_CAPTION(CaptionScript)
  PDIALOG_CAPTION(CaptionComment)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionApply)
  PDIALOG_CAPTION(CaptionHelp)

 protected:
  // Writes the texts at the first WM_WINDOWPOSCHANGED after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPFontDialog>>& Captions();

  TFont* FDisplayFont;
  bool FCaptionsSet = false;
  String FCaptionFont, FCaptionEffects, FCaptionStrikeout, FCaptionUnderline, FCaptionColor,
      FCaptionFontStyle, FCaptionSample, FCaptionSize, FCaptionScript, FCaptionComment, FCaptionOK,
      FCaptionCancel, FCaptionApply, FCaptionHelp;
  String FTitle;
};

class TPColorDialog : public TColorDialog {
  DECLARE_CLASS(TPColorDialog, TColorDialog)

 public:
  explicit TPColorDialog(TComponent* AOwner);
  ~TPColorDialog() override;
  static void Publish(TClassBuilder<TPColorDialog>& c);

  PDIALOG_FONT(Font)
  PDIALOG_CAPTION(Title)
  PDIALOG_CAPTION(CaptionBasic)
  PDIALOG_CAPTION(CaptionCustom)
  PDIALOG_CAPTION(CaptionDefine)
  PDIALOG_CAPTION(CaptionOK)
  PDIALOG_CAPTION(CaptionCancel)
  PDIALOG_CAPTION(CaptionHelp)
  PDIALOG_CAPTION(CaptionColor)
  PDIALOG_CAPTION(CaptionSolid)
  PDIALOG_CAPTION(CaptionHue)
  PDIALOG_CAPTION(CaptionSat)
  PDIALOG_CAPTION(CaptionLum)
  PDIALOG_CAPTION(CaptionRed)
  PDIALOG_CAPTION(CaptionGreen)
  PDIALOG_CAPTION(CaptionBlue)
  PDIALOG_CAPTION(CaptionAdd)

 protected:
  // Writes the texts at the first WM_WINDOWPOSCHANGING after a focus gain.
  void WndProc(TMessage& Message) override;

 private:
  static const std::vector<TPDialogCaption<TPColorDialog>>& Captions();

  TFont* FFont;
  bool FCaptionsSet = false;
  String FCaptionBasic, FCaptionCustom, FCaptionDefine, FCaptionOK, FCaptionCancel, FCaptionHelp,
      FCaptionColor, FCaptionSolid, FCaptionHue, FCaptionSat, FCaptionLum, FCaptionRed,
      FCaptionGreen, FCaptionBlue, FCaptionAdd;
  String FTitle;
};

#undef PDIALOG_CAPTION
#undef PDIALOG_FONT
