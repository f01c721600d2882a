#pragma once
// TWinControl: a control with a window of its own in the window manager,
// created when first needed (HandleNeeded) and re-created when a change
// needs new window styles (RecreateWnd). Child controls live inside it.

#include <memory>
#include <vector>

#include "platform/controls/control.h"
#include "platform/windows/window_classes.h"

struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  // The window class: its name (the control's class name by default) and style.
  String WinClassName;
  UINT ClassStyle = 0;
};

class TWinControl : public TControl {
  DECLARE_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  void BeforeDestruction() override;
  static void Publish(TClassBuilder<TWinControl>& c);

  // The window, created (with the parent's) when first asked for.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Destroys the window and creates it again with fresh CreateParams,
  // keeping the text, bounds and children.
  void RecreateWnd();
  // Wraps a window made elsewhere (dialogs, boxes): messages reach WndProc.
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The child control with the window Wnd, at any depth; null when none.
  TWinControl* FindChildControl(HWND Wnd);
  // The windowless child at a client point, for mouse messages.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled);

  bool Focused();
  bool CanFocus();
  virtual void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  int TabOrder() const;
  void SetTabOrder(int Value);
  // Children that take part in Tab navigation, in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop);
  void SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop);

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Invalidate() override;
  void Update() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TRect ClientRect() override;
  void DefaultHandler(TMessage& Message) override;
  // Paints the windowless children into DC (which shows this control's client area).
  void PaintControls(HDC DC, TControl* First);
  void ResolveChildAutoSizes() override;
  TBrush* Brush() const { return FBrush; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  void CreateHandle();
  void DestroyHandle();
  // The window procedure that the window class gets; controls that wrap a
  // standard control class set FDefWndProc to its procedure.
  WNDPROC FDefWndProc = nullptr;

  void WndProc(TMessage& Message) override;
  virtual void PaintWindow(HDC DC);
  virtual void DoEnter();
  virtual void DoExit();
  // Enter or Esc that the control does not want (WM_GETDLGCODE) goes to the
  // form as CM_DIALOGKEY, which offers it to every control on it; true when
  // one took it (the default or cancel button clicked).
  bool OfferDialogKey(Word Key, LPARAM KeyData);
  // A character that may be an accelerator ("&Name") goes to the form as
  // CM_DIALOGCHAR; true when a control took it.
  bool OfferDialogChar(char Key, LPARAM KeyData);
  // Sends Message to every child control, windowless ones first, until one
  // answers non-zero; that answer is the result.
  void BroadcastToControls(TMessage& Message);
  virtual bool DoKeyDown(Word& Key, TShiftState Shift);
  virtual bool DoKeyPress(char& Key);
  virtual bool DoKeyUp(Word& Key, TShiftState Shift);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  void SetText(const String& Value) override;
  String GetText() const override;
  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void BoundsChanged() override;
  void AlignControls(TControl* AControl, TRect& Rect);
  void Realign();
  // Updates the bounds from the window after the window manager moved it.
  void UpdateBounds();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TWinControl;

 private:
  friend class TControl;
  friend class TCustomForm;
  void MainWndProc(TMessage& Message);
  void PaintHandler(TMessage& Message);
  void UpdateShowing();
  void ReflectNotification(TMessage& Message);
  // Tells children that follow the parent's font or colour.
  void NotifyControls(UINT Msg);

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FObjectInstance = nullptr;
  std::vector<TControl*> FControls;        // windowless children
  std::vector<TWinControl*> FWinControls;  // windowed children, in tab order
  TBrush* FBrush = nullptr;
  bool FTabStop = false;
  bool FAligning = false;
  bool FRecreating = false;
  bool FDestroyingHandle = false;
};

// A windowed control that paints itself on a canvas (grids, outlines).
class TCustomControl : public TWinControl {
  DECLARE_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  TCanvas* FCanvas;
};

// The control that owns a window, or null.
TWinControl* FindControl(HWND Wnd);

// Offers a dialog key (Enter, Esc) as CM_DIALOGKEY to every control on Root,
// windowed ones in tab order, until one takes it. True when one did.
bool BroadcastDialogKey(TWinControl* Root, Word Key, LPARAM KeyData);
