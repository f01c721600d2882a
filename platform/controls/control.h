#pragma once
// TControl: a visible component with bounds, text, colour and font, placed on
// a parent control. It receives messages through WindowProc (replaceable)
// and WndProc (overridable); a windowless control gets them from its parent.

#include "platform/controls/control_messages.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/graphics/cursor.h"
#include "platform/graphics/font.h"
#include "platform/rtl/component.h"
#include "platform/windows/window_procs.h"

class TWinControl;
class TPopupMenu;

DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
DECLARE_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
DECLARE_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
DECLARE_SET(TShiftState, TShiftStateFlag)
DECLARE_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

DECLARE_EVENT(TMouseEvent,
              void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y));
DECLARE_EVENT(TMouseMoveEvent, void(TObject* Sender, TShiftState Shift, int X, int Y));
DECLARE_EVENT(TKeyEvent, void(TObject* Sender, Word& Key, TShiftState Shift));
DECLARE_EVENT(TKeyPressEvent, void(TObject* Sender, char& Key));

// What a control is and accepts (the class library's ControlStyle).
DECLARE_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csDesignInteractive,
             csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth,
             csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents, csDisplayDragImage,
             csReflector, csActionClient, csMenuEvents)
DECLARE_SET(TControlStyle, TControlStyleFlag)

// The modifier keys and mouse buttons held while a message was sent.
TShiftState KeysToShiftState(WORD Keys);
TShiftState KeyDataToShiftState(LPARAM KeyData);
// Whether Key (a character, letter case ignored) is the accelerator that an
// '&' marks in Text ("&Name" answers 'n' and 'N'; "&&" is a plain '&').
bool IsAccel(unsigned Key, const String& Text);

class TControl : public TComponent {
  DECLARE_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  void BeforeDestruction() override;
  static void Publish(TClassBuilder<TControl>& c);

  // ---- Placement
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // Reading the bounds first finishes a pending auto-size (see RequestAutoSize).
  int Left() const { return ResolveAutoSize(), FLeft; }
  int Top() const { return ResolveAutoSize(), FTop; }
  int Width() const { return ResolveAutoSize(), FWidth; }
  int Height() const { return ResolveAutoSize(), FHeight; }
  void SetLeft(int Value) { ResolveAutoSize(), SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { ResolveAutoSize(), SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { ResolveAutoSize(), SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { ResolveAutoSize(), SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return ResolveAutoSize(), Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.left, R.top, R.Width(), R.Height()); }
  virtual TRect ClientRect();
  // The client size may need the window (whose frame decides it): hence the cast.
  int ClientWidth() const { return const_cast<TControl*>(this)->ClientRect().Width(); }
  int ClientHeight() const { return const_cast<TControl*>(this)->ClientRect().Height(); }
  virtual void SetClientSize(int AWidth, int AHeight);
  void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
  TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint Point);
  TPoint ScreenToClient(TPoint Point);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  // ---- Appearance
  // Caption and Text are the same text (the window text of a windowed control).
  String Caption() const { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() const { return GetText(); }
  void SetTextProp(const String& Value) { SetText(Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a top-level window too.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

  // ---- Auto-size on demand
  // A size the control's content decides (a label's text in its font) is
  // measured when something needs it, not each time the content changes: a
  // hidden form switched many times measures nothing until it is shown or
  // its sizes are read. Bounds reads, painting, showing a window and the end
  // of a TAutoSizeBatch finish what is pending; the result is what measuring
  // at once would have given.
  void ResolveAutoSize() const {
    if (FAutoSizePending) const_cast<TControl*>(this)->FinishAutoSize();
  }
  // Finishes every pending auto-size among this control's children, and
  // theirs, to any depth.
  virtual void ResolveChildAutoSizes() {}
  // Finishes every pending auto-size of a control on a visible window.
  static void ResolveVisibleAutoSizes();
  // True while some control has an auto-size pending.
  static bool AutoSizesPending();

  // ---- Messages
  // The control's message entry; WndProc unless replaced (a control may be subclassed).
  TWndMethod WindowProc;
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  virtual void WndProc(TMessage& Message);
  // Messages nobody handled: a windowed control passes them to its window's default procedure.
  virtual void DefaultHandler(TMessage& Message) {}

  virtual void Invalidate();
  void Repaint();
  virtual void Update();
  void BringToFront();
  void SendToBack();

  virtual void Click();
  virtual void DblClick();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

 protected:
  virtual String GetText() const { return FText; }
  virtual void SetText(const String& Value);
  // The text changed (window or not); controls that show it repaint.
  virtual void TextChanged() { Invalidate(); }
  virtual void FontChanged();
  virtual void ColorChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void VisibleChanged();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TControl;
  void Loaded() override;
  // The bounds changed: a windowed control moves its window.
  virtual void BoundsChanged() { Invalidate(); }
  // Called by the parent when ParentFont/ParentColor say to follow it.
  void ParentFontChanged();
  void ParentColorChanged();
  // The content that decides the size changed: measures now, or marks the
  // measurement pending when nothing can see the size yet (the control is
  // not on a visible window, or a TAutoSizeBatch is open). A control that
  // cannot be measured later with the same result passes MayDefer false.
  void RequestAutoSize(bool MayDefer = true);
  // Measures the content and sets the bounds; what RequestAutoSize calls.
  virtual void DoAutoSize() {}
  // True while the text (FText) is held by the control itself, not a window.
  String FText;
  bool FMouseDownInside = false;

 private:
  friend class TWinControl;
  void HandleMouse(TMessage& Message);
  void FontChangedEvent(TObject* Sender);
  void FinishAutoSize();
  void DropPendingAutoSize();
  // On a parent whose window is visible: painting may read the bounds at any time.
  bool OnVisibleWindow() const;

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TFont* FFont = nullptr;
  bool FParentFont = true;
  bool FUpdatingFromParent = false;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  bool FAutoSizePending = false;
  // The control's place in the list of pending auto-sizes, while pending.
  size_t FAutoSizeSlot = 0;
};

// While one is open, every auto-size waits, also on visible windows; the last
// one to close measures those on visible windows, so a control whose text and
// font both change measures once.
class TAutoSizeBatch {
 public:
  TAutoSizeBatch();
  ~TAutoSizeBatch();
  TAutoSizeBatch(const TAutoSizeBatch&) = delete;
  TAutoSizeBatch& operator=(const TAutoSizeBatch&) = delete;
  static bool Open();
};

// A control without a window of its own, drawn by its parent (labels, bevels).
class TGraphicControl : public TControl {
  DECLARE_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  virtual void Paint() {}
  void WndProc(TMessage& Message) override;

 private:
  TCanvas* FCanvas;
};
