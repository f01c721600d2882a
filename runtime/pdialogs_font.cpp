// TPFontDialog and TPColorDialog (see pdialogs.h). The colour dialog's
// custom-colours label and the two labels under the current colour have no
// identifier of their own: they are the windows just after COLOR_BOX1 and
// after COLOR_CURRENT.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"
#include "runtime/pdialogs_texts.h"

REGISTER_CLASS(TPFontDialog)
REGISTER_CLASS(TPColorDialog)

namespace {

const std::vector<TPDialogControl> FontDialogFonts = {
    {stc1}, {cmb1}, {grp1}, {chx1}, {chx2},     {stc4}, {cmb4},    {stc2}, {cmb2},
    {grp2}, {stc3}, {cmb3}, {IDOK}, {IDCANCEL}, {psh3}, {pshHelp}, {stc7}, {stc6}};

constexpr TPDialogControl CustomLabel{COLOR_BOX1, 1};
constexpr TPDialogControl ColorLabel{COLOR_CURRENT, 1};
constexpr TPDialogControl SolidLabel{COLOR_CURRENT, 2};

const std::vector<TPDialogControl> ColorDialogFonts = {
    {IDC_STATIC},       CustomLabel,       {COLOR_MIX},      {IDOK},
    {IDCANCEL},         {pshHelp},         ColorLabel,       SolidLabel,
    {COLOR_HUEACCEL},   {COLOR_SATACCEL},  {COLOR_LUMACCEL}, {COLOR_REDACCEL},
    {COLOR_GREENACCEL}, {COLOR_BLUEACCEL}, {COLOR_ADD}};

}  // namespace

// ---- TPFontDialog ------------------------------------------------------------------------

const std::vector<TPDialogCaption<TPFontDialog>>& TPFontDialog::Captions() {
  using T = TPFontDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionFont", &T::FCaptionFont, "Font", {stc1}},
      {"CaptionEffects", &T::FCaptionEffects, "Effects", {grp1}},
      {"CaptionStrikeout", &T::FCaptionStrikeout, "Strikout", {chx1}},
      {"CaptionUnderline", &T::FCaptionUnderline, "Underline", {chx2}},
      {"CaptionColor", &T::FCaptionColor, "Color", {stc4}},
      {"CaptionFontStyle", &T::FCaptionFontStyle, "Style", {stc2}},
      {"CaptionSample", &T::FCaptionSample, "Sample", {grp2}},
      {"CaptionSize", &T::FCaptionSize, "Size", {stc3}},
      {"CaptionScript", &T::FCaptionScript, "Script", {stc7}},
      {"CaptionComment", &T::FCaptionComment, "", {stc6}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionApply", &T::FCaptionApply, "&Apply", {psh3}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
  };
  return List;
}

void TPFontDialog::Publish(TClassBuilder<TPFontDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("DisplayFont", &TPFontDialog::DisplayFont, &TPFontDialog::SetDisplayFont);
  c.Property("Title", &TPFontDialog::Title, &TPFontDialog::SetTitle);
}

TPFontDialog::TPFontDialog(TComponent* AOwner)
    : TFontDialog(AOwner), FDisplayFont(new TFont), FTitle("Font") {
  SetDefaultCaptions(*this, Captions());
}

TPFontDialog::~TPFontDialog() {
  delete FDisplayFont;
}

void TPFontDialog::WndProc(TMessage& Message) {
  TFontDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_WINDOWPOSCHANGED, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), FontDialogFonts, FDisplayFont,
                     TFontDelivery::Posted);
}

// ---- TPColorDialog -----------------------------------------------------------------------

const std::vector<TPDialogCaption<TPColorDialog>>& TPColorDialog::Captions() {
  using T = TPColorDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionBasic", &T::FCaptionBasic, "&Basic", {IDC_STATIC}},
      {"CaptionCustom", &T::FCaptionCustom, "&Custom", CustomLabel},
      {"CaptionDefine", &T::FCaptionDefine, "&Define", {COLOR_MIX}},
      {"CaptionOK", &T::FCaptionOK, "&OK", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
      {"CaptionColor", &T::FCaptionColor, "Color", ColorLabel},
      {"CaptionSolid", &T::FCaptionSolid, "Solid", SolidLabel},
      {"CaptionHue", &T::FCaptionHue, "Hue", {COLOR_HUEACCEL}},
      {"CaptionSat", &T::FCaptionSat, "Sat", {COLOR_SATACCEL}},
      {"CaptionLum", &T::FCaptionLum, "Lum", {COLOR_LUMACCEL}},
      {"CaptionRed", &T::FCaptionRed, "Red", {COLOR_REDACCEL}},
      {"CaptionGreen", &T::FCaptionGreen, "Green", {COLOR_GREENACCEL}},
      {"CaptionBlue", &T::FCaptionBlue, "Blue", {COLOR_BLUEACCEL}},
      {"CaptionAdd", &T::FCaptionAdd, "&Add", {COLOR_ADD}},
  };
  return List;
}

void TPColorDialog::Publish(TClassBuilder<TPColorDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPColorDialog::Font, &TPColorDialog::SetFont);
  c.Property("Title", &TPColorDialog::Title, &TPColorDialog::SetTitle);
}

TPColorDialog::TPColorDialog(TComponent* AOwner)
    : TColorDialog(AOwner), FFont(new TFont), FTitle("Color") {
  SetDefaultCaptions(*this, Captions());
}

TPColorDialog::~TPColorDialog() {
  delete FFont;
}

void TPColorDialog::WndProc(TMessage& Message) {
  TColorDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_WINDOWPOSCHANGING, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), ColorDialogFonts, FFont,
                     TFontDelivery::Posted);
}
