#pragma once
// TColorDialog: picks a colour from 48 basic colours, 16 custom colours, or
// a colour mixed by hue, saturation and luminance or by red, green and blue.
//
// Controls (child order): the "Basic colors" label (IDC_STATIC),
// COLOR_BOX1 (the basic colours), the "Custom colors" label (IDC_STATIC),
// COLOR_CUSTOM1, COLOR_MIX (opens the mixing half), IDOK, IDCANCEL,
// pshHelp (shown with cdShowHelp); then the mixing half: COLOR_RAINBOW (hue
// and saturation), COLOR_LUMSCROLL, COLOR_CURRENT (the colour chosen),
// COLOR_SOLID_LEFT ("Color") and COLOR_SOLID_RIGHT ("Solid") under it, the
// labels COLOR_HUEACCEL .. COLOR_BLUEACCEL each followed by its edit box
// COLOR_HUE .. COLOR_BLUE, and COLOR_ADD. The mixing half is hidden until
// COLOR_MIX is clicked (or from the start with cdFullOpen).

#include "platform/dialogs/common_dialog.h"
#include "platform/graphics/color.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor,
             cdAnyColor)
DECLARE_SET(TColorDialogOptions, TColorDialogOption)

class TColorDialog : public TCommonDialog {
  DECLARE_CLASS(TColorDialog, TCommonDialog)

 public:
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;
  static void Publish(TClassBuilder<TColorDialog>& c);

  // True when the user chose OK; Color and CustomColors hold the choice.
  bool Execute() override;

  // The colour chosen; it is also the colour the dialog starts with.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // The 16 custom colours as lines "ColorA=RRGGBB" .. "ColorP=RRGGBB" (the
  // value is the colour's number in hex, blue first); missing lines are
  // white. Owned by the dialog; the setter copies.
  TStrings* CustomColors() const { return FCustomColors; }
  void SetCustomColors(TStrings* Value);
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

 private:
  TColor FColor = clBlack;
  TStrings* FCustomColors;
  TColorDialogOptions FOptions;
};
