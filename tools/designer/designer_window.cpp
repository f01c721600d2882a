/*
 * Hosts one designed form at a time: each one, new or read from a file, enters through Adopt,
 * which takes the previous one apart and wires callbacks, so that edits and selection changes
 * reach the title, the inspector and the glass. Palette buttons arm the glass with a class, and it
 * calls back after a drop to lift them. NewForm and OpenForm replace the form without asking, so
 * the menu commands call CloseQueryForm first. The inspector drops its editors before the glass is
 * freed, and the form goes last.
 */
#include "tools/designer/designer_window.h"

// Sections: the platform's palette pages; the window; forms (open, new,
// save); the palette; packages; tool services.

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/controls/menus.h"
#include "platform/designer/form_designer.h"
#include "platform/designer/palette.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/file_system.h"
#include "platform/windows/win_api.h"
#include "tools/designer/design_surface.h"
#include "tools/designer/object_inspector.h"
#include "tools/designer/package_loader.h"

namespace {

constexpr const char* Product = "Polyverb Designer";
constexpr int ButtonSize = 28;

// ---- The platform's palette pages ------------------------------------------------------

void RegisterPage(const String& Page, std::initializer_list<const char*> Names) {
  // A name that GetClass does not know is left out, so the page has no button for it.
  std::vector<TClass> classes;
  for (const char* name : Names)
    if (TClass c = GetClass(name)) classes.push_back(c);
  RegisterComponents(Page, classes);
}

// A glyph for a class that brings none: a framed tile with the capitals of its name.
TBitmap* DrawDefaultGlyph(const String& ClassName) {
  auto* glyph = new TBitmap;
  glyph->SetSize(22, 22);
  TCanvas* canvas = glyph->Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect({0, 0, 22, 22});
  canvas->Pen()->SetColor(clNavy);
  canvas->Brush()->SetColor(clWhite);
  canvas->Rectangle(1, 1, 21, 21);
  String letters;
  // Starting at 1 skips the leading T, and two capitals at most are taken: TRadioButton gives RB,
  // TEdit only E.
  for (size_t i = 1; i < ClassName.size() && letters.size() < 2; ++i)
    if (ClassName[i] >= 'A' && ClassName[i] <= 'Z') letters += ClassName[i];
  canvas->Font()->SetName("Liberation Sans");
  canvas->Font()->SetSize(8);
  canvas->Font()->SetStyle({fsBold});
  canvas->Font()->SetColor(clNavy);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut((22 - canvas->TextWidth(letters)) / 2, (22 - canvas->TextHeight(letters)) / 2,
                  letters);
  return glyph;
}

// ---- Tool services ---------------------------------------------------------------------

class TDesignerToolServices : public TIToolServices {
 public:
  explicit TDesignerToolServices(TDesignerWindow* Window) : FWindow(Window) {}
  String GetProjectName() override {
    return FWindow->Designed() ? ExpandFileName(FWindow->Designed()->FileName()) : String();
  }

 private:
  TDesignerWindow* FWindow;
};

TDesignerToolServices* Services = nullptr;

}  // namespace

void RegisterPlatformComponents() {
  // A function-local static is initialised on the first call only, so calling again does not add
  // the pages a second time.
  static const bool done = [] {
    RegisterPage("Standard",
                 {"TMainMenu", "TPopupMenu", "TLabel", "TEdit", "TMemo", "TButton", "TCheckBox",
                  "TRadioButton", "TListBox", "TComboBox", "TGroupBox", "TRadioGroup", "TPanel"});
    RegisterPage("Additional",
                 {"TBitBtn", "TSpeedButton", "TImage", "TBevel", "TStringGrid", "TOutline",
                  "TTabSet", "THeaderControl", "TStatusBar", "TListView"});
    RegisterPage("Dialogs",
                 {"TOpenDialog", "TSaveDialog", "TFontDialog", "TColorDialog", "TPrintDialog",
                  "TPrinterSetupDialog", "TFindDialog", "TReplaceDialog"});
    return true;
  }();
  (void)done;
}

// ---- The window ------------------------------------------------------------------------

TDesignerWindow::TDesignerWindow(TComponent* AOwner) : TForm(AOwner) {
  SetName("DesignerWindow");
  SetLeft(0);
  SetTop(0);
  BuildMenu();
  FPalettePanel = new TPanel(this);
  FPalettePanel->SetName("PalettePanel");
  FPalettePanel->SetParent(this);
  FPalettePanel->SetBevelOuter(bvNone);
  FPalettePanel->SetHeight(ButtonSize + 8);
  FPalettePanel->SetAlign(alTop);
  FPaletteTabs = new TTabSet(this);
  FPaletteTabs->SetName("PaletteTabs");
  FPaletteTabs->SetParent(this);
  FPaletteTabs->SetTop(ButtonSize + 8);
  FPaletteTabs->SetHeight(22);
  FPaletteTabs->SetAlign(alTop);
  FPaletteTabs->OnChange = [this](TObject*, int NewTab, bool&) { ShowPalettePage(NewTab); };
  SetClientSize(1000, ButtonSize + 8 + 22);
  // Must exist before NewForm below, because Adopt uses the inspector without a null check. The
  // panel and the tabs must likewise precede RebuildPalette.
  FInspector = TCustomForm::Create<TObjectInspector>(this);
  if (!Services) Services = new TDesignerToolServices(this);
  ToolServices = Services;
  RebuildPalette();
  NewForm();
}

TDesignerWindow::~TDesignerWindow() = default;

// The teardown is done here and not left to the defaulted destructor, where FDesigned would be
// destroyed while the inspector still held editors on it.
void TDesignerWindow::BeforeDestruction() {
  // The inspector (owned by this window) lets go of the editors first, then
  // the glass leaves the form before the form goes.
  if (FInspector) FInspector->SetDesigned(nullptr);
  if (FSurface) FSurface->Free();
  FSurface = nullptr;
  FDesigned.reset();
  if (ToolServices == Services) ToolServices = nullptr;
  TForm::BeforeDestruction();
}

void TDesignerWindow::BuildMenu() {
  auto* menu = new TMainMenu(this);
  menu->SetName("DesignerMenu");
  // A null Parent puts the item on the menu bar. A null Action leaves it without a handler, as for
  // the menu headings and the separator.
  auto add = [&](TMenuItem* Parent, const String& Name, const String& Caption,
                 std::function<void()> Action) {
    auto* item = new TMenuItem(this);
    item->SetName(Name);
    item->SetCaption(Caption);
    // Action is captured by value, since the parameter is gone when the item is clicked.
    if (Action) item->OnClick = [Action](TObject*) { Action(); };
    (Parent ? Parent : menu->Items())->Add(item);
    return item;
  };
  TMenuItem* file = add(nullptr, "FileMenu", "&File", nullptr);
  add(file, "NewFormItem", "&New form", [this] {
    if (CloseQueryForm()) NewForm();
  });
  add(file, "OpenItem", "&Open...", [this] {
    if (!CloseQueryForm()) return;
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Form files (*.pfm)|*.pfm|All files (*)|*");
    dialog.SetDefaultExt("pfm");
    if (dialog.Execute()) OpenForm(dialog.FileName());
  });
  add(file, "SaveItem", "&Save", [this] { Save(); });
  add(file, "SaveAsItem", "Save &As...", [this] { SaveAs(); });
  add(file, "FileSeparator", "-", nullptr);
  add(file, "ExitItem", "E&xit", [this] { Close(); });
  TMenuItem* component = add(nullptr, "ComponentMenu", "&Component", nullptr);
  add(component, "InstallPackageItem", "&Install package...", [this] { InstallPackageCommand(); });
  add(component, "RemovePackageItem", "&Remove package...", [this] { RemovePackageCommand(); });
  SetMenu(menu);
}

String TDesignerWindow::TitleText() const {
  String name = FDesigned && !FDesigned->FileName().empty() ? ExtractFileName(FDesigned->FileName())
                                                            : String("(untitled)");
  return String(Product) + " - " + name + (FDesigned && FDesigned->IsModified() ? "*" : "");
}

void TDesignerWindow::UpdateTitle() {
  SetCaption(TitleText());
}

void TDesignerWindow::ArrangeWindows() {
  // The menu bar takes its room once the window exists: the palette gets its own again.
  SetClientSize(ClientWidth(), FPalettePanel->Height() + FPaletteTabs->Height());
  FInspector->SetBounds(Left(), Top() + Height() + 4, FInspector->Width(), FInspector->Height());
  FInspector->Show();
  if (FDesigned) {
    // Shown by its window only: its Visible property is the file's, and stays so.
    HWND form = FDesigned->Form()->Handle();
    ShowWindow(form, SW_SHOWNA);
  }
}

void TDesignerWindow::DoClose(TCloseAction& Action) {
  // A cancelled question or a failed save turns the close into caNone, which keeps the window
  // open; the inherited DoClose then sees that choice.
  if (!CloseQueryForm()) Action = caNone;
  TForm::DoClose(Action);
}

// ---- Forms -----------------------------------------------------------------------------

void TDesignerWindow::Adopt(std::unique_ptr<TDesignedForm> Designed) {
  // Leaves the inspector without rows, which destroys the property editors while the old form they
  // refer to is still alive. Assigning FDesigned below is what destroys that form.
  FInspector->SetDesigned(nullptr);
  if (FSurface) FSurface->Free();
  FSurface = nullptr;
  FDesigned = std::move(Designed);
  TDesignedForm* designed = FDesigned.get();
  // A change of values only refreshes the rows, which spares a text being typed; a change of
  // selection rebuilds them, since other components have other properties.
  designed->OnModified = [this] {
    UpdateTitle();
    FInspector->Refresh();
    if (FSurface) FSurface->Invalidate();
  };
  designed->OnSelectionChanged = [this] {
    FInspector->Rebuild();
    if (FSurface) FSurface->Invalidate();
  };
  FSurface = new TDesignSurface(designed);
  FSurface->OnDropped = [this] { ReleaseDropButtons(); };
  // Selected before the inspector gets the form: a notification sent now finds an inspector
  // without one, and SetDesigned then builds the rows for this selection.
  designed->SelectComponent(designed->Form());
  FInspector->SetDesigned(designed);
  UpdateTitle();
  // In the constructor the window is not showing yet, so arranging is left to the code that shows
  // it.
  if (Showing()) ArrangeWindows();
}

bool TDesignerWindow::OpenForm(const String& FileName, bool Report) {
  // Holds the new form until it has been read. Adopt is reached only on success, so a failure does
  // not touch the current form.
  std::unique_ptr<TDesignedForm> designed;
  try {
    designed = TDesignedForm::Open(FileName);
  } catch (const std::exception& e) {
    if (!Report) throw;
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  Adopt(std::move(designed));
  return true;
}

void TDesignerWindow::NewForm() {
  Adopt(TDesignedForm::New());
}

bool TDesignerWindow::Save() {
  if (!FDesigned) return false;
  if (FDesigned->FileName().empty()) return SaveAs();
  try {
    FDesigned->Save();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  return true;
}

bool TDesignerWindow::SaveAs() {
  if (!FDesigned) return false;
  TSaveDialog dialog(nullptr);
  dialog.SetFilter("Form files (*.pfm)|*.pfm");
  dialog.SetDefaultExt("pfm");
  dialog.SetFileName(FDesigned->FileName());
  if (!dialog.Execute()) return false;
  try {
    FDesigned->SaveAs(dialog.FileName());
  } catch (const std::exception& e) {
    MessageDlg(e.what(), mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  return true;
}

bool TDesignerWindow::CloseQueryForm() {
  if (!FDesigned || !FDesigned->IsModified()) return true;
  String name = FDesigned->FileName().empty() ? FDesigned->Form()->Name()
                                              : ExtractFileName(FDesigned->FileName());
  switch (MessageDlg("Save changes to " + name + "?", mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes:
      // The result of the save decides: a failed write or a cancelled file dialog gives false, so
      // the caller keeps the form and its changes.
      return Save();
    case mrNo:
      return true;
    default:
      return false;
  }
}

// ---- The palette ---------------------------------------------------------------------------

void TDesignerWindow::RebuildPalette() {
  // Keeps the page shown before as far as it still exists: with index 4 and now three pages,
  // min(4, 2) shows the last one. A tab index of -1 becomes 0.
  int shown = std::max(0, FPaletteTabs->TabIndex());
  FPaletteTabs->Tabs()->Clear();
  for (const TPalettePage& page : PalettePages()) FPaletteTabs->Tabs()->Add(page.Name);
  if (FPaletteTabs->Tabs()->Count() == 0) return;
  shown = std::min(shown, FPaletteTabs->Tabs()->Count() - 1);
  FPaletteTabs->SetTabIndex(shown);
  // Called directly because the page's classes may have changed while its index did not. A second
  // run after OnChange does no harm, as the buttons are made afresh each time.
  ShowPalettePage(shown);
}

void TDesignerWindow::ShowPalettePage(int Index) {
  // The old buttons go first, since a rebuilt page gives its buttons the same names again. The
  // vector must be cleared with them, or PaletteButton would walk freed pointers.
  for (TSpeedButton* b : FPaletteButtons) b->Free();
  FPaletteButtons.clear();
  // The button that armed the glass is gone, so the glass goes back to selecting.
  if (FSurface) FSurface->SetDropClass(nullptr);
  const std::vector<TPalettePage>& pages = PalettePages();
  // RebuildPalette adds the tabs in the order of PalettePages, so a tab index is also a page
  // index.
  if (Index < 0 || Index >= static_cast<int>(pages.size())) return;
  int x = 4;
  for (TClass cls : pages[static_cast<size_t>(Index)].Classes) {
    auto* button = new TSpeedButton(this);
    button->SetName("Palette" + cls->ClassName());
    button->SetParent(FPalettePanel);
    button->SetBounds(x, 4, ButtonSize, ButtonSize);
    // One shared group lets one button at most be down, and AllowAllUp lets a second click lift it
    // again.
    button->SetGroupIndex(1);
    button->SetAllowAllUp(true);
    // The hint doubles as the key that PaletteButton searches by.
    button->SetHint(cls->ClassName());
    button->SetShowHint(true);
    if (TBitmap* registered = FindComponentGlyph(cls)) {
      button->SetGlyph(registered);
    } else {
      TBitmap* glyph = DrawDefaultGlyph(cls->ClassName());
      button->SetGlyph(glyph);
      glyph->Free();
    }
    button->OnClick = [this, button, cls](TObject*) {
      // Down after the click means armed; a button clicked up again passes null, and clicks on the
      // form select again.
      if (FSurface) FSurface->SetDropClass(button->Down() ? cls : nullptr);
    };
    FPaletteButtons.push_back(button);
    x += ButtonSize + 1;
  }
}

TSpeedButton* TDesignerWindow::PaletteButton(const String& ClassName) const {
  for (TSpeedButton* b : FPaletteButtons)
    if (SameIdent(b->Hint(), ClassName)) return b;
  return nullptr;
}

void TDesignerWindow::ReleaseDropButtons() {
  for (TSpeedButton* b : FPaletteButtons) b->SetDown(false);
}

// ---- Packages --------------------------------------------------------------------------------

void TDesignerWindow::InstallPackageCommand() {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Design packages (*.so)|*.so");
  dialog.SetDefaultExt("so");
  if (!dialog.Execute()) return;
  // The full path is passed on, so the stored entry does not depend on the directory the designer
  // is started from.
  String file = ExpandFileName(dialog.FileName());
  String error;
  // Loaded before it is recorded: a library that fails here is not entered in the settings by this
  // command.
  if (!LoadDesignPackage(file, error)) {
    MessageDlg(error, mtError, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  if (!InstallPackage(file))
    MessageDlg("Cannot write " + DesignerSettingsFile(), mtError, TMsgDlgButtons{mbOK}, 0);
  // Runs even when the settings could not be written, because the package is loaded and its
  // components can be used in this session.
  RebuildPalette();
}

void TDesignerWindow::RemovePackageCommand() {
  std::vector<String> packages = InstalledPackages();
  if (packages.empty()) {
    ShowMessage("No design packages are installed.");
    return;
  }
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetName("RemovePackageDialog");
  form->SetCaption("Remove package");
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetClientSize(440, 220);
  auto* list = new TListBox(form);
  list->SetName("PackageList");
  list->SetParent(form);
  list->SetBounds(8, 8, 424, 170);
  // Rows are added in the order of packages, so the list's ItemIndex can be used as an index into
  // that vector.
  for (const String& p : packages) {
    String description = DesignPackageDescription(p);
    list->Items()->Add(description.empty() ? p : description + " (" + p + ")");
  }
  list->SetItemIndex(0);
  auto* remove = new TButton(form);
  remove->SetName("RemoveButton");
  remove->SetParent(form);
  remove->SetCaption("&Remove");
  remove->SetModalResult(mrOk);
  remove->SetDefault(true);
  remove->SetBounds(276, 186, 75, 25);
  auto* cancel = new TButton(form);
  cancel->SetName("CancelButton");
  cancel->SetParent(form);
  cancel->SetCaption("Cancel");
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);
  cancel->SetBounds(357, 186, 75, 25);
  // Stays -1 when the dialog is cancelled. The choice is read before Free, which takes the list
  // down with its owner.
  int index = -1;
  if (form->ShowModal() == mrOk) index = list->ItemIndex();
  form->Free();
  if (index < 0) return;
  if (!RemovePackage(packages[static_cast<size_t>(index)]))
    MessageDlg("Cannot write " + DesignerSettingsFile(), mtError, TMsgDlgButtons{mbOK}, 0);
  else
    ShowMessage("The package is not loaded at the next start of the designer.");
}
