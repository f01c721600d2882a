// TPFindDialog and TPReplaceDialog (see pdialogs.h). Their find-what and
// replace-with labels have no identifier of their own: they are the windows
// just before and just after the find-what edit box.

#include "platform/dialogs/dialog_ids.h"
#include "platform/windows/win_api.h"
#include "runtime/pdialogs.h"
#include "runtime/pdialogs_texts.h"

REGISTER_CLASS(TPFindDialog)
REGISTER_CLASS(TPReplaceDialog)

namespace {

constexpr TPDialogControl FindWhatLabel{edt1, -1};
constexpr TPDialogControl ReplaceWithLabel{edt1, 1};

const std::vector<TPDialogControl> FindDialogFonts = {
    {IDC_STATIC}, {edt1}, {chx1}, {chx2}, {grp1}, {rad1}, {rad2}, {IDOK}, {IDCANCEL}, {pshHelp}};

const std::vector<TPDialogControl> ReplaceDialogFonts = {
    {IDC_STATIC}, {edt1}, ReplaceWithLabel, {edt2},     {chx1},   {chx2},
    {IDOK},       {psh1}, {psh2},           {IDCANCEL}, {pshHelp}};

}  // namespace

// ---- TPFindDialog ------------------------------------------------------------------------

const std::vector<TPDialogCaption<TPFindDialog>>& TPFindDialog::Captions() {
  using T = TPFindDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionFind", &T::FCaptionFind, "Find text", FindWhatLabel},
      {"CaptionMatchWord", &T::FCaptionMatchWord, "Match word", {chx1}},
      {"CaptionMatchCase", &T::FCaptionMatchCase, "Match case", {chx2}},
      {"CaptionDirection", &T::FCaptionDirection, "Direction", {grp1}},
      {"CaptionUp", &T::FCaptionUp, "Up", {rad1}},
      {"CaptionDown", &T::FCaptionDown, "Down", {rad2}},
      {"CaptionFindNext", &T::FCaptionFindNext, "&Find next", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
  };
  return List;
}

void TPFindDialog::Publish(TClassBuilder<TPFindDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPFindDialog::Font, &TPFindDialog::SetFont);
  c.Property("Title", &TPFindDialog::Title, &TPFindDialog::SetTitle);
}

TPFindDialog::TPFindDialog(TComponent* AOwner)
    : TFindDialog(AOwner), FFont(new TFont), FTitle("Find") {
  SetDefaultCaptions(*this, Captions());
}

TPFindDialog::~TPFindDialog() {
  delete FFont;
}

void TPFindDialog::WndProc(TMessage& Message) {
  TFindDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_KILLFOCUS, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), FindDialogFonts, FFont,
                     TFontDelivery::Posted);
}

// ---- TPReplaceDialog ---------------------------------------------------------------------

const std::vector<TPDialogCaption<TPReplaceDialog>>& TPReplaceDialog::Captions() {
  using T = TPReplaceDialog;
  static const std::vector<TPDialogCaption<T>> List = {
      {"CaptionFind", &T::FCaptionFind, "&Find", FindWhatLabel},
      {"CaptionReplaceWith", &T::FCaptionReplaceWith, "Replace with", ReplaceWithLabel},
      {"CaptionMatchWord", &T::FCaptionMatchWord, "Match word", {chx1}},
      {"CaptionMatchCase", &T::FCaptionMatchCase, "Match case", {chx2}},
      {"CaptionReplace", &T::FCaptionReplace, "&Replace", {psh1}},
      {"CaptionReplaceAll", &T::FCaptionReplaceAll, "Replace &all", {psh2}},
      {"CaptionFindNext", &T::FCaptionFindNext, "&Find next", {IDOK}},
      {"CaptionCancel", &T::FCaptionCancel, "&Cancel", {IDCANCEL}},
      {"CaptionHelp", &T::FCaptionHelp, "&Help", {pshHelp}},
  };
  return List;
}

void TPReplaceDialog::Publish(TClassBuilder<TPReplaceDialog>& c) {
  PublishCaptions(c, Captions());
  c.Property("Font", &TPReplaceDialog::Font, &TPReplaceDialog::SetFont);
  c.Property("Title", &TPReplaceDialog::Title, &TPReplaceDialog::SetTitle);
}

TPReplaceDialog::TPReplaceDialog(TComponent* AOwner)
    : TReplaceDialog(AOwner), FFont(new TFont), FTitle("Replace") {
  SetDefaultCaptions(*this, Captions());
}

TPReplaceDialog::~TPReplaceDialog() {
  delete FFont;
}

void TPReplaceDialog::WndProc(TMessage& Message) {
  TReplaceDialog::WndProc(Message);
  if (TimeToRelabel(Message, Handle(), WM_KILLFOCUS, FCaptionsSet))
    WriteDialogTexts(*this, Handle(), &FTitle, Captions(), ReplaceDialogFonts, FFont,
                     TFontDelivery::Posted);
}
