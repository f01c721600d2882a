#pragma once
// What every design-time dialog does the same way: its help button, its
// Ctrl+Alt+E, a message or input box with the buttons in its language, and
// how a language file's name chooses its layout.

#include <memory>

#include "platform/controls/forms.h"
#include "platform/dialogs/message_box.h"

class TPolyverb;
class TPButtons;

// Shows the topic "HelpContextNr" of the help file "Helpfile" (user strings
// of the dialog's translation component) and puts the application's own
// help file back afterwards.
void ShowDialogHelp(TPolyverb* Polyverb);

// A language file's layout goes by its extension: ".LAN" in any letter
// case is the binary layout, anything else the text layout.
bool IsLanFileName(const String& FileName);

// A language file's layout goes by its extension: ".LAN" in any letter
// case is the binary layout, anything else the text layout.
bool IsLanFileName(const String& FileName);

// Ctrl+Alt+E: the key with which a dialog opens a language editor on its own table.
bool IsEditLanguagesKey(Word Key, TShiftState Shift);

// Boxes whose buttons Buttons translates while they are open; Title, when
// given, becomes the message box's caption.
int TranslatedMessageBox(TPButtons* Buttons, const String& Text, TMsgDlgType Type,
                         TMsgDlgButtons ButtonSet, const String& Title = String());
bool TranslatedInputQuery(TPButtons* Buttons, const String& Caption, const String& Prompt,
                          String& Value);

// A dialog the caller creates, shows and frees in every case. No owner: a
// nested language editor (Ctrl+Alt+E) may open a second dialog of the same
// name, which one owner cannot hold twice.
struct TFreeForm {
  void operator()(TCustomForm* Form) const { Form->Free(); }
};
template <class TDialog>
using TDialogPtr = std::unique_ptr<TDialog, TFreeForm>;
template <class TDialog>
TDialogPtr<TDialog> CreateDialog() {
  return TDialogPtr<TDialog>(TCustomForm::Create<TDialog>(nullptr));
}
