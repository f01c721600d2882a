// TPFindDialog and TPReplaceDialog (see pdialogs.h). Their find-what and
// replace-with labels have no identifier of their own: they are the windows
// just before and just after the find-what edit box.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"

namespace {

constexpr TPDialogControl FindWhatLabel{edt1, -1};
constexpr TPDialogControl ReplaceWithLabel{edt1, 1};

}  // namespace

// ---- TPFindDialog -----------------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl FindDialogFonts[] = {
    {IDC_STATIC}, {edt1}, {chx1}, {chx2}, {grp1}, {rad1}, {rad2}, {IDOK}, {IDCANCEL}, {pshHelp}};

const TPDialogTexts& TPFindDialog::Texts() {
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_FIND_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(FindDialogFonts),
      .Trigger = WM_KILLFOCUS,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = "Find",
  };
  return texts;
}

TPFindDialog::TPFindDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {}

void TPFindDialog::Publish(TClassBuilder<TPFindDialog>& c) {
  PublishTexts(c, Texts());
}

// ---- TPReplaceDialog --------------------------------------------------------------------

// The controls that take the font.
constexpr TPDialogControl ReplaceDialogFonts[] = {
    {IDC_STATIC}, {edt1}, ReplaceWithLabel, {edt2},     {chx1},   {chx2},
    {IDOK},       {psh1}, {psh2},           {IDCANCEL}, {pshHelp}};

const TPDialogTexts& TPReplaceDialog::Texts() {
  static const TPDialogTexts texts{
      .Captions = {PDIALOG_REPLACE_CAPTIONS(PDIALOG_CAPTION_ENTRY)},
      .FontControls = ControlList(ReplaceDialogFonts),
      .Trigger = WM_KILLFOCUS,
      .Delivery = TFontDelivery::Posted,
      .FontProperty = "Font",
      .Title = "Replace",
  };
  return texts;
}

TPReplaceDialog::TPReplaceDialog(TComponent* AOwner) : TPTranslatedDialog(AOwner, Texts()) {}

void TPReplaceDialog::Publish(TClassBuilder<TPReplaceDialog>& c) {
  PublishTexts(c, Texts());
}

REGISTER_CLASS(TPFindDialog)
REGISTER_CLASS(TPReplaceDialog)
