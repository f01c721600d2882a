/*
 * Builds a modal form in code, lets the user edit a copy of the caller's lines in a memo, and
 * writes them back only when the form closes with OK.
 */
#include "platform/designer/string_list_dialog.h"

#include "platform/controls/button.h"
#include "platform/controls/forms.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/rtl/strings.h"

bool EditStringList(TStrings* Strings, const String& Title) {
  // The form is created without an owner, so both the normal path and the catch block must free
  // it.
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  try {
    form->SetName("StringListEditor");
    form->SetCaption("String list editor - " + Title);
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetClientSize(420, 300);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetName("LineCount");
    label->SetBounds(8, 8, 300, 16);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetName("Memo");
    memo->SetBounds(8, 28, 404, 226);
    memo->SetScrollBars(ssBoth);
    // Lets the Tab key put a tab into the text instead of moving the focus.
    memo->SetWantTabs(true);
    // The memo works on a copy, so Cancel has nothing to undo.
    memo->Lines()->Assign(Strings);
    int lines = memo->Lines()->Count();
    label->SetCaption(std::to_string(lines) + (lines == 1 ? " line" : " lines"));
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetName("OKButton");
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetBounds(256, 264, 75, 25);
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetName("CancelButton");
    cancel->SetCaption("Cancel");
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    cancel->SetBounds(337, 264, 75, 25);
    form->SetActiveControl(memo);
    bool accepted = form->ShowModal() == mrOk;
    // Copy the lines back before Free, since the memo belongs to the form.
    if (accepted) Strings->Assign(memo->Lines());
    form->Free();
    return accepted;
  } catch (...) {
    form->Free();
    throw;
  }
}
