// Renders a translation component's selector with flag icons, dropped down,
// for people to look at ($POLYVERB_WINDIR/polyverb_selector.png).
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/backends/headless_backend.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/windows_directory.h"
#include "polyverb_test_support.h"

namespace {

// Horizontal stripes of the given colours (0xRRGGBB), top to bottom.
TIcon* Flag(std::initializer_list<uint32_t> Stripes, bool Cross = false) {
  TRasterImage image(32, 32);
  std::vector<uint32_t> colours(Stripes);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Scales the row to a stripe: with three colours, rows 0 to 10 give 0, rows 11 to 21 give 1
      // and rows 22 to 31 give 2. At least one colour is needed, or the index has nothing to point
      // at.
      uint32_t c = colours[static_cast<size_t>(y * static_cast<int>(colours.size()) / 32)];
      // The red arms cover 14 to 18 on either axis and the white edge widens them to 12 to 20. Red
      // is tested first because the wider test holds for its pixels too.
      if (Cross && (std::abs(x - 16) < 3 || std::abs(y - 16) < 3))
        c = 0xCC0000;
      else if (Cross && (std::abs(x - 16) < 5 || std::abs(y - 16) < 5))
        c = 0xFFFFFF;
      // Sets the alpha byte, as the colours come without one and would be fully transparent.
      image.At(x, y) = 0xFF000000u | c;
    }
  auto* icon = new TIcon;
  icon->SetImage(image);
  icon->ConvertToStandardIcon();
  return icon;
}

TEST(SelectorPicture, DroppedDownSelectorWithFlags) {
  // Comes before the form, so that its windows are made by this backend.
  InstallHeadlessBackend();
  auto* form = TCustomForm::Create<TForm>(nullptr);
  form->SetCaption("Choose a language");
  form->SetBounds(100, 100, 260, 220);
  auto* p = new TPolyverb(form);
  p->SetName("Polyverb1");
  p->SetParent(form);
  p->SetBounds(16, 16, 200, 40);
  p->SetItemHeight(34);
  p->SetShowIcons(true);
  p->SetVisible(true);
  // Stays owned by the test and is released at the end of the scope, after the form has been
  // freed.
  std::unique_ptr<TIcon> english(Flag({0x012169}, true));
  p->SetLanguageIcon("English", english.get());
  p->AddLanguage("Polski", Flag({0xFFFFFF, 0xDC143C}));
  p->AddLanguage("\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
                 Flag({0xFFFFFF, 0x0039A6, 0xD52B1E}));
  p->AddLanguage("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                 Flag({0x0D5EAF, 0xFFFFFF, 0x0D5EAF, 0xFFFFFF, 0x0D5EAF}));
  // The languages were added in code after the component was set up, so the lines are built here,
  // before one of them is selected.
  p->RebuildItems(false);
  p->SetItemIndex(1);
  form->Show();
  p->SetDroppedDown(true);
  ASSERT_TRUE(p->DroppedDown());
  EXPECT_EQ(p->Items()->Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NE(p->GetIcon(i), nullptr) << "line " << i;

  // The form with the open list drawn over it where the screen shows it.
  cairo_surface_t* formSurface = RenderWindowToSurface(form->Handle());
  // The open list is a window of its own and does not appear in the picture of the form.
  cairo_surface_t* listSurface = RenderWindowToSurface(p->ListHandle());
  RECT formRect, listRect;
  GetWindowRect(form->Handle(), &formRect);
  GetWindowRect(p->ListHandle(), &listRect);
  // The form's top left corner is the origin, and the picture grows to the farther edge. With the
  // form's top at 100, a list reaching down to 400 gives a height of 300.
  int width = std::max(formRect.right, listRect.right) - formRect.left;
  int height = std::max(formRect.bottom, listRect.bottom) - formRect.top;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(picture);
  // This colour shows where neither window covers the picture.
  cairo_set_source_rgb(cr, 0.25, 0.5, 0.5);
  cairo_paint(cr);
  cairo_set_source_surface(cr, formSurface, 0, 0);
  cairo_paint(cr);
  // Turns the list's screen position into one relative to the form.
  cairo_set_source_surface(cr, listSurface, listRect.left - formRect.left,
                           listRect.top - formRect.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  String path = IncludeTrailingPathDelimiter(GetWindowsDirectory()) + "polyverb_selector.png";
  EXPECT_EQ(cairo_surface_write_to_png(picture, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(picture);
  cairo_surface_destroy(listSurface);
  cairo_surface_destroy(formSurface);
  form->Free();
  DestroyAllWindows();
}

}  // namespace
