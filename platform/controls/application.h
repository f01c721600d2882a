#pragma once
// The application object (its forms, the message loop, help) and the screen
// (forms on it, the mouse cursor, fonts). Both exist once per program, as
// the globals Application and Screen.

#include <functional>
#include <vector>

#include "platform/controls/forms.h"
#include "platform/rtl/string_list.h"

DECLARE_EVENT(TExceptionEvent, void(TObject* Sender, const std::exception& E));
DECLARE_EVENT(TIdleEvent, void(TObject* Sender, bool& Done));

class TApplication : public TComponent {
  DECLARE_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize() {}
  // Creates a form owned by the application; the first becomes the main form.
  // Reference is set before the form's OnCreate runs.
  template <class T>
  void CreateForm(T*& Reference) {
    T* form = new T(this);
    Reference = form;
    if (!FMainForm) FMainForm = form;
    form->AfterConstruction();
  }
  // Shows the main form and runs the message loop until Terminate.
  void Run();
  // Handles every message that is waiting, then returns.
  void ProcessMessages();
  // Waits for one message and handles it; idles when there is none.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Forgets a previous Terminate: for programs and tests that run the loop again.
  void ResetTerminated() { FTerminated = false; }

  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Value) { FMainForm = Value; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // The program's file name (from /proc/self/exe).
  String ExeName() const;

  // The help file and the topic to show. HelpContext opens the help viewer
  // at a topic number; false when there is no help file or viewer.
  const String& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const String& Value) { FHelpFile = Value; }
  bool HelpContext(int Context);
  using THelpViewer = std::function<bool(const String& HelpFile, int Context)>;
  static THelpViewer SetHelpViewer(THelpViewer Viewer);

  void HandleException(TObject* Sender, const std::exception& E);
  void ShowException(const std::exception& E);
  TExceptionEvent OnException;
  TIdleEvent OnIdle;

  // For forms: Release frees a form once the current message is handled.
  void FormActivated(TCustomForm* Form) { FActiveForm = Form; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using InsertNeutralNotification = TApplication;

 private:
  bool Idle();

  TCustomForm* FMainForm = nullptr;
  TCustomForm* FActiveForm = nullptr;
  bool FTerminated = false;
  bool FShowMainForm = true;
  String FTitle;
  String FHelpFile;
  bool FHandlingException = false;
};

class TScreen : public TComponent {
  DECLARE_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
  // The form whose window is active, or null.
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;

  // The mouse cursor for the whole program; the backend shows it.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  using TCursorHandler = std::function<void(TCursor)>;
  static TCursorHandler SetCursorHandler(TCursorHandler Handler);

  // The names of the installed font families, sorted.
  TStrings* Fonts();
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return 96; }

  // For forms: every form alive, in creation order.
  void AddForm(TCustomForm* Form) { FForms.push_back(Form); }
  void RemoveForm(TCustomForm* Form);

 private:
  std::vector<TCustomForm*> FForms;
  TCursor FCursor = crDefault;
  TStringList* FFonts = nullptr;
};

extern TApplication* Application;
extern TScreen* Screen;

// Shows the hourglass until the end of the scope, also when an exception leaves it.
class TCursorScope {
 public:
  explicit TCursorScope(TCursor Cursor = crHourGlass) : FSaved(Screen->Cursor()) {
    Screen->SetCursor(Cursor);
  }
  ~TCursorScope() { Screen->SetCursor(FSaved); }
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;

 private:
  TCursor FSaved;
};
