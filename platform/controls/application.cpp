/*
 * Pumps the program's messages and keeps track of its forms. Run shows the main form, then calls
 * HandleMessage until FTerminated is set, by Terminate or by a WM_QUIT taken from the queue. The
 * help viewer and the cursor display are callbacks installed from outside and held in
 * function-level statics.
 */
#include "platform/controls/application.h"

#include <unistd.h>

#include <climits>
#include <iostream>

#include "platform/graphics/font_mapper.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TApplication)
REGISTER_CLASS(TScreen)

TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {

// Built on the first call, so a viewer can be installed even while other globals are still being
// initialised.
TApplication::THelpViewer& HelpViewer() {
  static auto* viewer = new TApplication::THelpViewer;
  return *viewer;
}

TScreen::TCursorHandler& CursorHandler() {
  static auto* handler = new TScreen::TCursorHandler;
  return *handler;
}

}  // namespace

void HandleApplicationException(TObject* Sender, const std::exception& E) {
  Application->HandleException(Sender, E);
}

// ---- TApplication -------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Run() {
  if (FMainForm && FShowMainForm) FMainForm->Show();
  while (!FTerminated) HandleMessage();
}

void TApplication::ProcessMessages() {
  ::ProcessMessages();
}

void TApplication::HandleMessage() {
  MSG message;
  // The queue is polled first, so that OnIdle runs only when nothing is waiting.
  if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessage hands over WM_QUIT like any other message, whereas GetMessage below reports it
    // by returning 0.
    if (message.message == WM_QUIT) {
      FTerminated = true;
      return;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
    return;
  }
  // A handler that sets Done to false is called again on the next turn of the loop; otherwise
  // GetMessage waits.
  if (!Idle()) return;
  int got = GetMessage(&message, nullptr, 0, 0);
  if (got == 0) {
    FTerminated = true;
  } else if (got < 0) {
    // Nothing can arrive any more (no display, nothing queued).
    FTerminated = true;
  } else {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

// True when the loop may wait for the next message.
bool TApplication::Idle() {
  bool done = true;
  OnIdle(this, done);
  return done;
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  // FTerminated ends Run; the quit message also reaches a loop that reads the queue itself.
  PostQuitMessage(0);
}

String TApplication::ExeName() const {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length; -1 on
  // failure gives an empty name.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? String(path, static_cast<size_t>(n)) : String();
}

bool TApplication::HelpContext(int Context) {
  if (FHelpFile.empty() || !HelpViewer()) return false;
  return HelpViewer()(FHelpFile, Context);
}

TApplication::THelpViewer TApplication::SetHelpViewer(THelpViewer Viewer) {
  THelpViewer previous = HelpViewer();
  HelpViewer() = std::move(Viewer);
  return previous;
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  // An exception reported while another is being handled is dropped, which prevents endless
  // recursion.
  if (FHandlingException) return;
  FHandlingException = true;
  try {
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  } catch (...) {
  }
  FHandlingException = false;
}

void TApplication::ShowException(const std::exception& E) {
  String text = E.what();
  // With no title set, "Disk full" is printed as "Error: Disk full."
  if (!text.empty() && text.back() != '.') text += '.';
  std::cerr << (FTitle.empty() ? String("Error") : FTitle) << ": " << text << '\n';
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Keeps no pointer to a form being destroyed. Once FMainForm is null, the next CreateForm fills
  // it again.
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FActiveForm) FActiveForm = nullptr;
}

// ---- TScreen ------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() {
  delete FFonts;
}

void TScreen::RemoveForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

TCustomForm* TScreen::ActiveForm() const {
  HWND active = GetActiveWindow();
  for (TCustomForm* f : FForms)
    if (f->HandleAllocated() && f->Handle() == active) return f;
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  return FindControl(GetFocus());
}

void TScreen::SetCursor(TCursor Value) {
  // Remembered even without a handler, since TCursorScope reads it back to restore the cursor.
  FCursor = Value;
  if (CursorHandler()) CursorHandler()(Value);
}

TScreen::TCursorHandler TScreen::SetCursorHandler(TCursorHandler Handler) {
  TCursorHandler previous = CursorHandler();
  CursorHandler() = std::move(Handler);
  return previous;
}

TStrings* TScreen::Fonts() {
  // Filled once and kept; the screen owns the list, so callers must not delete it.
  if (!FFonts) {
    FFonts = new TStringList;
    for (const String& name : GetFontNames()) FFonts->Add(name);
    FFonts->SetSorted(true);
  }
  return FFonts;
}

int TScreen::Width() const {
  return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
  return GetSystemMetrics(SM_CYSCREEN);
}
