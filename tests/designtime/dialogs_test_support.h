#pragma once
// The editor's dialogs reached as a person reaches them: the dialog that is
// active, its controls by name, its speed buttons by a click on the form,
// the nodes of its outlines by their paths.

#include "designtime/addprop.h"
#include "designtime/copyfrom.h"
#include "designtime/polyload.h"
#include "designtime/polysave.h"
#include "langedit_test_support.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/rtl/conversions.h"
#include "platform/testkit/testkit.h"

template <class TDialog>
TDialog* ActiveDialog() {
  auto* dialog = dynamic_cast<TDialog*>(FindControl(GetActiveWindow()));
  EXPECT_TRUE(dialog) << "the active window is " << GetWindowText(GetActiveWindow());
  return dialog;
}

inline HWND ControlOf(TForm* Dialog, const char* Name) {
  return FindChildByName(Dialog->Handle(), Name);
}

// A speed button has no window: the click lands on its parent where it is.
inline void ClickSpeedButton(TSpeedButton* Button) {
  ClickAt(Button->Parent()->Handle(), Button->Left() + Button->Width() / 2,
          Button->Top() + Button->Height() / 2);
}

// Every node's full path, in outline order.
inline std::vector<String> Paths(TOutline* Outline) {
  std::vector<String> paths;
  for (int i = 1; i <= Outline->ItemCount(); ++i) paths.push_back(Outline->Items(i)->FullPath());
  return paths;
}

// The texts of the top nodes, or of the children of the top node Top.
inline std::vector<String> Nodes(TOutline* Outline, const String& Top = String()) {
  std::vector<String> texts;
  for (int i = 1; i <= Outline->ItemCount(); ++i) {
    TOutlineNode* node = Outline->Items(i);
    if (Top.empty() ? node->Parent() == nullptr : node->Parent() && node->Parent()->Text() == Top)
      texts.push_back(node->Text());
  }
  return texts;
}

// The lines of a list box, and which of them are selected.
inline std::vector<String> ListLines(TListBox* List, bool SelectedOnly = false) {
  std::vector<String> lines;
  for (int i = 0; i < List->Items()->Count(); ++i)
    if (!SelectedOnly || List->Selected(i)) lines.push_back(List->Items()->Strings(i));
  return lines;
}

// Types a full file name into the active file dialog and confirms it.
inline void QueueFileName(const String& FileName) {
  Queue([FileName] {
    HWND dialog = GetActiveWindow();
    HWND edit = GetDlgItem(dialog, edt1);
    SetFocus(edit);
    ReplaceText(edit, FileName);
    Click(GetDlgItem(dialog, IDOK));
  });
}

// A language's values as "CompName/PropName Index=Text", in table order.
inline std::vector<String> LanguageValues(TPolyverb* P, const String& Language) {
  Integer id = P->FindLanguage(Language, true);
  std::vector<String> values;
  for (int i = 0; i < P->ItemCount(); ++i)
    if (TLangItem* item = P->Item(i); item && item->Kind != lkLanguage && item->ID == id)
      values.push_back(item->CompName + "/" + item->PropName + " " + IntToStr(item->Index) + "=" +
                       item->Text);
  return values;
}

inline bool Contains(const std::vector<String>& Lines, const String& Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}
