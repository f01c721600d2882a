#pragma once
// The object inspector: a window listing the published properties (or the
// events) of the designer's selection in the class library's order, with
// class-typed properties expandable, each value shown and edited through
// the property's registered editor: typed into an edit field, picked from
// a drop-down list (paValueList; no typing with paReadOnly), or given by a
// dialog behind the "..." button (paDialog). Several components selected
// show only the editors that allow it (paMultiSelect).

#include <memory>
#include <set>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/tab_set.h"
#include "platform/designer/property_editor.h"

class TDesignedForm;
class TObjectInspector;

// The rows of the inspector, painted: names on the left, values on the right.
class TInspectorGrid : public TCustomControl {
 public:
  TInspectorGrid(TObjectInspector* Inspector);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WndProc(TMessage& Message) override;

 private:
  TObjectInspector* FInspector;
};

class TObjectInspector : public TForm {
 public:
  static constexpr int RowHeight = 18;
  static constexpr int NameWidth = 120;

  explicit TObjectInspector(TComponent* AOwner);
  ~TObjectInspector() override;

  // The form whose selection the inspector shows; null shows nothing.
  void SetDesigned(TDesignedForm* Designed);
  // Makes new editors for the designer's selection (after it changed).
  void Rebuild();
  // Shows the values again (after the designer was told of a change).
  void Refresh();

  // Events (the second tab) instead of properties.
  void ShowEvents(bool Value);
  bool ShowingEvents() const { return FShowEvents; }

  int RowCount() const { return static_cast<int>(FRows.size()); }
  // A row's path of names ("Font.Name"), its value text, its editor.
  String RowPath(int Row) const;
  String RowValue(int Row) const;
  TPropertyEditor* RowEditor(int Row) const;
  int RowLevel(int Row) const;
  bool RowExpandable(int Row) const;
  bool RowExpanded(int Row) const;
  // The row showing Path, or -1.
  int FindRow(const String& Path) const;
  // Where a row is drawn, in the grid's client coordinates (scrolled into view first).
  TRect RowRect(int Row);
  int SelectedRow() const { return FSelected; }
  void SelectRow(int Row);
  void ToggleExpanded(int Row);

  TInspectorGrid* Grid() const { return FGrid; }
  TEdit* ValueEdit() const { return FValueEdit; }
  TComboBox* ValueList() const { return FValueList; }
  TButton* EditButton() const { return FEditButton; }

 private:
  friend class TInspectorGrid;
  struct TRow {
    std::unique_ptr<TPropertyEditor> Editor;
    String Path;
    int Level = 0;
    bool Expandable = false;
  };

  void AddRow(std::unique_ptr<TPropertyEditor> Editor, int Level);
  void PlaceValueEditor();
  void ShowValue();
  void Commit(const String& Text);
  void RunDialog();
  void CycleValue();
  void FillComponentList();
  void PaintGrid(TCanvas* Canvas);
  void GridMouseDown(TPoint P, bool Double);
  void Scroll(int Rows);
  int VisibleRows() const;

  TDesignedForm* FDesigned = nullptr;
  TComboBox* FComponentList;
  TTabSet* FTabs;
  TInspectorGrid* FGrid;
  TEdit* FValueEdit;
  TComboBox* FValueList;
  TButton* FEditButton;
  std::vector<TRow> FRows;
  std::set<String> FExpanded;
  int FSelected = -1;
  int FTopRow = 0;
  bool FShowEvents = false;
  bool FEditDirty = false;
  bool FFilling = false;
};
