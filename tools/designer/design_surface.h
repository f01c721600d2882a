#pragma once
// The glass over a form being designed: a child window on top of all the
// form's controls that takes every click and key, so the designed controls
// never react to them. It paints nothing but the selection handles and the
// icons of non-visual components; the form shows through it.
//
// Click selects (Shift adds or removes), drag moves, the arrow keys nudge by
// a pixel (Ctrl by 8), Delete removes, a right click shows the component
// editor's verbs and the standard items, a double click runs the component
// editor's Edit. With a palette class armed, a click drops a new component.

#include <functional>
#include <vector>

#include "platform/controls/menus.h"
#include "platform/controls/win_control.h"

class TDesignedForm;

class TDesignSurface : public TCustomControl {
 public:
  // Lays itself over Designed's form; not owned by the form, so the form
  // file never sees it.
  explicit TDesignSurface(TDesignedForm* Designed);
  ~TDesignSurface() override;

  // The class the next click drops (null: clicks select).
  void SetDropClass(TClass Class) { FDropClass = Class; }
  TClass DropClass() const { return FDropClass; }
  // Called after a drop, so the palette can release its button.
  std::function<void()> OnDropped;

  // Where a component is drawn, in the form's client coordinates: a
  // control's bounds, a non-visual component's icon.
  TRect ComponentRect(TComponent* Component);
  // The designed component at a point of the form's client area (the form
  // itself where there is none).
  TComponent* ComponentAt(TPoint Point);
  // Covers the form's client area again and comes to the top.
  void FitToForm();
  // The context menu of the last right click (for tests and snapshots).
  TPopupMenu* ContextMenu() const { return FContextMenu; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  void MouseDownAt(TPoint P, TShiftState Shift);
  void DragTo(TPoint P);
  void MouseUpAt();
  void RightClickAt(TPoint P);
  void DoubleClickAt(TPoint P);
  bool KeyDownOf(Word Key, TShiftState Shift);
  void Drop(TPoint P);
  TWinControl* DropParentAt(TPoint P);
  std::vector<TComponent*> NonVisualComponents();
  void BuildContextMenu(TComponent* Component);

  TDesignedForm* FDesigned;
  TClass FDropClass = nullptr;
  TWndMethod FFormProc;
  TPopupMenu* FContextMenu = nullptr;
  bool FDragging = false;
  bool FMoved = false;
  TPoint FDragStart{0, 0};
  std::vector<std::pair<TControl*, TPoint>> FDragOrigins;
};
