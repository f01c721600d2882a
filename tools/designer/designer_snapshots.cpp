/*
 * Shows the designer's windows, selects a component, draws the main window, the inspector and the
 * designed form each to its own cairo surface and pastes the three onto one coloured picture that
 * is saved as a PNG. The selection is made and the pending messages are processed before anything
 * is drawn, so the pictures show its effects.
 */
#include "tools/designer/designer_snapshots.h"

#include <cairo.h>

#include <algorithm>

#include "platform/backends/headless_backend.h"
#include "platform/controls/application.h"
#include "platform/graphics/surface_png.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_system.h"
#include "platform/windows/win_api.h"
#include "tools/designer/designer_window.h"
#include "tools/designer/object_inspector.h"

namespace {

constexpr int Gap = 8;

// Takes the first visual component in the form's component order. A form without controls gives
// the form itself, so there is something to select.
TComponent* FirstControl(TCustomForm* Form) {
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (dynamic_cast<TControl*>(Form->Components(i))) return Form->Components(i);
  return Form;
}

}  // namespace

String TakeDesignerSnapshot(TDesignerWindow* Window, const String& Directory,
                            const String& Select) {
  if (!DirectoryExists(Directory) && !ForceDirectories(Directory))
    throw EFCreateError("Cannot create directory " + Directory);
  String file = IncludeTrailingPathDelimiter(Directory) + "designer.png";
  Window->Show();
  Window->ArrangeWindows();
  TDesignedForm* designed = Window->Designed();
  TComponent* selected =
      Select.empty() ? FirstControl(designed->Form()) : designed->GetComponent(Select);
  if (!selected) throw EComponentError("The form has no component named " + Select);
  designed->SelectComponent(selected);
  Application->ProcessMessages();

  // The main window across the top, the inspector below it on the left and
  // the form to its right.
  HWND windows[3] = {Window->Handle(), Window->Inspector()->Handle(), designed->Form()->Handle()};
  cairo_surface_t* pictures[3];
  for (int i = 0; i < 3; ++i) pictures[i] = RenderWindowToSurface(windows[i]);
  auto width = [&](int i) { return cairo_image_surface_get_width(pictures[i]); };
  auto height = [&](int i) { return cairo_image_surface_get_height(pictures[i]); };
  // With a main window of 1000x80, an inspector of 268x530 and a form of 400x300, the form goes to
  // (276, 88) and the picture measures 1000 by 88 + 530 = 618.
  int placeX[3] = {0, 0, width(1) + Gap};
  int placeY[3] = {0, height(0) + Gap, height(0) + Gap};
  int totalWidth = std::max(width(0), placeX[2] + width(2));
  int totalHeight = placeY[1] + std::max(height(1), height(2));
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, totalWidth, totalHeight);
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_rgb(cairo, 0.23, 0.43, 0.65);
  cairo_paint(cairo);
  for (int i = 0; i < 3; ++i) {
    cairo_set_source_surface(cairo, pictures[i], placeX[i], placeY[i]);
    cairo_paint(cairo);
    // The cairo context holds its own reference to its source, so only this function's reference
    // ends here.
    cairo_surface_destroy(pictures[i]);
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  try {
    SaveSurfaceToPng(surface, file);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
  return file;
}
