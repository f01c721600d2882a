#pragma once
// Forms: top-level windows that own the controls on them. A form class made
// in the designer reads its form file when it is created (AfterConstruction),
// so its published fields point at its controls before OnCreate runs.

#include "platform/controls/menus.h"
#include "platform/controls/win_control.h"

DECLARE_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
DECLARE_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
DECLARE_SET(TBorderIcons, TBorderIcon)
DECLARE_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter)
DECLARE_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
DECLARE_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
DECLARE_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

DECLARE_EVENT(TCloseEvent, void(TObject* Sender, TCloseAction& Action));
DECLARE_EVENT(TCloseQueryEvent, void(TObject* Sender, bool& CanClose));

// Modal results: the button that closed a modal form or box.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;      // IDOK
constexpr TModalResult mrCancel = 2;  // IDCANCEL
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

class TCustomForm : public TCustomControl {
  DECLARE_CLASS(TCustomForm, TCustomControl)

 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void BeforeDestruction() override;
  // Reads the form's built-in form file (when its class has one), then OnCreate.
  void AfterConstruction() override;

  // Creates a form of class T and runs AfterConstruction: use it (or
  // TApplication::CreateForm) instead of new.
  template <class T>
  static T* Create(TComponent* AOwner) {
    T* form = new T(AOwner);
    form->AfterConstruction();
    return form;
  }

  void Show();
  void Hide() { SetVisible(false); }
  // Shows the form and runs a nested message loop until ModalResult is set.
  virtual TModalResult ShowModal();
  // Closes as the user would: OnCloseQuery, OnClose, then hides or frees.
  void Close();
  // Frees the form once the messages being handled now are done.
  void Release();
  bool CloseQuery();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  TMenuItem* WindowMenu() const { return FWindowMenu; }
  void SetWindowMenu(TMenuItem* Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Modal() const { return FModal; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  bool Active() const { return FActive; }
  // The MDI client window of an fsMDIForm, else null.
  HWND ClientHandle() const { return FClientHandle; }
  // The MDI children of an fsMDIForm, in z-order.
  int MDIChildCount();
  TCustomForm* MDIChildren(int Index);
  TCustomForm* ActiveMDIChild();

  // Focus bookkeeping: the control that has (or will get) the focus in this form.
  void SetFocusedControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  void KeyDown(Word& Key, TShiftState Shift) override { TWinControl::KeyDown(Key, Shift); }
  void KeyPress(char& Key) override { TWinControl::KeyPress(Key); }
  void KeyUp(Word& Key, TShiftState Shift) override { TWinControl::KeyUp(Key, Shift); }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override { OnPaint(this); }
  void VisibleChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TCustomForm;
  void Loaded() override;
  // The controls, then every other component the form owns that no control
  // or menu holds (menus, dialogs, components without a parent), so a
  // stored form keeps everything its reader made.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  virtual void DoCreate() { OnCreate(this); }
  virtual void DoShow() { OnShow(this); }
  virtual void DoHide() { OnHide(this); }
  virtual void DoClose(TCloseAction& Action) { OnClose(this, Action); }
  virtual void Activate() { OnActivate(this); }
  virtual void Deactivate() { OnDeactivate(this); }

 private:
  void PlaceOnScreen();
  void MergeMenu();

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  TMainMenu* FMenu = nullptr;
  TMenuItem* FWindowMenu = nullptr;
  bool FKeyPreview = false;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FActive = false;
  bool FShown = false;
  int FPixelsPerInch = 96;
  int FHelpContext = 0;
  HWND FClientHandle = nullptr;
};

class TForm : public TCustomForm {
  DECLARE_CLASS(TForm, TCustomForm)

 public:
  explicit TForm(TComponent* AOwner);
  static void Publish(TClassBuilder<TForm>& c);
};

// The form a control is on, or null.
TCustomForm* GetParentForm(TControl* Control);

// Shows an exception that escaped a message handler (the application's job).
void HandleApplicationException(TObject* Sender, const std::exception& E);
