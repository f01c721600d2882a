// Text output with pango: fonts, layouts, TextOut/ExtTextOut, DrawText and
// text measurement.

#include "platform/graphics/text_output.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/graphics/charset.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/font_mapper.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/rtl/conversions.h"

using namespace gdi_internal;

namespace {

constexpr const char* DefaultFace = "MS Sans Serif";
constexpr int DefaultEmPixels = 13;

String FaceOf(const LOGFONT& Font) {
  // The length is bounded because a name that fills the whole array has no terminating zero.
  String face(Font.lfFaceName, strnlen(Font.lfFaceName, LF_FACESIZE));
  return SubstituteFontName(face.empty() ? String(DefaultFace) : face);
}

// The height of a line of text in Family at Em pixels, as layouts measure it.
int CellHeight(const String& Family, double Em) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, Family.c_str());
  // An absolute size is in pixels times PANGO_SCALE, so the context's resolution does not scale
  // it.
  pango_font_description_set_absolute_size(desc, Em * PANGO_SCALE);
  // No text is set: pango gives an empty layout the height of one line, which is the height wanted
  // here.
  PangoLayout* layout = pango_layout_new(SharedPangoContext());
  pango_layout_set_font_description(layout, desc);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  pango_font_description_free(desc);
  return logical.height;
}

// The em size whose cell (ascent plus descent) is at most Cell pixels high,
// for a positive font height.
double EmForCell(const String& Family, LONG Cell) {
  // Measuring builds several layouts, so results are kept for the life of the process, by
  // substituted family and cell height.
  static std::map<std::pair<String, LONG>, double> sizes;
  auto key = std::make_pair(Family, Cell);
  auto it = sizes.find(key);
  if (it != sizes.end()) return it->second;
  // Scales from a large measurement, where rounding hardly matters: if 1000 pixels of em give a
  // cell of 1150, a Cell of 23 gives 23 * 1000 / 1150 = 20. The max guards the division against a
  // zero height. The loop then takes off at most 8 * 0.25 = 2 pixels and stops once em is 1 or
  // less.
  double em = Cell * 1000.0 / std::max(CellHeight(Family, 1000.0), 1);
  // Ascent and descent round up one by one; step down until the cell fits.
  for (int step = 0; step < 8 && em > 1 && CellHeight(Family, em) > Cell; ++step) em -= 0.25;
  sizes[key] = em;
  return em;
}

// The sign of lfHeight selects its meaning: -13 is an em of 13 pixels, +13 is a whole cell of 13
// pixels and so a smaller em in most fonts, and 0 takes the default.
double EmPixels(const LOGFONT& Font) {
  if (Font.lfHeight < 0) return -Font.lfHeight;
  if (Font.lfHeight > 0) return EmForCell(FaceOf(Font), Font.lfHeight);
  return DefaultEmPixels;
}

// A null Text gives an empty string whatever Count says, and a negative Count reads up to the
// terminating zero. With an explicit Count, zero bytes inside the text are kept.
String Bytes(const char* Text, int Count) {
  if (!Text) return {};
  if (Count < 0) return String(Text);
  return String(Text, static_cast<size_t>(Count));
}

// TextOut draws one line: control characters have no place in it.
String WithoutControls(const String& Utf8) {
  // Filtering byte by byte is enough for UTF-8, since the bytes of longer characters are all 0x80
  // or above. The test compares them as unsigned, because a signed char would make them negative
  // and drop them.
  String s;
  for (char c : Utf8)
    if (static_cast<unsigned char>(c) >= 0x20) s += c;
  return s;
}

String RecordOptions(UINT Options) {
  String s;
  auto add = [&](UINT flag, const char* name) {
    if (Options & flag) s += (s.empty() ? "" : "|") + String(name);
  };
  add(ETO_CLIPPED, "ETO_CLIPPED");
  add(ETO_OPAQUE, "ETO_OPAQUE");
  // Bits without a name here are still shown, as one decimal number: ETO_CLIPPED together with
  // 0x10 gives "ETO_CLIPPED|16".
  UINT rest = Options & ~(ETO_CLIPPED | ETO_OPAQUE);
  if (rest) s += (s.empty() ? "" : "|") + IntToStr(static_cast<Int64>(rest));
  return s;
}

String RecordFormat(UINT Format) {
  // The order of this table is the order in the recorded text, so changing it changes what tests
  // compare against. For example 0x25 gives "DT_CENTER|DT_VCENTER|DT_SINGLELINE". DT_TOP and
  // DT_LEFT are 0 and cannot be told from absent flags.
  static const std::pair<UINT, const char*> names[] = {
      {DT_CENTER, "DT_CENTER"},
      {DT_RIGHT, "DT_RIGHT"},
      {DT_VCENTER, "DT_VCENTER"},
      {DT_BOTTOM, "DT_BOTTOM"},
      {DT_WORDBREAK, "DT_WORDBREAK"},
      {DT_SINGLELINE, "DT_SINGLELINE"},
      {DT_EXPANDTABS, "DT_EXPANDTABS"},
      {DT_TABSTOP, "DT_TABSTOP"},
      {DT_NOCLIP, "DT_NOCLIP"},
      {DT_EXTERNALLEADING, "DT_EXTERNALLEADING"},
      {DT_NOPREFIX, "DT_NOPREFIX"},
      {DT_INTERNAL, "DT_INTERNAL"},
      {DT_EDITCONTROL, "DT_EDITCONTROL"},
      {DT_PATH_ELLIPSIS, "DT_PATH_ELLIPSIS"},
      {DT_END_ELLIPSIS, "DT_END_ELLIPSIS"},
      {DT_WORD_ELLIPSIS, "DT_WORD_ELLIPSIS"},
      {DT_HIDEPREFIX, "DT_HIDEPREFIX"},
  };
  String s;
  // Named bits are cleared from rest as they are written; what remains is added as a decimal
  // number.
  UINT rest = Format;
  for (const auto& [flag, name] : names)
    if (Format & flag) {
      s += (s.empty() ? "" : "|") + String(name);
      rest &= ~flag;
    }
  if (rest) s += (s.empty() ? "" : "|") + IntToStr(static_cast<Int64>(rest));
  return s.empty() ? String("0") : s;
}

// X and Y are the top left corner of the layout, not the baseline, so callers work out alignment
// beforehand.
void ShowLayout(cairo_t* Cairo, PangoLayout* Layout, double X, double Y, COLORREF Color) {
  cairo_set_antialias(Cairo, CAIRO_ANTIALIAS_DEFAULT);
  SetSourceColor(Cairo, Color);
  cairo_move_to(Cairo, X, Y);
  pango_cairo_show_layout(Cairo, Layout);
}

// The text of a DrawText call with its prefix characters taken out, and the
// byte range of the character to underline (Start < 0 when none).
struct TPrefixedText {
  String Text;
  int UnderlineStart = -1;
  int UnderlineEnd = -1;
};

// Copies the text without its prefixes and notes where the underlined character lands in the
// result. "&File && E&xit" becomes "File & Exit" with the range 8 to 9: each new prefix overwrites
// the range, so the last one wins, and "&&" leaves it alone.
TPrefixedText RemovePrefixes(const String& Utf8, bool ShowUnderline) {
  TPrefixedText result;
  for (size_t i = 0; i < Utf8.size(); ++i) {
    if (Utf8[i] != '&') {
      result.Text += Utf8[i];
      continue;
    }
    // Steps to the character after the prefix; a lone "&" at the end of the text is dropped.
    if (++i >= Utf8.size()) break;
    if (Utf8[i] != '&' && ShowUnderline) {
      result.UnderlineStart = static_cast<int>(result.Text.size());
      // Counts the UTF-8 continuation bytes (10xxxxxx) too, so that the range covers the whole
      // character: a two-byte letter at the start gets 0 to 2.
      size_t length = 1;
      while (i + length < Utf8.size() &&
             (static_cast<unsigned char>(Utf8[i + length]) & 0xC0) == 0x80)
        ++length;
      result.UnderlineEnd = static_cast<int>(result.Text.size() + length);
    }
    // Copies just the first byte of the character; any continuation bytes follow in the next
    // rounds, as they can never equal "&".
    result.Text += Utf8[i];
  }
  return result;
}

// Line breaks are removed, not turned into spaces: "a", CR, LF, "b" becomes "ab".
String JoinLines(const String& Text) {
  String s;
  for (char c : Text)
    if (c != '\r' && c != '\n') s += c;
  return s;
}

// Takes the width of each line by itself, so where alignment puts the lines has no influence. The
// result is in pixels and at least 0.
int WidestLine(PangoLayout* Layout) {
  int widest = 0;
  for (int i = 0; i < pango_layout_get_line_count(Layout); ++i) {
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(Layout, i), nullptr,
                                        &logical);
    widest = std::max(widest, logical.width);
  }
  return widest;
}

}  // namespace

// ---- Fonts and layouts -------------------------------------------------------------

namespace gdi_internal {

PangoContext* SharedPangoContext() {
  // Built on the first call and kept for the life of the process. Measuring and drawing share it,
  // so both use the same font options; callers must not unref it.
  static PangoContext* context = [] {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(fontMap);
    // The context holds its own reference to the font map.
    g_object_unref(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Rounds font metrics to whole pixels, in keeping with the integer extents used throughout.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(c, 96);
    return c;
  }();
  return context;
}

// The caller frees the result with pango_font_description_free.
PangoFontDescription* CreateFontDescription(const LOGFONT& Font) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, FaceOf(Font).c_str());
  // FW_DONTCARE becomes normal weight; other values are forced into the range pango accepts, so 50
  // becomes 100 and 1200 becomes 1000.
  LONG weight =
      Font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(Font.lfWeight, 100, 1000);
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(desc, Font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, EmPixels(Font) * PANGO_SCALE);
  return desc;
}

// The caller releases the result with g_object_unref. Line breaks in Utf8 start new lines, so
// callers that want one line remove them first.
PangoLayout* CreateTextLayout(const LOGFONT& Font, const String& Utf8) {
  PangoLayout* layout = pango_layout_new(SharedPangoContext());
  PangoFontDescription* desc = CreateFontDescription(Font);
  pango_layout_set_font_description(layout, desc);
  // The layout has made its own copy of the description.
  pango_font_description_free(desc);
  pango_layout_set_text(layout, Utf8.data(), static_cast<int>(Utf8.size()));
  // Attributes made without a range apply to the whole text.
  if (Font.lfUnderline || Font.lfStrikeOut) {
    PangoAttrList* attributes = pango_attr_list_new();
    if (Font.lfUnderline)
      pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (Font.lfStrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  return layout;
}

}  // namespace gdi_internal

// ---- TextOut and ExtTextOut ----------------------------------------------------------

BOOL TextOut(HDC DC, int X, int Y, const char* Text, int Count) {
  // ExtTextOut takes an unsigned count, so a negative one is resolved to the string's length here,
  // with a null Text counting as 0.
  return ExtTextOut(DC, X, Y, 0, nullptr, Text, Count < 0 ? (Text ? strlen(Text) : 0) : Count,
                    nullptr);
}

BOOL ExtTextOut(HDC DC, int X, int Y, UINT Options, const RECT* Rect, const char* Text, UINT Count,
                const int* Spacing) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return FALSE;
  const TDCState& state = dc->State;
  String utf8 = DecodeText(Bytes(Text, static_cast<int>(Count)), state.Font.lfCharSet);
  String call = "TextOut(" + IntToStr(X) + "," + IntToStr(Y) + "," + RecordText(utf8) + "," +
                IntToStr(static_cast<Integer>(state.Font.lfCharSet));
  if (Options) {
    call += "," + RecordOptions(Options);
    if (Rect) call += "," + RecordRect(*Rect);
  }
  Record(*dc, call + ")");
  // Record has just appended the entry for this call, so it is the last one in the log. No other
  // record may be added between the two steps.
  if (dc->Recorder) {
    TDrawRecord& record = dc->Recorder->back();
    record.Text = utf8;
    record.TextAt = Point(X, Y);
    if (Rect) record.TextRect = *Rect;
    record.TextFlags = Options;
  }

  // The log keeps the decoded text with its control characters; the layout is built without them.
  PangoLayout* layout = CreateTextLayout(state.Font, WithoutControls(utf8));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
  int x = X, y = Y;
  // The TA_CENTER bits include the TA_RIGHT bit, so centring is tested first and against its full
  // mask. With a text 50 wide at X = 100, centring starts at 75 and right alignment at 50.
  if ((state.TextAlign & TA_CENTER) == TA_CENTER)
    x -= logical.width / 2;
  else if (state.TextAlign & TA_RIGHT)
    x -= logical.width;
  // TA_BASELINE likewise contains the TA_BOTTOM bit. With neither, Y is the top of the cell.
  if ((state.TextAlign & TA_BASELINE) == TA_BASELINE)
    y -= baseline;
  else if (state.TextAlign & TA_BOTTOM)
    y -= logical.height;

  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  // The clip is set before any filling, so it limits the background as well as the text.
  if (Rect && (Options & ETO_CLIPPED)) {
    cairo_rectangle(cr, Rect->left, Rect->top, Rect->right - Rect->left, Rect->bottom - Rect->top);
    cairo_clip(cr);
  }
  // Filling the rectangle takes the place of the cell background, and happens even for an empty
  // text.
  if (Rect && (Options & ETO_OPAQUE)) {
    cairo_rectangle(cr, Rect->left, Rect->top, Rect->right - Rect->left, Rect->bottom - Rect->top);
    SetSourceColor(cr, state.BkColor);
    cairo_fill(cr);
  } else if (state.BkMode == OPAQUE && !utf8.empty()) {
    cairo_rectangle(cr, x, y, logical.width, logical.height);
    SetSourceColor(cr, state.BkColor);
    cairo_fill(cr);
  }
  if (!utf8.empty()) ShowLayout(cr, layout, x, y, state.TextColor);
  g_object_unref(layout);
  return TRUE;
}

// ---- DrawText ----------------------------------------------------------------------

int DrawText(HDC DC, const char* Text, int Count, RECT* Rect, UINT Format) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Rect) return 0;
  const TDCState& state = dc->State;
  String utf8 = DecodeText(Bytes(Text, Count), state.Font.lfCharSet);
  // A calculating call is not logged, and returns before anything is drawn.
  bool calculate = Format & DT_CALCRECT;
  if (!calculate)
    Record(*dc, "DrawText(" + RecordText(utf8) + "," + RecordRect(*Rect) + "," +
                    RecordFormat(Format) + "," +
                    IntToStr(static_cast<Integer>(state.Font.lfCharSet)) + ")");
  if (!calculate && dc->Recorder) {
    TDrawRecord& record = dc->Recorder->back();
    record.Text = utf8;
    record.TextRect = *Rect;
    record.TextFlags = Format;
  }

  // With DT_NOPREFIX the text is taken as it is, and the underline start stays at -1.
  TPrefixedText text = (Format & DT_NOPREFIX) ? TPrefixedText{utf8}
                                              : RemovePrefixes(utf8, !(Format & DT_HIDEPREFIX));
  bool singleLine = Format & DT_SINGLELINE;
  if (singleLine) {
    String joined = JoinLines(text.Text);
    if (joined.size() != text.Text.size()) text = {joined};  // the underline would be off
  }
  PangoLayout* layout = CreateTextLayout(state.Font, text.Text);
  if (text.UnderlineStart >= 0) {
    // Setting attributes replaces the layout's whole list. Its present list, which may hold the
    // font's own underline or strikeout, is therefore copied and extended; a plain font has none
    // and gets a new list.
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    // Pango counts these positions in bytes, which is how RemovePrefixes gives them.
    underline->start_index = static_cast<guint>(text.UnderlineStart);
    underline->end_index = static_cast<guint>(text.UnderlineEnd);
    pango_attr_list_insert(attributes, underline);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  int width = Rect->right - Rect->left;
  PangoAlignment alignment = (Format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                             : (Format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                   : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, alignment);
  // DT_SINGLELINE overrides DT_WORDBREAK, and a rectangle without a positive width never wraps.
  bool wrapped = (Format & DT_WORDBREAK) && !singleLine && width > 0;
  if (wrapped) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  } else if ((Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && width > 0) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    // DT_PATH_ELLIPSIS wins when combined with the other ellipsis flags, and shortens the text in
    // the middle.
    pango_layout_set_ellipsize(
        layout, (Format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
  }
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  int height = logical.height;
  int textWidth = WidestLine(layout);

  if (calculate) {
    // Left and top stay put: a text 40 wide and 16 high at (10,5) gives right 50 and bottom 21.
    Rect->right = Rect->left + textWidth;
    Rect->bottom = Rect->top + height;
    g_object_unref(layout);
    return height;
  }

  // Without a layout width, pango aligns the lines among themselves; the
  // block is placed in the rectangle here.
  int x = Rect->left;
  // The width is negative unless wrapping or ellipsizing set it above. In a rectangle from 10 to
  // 110, a block 40 wide starts at 40 when centred and at 70 when right aligned. With a width set,
  // pango has already aligned the lines within it.
  if (pango_layout_get_width(layout) < 0) {
    if (Format & DT_CENTER)
      x += (width - textWidth) / 2;
    else if (Format & DT_RIGHT)
      x = Rect->right - textWidth;
  }
  int y = Rect->top;
  if (singleLine && (Format & DT_VCENTER))
    y = (Rect->top + Rect->bottom - height) / 2;
  else if (singleLine && (Format & DT_BOTTOM))
    y = Rect->bottom - height;

  TDrawScope scope(*dc);
  cairo_t* cr = scope.Cairo;
  if (!(Format & DT_NOCLIP)) {
    cairo_rectangle(cr, Rect->left, Rect->top, width, Rect->bottom - Rect->top);
    cairo_clip(cr);
  }
  if (state.BkMode == OPAQUE && !text.Text.empty()) {
    // logical.x is where the aligned text begins inside the layout, so the background sits behind
    // the text and not at the layout's left edge.
    cairo_rectangle(cr, x + logical.x, y, logical.width, height);
    SetSourceColor(cr, state.BkColor);
    cairo_fill(cr);
  }
  ShowLayout(cr, layout, x, y, state.TextColor);
  g_object_unref(layout);
  return height;
}

// ---- Measuring ---------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC DC, const char* Text, int Count, SIZE* Size) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Size) return FALSE;
  String utf8 = DecodeText(Bytes(Text, Count < 0 ? 0 : Count), dc->State.Font.lfCharSet);
  // Built the same way as in ExtTextOut, so the size measured is the size drawn.
  PangoLayout* layout = CreateTextLayout(dc->State.Font, WithoutControls(utf8));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  Size->cx = logical.width;
  Size->cy = logical.height;
  return TRUE;
}

int GetMissingGlyphCount(HDC DC, const char* Text, int Count) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return 0;
  String utf8 = DecodeText(Bytes(Text, Count), dc->State.Font.lfCharSet);
  // Control characters are taken out first, so that they are not counted as missing.
  PangoLayout* layout = CreateTextLayout(dc->State.Font, WithoutControls(utf8));
  int missing = pango_layout_get_unknown_glyphs_count(layout);
  g_object_unref(layout);
  return missing;
}

BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc || !Metrics) return FALSE;
  const LOGFONT& font = dc->State.Font;
  // An empty text is enough, since the layout still has one line with the font's height and
  // baseline.
  PangoLayout* layout = CreateTextLayout(font, "");
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
  g_object_unref(layout);
  PangoFontDescription* desc = CreateFontDescription(font);
  PangoFontMetrics* metrics = pango_context_get_metrics(SharedPangoContext(), desc, nullptr);
  int average = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics));
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);

  // Fields not assigned below keep the defaults from the struct's declaration.
  TEXTMETRIC m;
  m.tmHeight = logical.height;
  m.tmAscent = baseline;
  m.tmDescent = logical.height - baseline;
  // The part of the cell beyond the em, with the em rounded to the nearest pixel: a cell of 16 for
  // an em of 13 gives 3.
  m.tmInternalLeading = std::max<LONG>(0, logical.height - static_cast<LONG>(EmPixels(font) + 0.5));
  m.tmAveCharWidth = average;
  // An estimate of twice the average width, not a measured maximum.
  m.tmMaxCharWidth = average * 2;
  m.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  m.tmItalic = font.lfItalic;
  m.tmUnderlined = font.lfUnderline;
  m.tmStruckOut = font.lfStrikeOut;
  m.tmPitchAndFamily = font.lfPitchAndFamily;
  m.tmCharSet = font.lfCharSet;
  *Metrics = m;
  return TRUE;
}

int GetTextFace(HDC DC, int Count, char* FaceName) {
  TDeviceContext* dc = FindDC(DC);
  if (!dc) return 0;
  size_t length = strnlen(dc->State.Font.lfFaceName, LF_FACESIZE);
  // This size includes the terminating zero, unlike the count returned after copying.
  if (!FaceName) return static_cast<int>(length + 1);
  if (Count <= 0) return 0;
  // Leaves room for the terminating zero: "Arial" with a Count of 5 is cut to "Aria" and returns
  // 4.
  size_t copied = std::min(length, static_cast<size_t>(Count - 1));
  std::memcpy(FaceName, dc->State.Font.lfFaceName, copied);
  FaceName[copied] = '\0';
  return static_cast<int>(copied);
}
