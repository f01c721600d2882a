/*
 * Gives the editing of TCustomEdit several lines, a line list, word wrap and scroll bars of its
 * own. The edit's text is the one source: TMemoStrings splits it anew for each read and writes
 * changes back through SetTextProp, while BuildLines and WrapLine cut the same text into the
 * visual lines of the layout. Mouse presses on a bar pass from WndProc through HandleBarMouse to
 * Scroll, which moves the top line or the sideways offset. Bar computes a bar's state when asked;
 * only the pressed bar, its part and the grab offset are remembered between messages.
 */
#include "platform/controls/memo.h"

// Sections: the lines view; registration and life; properties; layout;
// scrolling and input; painting.

#include <algorithm>

#include "platform/graphics/device_context.h"
#include "platform/windows/win_api.h"

namespace {

// Where each line of a CR LF text starts and how long it is; a text ending
// in CR LF (or an empty text) has no empty line after it.
std::vector<std::pair<int, int>> LineSpans(const String& Text) {
  // The two characters of a break belong to no span: "a\r\n\r\nb" gives (0,1), (3,0) and (5,1).
  std::vector<std::pair<int, int>> spans;
  size_t start = 0;
  for (;;) {
    size_t end = Text.find("\r\n", start);
    if (end == String::npos) {
      if (start < Text.size())
        spans.emplace_back(static_cast<int>(start), static_cast<int>(Text.size() - start));
      return spans;
    }
    spans.emplace_back(static_cast<int>(start), static_cast<int>(end - start));
    start = end + 2;
  }
}

bool EndsWithLineBreak(const String& Text) {
  // The size is tested first because size() - 2 is unsigned and would wrap around for a text
  // shorter than two characters.
  return Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0;
}

}  // namespace

// ---- The lines view ------------------------------------------------------------------

// Every change goes through the memo's Text, so the window, the caret and
// OnChange follow as if the program had set the text.
class TMemoStrings : public TStrings {
  DECLARE_CLASS(TMemoStrings, TStrings)

 public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

  // No spans are kept between calls, so reading one line splits the whole text, and a loop over
  // all lines does so once per line.
  String Get(Integer Index) const override {
    String text = FMemo->Text();
    auto spans = LineSpans(text);
    Check(Index, static_cast<int>(spans.size()));
    return text.substr(spans[Index].first, spans[Index].second);
  }
  Integer GetCount() const override {
    return static_cast<Integer>(LineSpans(FMemo->Text()).size());
  }

  void Put(Integer Index, const String& S) override {
    String text = FMemo->Text();
    auto spans = LineSpans(text);
    Check(Index, static_cast<int>(spans.size()));
    // Only the span is replaced, so the line keeps its break. A CR LF inside S turns it into more
    // than one line.
    text.replace(spans[Index].first, spans[Index].second, S);
    FMemo->SetTextProp(text);
  }

  void InsertObject(Integer Index, const String& S, TObject*) override {
    String text = FMemo->Text();
    auto spans = LineSpans(text);
    int count = static_cast<int>(spans.size());
    if (Index < 0 || Index > count) Error(SListIndexError, Index);
    // Where the new break goes depends on the place. Before an existing line it follows S. After
    // an unfinished last line it comes first: "a" plus "b" gives "a\r\nb". After a finished line,
    // or in an empty text, it follows S again: "a\r\n" plus "b" gives "a\r\nb\r\n".
    if (Index < count)
      text.insert(spans[Index].first, S + "\r\n");
    else if (!text.empty() && !EndsWithLineBreak(text))
      text += "\r\n" + S;
    else
      text += S + "\r\n";
    FMemo->SetTextProp(text);
  }

  void Delete(Integer Index) override {
    String text = FMemo->Text();
    auto spans = LineSpans(text);
    int count = static_cast<int>(spans.size());
    Check(Index, count);
    int start = spans[Index].first;
    int end = start + spans[Index].second;
    if (end < static_cast<int>(text.size()))
      end += 2;  // the line's own break
    else if (start >= 2)
      start -= 2;  // the last line takes the break before it
    text.erase(start, end - start);
    FMemo->SetTextProp(text);
  }

  void Clear() override { FMemo->SetTextProp(String()); }

 protected:
  void SetTextStr(const String& Value) override { FMemo->SetTextProp(Value); }

 private:
  // Get, Put and Delete index the spans straight after this call, so Index must be in range once
  // it returns. InsertObject has its own test because it also accepts Index equal to the count.
  static void Check(Integer Index, int Count) {
    if (Index < 0 || Index >= Count) Error(SListIndexError, Index);
  }

  TCustomMemo* FMemo;
};

REGISTER_CLASS(TMemoStrings)

// ---- Registration and life --------------------------------------------------------------

REGISTER_CLASS(TCustomMemo)
REGISTER_CLASS(TMemo)

void TMemo::Publish(TClassBuilder<TMemo>& c) {
  // The defaults given for Alignment, ScrollBars, WantReturns, WantTabs and WordWrap equal the
  // initial values of their fields in the class; change both together.
  c.Publish("Align");
  c.Property("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment, taLeftJustify);
  c.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle);
  c.Publish("Color", clWindow);
  c.Publish({"Enabled", "Font"});
  c.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true);
  c.Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  c.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu"});
  c.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  c.Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, ssNone);
  c.Publish({"ShowHint", "TabOrder"});
  c.Publish("TabStop", true);
  c.Publish("Visible");
  c.Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns, true);
  c.Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs, false);
  c.Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap, true);
  c.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  c.Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
             "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// The line view receives a memo that is still under construction, which works because its
// constructor only stores the pointer.
TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSelect(false);
  EditState().MultiLine = true;
  SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
}

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}

TCustomMemo::~TCustomMemo() {
  delete FLines;
}

// ---- Properties ----------------------------------------------------------------------------

void TCustomMemo::SetLines(TStrings* Value) {
  FLines->Assign(Value);
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment plays no part in where BuildLines breaks the text, so a repaint is enough and the
  // layout stays.
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  // A bar takes room from TextArea, which can move the wrap points. The old layout has to go
  // before the caret is scrolled into view, or its line would be looked up in outdated lines.
  InvalidateLayout();
  ScrollCaretIntoView();
  Invalidate();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // Wrapped lines are cut to the width of the area, so a sideways offset left from unwrapped text
  // would hide their beginnings.
  SetScrollX(0);
  InvalidateLayout();
  ScrollCaretIntoView();
  Invalidate();
}

bool TCustomMemo::WantsChar(char Ch) const {
  return (Ch == '\r' && FWantReturns) || (Ch == '\t' && FWantTabs);
}

// ---- Layout -----------------------------------------------------------------------------------

void TCustomMemo::BuildLines(std::vector<TVisualLine>& Result) {
  const String& text = EditState().Text;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    int lineEnd = static_cast<int>(end == String::npos ? text.size() : end);
    if (FWordWrap) {
      WrapLine(static_cast<int>(start), lineEnd, Result);
    } else {
      TVisualLine line;
      line.Start = static_cast<int>(start);
      line.Length = lineEnd - line.Start;
      Result.push_back(line);
    }
    if (end == String::npos) return;
    start = end + 2;
  }
}

// Breaks after the last blank that fits, or inside a word that is wider than the area.
void TCustomMemo::WrapLine(int Start, int End, std::vector<TVisualLine>& Result) {
  int width = std::max(1, TextWidthAvailable());
  std::vector<int> offsets, x;
  MeasureSpan(Start, End, offsets, x);
  const String& text = EditState().Text;
  size_t first = 0;
  // The body runs once even for an empty span, which therefore still gets its one empty visual
  // line.
  do {
    size_t fits = first;
    while (fits + 1 < offsets.size() && x[fits + 1] - x[first] <= width) ++fits;
    size_t next = offsets.size() - 1;
    if (fits < offsets.size() - 1) {
      // The search begins one boundary beyond the last that fits, so a blank that itself sticks
      // out can still end the line: at width 25, "ab" fits and the line is "ab ".
      next = fits;
      // Back to just after a blank, keeping the blanks on this line.
      size_t blank = fits + 1;
      while (blank > first + 1 && text[offsets[blank - 1]] != ' ' &&
             text[offsets[blank - 1]] != '\t')
        --blank;
      // Reaching first + 1 means no blank was found past the first character, so the break stays
      // inside the word.
      if (blank > first + 1) next = blank;
      // When not even one character fits, one is taken anyway; otherwise first would not advance
      // and the loop would not end.
      if (next == first) next = first + 1;
      // Blanks at the break stay on the line they end.
      while (next < offsets.size() - 1 && text[offsets[next]] == ' ') ++next;
    }
    TVisualLine line;
    line.Start = offsets[first];
    line.Length = offsets[next] - offsets[first];
    Result.push_back(line);
    first = next;
  } while (first < offsets.size() - 1);
}

// The strips cut off here are where Bar puts the bars. The max calls keep the rectangle from
// turning inside out when the memo is smaller than a bar.
TRect TCustomMemo::TextArea() {
  TRect r = TCustomEdit::TextArea();
  int thickness = ScrollBarThickness();
  if (HasBar(sbVertical)) r.right = std::max(r.left, r.right - thickness);
  if (HasBar(sbHorizontal)) r.bottom = std::max(r.top, r.bottom - thickness);
  return r;
}

// Only the style decides, not the amount of text, so wrapping never changes whether a bar takes up
// room.
bool TCustomMemo::HasBar(TScrollBarKind Kind) const {
  if (Kind == sbVertical) return FScrollBars == ssVertical || FScrollBars == ssBoth;
  return FScrollBars == ssHorizontal || FScrollBars == ssBoth;
}

TScrollBarState TCustomMemo::Bar(TScrollBarKind Kind) {
  TRect area = TextArea();
  int thickness = ScrollBarThickness();
  TScrollBarState bar;
  bar.Kind = Kind;
  bar.Enabled = Enabled();
  // The vertical bar counts visual lines, the last index being its Max; the horizontal one counts
  // pixels.
  if (Kind == sbVertical) {
    bar.Bounds = Rect(area.right, area.top, area.right + thickness, area.bottom);
    bar.Max = static_cast<int>(VisualLines().size()) - 1;
    bar.PageSize = VisibleLineCount();
    bar.Position = TCustomEdit::TopLine();
  } else {
    bar.Bounds = Rect(area.left, area.bottom, area.right, area.bottom + thickness);
    bar.Max = ContentWidth();
    bar.PageSize = TextWidthAvailable();
    bar.Position = ScrollX();
  }
  if (FPressedPart != SB_NOWHERE && FPressedBar == Kind) bar.PressedPart = FPressedPart;
  return bar;
}

// ---- Scrolling and input ---------------------------------------------------------------------

void TCustomMemo::Scroll(TScrollBarKind Kind, int Code, int ThumbPosition) {
  TScrollBarState bar = Bar(Kind);
  if (Kind == sbVertical) {
    TCustomEdit::SetTopLine(ScrollBarStep(bar, Code, ThumbPosition));
    return;
  }
  // Sideways a line is a few characters, not a pixel.
  int step = std::max(1, LineHeight() / 2);
  // The line step is turned into a thumb position, so ScrollBarStep gets the wider target: with a
  // line height of 16, one step right from 20 asks for 28.
  if (Code == SB_LINELEFT || Code == SB_LINERIGHT) {
    bar.Position += Code == SB_LINELEFT ? -step : step;
    Code = SB_THUMBPOSITION;
    ThumbPosition = bar.Position;
  }
  SetScrollX(ScrollBarStep(bar, Code, ThumbPosition));
}

bool TCustomMemo::HandleBarMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
        if (!HasBar(kind)) continue;
        TScrollBarState bar = Bar(kind);
        if (!PtInRect(&bar.Bounds, p)) continue;
        int part = ScrollBarHitTest(bar, p);
        // The press is on the bar but on no part of it; it is still used up, so that it does not
        // move the caret.
        if (part == SB_NOWHERE) return true;
        FPressedBar = kind;
        FPressedPart = part;
        TRect thumb = ScrollBarThumbRect(bar);
        // Keeps the grabbed point under the mouse. Pressing at y 46 on a thumb whose top is 40
        // stores 6; with the bar's top at 10, a move to y 66 puts the thumb's top at 66 - 10 - 6 =
        // 50 along the bar.
        FThumbGrab = kind == sbVertical ? p.y - thumb.top : p.x - thumb.left;
        if (part != SB_THUMBTRACK) Scroll(kind, part, 0);
        SetCapture(Handle());
        Invalidate();
        return true;
      }
      return false;
    case WM_MOUSEMOVE:
      // While an arrow or the track is held, moves are used up without scrolling, so they do not
      // select text.
      if (FPressedPart != SB_THUMBTRACK) return FPressedPart != SB_NOWHERE;
      {
        TScrollBarState bar = Bar(FPressedBar);
        int along = FPressedBar == sbVertical ? p.y - bar.Bounds.top : p.x - bar.Bounds.left;
        Scroll(FPressedBar, SB_THUMBTRACK, ScrollBarPositionAt(bar, along - FThumbGrab));
      }
      return true;
    case WM_LBUTTONUP:
      if (FPressedPart == SB_NOWHERE) return false;
      // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED at once
      // and the press should be over by then.
      FPressedPart = SB_NOWHERE;
      if (GetCapture() == Handle()) ReleaseCapture();
      Invalidate();
      return true;
    default:
      return false;
  }
}

void TCustomMemo::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (Enabled() && HandleBarMouse(Message)) return;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The message carries a signed 16-bit position. Drags on the memo's own bars call Scroll
      // directly and keep the full int.
      Scroll(Message.Msg == WM_VSCROLL ? sbVertical : sbHorizontal, LOWORD(Message.WParam),
             static_cast<SHORT>(HIWORD(Message.WParam)));
      return;
    case WM_MOUSEWHEEL: {
      if (!Enabled()) return;
      int delta = static_cast<SHORT>(HIWORD(Message.WParam));
      // One wheel notch of 120 moves three lines, up for a positive delta. Multiplying first lets
      // a delta of 40 still count as one line.
      TCustomEdit::SetTopLine(TCustomEdit::TopLine() - delta * 3 / WHEEL_DELTA);
      return;
    }
    case WM_KEYDOWN:
      // Tab is text here, not a move to the next control.
      if (Message.WParam == static_cast<WPARAM>(VK_TAB) && FWantTabs && Enabled()) {
        Word key = VK_TAB;
        DoKeyDown(key, KeyDataToShiftState(Message.LParam));
        return;
      }
      break;
    default:
      break;
  }
  TCustomEdit::WndProc(Message);
}

void TCustomMemo::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The options are read when the question is asked, which is why SetWantReturns and SetWantTabs
    // need only store their value.
    Message.Result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
    if (FWantTabs) Message.Result |= DLGC_WANTTAB;
    return;
  }
  // Another window may take the capture in mid-drag, and then no button release arrives here to
  // end the press.
  if (Message.Msg == WM_CAPTURECHANGED) FPressedPart = SB_NOWHERE;
  TCustomEdit::DefaultHandler(Message);
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomMemo::PaintDecorations(HDC DC) {
  bool vertical = HasBar(sbVertical), horizontal = HasBar(sbHorizontal);
  if (vertical) DrawScrollBar(DC, Bar(sbVertical));
  if (horizontal) DrawScrollBar(DC, Bar(sbHorizontal));
  // Both bars stop at the edges of the text area, so the square where they would meet belongs to
  // neither and is filled here.
  if (vertical && horizontal) {
    TRect area = TextArea();
    int thickness = ScrollBarThickness();
    RECT corner = Rect(area.right, area.bottom, area.right + thickness, area.bottom + thickness);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(DC, &corner, face);
    DeleteObject(face);
  }
}
