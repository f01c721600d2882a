#pragma once
// TFontDialog: chooses a font: its family (from the installed fonts,
// Screen->Fonts), style, size, effects (strikeout, underline, colour) and
// script (the character set), with a sample drawn in the choice.
//
// Controls (child order): stc1 "Font" label, cmb1 the families (a simple
// combo box: an edit field over an open list), chx1 strikeout, chx2
// underline, stc4 "Color" label, cmb4 the colours (the effects are shown
// with fdEffects), stc2 "Font style" label, cmb2 the styles, stc5 the
// sample, stc3 "Size" label, cmb3 the sizes, IDOK, IDCANCEL, psh3 Apply
// (shown with fdApplyButton), pshHelp (shown with fdShowHelp), stc7
// "Script" label, cmb5 the scripts, stc6 a comment on the font, and last
// the frames grp1 "Effects" and grp2 "Sample".

#include "platform/dialogs/common_dialog.h"
#include "platform/graphics/font.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/win_types.h"

DECLARE_ENUM(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly,
             fdForceFontExist, fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel,
             fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize, fdScalableOnly,
             fdApplyButton)
DECLARE_SET(TFontDialogOptions, TFontDialogOption)
DECLARE_ENUM(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)

// Wnd is the dialog window, still up.
DECLARE_EVENT(TFDApplyEvent, void(TObject* Sender, HWND Wnd));

class TFontDialog : public TCommonDialog {
  DECLARE_CLASS(TFontDialog, TCommonDialog)

 public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;
  static void Publish(TClassBuilder<TFontDialog>& c);

  // True when the user chose OK; Font then holds the choice.
  bool Execute() override;

  // The font chosen, and the one the dialog starts with. Owned by the
  // dialog; the setter copies.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TFontDialogDevice Device() const { return FDevice; }
  void SetDevice(TFontDialogDevice Value) { FDevice = Value; }
  // With fdLimitSize, the sizes offered and accepted (points; 0 is no limit).
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int Value) { FMinFontSize = Value; }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int Value) { FMaxFontSize = Value; }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

  // The Apply button: Font takes the dialog's choice, then this fires.
  TFDApplyEvent OnApply;

 protected:
  // Handles the Apply button's click after the inherited handling.
  void WndProc(TMessage& Message) override;
  virtual void DoApply(HWND Wnd) { OnApply(this, Wnd); }

 private:
  TFont* FFont;
  TFontDialogDevice FDevice = fdScreen;
  int FMinFontSize = 0;
  int FMaxFontSize = 0;
  TFontDialogOptions FOptions{fdEffects};
};
