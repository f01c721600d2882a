// The language editor's properties panel: the outline of one language's
// values, the values grid (the same value in the other languages) and the
// new-value box with its type checks and value choices.

#include <cmath>
#include <limits>

#include "designtime/addprop.h"
#include "designtime/copyfrom.h"
#include "designtime/dialog_support.h"
#include "designtime/editor_settings.h"
#include "designtime/langedit.h"
#include "platform/controls/application.h"
#include "platform/dialogs/message_box.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/restore_on_exit.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/win_api.h"

namespace {

// The object a class-typed property of the entry's component holds, or null.
TObject* PropertyObject(const TLangItem* Item) {
  // The kind is tested before the read, so GetObjectProp is reached only for a class-typed
  // property of a present target.
  if (!Item->Target || !Item->PropInfo || Item->PropInfo->Kind() != tkClass) return nullptr;
  return GetObjectProp(Item->Target, Item->PropInfo);
}

// A cast of null gives null, so a null object counts as no list; callers that need an object must
// test for it themselves. For a list, an entry's Index is an item position; for another object it
// leads to a sub-property through GetIndexedPropInfo.
bool IsListObject(TObject* Object) {
  return dynamic_cast<TStrings*>(Object) || dynamic_cast<TCollection*>(Object);
}

// The limit itself is excluded: with 256, "255" passes and "256" fails. Text that does not parse
// as a whole number fails too.
bool IntegerBelowMax(const String& Text, Int64 Limit) {
  Int64 value;
  return TryStrToInt64(Text, value) && value < Limit;
}

// Locale settings and user-defined strings: checked by their name alone.
bool IsValidSetting(const String& PropName, const String& Text) {
  auto is = [&](const char* Name) { return PropName == Name; };
  // A search for the last match at or before position 0 can only match at the start, so this is a
  // prefix test that does not scan the rest of the name.
  auto begins = [&](const char* Prefix) { return PropName.rfind(Prefix, 0) == 0; };
  size_t length = Text.size();
  // The length bounds here and below are exclusive, so 8 admits at most 7, and an empty text
  // passes each of them.
  if (is("CurrencyString") || is("TimeAMString") || is("TimePMString")) return length < 8;
  if (is("CurrencyFormat") || is("NegCurrFormat") || is("CurrencyDecimals"))
    return IntegerBelowMax(Text, 256);
  if (is("ThousandSeparator") || is("DecimalSeparator") || is("DateSeparator") ||
      is("TimeSeparator"))
    return length < 2;
  if (is("ShortDateFormat") || is("ShortTimeFormat")) return length < 16;
  if (is("LongDateFormat") || is("LongTimeFormat")) return length < 32;
  if (begins("ShortMonthNames")) return length < 4;
  if (begins("LongMonthNames")) return length < 16;
  if (begins("ShortDayNames")) return length < 3;
  if (begins("LongDayNames")) return length < 16;
  if (begins("SystemMenu")) return true;
  // User-defined strings, whose names begin with '#', take any text. A name that matches none of
  // the rules is refused.
  return begins("#");
}

bool IsValidForType(const TPropInfo* Prop, const String& Text) {
  const Int64 integerLimit = 2147483647;
  switch (Prop->Kind()) {
    case tkString:
      return Text.size() < 256;
    case tkChar:
      return Text.size() < 2;
    case tkInteger: {
      // A colour name is tried first; text that is no known name must still pass as a number
      // below, so both spellings of a colour are accepted.
      Longint color;
      if (Prop->Name == "Color" && IdentToColor(Text, color)) return true;
      return IntegerBelowMax(Text, integerLimit);
    }
    case tkFloat:
      try {
        // StrToFloat throws on text that is no number, which the handler turns into a plain
        // refusal. The comparison also refuses infinity and NaN.
        return std::fabs(StrToFloat(Text)) < std::numeric_limits<long double>::max();
      } catch (const EConvertError&) {
        return false;
      }
    case tkEnumeration:
      // GetEnumValue gives a negative result for a name the type does not have, so only the type's
      // own names pass.
      return GetEnumValue(Prop->PropType, Text) >= 0;
    case tkLString:
    case tkWString:
      return true;
    case tkWChar:
      return Text.size() == 2;
    case tkSet:
      // A set's text is checked as one whole number, not as a list of element names.
      return IntegerBelowMax(Text, integerLimit);
    default:
      return false;
  }
}

}  // namespace

// ---- The outline ---------------------------------------------------------------------

bool TLangEditorForm::BuildPropertyOutline(TOutline* Outline, const String& LanguageName,
                                           bool CopyItems) {
  TCursorScope hourglass;
  // The copies must be freed before Clear, which drops the nodes that hold the only pointers to
  // them. With CopyItems false the nodes merely borrow the component's own entries, and nothing
  // may be freed.
  if (CopyItems) FreeOutlineItems(Outline);
  Outline->Clear();
  if (!FComponent) return false;
  Integer id = FComponent->FindLanguage(LanguageName, true);
  if (id == -1 || FComponent->ItemCount() == 0) return false;
  for (int i = 0; i < FComponent->ItemCount(); ++i) {
    TLangItem* entry = FComponent->Item(i);
    TLangItem* copy = nullptr;
    // Each entry has its own handler, so one that fails is left out and the rest are still listed.
    try {
      if (!entry || (entry->Kind != lkValue && entry->Kind != lkDetached)) continue;
      // The base language, ID 0, lists only its user-defined strings, whose names start with '#';
      // another language lists each value or detached entry that carries its ID.
      bool listed = id != 0
                        ? entry->ID == id
                        : entry->ID == 0 && !entry->PropName.empty() && entry->PropName[0] == '#';
      if (!listed) continue;
      TLangItem* shown = CopyItems ? (copy = FComponent->CopyItem(entry)) : entry;
      String top = entry->Kind == lkDetached ? "???? " + entry->CompName : entry->CompName;
      String child = entry->PropName;
      // An indexed entry needs a suffix to tell it from its siblings. A "Font" entry whose index
      // leads to the sub-property Name becomes "Font.Name"; entry 2 of a list property "Items"
      // becomes "Items 2".
      if (entry->Index >= 0) {
        TObject* object = PropertyObject(entry);
        const TPropInfo* sub = nullptr;
        if (entry->PropInfo && !IsListObject(object) && object)
          sub = FComponent->GetIndexedPropInfo(entry, object);
        child += sub ? "." + sub->Name : " " + IntToStr(entry->Index);
      }
      // Entries are grouped under one top node per component; the first entry met for a component
      // creates that node and lends it its data.
      int topItem = FindOutlinePath(Outline, top);
      bool created = topItem == -1;
      if (created) topItem = Outline->AddObject(0, top, shown);
      copy = nullptr;
      TLangItem* childData = shown;
      // The first entry of a component sits on two nodes, the top one and its child.
      // FreeOutlineItems frees the data of each node, so the child needs a second copy or the same
      // entry would be freed twice.
      if (CopyItems && created) childData = copy = FComponent->CopyItem(entry);
      Outline->AddChildObject(topItem, child, childData);
      copy = nullptr;
    } catch (const Exception&) {
      // The pointer is cleared once a copy is handed over, so one still set here belongs to no
      // node and would otherwise be lost.
      if (copy) FComponent->FreeItem(copy);
    }
  }
  // True means that the language was found and the table is not empty; the outline itself may
  // still have no nodes.
  return true;
}

// Returns the outline index, which counts from 1, or -1. Only a top node or one of its direct
// children can be found: the part before the first separator picks the top node, then full paths
// are compared.
int TLangEditorForm::FindOutlinePath(TOutline* Outline, const String& Path) {
  if (Outline->ItemCount() == 0) return -1;
  const String& separator = Outline->ItemSeparator();
  // Without a separator the cut stays at npos, and the whole path is taken as the top node's text.
  size_t cut = separator.empty() ? String::npos : Path.find(separator);
  String top = Path.substr(0, cut);
  int first = -1;
  for (int i = 1; i <= Outline->ItemCount(); ++i)
    if (Outline->Items(i)->Text() == top) {
      first = i;
      break;
    }
  if (first == -1) return -1;
  TOutlineNode* topNode = Outline->Items(first);
  // The scan begins at the top node itself, so a path of one part finds it at once. It ends at the
  // first node with another parent, where the next component begins.
  for (int i = first; i <= Outline->ItemCount(); ++i) {
    TOutlineNode* node = Outline->Items(i);
    if (i > first && node->Parent() != topNode) break;
    if (node->FullPath() == Path) return i;
  }
  return -1;
}

// Use this only on an outline built with CopyItems true: on one that borrows its entries it would
// free the component's own table.
void TLangEditorForm::FreeOutlineItems(TOutline* Outline) {
  for (int i = 1; i <= Outline->ItemCount(); ++i) {
    TOutlineNode* node = Outline->Items(i);
    if (!node->Data()) continue;
    try {
      FComponent->FreeItem(static_cast<TLangItem*>(node->Data()));
    } catch (const Exception&) {
    }
    // Cleared even when freeing failed, so a second pass cannot free the same entry again.
    node->SetData(nullptr);
  }
}

// A top node carries data as well, so a result that is not null does not prove that a single value
// is selected; callers that need one must also test HasItems.
TLangItem* TLangEditorForm::SelectedEntry() {
  int selected = PropList->SelectedItem();
  if (selected <= 0) return nullptr;
  return static_cast<TLangItem*>(PropList->Items(selected)->Data());
}

void TLangEditorForm::SelectNextLeaf() {
  int count = PropList->ItemCount();
  int selected = PropList->SelectedItem();
  if (count == 0 || selected == count) return;
  for (int i = selected + 1; i <= count; ++i) {
    TOutlineNode* node = PropList->Items(i);
    // Nodes with children are component headings, not values, so paging steps over them.
    if (node->HasItems()) continue;
    if (!node->IsVisible()) {
      TOutlineNode* top = node;
      while (top->Parent()) top = top->Parent();
      top->FullExpand();
    }
    // The focus leaves the new-value box while the old node is still selected, so EditDropDownExit
    // stores the pending text in the entry it was typed for. Moving the selection first would put
    // it in the next one. PropListClick then gives the box its focus back.
    if (PropList->CanFocus()) SetActiveControl(PropList);
    PropList->SetSelectedItem(i);
    PropListClick(PropList);
    return;
  }
}

void TLangEditorForm::SelectPreviousLeaf() {
  int selected = PropList->SelectedItem();
  // Node 1 is the first in the outline, so nothing can precede it; no selection ends here too.
  if (selected <= 1) return;
  for (int i = selected - 1; i >= 1; --i) {
    TOutlineNode* node = PropList->Items(i);
    if (node->HasItems()) continue;
    if (PropList->CanFocus()) SetActiveControl(PropList);
    if (!node->IsVisible()) {
      TOutlineNode* top = node;
      while (top->Parent()) top = top->Parent();
      top->FullExpand();
    }
    PropList->SetSelectedItem(i);
    PropListClick(PropList);
    return;
  }
}

void TLangEditorForm::ExpandAllBtnClick(TObject* Sender) {
  if (PropList->ItemCount() == 0) return;
  PropList->BeginUpdate();
  if (FExpanded)
    PropList->FullCollapse();
  else
    PropList->FullExpand();
  PropList->EndUpdate();
  // The caption names what the next click will do, so it is the opposite of what was just done.
  // The flag is flipped last because both choices read its old value.
  ExpandAllBtn->SetCaption(
      Polyverb1->GetUserString(FExpanded ? "ExpandAllBtn_Expand" : "ExpandAllBtn_Collapse"));
  FExpanded = !FExpanded;
}

void TLangEditorForm::LookupTextClick(TObject* Sender) {
  // Selecting the value again fills or drops the list of texts from other forms to suit the
  // changed check box.
  PropListClick(Sender);
}

// ---- Selecting a value -----------------------------------------------------------------

void TLangEditorForm::PropListClick(TObject* Sender) {
  // Changing the box's style makes its window anew, which takes its focus:
  // that is no edit of the newly selected value.
  TRestoreOnExit<bool> restore(FSuppressExit, true);
  GridValues->SetVisible(true);
  // Grid and choices are emptied before the early returns, so nothing of the previous value stays
  // behind when no value is selected.
  ClearValuesGrid();
  EditDropDown->Items()->Clear();
  if (PropList->ItemCount() == 0) return;
  int selected = PropList->SelectedItem();
  TOutlineNode* node = selected > 0 ? PropList->Items(selected) : nullptr;
  // A heading counts as no entry although it has data; it leads to the disabled, grey box below.
  TLangItem* entry = node && !node->HasItems() ? static_cast<TLangItem*>(node->Data()) : nullptr;
  if (!entry) {
    EditDropDown->SetEnabled(false);
    EditDropDown->SetTextProp("");
    EditDropDown->SetColor(clBtnFace);
    EditDropDown->SetStyle(csSimple);
    return;
  }
  FillValuesGrid(entry);
  if (entry->PropInfo) {
    try {
      const TPropInfo* prop = entry->PropInfo;
      TObject* object = PropertyObject(entry);
      // For an indexed entry of an object such as a font, the sub-property decides which choices
      // are offered. An item of a list has no property of its own, so the box stays a plain edit
      // field.
      if (prop->Kind() == tkClass && entry->Index >= 0)
        prop = object && !IsListObject(object) ? FComponent->GetIndexedPropInfo(entry, object)
                                               : nullptr;
      TComboBoxStyle style = csSimple;
      if (prop) {
        if (prop->Kind() == tkEnumeration) {
          style = csDropDown;
          FillValueChoices(prop->PropType, vcEnumeration);
        } else if (prop->Kind() == tkInteger && prop->Name == "Color") {
          style = csDropDown;
          FillValueChoices(nullptr, vcColorNames);
        } else if (entry->PropInfo->Kind() == tkClass && prop->Name == "Name" &&
                   (prop->Kind() == tkString || prop->Kind() == tkLString) &&
                   dynamic_cast<TFont*>(object)) {
          style = csDropDown;
          FillValueChoices(nullptr, vcFontNames);
        } else if (LookupText->Checked() &&
                   (prop->Kind() == tkString || prop->Kind() == tkLString) &&
                   (prop->Name == "Caption" || prop->Name == "Text")) {
          TCursorScope hourglass;
          String value = entry->Text;
          // The search gets a copy of the text, so the entry itself is out of its reach. The box
          // becomes a drop-down only if something was found.
          FComponent->FindInOtherForms(entry->ID, entry->CompName, prop->Name, value, true,
                                       EditDropDown->Items());
          if (EditDropDown->Items()->Count() > 0) style = csDropDown;
        }
      }
      EditDropDown->SetStyle(style);
    } catch (const Exception&) {
      ShowMessage(Polyverb1->GetUserString("PropList_Exception"));
    }
  }
  // The stored text goes in after the style and the choices are settled, and also after a failure
  // above, so the box shows the entry's value in each case.
  EditDropDown->SetTextProp(entry->Text);
  EditDropDown->SetEnabled(true);
  EditDropDown->SetColor(clWhite);
  EditDropDown->SetVisible(true);
  if (EditDropDown->CanFocus()) SetActiveControl(EditDropDown);
}

void TLangEditorForm::FillValueChoices(const TTypeInfo* TypeInfo, TValueChoices Kind) {
  TStrings* list = EditDropDown->Items();
  list->Clear();
  switch (Kind) {
    case vcEnumeration:
      for (int value = 0; value <= 255; ++value) {
        String name = GetEnumName(TypeInfo, value);
        // The values must run from 0 without a gap. The first one that has no name, or whose name
        // does not lead back to it, ends the list: a type with three names yields 0, 1 and 2 and
        // stops at 3.
        if (name.empty() || GetEnumValue(TypeInfo, name) != value) break;
        list->Add(name);
      }
      break;
    case vcColorNames:
      GetColorValues([&](const String& Name) { list->Add(Name); });
      break;
    case vcFontNames:
      list->AddStrings(Screen->Fonts());
      break;
  }
}

// ---- Checking and storing a new text ----------------------------------------------------

bool TLangEditorForm::IsValidValue(TLangItem* Item, const String& NewText) {
  // An entry with neither component nor property is a locale setting or user string, for which
  // only the name can tell the rule.
  if (!Item->Target && !Item->PropInfo) return IsValidSetting(Item->PropName, NewText);
  const TPropInfo* prop = Item->PropInfo;
  if (Item->Index >= 0 && prop && prop->Kind() == tkClass) {
    TObject* object = PropertyObject(Item);
    if (!object) return false;
    // For an item of a list only its position is checked against the present count; the text
    // itself is free.
    if (auto* strings = dynamic_cast<TStrings*>(object)) return Item->Index < strings->Count();
    if (auto* collection = dynamic_cast<TCollection*>(object))
      return Item->Index < collection->Count();
    // From here the sub-property's type rules the text, so a font's Color is checked as a colour
    // and not as a class. If no sub-property is found, the check by name below applies.
    prop = FComponent->GetIndexedPropInfo(Item, object);
  }
  if (!prop) return IsValidSetting(Item->PropName, NewText);
  return IsValidForType(prop, NewText);
}

void TLangEditorForm::EditDropDownExit(TObject* Sender) {
  if (FSuppressExit) return;
  TLangItem* entry = SelectedEntry();
  if (!entry || (PropList->Items(PropList->SelectedItem())->HasItems())) return;
  String text = EditDropDown->Text();
  // Leaving the box without a change must not mark the form as modified.
  if (text == entry->Text) return;
  // The type check applies only while FormList stands on its first line or on none; for later
  // lines the text is stored unchecked.
  if (FormList->ItemIndex() > 0 || IsValidValue(entry, text)) {
    TPolyverb::AssignText(entry->Text, text);
    FComponent->TableChanged();
    FFormModified = true;
    return;
  }
  // The box takes the focus from the new-value box: that exit is not another edit.
  FSuppressExit = true;
  try {
    ShowMessageBox(UserFormat("EditDropDown_InvalidValue", "'" + text + "'"), mtInformation,
                   {mbOK});
  } catch (...) {
    // Without this an exception from the message box would leave the flag set, and later edits
    // would be silently dropped.
    FSuppressExit = false;
    throw;
  }
  FSuppressExit = false;
  // If the focus has gone elsewhere, selecting the value again reloads its stored text and brings
  // the focus back to the box; otherwise replacing the text is enough.
  if (ActiveControl() != EditDropDown) {
    if (PropList->CanFocus()) SetActiveControl(PropList);
    PropListClick(PropList);
  } else {
    EditDropDown->SetTextProp(entry->Text);
  }
}

void TLangEditorForm::EditDropDownKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  switch (Key) {
    case VK_NEXT:
      SelectNextLeaf();
      return;
    case VK_PRIOR:
      SelectPreviousLeaf();
      return;
    // Enter and Escape stay in the box: they are not the OK and Cancel buttons' keys here.
    case VK_ESCAPE:
      if (TLangItem* entry = SelectedEntry()) EditDropDown->SetTextProp(entry->Text);
      Key = 0;
      return;
    case VK_RETURN:
      // Moving the focus away and back runs EditDropDownExit, so Enter stores the text while the
      // user stays in the box.
      SetActiveControl(GridValues);
      SetActiveControl(EditDropDown);
      Key = 0;
      return;
    default:
      break;
  }
  // For right-to-left typing the caret is moved back after each character, so that the next lands
  // to its left: typing a, then b gives "ba". The Left key is posted, not sent, so it is handled
  // after the character has gone in.
  if (((Key >= 0x30 && Key <= 0x5A) || Key == VK_SPACE) && Directional->Checked()) {
    HWND box = EditDropDown->Handle();
    PostMessage(box, WM_KEYDOWN, VK_LEFT, 0);
    PostMessage(box, WM_KEYUP, VK_LEFT, 0);
  }
}

// ---- The values grid -------------------------------------------------------------------

void TLangEditorForm::ClearValuesGrid() {
  // The grid keeps one row, so that row's cells are blanked and its sizes shrunk to 1 to make it
  // look empty.
  GridValues->SetRowCount(1);
  GridValues->SetColWidths(0, 1);
  GridValues->SetColWidths(1, 1);
  GridValues->SetDefaultRowHeight(1);
  GridValues->SetCells(0, 0, "");
  GridValues->SetCells(1, 0, "");
}

void TLangEditorForm::FillValuesGrid(TLangItem* Item) {
  if (!Item) return;
  GridValues->SetVisible(true);
  GridValues->SetRowCount(1);
  GridValues->SetColWidths(0, 1);
  GridValues->SetColWidths(1, 1);
  // A quarter of the height less one for the line lets four rows fit: a height of 200 gives 50 - 1
  // = 49.
  GridValues->SetDefaultRowHeight(static_cast<int>(std::lround(GridValues->Height() * 0.25)) - 1);
  String wanted = ReadEditorSetting("LastValueID", "");
  TBitmap measure;
  measure.Canvas()->Font()->Assign(GridValues->Font());
  // GridValuesDrawCell draws the selected row's language in bold, so widths are measured in bold
  // to keep the name from being cut off.
  measure.Canvas()->Font()->SetStyle({fsBold});
  int rows = 0;
  for (int i = 0; i < FComponent->ItemCount(); ++i) {
    TLangItem* entry = FComponent->Item(i);
    if (!entry || entry->Kind != lkValue || entry->ID == Item->ID ||
        entry->CompName != Item->CompName || entry->PropName != Item->PropName ||
        entry->Index != Item->Index)
      continue;
    // The grid already has one row, which the first match uses; it grows only from the second
    // match on.
    if (rows > 0) GridValues->SetRowCount(rows + 1);
    String language;
    // Entries carry just a language ID, so the name is found by looking up each line of the
    // language list until one has that ID. Without a match the name stays empty.
    for (int line = 0; line < LanguageListBox->Items()->Count(); ++line)
      if (FComponent->FindLanguage(LanguageListBox->Items()->Strings(line), true) == entry->ID) {
        language = LanguageListBox->Items()->Strings(line);
        break;
      }
    GridValues->SetCells(0, rows, language);
    int width = measure.Canvas()->TextWidth(language) + 5;
    if (GridValues->ColWidths(0) < width) GridValues->SetColWidths(0, width);
    GridValues->SetCells(1, rows, entry->Text);
    ++rows;
    // More than four rows need a scroll bar, for which the text column gives up more width. This
    // is worked out again for each row because the language column may have grown.
    int room = GridValues->RowCount() > 4 ? 16 : 2;
    GridValues->SetColWidths(1, GridValues->Width() - GridValues->ColWidths(0) - room);
  }
  String base = FComponent->ItemCount() > 0 && FComponent->Item(0)
                    ? String(FComponent->Item(0)->Text)
                    : String();
  int baseRow = -1, wantedRow = -1;
  for (int row = 0; row < rows; ++row) {
    if (GridValues->Cells(0, row) == base && baseRow < 0) baseRow = row;
    if (!wanted.empty() && GridValues->Cells(0, row) == wanted && wantedRow < 0) wantedRow = row;
  }
  // The language last clicked in the grid wins over the base language; with neither present the
  // grid keeps its own row.
  int row = wantedRow >= 0 ? wantedRow : baseRow;
  if (row >= 0) GridValues->SetRow(row);
}

void TLangEditorForm::GridValuesDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                         TGridDrawState State) {
  TCanvas* canvas = GridValues->Canvas();
  canvas->Brush()->Assign(GridValues->Brush());
  canvas->FillRect(Rect);
  canvas->Font()->Assign(GridValues->Font());
  if (State.Contains(gdSelected) && ACol == 0) canvas->Font()->SetStyle({fsBold});
  String text = GridValues->Cells(ACol, ARow);
  int height = Rect.bottom - Rect.top;
  // Centres the text, one unit higher: a row of 20 with text 13 high gives 10 - (7 + 1) = 2 below
  // the top.
  int y = Rect.top + static_cast<int>(std::lround(height * 0.5)) -
          (static_cast<int>(std::lround(canvas->TextHeight(text) * 0.5)) + 1);
  canvas->TextOut(Rect.left + 3, y, text);
}

void TLangEditorForm::GridValuesClick(TObject* Sender) {
  // Remembers the language by name; FillValuesGrid reads it back and selects the same language for
  // the next value.
  WriteEditorSetting("LastValueID", GridValues->Cells(0, GridValues->Row()));
}

void TLangEditorForm::GridValuesDblClick(TObject* Sender) {
  // Only the box changes here. The entry takes the text when the box is left, after the usual
  // check in EditDropDownExit.
  EditDropDown->SetTextProp(GridValues->Cells(1, GridValues->Row()));
}

// ---- The property browser and the copy-from dialog ---------------------------------------

void TLangEditorForm::PropAddBtnClick(TObject* Sender) {
  String language = LanguageListBox->Text();
  TCursor saved = Screen->Cursor();
  // In every case: the browser goes, the cursor returns, the box shows the selection.
  // OK frees the language's entries that the outline still carries until it
  // is built again: no exit of the new-value box may read them meanwhile.
  struct TFinish {
    TLangEditorForm* Editor;
    TCursor Saved;
    bool Suppressed;
    ~TFinish() {
      Screen->SetCursor(Saved);
      Editor->FSuppressExit = Suppressed;
      Editor->PropListClick(Editor->PropList);
    }
  } finish{this, saved, FSuppressExit};
  FSuppressExit = true;
  // Declared after finish, so it is destroyed first: the dialog is gone before PropListClick tries
  // to set the focus.
  TDialogPtr<TAddPropertiesForm> browser = CreateDialog<TAddPropertiesForm>();
  browser->SetCaption(browser->Caption() + language);
  browser->FComponent = FComponent;
  browser->FEditor = this;
  browser->FLanguage = language;
  TModalResult result = browser->ShowModal();
  Screen->SetCursor(crHourGlass);
  // Leaving here still runs finish, which restores the cursor and the flag and shows the selection
  // again.
  if (result != mrOk) return;
  // No copies are made, so the nodes point at the component's own entries and an edit in the box
  // changes the table directly.
  BuildPropertyOutline(PropList, language, false);
  FFormModified = true;
  if (PropList->ItemCount() > 0 && PropList->Items(1)->HasItems()) {
    Application->ProcessMessages();
    PropList->Items(1)->Expand();
    PropList->SetSelectedItem(PropList->Items(1)->GetFirstChild());
  }
  Application->ProcessMessages();
  PropListClick(PropList);
}

void TLangEditorForm::CopyFromBtnClick(TObject* Sender) {
  TDialogPtr<TCopyFromForm> dialog = CreateDialog<TCopyFromForm>();
  dialog->FComponent = FComponent;
  dialog->FEditor = this;
  dialog->FTargetLanguage = LanguageListBox->Text();
  if (dialog->ShowModal() != mrOk) return;
  FFormModified = true;
  // Runs the language list's change handler as if the language had been chosen again, since the
  // copied values came in behind the editor's back.
  LanguageListBoxChange(this);
}
