/*
 * Shows the properties or events of the selected components as rows, each owning a property
 * editor. Rebuild makes the rows anew through AddRow and finds the selected one again by its path;
 * Refresh only rereads values. One edit, one list and one button are moved onto the selected row,
 * and what is typed or picked there reaches its editor through Commit. FFilling marks changes the
 * code itself makes to these controls, FEditDirty a text typed but not committed. The rows'
 * editors refer to the designed form, so SetDesigned(nullptr) must come before that form is
 * destroyed.
 */
#include "tools/designer/object_inspector.h"

// Sections: the window; rows; the value editors; painting and mouse.

#include <algorithm>

#include "platform/designer/designed_form.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/win_api.h"

// ---- The window ---------------------------------------------------------------------

TInspectorGrid::TInspectorGrid(TObjectInspector* Inspector)
    : TCustomControl(Inspector), FInspector(Inspector) {
  SetName("PropertyGrid");
  SetTabStop(true);
  SetColor(clWindow);
}

TObjectInspector::TObjectInspector(TComponent* AOwner) : TForm(AOwner) {
  SetName("ObjectInspector");
  SetCaption("Object Inspector");
  SetBorderStyle(bsSizeToolWin);
  SetClientSize(260, 500);
  FComponentList = new TComboBox(this);
  FComponentList->SetName("ComponentList");
  FComponentList->SetParent(this);
  FComponentList->SetStyle(csDropDownList);
  FComponentList->SetAlign(alTop);
  FComponentList->OnClick = [this](TObject*) {
    // FillComponentList sets the list's index itself; without the FFilling test that could be
    // taken for a pick and select again.
    if (FFilling || !FDesigned) return;
    int index = FComponentList->ItemIndex();
    if (index < 0) return;
    String name = FComponentList->Items()->Strings(index);
    // An entry reads "Button1: TButton"; cutting at the colon leaves Button1.
    name = name.substr(0, name.find(':'));
    FDesigned->SelectComponent(FDesigned->GetComponent(name));
  };
  FTabs = new TTabSet(this);
  FTabs->SetName("InspectorTabs");
  FTabs->SetParent(this);
  FTabs->SetHeight(22);
  FTabs->SetAlign(alBottom);
  FTabs->Tabs()->Add("Properties");
  FTabs->Tabs()->Add("Events");
  FTabs->SetTabIndex(0);
  FTabs->OnChange = [this](TObject*, int NewTab, bool&) {
    // Row positions mean nothing in the other tab's list, so the selection and the scroll position
    // start over.
    FShowEvents = NewTab == 1;
    FSelected = -1;
    FTopRow = 0;
    Rebuild();
  };
  FGrid = new TInspectorGrid(this);
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);

  FValueEdit = new TEdit(this);
  FValueEdit->SetName("ValueEdit");
  FValueEdit->SetParent(FGrid);
  FValueEdit->SetVisible(false);
  FValueEdit->OnChange = [this](TObject*) {
    if (!FFilling) FEditDirty = true;
  };
  FValueEdit->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN) {
      Commit(FValueEdit->Text());
      Key = 0;
    } else if (Key == VK_ESCAPE) {
      ShowValue();
      Key = 0;
    } else if (Key == VK_UP || Key == VK_DOWN) {
      SelectRow(std::clamp(FSelected + (Key == VK_UP ? -1 : 1), 0, RowCount() - 1));
      Key = 0;
    }
  };
  FValueList = new TComboBox(this);
  FValueList->SetName("ValueList");
  FValueList->SetParent(FGrid);
  FValueList->SetVisible(false);
  FValueList->SetDropDownCount(12);
  FValueList->OnClick = [this](TObject*) {
    if (FFilling || FValueList->ItemIndex() < 0) return;
    Commit(FValueList->Items()->Strings(FValueList->ItemIndex()));
  };
  FValueList->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN && !FValueList->DroppedDown()) {
      Commit(FValueList->Text());
      Key = 0;
    }
  };
  FEditButton = new TButton(this);
  FEditButton->SetName("EditButton");
  FEditButton->SetParent(FGrid);
  FEditButton->SetCaption("...");
  FEditButton->SetVisible(false);
  FEditButton->OnClick = [this](TObject*) { RunDialog(); };
}

TObjectInspector::~TObjectInspector() = default;

void TObjectInspector::SetDesigned(TDesignedForm* Designed) {
  // FSelected is reset before Rebuild, so no path is carried over to the new form. Opened rows are
  // forgotten here, but survive a change of selection or tab.
  FDesigned = Designed;
  FExpanded.clear();
  FSelected = -1;
  FTopRow = 0;
  Rebuild();
}

void TObjectInspector::ShowEvents(bool Value) {
  FTabs->SetTabIndex(Value ? 1 : 0);
  FShowEvents = Value;
  FSelected = -1;
  FTopRow = 0;
  Rebuild();
}

// ---- Rows -------------------------------------------------------------------------------

void TObjectInspector::AddRow(std::unique_ptr<TPropertyEditor> Editor, int Level) {
  TRow row;
  // Recursive: an open row adds its sub-properties right after itself, one level deeper, which
  // gives the order in which the grid is painted. The row must be in FRows before that, or its
  // children would come first.
  row.Path = Editor->GetPath();
  row.Level = Level;
  row.Expandable = Editor->GetAttributes().Contains(paSubProperties);
  // The raw pointer stays valid when FRows grows, because only the unique_ptr moves, not the
  // editor it owns.
  TPropertyEditor* editor = Editor.get();
  row.Editor = std::move(Editor);
  String path = row.Path;
  bool open = row.Expandable && FExpanded.count(path);
  FRows.push_back(std::move(row));
  if (open)
    editor->GetProperties(
        [this, Level](std::unique_ptr<TPropertyEditor> Sub) { AddRow(std::move(Sub), Level + 1); });
}

void TObjectInspector::Rebuild() {
  // Taken before the rows are cleared, as the path is what identifies a row across a rebuild.
  String selectedPath = FSelected >= 0 && FSelected < RowCount() ? RowPath(FSelected) : String();
  FRows.clear();
  // With FSelected at -1, the SelectRow below commits nothing, so a text typed for the old
  // selection cannot end up in another component.
  FSelected = -1;
  if (FDesigned) {
    std::vector<TPersistent*> selection;
    for (TComponent* c : FDesigned->GetSelections()) selection.push_back(c);
    GetComponentProperties(selection, FShowEvents ? tkMethods : tkProperties, FDesigned,
                           [this](std::unique_ptr<TPropertyEditor> E) { AddRow(std::move(E), 0); });
  }
  FillComponentList();
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - 1));
  int row = FindRow(selectedPath);
  if (row < 0 && RowCount() > 0) row = 0;
  if (row >= 0)
    SelectRow(row);
  else
    PlaceValueEditor();
  FGrid->Invalidate();
}

void TObjectInspector::Refresh() {
  // A text being typed is kept: ShowValue would overwrite it with the stored value.
  if (!FEditDirty) ShowValue();
  FGrid->Invalidate();
}

String TObjectInspector::RowPath(int Row) const {
  return FRows.at(static_cast<size_t>(Row)).Path;
}

String TObjectInspector::RowValue(int Row) const {
  TPropertyEditor* editor = RowEditor(Row);
  // Components that differ in this property give an empty value.
  return editor->AllEqual() ? editor->GetValue() : String();
}

TPropertyEditor* TObjectInspector::RowEditor(int Row) const {
  return FRows.at(static_cast<size_t>(Row)).Editor.get();
}

int TObjectInspector::RowLevel(int Row) const {
  return FRows.at(static_cast<size_t>(Row)).Level;
}

bool TObjectInspector::RowExpandable(int Row) const {
  return FRows.at(static_cast<size_t>(Row)).Expandable;
}

bool TObjectInspector::RowExpanded(int Row) const {
  return RowExpandable(Row) && FExpanded.count(RowPath(Row)) > 0;
}

int TObjectInspector::FindRow(const String& Path) const {
  for (int i = 0; i < RowCount(); ++i)
    if (SameIdent(RowPath(i), Path)) return i;
  return -1;
}

int TObjectInspector::VisibleRows() const {
  return std::max(1, FGrid->Height() / RowHeight);
}

TRect TObjectInspector::RowRect(int Row) {
  // Scrolls the row into view before measuring, so the call can change FTopRow. With FTopRow 0,
  // ten visible rows and Row 12, it scrolls by 12 - 0 - 10 + 1 = 3, and row 12 becomes the last
  // whole row.
  if (Row < FTopRow) Scroll(Row - FTopRow);
  if (Row >= FTopRow + VisibleRows()) Scroll(Row - FTopRow - VisibleRows() + 1);
  int top = (Row - FTopRow) * RowHeight;
  return {0, top, FGrid->Width(), top + RowHeight};
}

void TObjectInspector::Scroll(int Rows) {
  // The limit keeps the last page full: 30 rows with 10 visible stop at FTopRow 20, and fewer rows
  // than fit stay at 0.
  int top = std::clamp(FTopRow + Rows, 0, std::max(0, RowCount() - VisibleRows()));
  if (top == FTopRow) return;
  FTopRow = top;
  // The value controls sit at pixel positions, so they have to follow their row, or be hidden when
  // it leaves the view.
  PlaceValueEditor();
  FGrid->Invalidate();
}

void TObjectInspector::SelectRow(int Row) {
  // Commit writes to the row in FSelected, so it has to run before the selection moves.
  if (FEditDirty && FSelected >= 0 && FSelected < RowCount() && FSelected != Row)
    Commit(FValueEdit->Text());
  if (Row < 0 || Row >= RowCount()) return;
  FSelected = Row;
  RowRect(Row);
  ShowValue();
  FGrid->Invalidate();
}

void TObjectInspector::ToggleExpanded(int Row) {
  if (!RowExpandable(Row)) return;
  String path = RowPath(Row);
  // A result of 0 from erase means the path was not there: the row was closed and is now opened.
  if (!FExpanded.erase(path)) FExpanded.insert(path);
  FSelected = Row;
  Rebuild();
}

void TObjectInspector::FillComponentList() {
  FFilling = true;
  FComponentList->Items()->Clear();
  if (FDesigned) {
    TCustomForm* form = FDesigned->Form();
    auto entry = [](TComponent* c) { return c->Name() + ": " + c->ClassName(); };
    FComponentList->Items()->Add(entry(form));
    // Components without a name are left out, since the list's click handler finds a component by
    // its name.
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (!form->Components(i)->Name().empty())
        FComponentList->Items()->Add(entry(form->Components(i)));
    std::vector<TComponent*> selection = FDesigned->GetSelections();
    if (selection.size() == 1)
      FComponentList->SetItemIndex(FComponentList->Items()->IndexOf(entry(selection.front())));
    else
      FComponentList->SetItemIndex(-1);
  }
  FFilling = false;
}

// ---- The value editors -------------------------------------------------------------------

void TObjectInspector::PlaceValueEditor() {
  bool shown = FSelected >= 0 && FSelected < RowCount() && FSelected >= FTopRow &&
               FSelected < FTopRow + VisibleRows();
  if (!shown) {
    FValueEdit->SetVisible(false);
    FValueList->SetVisible(false);
    FEditButton->SetVisible(false);
    return;
  }
  TPropertyAttributes attributes = RowEditor(FSelected)->GetAttributes();
  bool list = attributes.Contains(paValueList);
  bool dialog = attributes.Contains(paDialog);
  int top = (FSelected - FTopRow) * RowHeight;
  int left = NameWidth + 1;
  int width = FGrid->ClientWidth() - left - (dialog ? RowHeight : 0);
  FValueList->SetVisible(list);
  FValueEdit->SetVisible(!list);
  if (list) {
    // A read-only list still offers its values, but csDropDownList allows no free text.
    FValueList->SetStyle(attributes.Contains(paReadOnly) ? csDropDownList : csDropDown);
    FValueList->SetBounds(left, top - 1, width, RowHeight + 2);
  } else {
    FValueEdit->SetBounds(left, top, width, RowHeight);
    FValueEdit->SetReadOnly(attributes.Contains(paReadOnly));
  }
  FEditButton->SetVisible(dialog);
  if (dialog) FEditButton->SetBounds(left + width, top, RowHeight, RowHeight);
}

void TObjectInspector::ShowValue() {
  PlaceValueEditor();
  if (FSelected < 0 || FSelected >= RowCount()) return;
  TPropertyEditor* editor = RowEditor(FSelected);
  String value = RowValue(FSelected);
  // Guards the handlers while the controls are filled. FEditDirty is cleared at the end, since the
  // stored value is shown again.
  FFilling = true;
  if (editor->GetAttributes().Contains(paValueList)) {
    std::vector<String> values;
    editor->GetValues([&](const String& S) { values.push_back(S); });
    if (editor->GetAttributes().Contains(paSortList)) std::sort(values.begin(), values.end());
    FValueList->Items()->Clear();
    for (const String& v : values) FValueList->Items()->Add(v);
    int index = FValueList->Items()->IndexOf(value);
    FValueList->SetItemIndex(index);
    if (index < 0 && FValueList->Style() == csDropDown) FValueList->SetTextProp(value);
  } else {
    FValueEdit->SetTextProp(value);
  }
  FFilling = false;
  FEditDirty = false;
}

void TObjectInspector::Commit(const String& Text) {
  // Cleared first, so that a Refresh arriving during SetValue may reload the value, and SelectRow
  // does not commit the same text twice.
  FEditDirty = false;
  if (FSelected < 0 || FSelected >= RowCount()) return;
  TPropertyEditor* editor = RowEditor(FSelected);
  // Read-only blocks typed text, but not a choice from a value list.
  if (editor->GetAttributes().Contains(paReadOnly) &&
      !editor->GetAttributes().Contains(paValueList))
    return;
  try {
    // An unchanged text is not written. For components that differ, the shown value is empty, so
    // leaving it empty does not overwrite their values.
    if (Text != RowValue(FSelected)) editor->SetValue(Text);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK}, 0);
  }
  // Runs after a failure too, so a rejected text gives way to the value the property really has.
  ShowValue();
  FGrid->Invalidate();
}

void TObjectInspector::RunDialog() {
  if (FSelected < 0 || FSelected >= RowCount()) return;
  try {
    RowEditor(FSelected)->Edit();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK}, 0);
  }
  ShowValue();
  FGrid->Invalidate();
}

// A double click on a value of a list steps to the next value, as in the class library's inspector.
void TObjectInspector::CycleValue() {
  TPropertyEditor* editor = RowEditor(FSelected);
  std::vector<String> values;
  editor->GetValues([&](const String& S) { values.push_back(S); });
  if (values.empty()) return;
  auto it = std::find(values.begin(), values.end(), RowValue(FSelected));
  // After the last value comes the first: the third of three gives (2 + 1) % 3 = 0. A value not in
  // the list starts at 0 too.
  size_t next =
      it == values.end() ? 0 : (static_cast<size_t>(it - values.begin()) + 1) % values.size();
  Commit(values[next]);
}

// ---- Painting and mouse ------------------------------------------------------------------

void TObjectInspector::PaintGrid(TCanvas* Canvas) {
  Canvas->Font()->SetName("Liberation Sans");
  Canvas->Font()->SetSize(8);
  Canvas->Brush()->SetColor(clWindow);
  Canvas->FillRect({0, 0, FGrid->Width(), FGrid->Height()});
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect({0, 0, NameWidth, FGrid->Height()});
  // One row more than fits whole is painted, to fill the strip left at the bottom.
  for (int row = FTopRow; row < RowCount() && row < FTopRow + VisibleRows() + 1; ++row) {
    int top = (row - FTopRow) * RowHeight;
    bool selected = row == FSelected;
    Canvas->Brush()->SetColor(selected ? clHighlight : clBtnFace);
    Canvas->FillRect({0, top, NameWidth, top + RowHeight});
    Canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
    // Text is drawn with a clear brush, so the row's colour shows behind it; the brush is made
    // solid again before the next row is filled.
    Canvas->Brush()->SetStyle(bsClear);
    int indent = 4 + RowLevel(row) * 10;
    if (RowExpandable(row)) Canvas->TextOut(indent, top + 2, RowExpanded(row) ? "-" : "+");
    Canvas->TextRect({0, top, NameWidth - 2, top + RowHeight}, indent + 10, top + 2,
                     RowEditor(row)->GetName());
    Canvas->Font()->SetColor(clNavy);
    Canvas->TextRect({NameWidth + 1, top, FGrid->Width(), top + RowHeight}, NameWidth + 4, top + 2,
                     RowValue(row));
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->MoveTo(0, top + RowHeight - 1);
    Canvas->LineTo(FGrid->Width(), top + RowHeight - 1);
  }
  Canvas->Pen()->SetColor(clBtnShadow);
  Canvas->MoveTo(NameWidth, 0);
  Canvas->LineTo(NameWidth, FGrid->Height());
}

void TObjectInspector::GridMouseDown(TPoint P, bool Double) {
  int row = FTopRow + P.y / RowHeight;
  if (row < 0 || row >= RowCount()) return;
  // The sign is drawn from 4 + level * 10 and the name begins 10 further on, so at level 1 the
  // sign's zone ends at 24, just where the name starts.
  int signRight = 14 + RowLevel(row) * 10;
  // One click has to hit the sign or the space left of it; a double click opens or closes anywhere
  // in the name column.
  if (RowExpandable(row) && (Double ? P.x < NameWidth : P.x < signRight)) {
    ToggleExpanded(row);
    return;
  }
  SelectRow(row);
  if (Double && P.x > NameWidth) {
    TPropertyAttributes attributes = RowEditor(row)->GetAttributes();
    if (attributes.Contains(paDialog))
      RunDialog();
    else if (attributes.Contains(paValueList))
      CycleValue();
  }
}

void TInspectorGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Without CS_DBLCLKS a window gets no WM_LBUTTONDBLCLK, and the double-click handling would not
  // run.
  Params.ClassStyle |= CS_DBLCLKS;
}

void TInspectorGrid::Paint() {
  FInspector->PaintGrid(Canvas());
}

void TInspectorGrid::WndProc(TMessage& Message) {
  auto point = [&] {
    // The cast to int16_t keeps the sign: an x of 0xFFFE means 2 pixels left of the grid, not
    // 65534.
    return TPoint{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam))),
                  static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam)))};
  };
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      if (CanFocus() && !Focused()) SetFocus();
      FInspector->GridMouseDown(point(), false);
      return;
    case WM_LBUTTONDBLCLK:
      FInspector->GridMouseDown(point(), true);
      return;
    case WM_MOUSEWHEEL:
      FInspector->Scroll(
          static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.WParam))) > 0 ? -3 : 3);
      return;
    case WM_KEYDOWN:
      if (Message.WParam == VK_UP || Message.WParam == VK_DOWN) {
        int step = Message.WParam == VK_UP ? -1 : 1;
        FInspector->SelectRow(
            std::clamp(FInspector->SelectedRow() + step, 0, FInspector->RowCount() - 1));
        return;
      }
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}
