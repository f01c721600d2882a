/*
 * Shows a form and writes it to PNG files in three states: as it stands, with a combo box dropped
 * down and with a menu open. Each state is set up on the live form, rendered and then undone, also
 * when rendering raises, so one picture does not leak into the next. Messages are processed
 * between the steps to let the controls settle. The dropped-down list is a window of its own, so
 * its picture is put together from two windows.
 */
#include "tools/gallery/gallery_snapshots.h"

#include <cairo.h>

#include <algorithm>

#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_tracker.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/controls/combo_box.h"
#include "platform/graphics/surface_png.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/windows/win_api.h"
#include "tools/gallery/gallery_form.h"

namespace {

// The form with a popup window of it (a dropped-down list) painted on top
// where the screen shows it; the picture grows to hold a popup that reaches
// past the form.
void RenderWithPopupToPng(HWND Form, HWND Popup, const String& FileName) {
  RECT form, popup;
  GetWindowRect(Form, &form);
  GetWindowRect(Popup, &popup);
  cairo_surface_t* window = RenderWindowToSurface(Form);
  // Both rectangles are in screen coordinates. With the form's left at 100, its width 400 and the
  // popup's right at 520, the picture becomes 420 wide. It grows only to the right and downwards.
  int width = std::max<int>(cairo_image_surface_get_width(window), popup.right - form.left);
  int height = std::max<int>(cairo_image_surface_get_height(window), popup.bottom - form.top);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_surface(cairo, window, 0, 0);
  cairo_paint(cairo);
  // Moves the origin to the popup's offset from the form, so the list lands where the screen has
  // it.
  cairo_translate(cairo, popup.left - form.left, popup.top - form.top);
  PaintWindowTree(cairo, Popup);
  cairo_destroy(cairo);
  cairo_surface_destroy(window);
  cairo_surface_flush(surface);
  try {
    SaveSurfaceToPng(surface, FileName);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
}

}  // namespace

TGallerySnapshots TakeGallerySnapshots(TForm* Form, const String& Directory) {
  if (!DirectoryExists(Directory) && !ForceDirectories(Directory))
    throw EFCreateError("Cannot create directory " + Directory);
  String folder = IncludeTrailingPathDelimiter(Directory);
  TGallerySnapshots files{folder + "gallery.png", folder + "gallery_dropdown.png",
                          folder + "gallery_menu.png"};
  Form->Show();
  Application->ProcessMessages();
  HWND wnd = Form->Handle();
  RenderWindowToPng(wnd, files.Form);

  auto* combo = dynamic_cast<TComboBox*>(Form->FindComponent(GalleryDropDownComboName));
  if (!combo) throw EInvalidOperation(String("The form has no ") + GalleryDropDownComboName);
  // Opening the list takes the focus, so the control that had it is remembered and gets it back
  // before the menu picture.
  TWinControl* previous = Form->ActiveControl();
  combo->SetFocus();
  combo->SetDroppedDown(true);
  Application->ProcessMessages();
  try {
    // Checked inside the try, so that the handler also resets the combo box when the list did not
    // open.
    if (!combo->DroppedDown()) throw EInvalidOperation("The combo box did not drop down");
    RenderWithPopupToPng(wnd, combo->ListHandle(), files.DropDown);
  } catch (...) {
    combo->SetDroppedDown(false);
    throw;
  }
  combo->SetDroppedDown(false);
  if (previous) previous->SetFocus();
  Application->ProcessMessages();

  // Stays outside the try: when no menu opened there is none to cancel.
  if (!OpenMenuBarItem(wnd, GalleryViewMenuPosition))
    throw EInvalidOperation("The form has no menu at position " +
                            std::to_string(GalleryViewMenuPosition));
  try {
    RenderWindowToPng(wnd, files.Menu);
  } catch (...) {
    CancelMenu();
    throw;
  }
  CancelMenu();
  Application->ProcessMessages();
  return files;
}
