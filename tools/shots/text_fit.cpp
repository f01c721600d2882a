#include "tools/shots/text_fit.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/headless_backend.h"
#include "platform/backends/menu_painter.h"
#include "platform/controls/button.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/header_control.h"
#include "platform/controls/label.h"
#include "platform/controls/list_view.h"
#include "platform/controls/menus.h"
#include "platform/controls/panel.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/speed_button.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tab_set.h"
#include "platform/graphics/charset.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/recording_dc.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/system_metrics.h"
#include "platform/windows/win_api.h"

namespace {

// A text a control shows and whose room the check measures: the property
// that holds it, its bytes, and the control that paints it.
struct TShownText {
  String Property;
  String Value;
};

std::vector<TShownText> ShownTexts(TControl* Control) {
  std::vector<TShownText> texts;
  if (dynamic_cast<TCustomLabel*>(Control) || dynamic_cast<TButtonControl*>(Control) ||
      dynamic_cast<TCustomGroupBox*>(Control) || dynamic_cast<TCustomPanel*>(Control) ||
      dynamic_cast<TSpeedButton*>(Control))
    texts.push_back({"Caption", Control->Caption()});
  if (auto* bar = dynamic_cast<TStatusBar*>(Control)) {
    texts.push_back({"SimpleText", bar->SimpleText()});
    for (int i = 0; i < bar->Panels()->Count(); ++i)
      texts.push_back({"Panels[" + std::to_string(i) + "].Text", bar->Panels()->Items(i)->Text()});
  }
  if (auto* view = dynamic_cast<TCustomListView*>(Control))
    for (int i = 0; i < view->Columns()->Count(); ++i)
      texts.push_back(
          {"Columns[" + std::to_string(i) + "].Caption", view->Columns()->Items(i)->Caption()});
  if (auto* header = dynamic_cast<THeaderControl*>(Control))
    for (int i = 0; i < header->Sections()->Count(); ++i)
      texts.push_back(
          {"Sections[" + std::to_string(i) + "].Text", header->Sections()->Items(i)->Text()});
  return texts;
}

// Measures texts as they were drawn: in the recorded font, on a device
// context of its own.
class TTextMeasure {
 public:
  TTextMeasure() : FDC(CreateCompatibleDC(nullptr)) {}
  ~TTextMeasure() { DeleteDC(FDC); }
  TTextMeasure(const TTextMeasure&) = delete;
  TTextMeasure& operator=(const TTextMeasure&) = delete;

  // The rectangle DrawText needs for the text with Format, Width wide when
  // it wraps. The recorded text is UTF-8 already, so it is measured so.
  TRect Extent(const TDrawRecord& Record, bool Italic, UINT Format, int Width) {
    HFONT font = Select(Record, Italic);
    TRect rect = Rect(0, 0, Width, 0);
    DrawText(FDC, Record.Text, &rect, Format | DT_CALCRECT);
    Unselect(font);
    return rect;
  }
  // The width of a line drawn with TextOut.
  int LineWidth(const TDrawRecord& Record, bool Italic) {
    HFONT font = Select(Record, Italic);
    int width = GetTextExtent(FDC, Record.Text).cx;
    Unselect(font);
    return width;
  }
  // A menu item's label in the menus' font.
  int MenuLabelWidth(const String& Text) {
    SelectObject(FDC, MenuFont());
    TRect rect = Rect(0, 0, 0, 0);
    DrawText(FDC, Text, &rect, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    return rect.Width();
  }

 private:
  HFONT Select(const TDrawRecord& Record, bool Italic) {
    LOGFONT logFont;
    logFont.lfHeight = Record.FontHeight;
    logFont.lfWeight = Record.FontWeight;
    logFont.lfItalic = Italic;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(logFont.lfFaceName, Record.FontName.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(logFont);
    SelectObject(FDC, font);
    return font;
  }
  void Unselect(HFONT Font) {
    SelectObject(FDC, MenuFont());
    DeleteObject(Font);
  }

  HDC FDC;
};

// The drawing calls of one control's client area: its own painting, and for
// a windowed control that of the graphic controls on it (at their offsets).
TDrawLog RecordPaint(TControl* Control) {
  TRect client = Control->ClientRect();
  TRecordingDC dc(std::max<int>(1, client.Width()), std::max<int>(1, client.Height()));
  auto handle = reinterpret_cast<WPARAM>(dc.Handle());
  if (auto* windowed = dynamic_cast<TWinControl*>(Control))
    SendMessage(windowed->Handle(), WM_PAINT, handle, 0);
  else
    Control->Perform(WM_PAINT, handle, 0);
  return dc.Records();
}

// The room a drawn text had against what it needs: Finding filled in once
// for its width and, for a wrapping text, once for its height. Rectangles
// are cut to Clip, what the control's own area leaves of them.
std::vector<TFitFinding> MeasureRecord(const TDrawRecord& Record, const TRect& Clip, bool Italic,
                                       TTextMeasure& Measure, const TFitFinding& Finding) {
  std::vector<TFitFinding> findings;
  auto add = [&](bool Height, int Needed, int Given) {
    findings.push_back(Finding);
    findings.back().Height = Height;
    findings.back().Needed = Needed;
    findings.back().Given = std::max(Given, 0);
  };
  TRect room;
  IntersectRect(&room, &Record.TextRect, &Clip);
  if (Record.Call.rfind("DrawText(", 0) == 0) {
    const UINT kept = DT_SINGLELINE | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_HIDEPREFIX;
    UINT format = Record.TextFlags & kept;
    bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    TRect needed = Measure.Extent(Record, Italic, format, wraps ? room.Width() : 0);
    // A word longer than the line sticks out even when the text wraps.
    if (needed.Width() > room.Width()) add(false, needed.Width(), room.Width());
    if (wraps && needed.Height() > room.Height()) add(true, needed.Height(), room.Height());
  } else if (Record.Call.rfind("TextOut(", 0) == 0 && (Record.TextFlags & ETO_CLIPPED)) {
    // Clipped to a rectangle, the text starts at its position.
    int given = room.right - std::max<int>(Record.TextAt.x, room.left);
    int needed = Measure.LineWidth(Record, Italic);
    if (needed > given) add(false, needed, given);
  }
  return findings;
}

// Name and Property, when given, stand for the control and its one text
// (a radio group's button is its Items line).
void CheckControl(TControl* Control, TTextMeasure& Measure, std::vector<TFitFinding>& Findings,
                  const String& Name, const String& Property = {}) {
  std::vector<TShownText> texts = ShownTexts(Control);
  if (!Property.empty())
    for (TShownText& text : texts) text.Property = Property;
  if (texts.empty() || !Control->Visible()) return;
  bool italic = Control->Font()->Style().Contains(fsItalic);
  TRect client = Control->ClientRect();
  std::vector<bool> reported(texts.size());
  for (const TDrawRecord& record : RecordPaint(Control)) {
    // Graphic controls on a windowed one paint at their own offsets.
    if (record.Origin.x != 0 || record.Origin.y != 0 || record.Text.empty()) continue;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (reported[i] || DecodeText(texts[i].Value, record.Charset) != record.Text) continue;
      for (const TFitFinding& finding :
           MeasureRecord(record, client, italic, Measure, {Name, texts[i].Property, record.Text})) {
        Findings.push_back(finding);
        reported[i] = true;
      }
      break;
    }
  }
}

// Tabs that the row cannot hold are not drawn at all: each tab's end is
// measured in a row long enough for all of them.
void CheckTabs(TTabSet* Tabs, std::vector<TFitFinding>& Findings) {
  int count = Tabs->Tabs()->Count();
  auto shown = [&](int i) {
    TRect box = Tabs->TabRect(i);
    return !IsRectEmpty(&box);
  };
  bool all = Tabs->FirstIndex() == 0;
  for (int i = 0; all && i < count; ++i) all = shown(i);
  if (all) return;
  int given = Tabs->ClientRect().right - Tabs->EndMargin();
  int width = Tabs->Width(), first = Tabs->FirstIndex();
  Tabs->SetFirstIndex(0);
  Tabs->SetWidth(1 << 20);
  std::vector<TRect> boxes;
  for (int i = 0; i < count; ++i) boxes.push_back(Tabs->TabRect(i));
  Tabs->SetWidth(width);
  Tabs->SetFirstIndex(first);
  for (int i = 0; i < count; ++i)
    if (boxes[i].right > given)
      Findings.push_back({Tabs->Name(), "Tabs[" + std::to_string(i) + "]",
                          DecodeText(Tabs->Tabs()->Strings(i), Tabs->Font()->Charset()), false,
                          static_cast<int>(boxes[i].right), given});
}

// A dropped-down menu wider than the screen: its widest entry, as the menu
// shows it, is named.
void CheckMenu(TMenuItem* Parent, HMENU Menu, HWND Owner, TTextMeasure& Measure,
               std::vector<TFitFinding>& Findings) {
  if (Parent->Count() == 0) return;
  int screen = GetSystemMetrics(SM_CXSCREEN);
  TPopupMenuLayout layout = LayoutPopupMenu(Menu, Owner);
  if (layout.Size.cx > screen) {
    std::vector<TMenuItem*> shown;
    for (int i = 0; i < Parent->Count(); ++i)
      if (Parent->Items(i)->Visible()) shown.push_back(Parent->Items(i));
    std::vector<TDrawnMenuItem> entries = ReadDrawnMenuItems(Menu);
    size_t widest = 0;
    int widestWidth = -1;
    for (size_t i = 0; i < entries.size() && i < shown.size(); ++i)
      if (int width = Measure.MenuLabelWidth(entries[i].Label()); width > widestWidth)
        widest = i, widestWidth = width;
    if (widest < shown.size() && widest < entries.size()) {
      TMenuItem* item = shown[widest];
      // Entries a translation component adds for its languages have no name.
      String name = !item->Name().empty() ? item->Name()
                                          : Parent->Name() + "[" + std::to_string(widest) + "]";
      Findings.push_back({name, "Caption", DecodeText(entries[widest].Label(), DEFAULT_CHARSET),
                          false, static_cast<int>(layout.Size.cx), screen});
    }
  }
  for (int i = 0; i < Parent->Count(); ++i)
    if (TMenuItem* item = Parent->Items(i); item->Count() > 0)
      CheckMenu(item, item->Handle(), Owner, Measure, Findings);
}

// The caption bar is painted with the frame, outside the client area: the
// window is rendered once with a recorder on every device context made.
void CheckCaption(TForm* Form, TTextMeasure& Measure, std::vector<TFitFinding>& Findings) {
  TDrawLog log;
  SetDefaultDCRecorder(&log);
  cairo_surface_t* surface = nullptr;
  try {
    surface = RenderWindowToSurface(Form->Handle());
  } catch (...) {
    SetDefaultDCRecorder(nullptr);
    throw;
  }
  SetDefaultDCRecorder(nullptr);
  if (surface) cairo_surface_destroy(surface);
  String caption = Form->Caption();
  for (const TDrawRecord& record : log) {
    if (record.Call.rfind("DrawText(", 0) != 0 || !(record.TextFlags & DT_END_ELLIPSIS) ||
        record.Text != DecodeText(caption, record.Charset))
      continue;
    for (const TFitFinding& finding : MeasureRecord(record, record.TextRect, false, Measure,
                                                    {Form->Name(), "Caption", record.Text}))
      Findings.push_back(finding);
    return;
  }
}

}  // namespace

std::vector<TFitFinding> CheckTextFit(TForm* Form) {
  std::vector<TFitFinding> findings;
  TTextMeasure measure;
  CheckCaption(Form, measure, findings);
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    TComponent* component = Form->Components(i);
    if (auto* tabs = dynamic_cast<TTabSet*>(component); tabs && tabs->Visible())
      CheckTabs(tabs, findings);
    if (auto* control = dynamic_cast<TControl*>(component)) {
      CheckControl(control, measure, findings, control->Name());
      if (auto* group = dynamic_cast<TCustomRadioGroup*>(control))
        for (int b = 0; b < group->ButtonCount(); ++b)
          CheckControl(group->Buttons(b), measure, findings, group->Name(),
                       "Items[" + std::to_string(b) + "]");
    }
    if (auto* menu = dynamic_cast<TMainMenu*>(component))
      for (int m = 0; m < menu->Items()->Count(); ++m)
        if (TMenuItem* top = menu->Items()->Items(m); top->Count() > 0)
          CheckMenu(top, top->Handle(), Form->Handle(), measure, findings);
    if (auto* popup = dynamic_cast<TPopupMenu*>(component))
      CheckMenu(popup->Items(), popup->Handle(), Form->Handle(), measure, findings);
  }
  return findings;
}
