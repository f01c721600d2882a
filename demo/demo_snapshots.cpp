/*
 * Walks the demo form through its four languages and saves two pictures for each. Focusing a memo
 * makes the form switch language, and a temporary OnTranslated handler notes the outcome in the
 * snapshot being filled. RenderWithMenuOpen then drops a menu down, renders the window and closes
 * the menu again. The form's own handler is put back on success and on failure alike.
 */
#include "demo/demo_snapshots.h"

#include "demo/unit1.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/controls/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/text_case.h"

namespace {

// Positions in the menu bar.
constexpr int kFileMenu = 0;
constexpr int kLanguageMenu = 2;

String RenderWithMenuOpen(TForm1* Form, int MenuPosition, const String& FileName) {
  HWND wnd = Form->Handle();
  if (!OpenMenuBarItem(wnd, MenuPosition))
    throw EInvalidOperation("The form has no menu at position " + std::to_string(MenuPosition));
  try {
    RenderWindowToPng(wnd, FileName);
  } catch (...) {
    // An open menu must not outlive a failed rendering, so it is closed before the exception goes
    // on.
    CancelMenu();
    throw;
  }
  CancelMenu();
  Application->ProcessMessages();
  return FileName;
}

}  // namespace

std::vector<TDemoSnapshot> TakeDemoSnapshots(TForm1* Form, const String& Directory) {
  if (!DirectoryExists(Directory) && !ForceDirectories(Directory))
    throw EFCreateError("Cannot create directory " + Directory);
  String folder = IncludeTrailingPathDelimiter(Directory);
  Form->Show();
  Application->ProcessMessages();

  struct TStep {
    const char* Language;
    TMemo* Memo;
  };
  const TStep steps[] = {{"English", Form->Memo1},
                         {"Polish", Form->Memo2},
                         {"Greek", Form->Memo3},
                         {"Russian", Form->Memo4}};
  std::vector<TDemoSnapshot> snapshots;
  TTranslatedEvent saved = Form->Polyverb1->OnTranslated;
  TDemoSnapshot* current = nullptr;
  Form->Polyverb1->OnTranslated = [&](TObject* Sender, const String& Name, bool Successful) {
    if (current) {
      current->Switched = true;
      current->Successful = Successful;
    }
    // The form's own handler still has to run, as it prepares the menu for the new language.
    saved(Sender, Name, Successful);
  };
  try {
    int number = 1;
    for (const TStep& step : steps) {
      snapshots.emplace_back();
      snapshots.back().Language = step.Language;
      // Taken anew after each emplace_back, which may move the elements.
      current = &snapshots.back();
      step.Memo->SetFocus();
      Application->ProcessMessages();
      // Polish, the second step, gives "2-polish-language-menu.png" and "2-polish-file-menu.png".
      String stem = folder + std::to_string(number++) + "-" + LowerCase(step.Language);
      current->LanguageMenuPng =
          RenderWithMenuOpen(Form, kLanguageMenu, stem + "-language-menu.png");
      current->FileMenuPng = RenderWithMenuOpen(Form, kFileMenu, stem + "-file-menu.png");
      current = nullptr;
    }
  } catch (...) {
    // The temporary handler refers to local variables, so it must be gone before this function is
    // left.
    Form->Polyverb1->OnTranslated = saved;
    throw;
  }
  Form->Polyverb1->OnTranslated = saved;
  return snapshots;
}

String DescribeSnapshot(const TDemoSnapshot& Snapshot) {
  String line = Snapshot.Language + ": ";
  if (Snapshot.Switched)
    line += String("switched, Successful=") + (Snapshot.Successful ? "True" : "False");
  else
    line += "already current, nothing switched";
  return line + ", " + Snapshot.LanguageMenuPng + " " + Snapshot.FileMenuPng;
}
