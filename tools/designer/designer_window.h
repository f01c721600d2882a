#pragma once
// The designer's main window: the menu (File, Component), the component
// palette (a tab per registered page, a button per class), and the form
// being designed with its object inspector, each in a window of its own.
// The title shows the form file's name, with "*" once the designer was
// told that the form changed.

#include <memory>
#include <vector>

#include "platform/controls/forms.h"
#include "platform/controls/panel.h"
#include "platform/controls/speed_button.h"
#include "platform/controls/tab_set.h"
#include "platform/designer/designed_form.h"

class TDesignSurface;
class TObjectInspector;

// The standard controls, additional controls and dialogs of the platform on
// the palette pages "Standard", "Additional" and "Dialogs". Once per process.
void RegisterPlatformComponents();

class TDesignerWindow : public TForm {
 public:
  explicit TDesignerWindow(TComponent* AOwner);
  ~TDesignerWindow() override;

  // Opens a form file instead of the current form. A file that cannot be
  // read is reported in a message box (when Report) and leaves the current
  // form open; gives false then. Throws nothing but when Report is false,
  // then the reader's error passes through.
  bool OpenForm(const String& FileName, bool Report = true);
  void NewForm();
  // False when the form has no file name and none was chosen, or the write failed.
  bool Save();
  bool SaveAs();
  // Asks to save a changed form: false when the person cancelled.
  bool CloseQueryForm();

  TDesignedForm* Designed() const { return FDesigned.get(); }
  TObjectInspector* Inspector() const { return FInspector; }
  TDesignSurface* Surface() const { return FSurface; }
  // The caption: "Polyverb Designer - unit1.pfm*".
  String TitleText() const;

  // Shows the registered palette pages again (after a package registered more).
  void RebuildPalette();
  void ShowPalettePage(int Index);
  TTabSet* PaletteTabs() const { return FPaletteTabs; }
  // The palette button of a class on the page shown, or null.
  TSpeedButton* PaletteButton(const String& ClassName) const;

  // Places the inspector and the designed form beside the main window.
  void ArrangeWindows();

 protected:
  void BeforeDestruction() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void Adopt(std::unique_ptr<TDesignedForm> Designed);
  void UpdateTitle();
  void BuildMenu();
  void InstallPackageCommand();
  void RemovePackageCommand();
  void ReleaseDropButtons();

  std::unique_ptr<TDesignedForm> FDesigned;
  TDesignSurface* FSurface = nullptr;
  TObjectInspector* FInspector = nullptr;
  TTabSet* FPaletteTabs = nullptr;
  TPanel* FPalettePanel = nullptr;
  std::vector<TSpeedButton*> FPaletteButtons;
};
