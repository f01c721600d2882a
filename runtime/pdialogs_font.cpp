// TPFontDialog and TPColorDialog (see pdialogs.h). The colour dialog's
// custom-colours label and the two labels under the current colour have no
// identifier of their own: they are the windows just after COLOR_BOX1 and
// after COLOR_CURRENT.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"

namespace {

constexpr TPDialogControl CustomLabel{COLOR_BOX1, 1};
constexpr TPDialogControl ColorLabel{COLOR_CURRENT, 1};
constexpr TPDialogControl SolidLabel{COLOR_CURRENT, 2};

}  // namespace

// ---- TPFontDialog -----------------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl FontDialogFonts[] = {
    {stc1}, {cmb1}, {grp1}, {chx1}, {chx2},     {stc4}, {cmb4},    {stc2}, {cmb2},
    {grp2}, {stc3}, {cmb3}, {IDOK}, {IDCANCEL}, {psh3}, {pshHelp}, {stc7}, {stc6}};

const TPDialogTexts& TPFontDialog::Texts() {
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_FONT_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(FontDialogFonts),
      .Trigger = WM_WINDOWPOSCHANGED,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "DisplayFont",
      .Title = "Font",
  };
  return texts;
}

TPFontDialog::TPFontDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {}

void TPFontDialog::Publish(TClassBuilder<TPFontDialog>& c) {
  PublishTexts(c, Texts());
}

// ---- TPColorDialog ----------------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl ColorDialogFonts[] = {
    {IDC_STATIC},       CustomLabel,       {COLOR_MIX},      {IDOK},
    {IDCANCEL},         {pshHelp},         ColorLabel,       SolidLabel,
    {COLOR_HUEACCEL},   {COLOR_SATACCEL},  {COLOR_LUMACCEL}, {COLOR_REDACCEL},
    {COLOR_GREENACCEL}, {COLOR_BLUEACCEL}, {COLOR_ADD}};

const TPDialogTexts& TPColorDialog::Texts() {
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_COLOR_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(ColorDialogFonts),
      .Trigger = WM_WINDOWPOSCHANGING,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = "Color",
  };
  return texts;
}

TPColorDialog::TPColorDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {}

void TPColorDialog::Publish(TClassBuilder<TPColorDialog>& c) {
  PublishTexts(c, Texts());
}

REGISTER_CLASS(TPFontDialog)
REGISTER_CLASS(TPColorDialog)
