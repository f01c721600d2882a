/*
 * Measures, lays out and paints menu bars and popup menus in the classic raised look. A layout
 * function reads the menu's items and turns them into boxes that carry the item's position; the
 * paint function reads the items again and finds each box's item by that position. A layout
 * therefore belongs to the menu and owner it was made from and has to be made anew when the items
 * change. The fonts and the measuring device context are created once and shared by all calls.
 */
#include "platform/backends/menu_painter.h"

// Sections: items and texts; fonts and text drawing; menu bar; popup menus.

#include <algorithm>

#include "platform/controls/look.h"
#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/menus.h"
#include "platform/windows/system_metrics.h"

namespace {

// Room around a menu-bar text, on each side.
constexpr int BarItemPadding = 6;
// The raised edge of a popup box and a pixel of menu colour inside it.
constexpr int PopupBorder = 3;
// Space between the widest label of a popup column and its shortcuts.
constexpr int ShortcutGap = 14;
// Kept free at the right of a popup column for submenu arrows, even when no item has a submenu.
constexpr int ArrowColumn = 15;
constexpr int SeparatorHeight = 9;

// Popup labels and bitmaps start after this width whether or not an item is checked, so they line
// up.
int CheckColumn() {
  return GetSystemMetrics(SM_CXMENUCHECK) + 6;
}

// Windows lets a system colour index plus one stand for a brush handle; the added one keeps index
// 0 apart from a null handle. Such a brush is not to be deleted.
HBRUSH SystemBrush(int Index) {
  return reinterpret_cast<HBRUSH>(uintptr_t(Index + 1));
}

}  // namespace

// ---- Items and texts -------------------------------------------------------------

bool TDrawnMenuItem::Separator() const {
  return Type & MFT_SEPARATOR;
}
bool TDrawnMenuItem::OwnerDrawn() const {
  return Type & MFT_OWNERDRAW;
}
bool TDrawnMenuItem::Grayed() const {
  return State & MF_GRAYED;
}
// In the Windows API MFS_GRAYED includes the disabled bit, which MF_GRAYED lacks, so an item that
// is disabled but not grayed is refused here and still drawn in the normal colours.
bool TDrawnMenuItem::Choosable() const {
  return !Separator() && !(State & MFS_GRAYED);
}

// The first tab divides the text: "Open\tCtrl+O" has the label "Open" and the shortcut "Ctrl+O".
// Without a tab the whole text is the label.
String TDrawnMenuItem::Label() const {
  size_t Tab = Text.find('\t');
  return Tab == String::npos ? Text : Text.substr(0, Tab);
}

String TDrawnMenuItem::Shortcut() const {
  size_t Tab = Text.find('\t');
  return Tab == String::npos ? String() : Text.substr(Tab + 1);
}

// A handle that is no menu gives an empty list, and an item whose data cannot be read is left out.
// Position keeps the item's place in the menu itself.
std::vector<TDrawnMenuItem> ReadDrawnMenuItems(HMENU Menu) {
  std::vector<TDrawnMenuItem> Entries;
  int Count = IsMenu(Menu) ? GetMenuItemCount(Menu) : 0;
  for (int I = 0; I < Count; ++I) {
    MENUITEMINFO Info;
    Info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP;
    if (!GetMenuItemInfo(Menu, UINT(I), TRUE, &Info)) continue;
    TDrawnMenuItem Entry;
    Entry.Position = UINT(I);
    Entry.Type = Info.fType;
    Entry.State = Info.fState;
    Entry.Id = Info.wID;
    Entry.SubMenu = Info.hSubMenu;
    Entry.Bitmap = Info.hbmpItem;
    Entry.Text = GetMenuString(Menu, UINT(I), MF_BYPOSITION);
    Entries.push_back(std::move(Entry));
  }
  return Entries;
}

// Right and bottom edges are excluded, so neighbours never share a point: with boxes from 0 to 40
// and from 40 to 90, x = 40 hits the second.
int MenuItemAt(const std::vector<TMenuItemBox>& Items, POINT Point) {
  for (const TMenuItemBox& Item : Items)
    if (Point.x >= Item.Rect.left && Point.x < Item.Rect.right && Point.y >= Item.Rect.top &&
        Point.y < Item.Rect.bottom)
      return int(Item.Position);
  return -1;
}

// The pointer leads into Items and is good only while that vector stays unchanged. Null is a
// normal answer, for instance for a separator in a menu bar, which gets no box.
const TMenuItemBox* FindMenuItemBox(const std::vector<TMenuItemBox>& Items, int Position) {
  for (const TMenuItemBox& Item : Items)
    if (int(Item.Position) == Position) return &Item;
  return nullptr;
}

// A single ampersand vanishes, a double one becomes one, and one at the very end is dropped:
// "&Save && Exit" gives "Save & Exit".
String StripMenuPrefix(const String& Text) {
  String Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '&') {
      if (I + 1 < Text.size() && Text[I + 1] == '&') Result += '&';
      ++I;
      if (I < Text.size() && Text[I] != '&') Result += Text[I];
      continue;
    }
    Result += Text[I];
  }
  return Result;
}

// Pairs of ampersands are skipped whole, so "A&&B&C" gives 'C'. The character is returned in the
// case it is written in; 0 means there is none.
char MenuMnemonic(const String& Text) {
  for (size_t I = 0; I + 1 < Text.size(); ++I) {
    if (Text[I] != '&') continue;
    if (Text[I + 1] != '&') return Text[I + 1];
    ++I;
  }
  return 0;
}

// ---- Fonts and text drawing --------------------------------------------------------

namespace {

HFONT MakeFont(LONG Weight) {
  LOGFONT Font;
  // A negative height asks for a character height of 11 units, not for a cell height that includes
  // the internal leading.
  Font.lfHeight = -11;
  Font.lfWeight = Weight;
  // Captions and menus hold the program's own (UTF-8) texts.
  Font.lfCharSet = DEFAULT_CHARSET;
  SetLogFontFaceName(Font, "MS Sans Serif");
  return CreateFontIndirect(Font);
}

// Measuring needs a device context but no surface worth keeping.
HDC MeasuringDC() {
  // Created on first use and shared from then on, which is why TextSize puts the previous font
  // back.
  static HDC DC = CreateCompatibleDC(nullptr);
  return DC;
}

SIZE TextSize(HDC DC, const String& Text, HFONT Font) {
  HGDIOBJ Old = SelectObject(DC, Font);
  RECT R{0, 0, 0, 0};
  // With DT_CALCRECT nothing is drawn; the rectangle is just set to the text's extent. Prefixes
  // are still interpreted, so the ampersand of a mnemonic adds no width.
  DrawText(DC, Text, &R, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(DC, Old);
  return {R.Width(), R.Height()};
}

// A null or unreadable bitmap measures 0 by 0, which DrawBitmap takes as nothing to draw.
SIZE BitmapSize(HBITMAP Bitmap) {
  BITMAP Info;
  if (!Bitmap || !GetObject(Bitmap, sizeof Info, &Info)) return {};
  return {Info.bmWidth, Info.bmHeight};
}

void DrawBitmap(HDC DC, HBITMAP Bitmap, int X, int Y) {
  SIZE Size = BitmapSize(Bitmap);
  if (!Size.cx) return;
  HDC Source = CreateCompatibleDC(DC);
  HGDIOBJ Old = SelectObject(Source, Bitmap);
  BitBlt(DC, X, Y, Size.cx, Size.cy, Source, 0, 0, SRCCOPY);
  // The item's bitmap must leave the temporary context before that is deleted; the bitmap itself
  // belongs to the menu's side and is kept.
  SelectObject(Source, Old);
  DeleteDC(Source);
}

// Gray text is embossed on the menu colour, as the classic look does.
void DrawMenuText(HDC DC, const String& Text, RECT Rect, UINT Format, bool Grayed, bool Highlighted,
                  COLORREF Color) {
  Format |= DT_SINGLELINE | DT_VCENTER;
  // The light copy goes first, one pixel right and down, so that the dark text lies on top of it.
  // A highlighted item has another background and gets plain gray text without the relief.
  if (Grayed && !Highlighted) {
    RECT Shifted = Rect;
    OffsetRect(&Shifted, 1, 1);
    SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawText(DC, Text, &Shifted, Format);
    SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(DC, Grayed ? GetSysColor(COLOR_GRAYTEXT) : Color);
  }
  DrawText(DC, Text, &Rect, Format);
}

// As usual in GDI, the end point itself is not drawn. The old pen is selected again first, because
// a pen still in use must not be deleted.
void Line(HDC DC, int X1, int Y1, int X2, int Y2, COLORREF Color) {
  HPEN Pen = CreatePen(PS_SOLID, 1, Color);
  HGDIOBJ Old = SelectObject(DC, Pen);
  MoveToEx(DC, X1, Y1, nullptr);
  LineTo(DC, X2, Y2);
  SelectObject(DC, Old);
  DeleteObject(Pen);
}

// The check mark (or the bullet of a radio item) in the colour of the item's text.
void DrawCheckMark(HDC DC, const RECT& Column, bool Radio, COLORREF Color) {
  int X = (Column.left + Column.right) / 2, Y = (Column.top + Column.bottom) / 2;
  if (Radio) {
    HBRUSH Brush = CreateSolidBrush(Color);
    // The bullet is a 5 by 5 square crossed by a bar 3 wide and 7 high, which makes it look
    // rounded.
    RECT Dot{X - 3, Y - 2, X + 2, Y + 3};
    FillRect(DC, &Dot, Brush);
    RECT Cross{X - 2, Y - 3, X + 1, Y + 4};
    FillRect(DC, &Cross, Brush);
    DeleteObject(Brush);
    return;
  }
  // The short falling stroke and the long rising one are drawn three times, each time a pixel
  // lower, for a mark three pixels thick.
  for (int I = 0; I < 3; ++I) {
    Line(DC, X - 3, Y - 1 + I, X - 1, Y + 1 + I, Color);
    Line(DC, X - 1, Y + 1 + I, X + 4, Y - 4 + I, Color);
  }
}

// Owner-drawn items start from the state the system gives them: the menu
// font and colours; whatever the owner selects is undone afterwards.
void DrawOwnerDrawn(HDC DC, HWND Owner, HMENU Menu, UINT Position, const RECT& Rect,
                    bool Highlighted) {
  int Saved = SaveDC(DC);
  SelectObject(DC, MenuFont());
  SetTextColor(DC, GetSysColor(Highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  SetBkColor(DC, GetSysColor(Highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
  DrawOwnerDrawnMenuItem(Owner, Menu, Position, DC, Rect, Highlighted ? ODS_SELECTED : 0,
                         ODA_DRAWENTIRE);
  RestoreDC(DC, Saved);
}

SIZE MeasureOwnerDrawn(HWND Owner, HMENU Menu, UINT Position) {
  UINT Width = 0, Height = 0;
  MeasureOwnerDrawnMenuItem(Owner, Menu, Position, &Width, &Height);
  return {LONG(Width), LONG(Height)};
}

}  // namespace

// Both fonts are made on the first call and handed out again on later ones, so callers must not
// delete them.
HFONT MenuFont(bool Bold) {
  static HFONT Normal = MakeFont(FW_NORMAL);
  static HFONT Heavy = MakeFont(FW_BOLD);
  return Bold ? Heavy : Normal;
}

HFONT CaptionFont() {
  return MenuFont(true);
}

// ---- Menu bar ------------------------------------------------------------------------

TMenuBarLayout LayoutMenuBar(HMENU Menu, HWND Owner, int Width) {
  // Items are first placed from left to right and wrapped into rows, then right-justified ones are
  // moved, and at last the vertical edges are filled in from the final row heights.
  TMenuBarLayout Layout;
  int RowHeight = GetSystemMetrics(SM_CYMENU);
  struct TPlaced {
    TMenuItemBox Box;
    int Row;
    bool RightJustify;
  };
  std::vector<TPlaced> Placed;
  std::vector<int> RowHeights{RowHeight};
  int X = 0;
  for (const TDrawnMenuItem& Entry : ReadDrawnMenuItems(Menu)) {
    // A break is ignored while the row is still empty, so a flagged first item does not leave a
    // blank row above it.
    if ((Entry.Type & (MFT_MENUBARBREAK | MFT_MENUBREAK)) && X > 0) {
      X = 0;
      RowHeights.push_back(RowHeight);
    }
    if (Entry.Separator()) continue;
    SIZE Size;
    if (Entry.OwnerDrawn())
      Size = MeasureOwnerDrawn(Owner, Menu, Entry.Position);
    else if (Entry.Type & MFT_BITMAP)
      Size = BitmapSize(Entry.Bitmap);
    else
      Size = TextSize(MeasuringDC(), Entry.Label(), MenuFont());
    int ItemWidth = int(Size.cx) + 2 * BarItemPadding;
    // With a width of 200 and X at 150, an item of 60 wraps and one of 50 still fits. An item
    // wider than the whole bar stays at the start of its row, since X is 0 there.
    if (X > 0 && X + ItemWidth > Width) {
      X = 0;
      RowHeights.push_back(RowHeight);
    }
    int Row = int(RowHeights.size()) - 1;
    // A row never gets lower than the system's menu height; a tall bitmap or owner-drawn item
    // raises it for all its neighbours.
    RowHeights[size_t(Row)] = std::max<int>(RowHeights[size_t(Row)], Size.cy);
    // Top and bottom stay 0 for now, because a later item can still make the row taller.
    TPlaced Item{
        {Entry.Position, {X, 0, X + ItemWidth, 0}}, Row, bool(Entry.Type & MFT_RIGHTJUSTIFY)};
    Placed.push_back(Item);
    X += ItemWidth;
  }
  std::vector<int> RowTops{0};
  // Holds one entry more than there are rows: heights 19 and 30 give 0, 19 and 49, so a row's
  // bottom is the next entry and the last entry is the bar's height.
  for (int Height : RowHeights) RowTops.push_back(RowTops.back() + Height);
  // Right-justified items keep their order and end at the right edge.
  for (size_t Row = 0; Row < RowHeights.size(); ++Row) {
    auto First = std::find_if(Placed.begin(), Placed.end(), [&](const TPlaced& P) {
      return P.Row == int(Row) && P.RightJustify;
    });
    if (First == Placed.end()) continue;
    int RowEnd = 0;
    for (const TPlaced& P : Placed)
      if (P.Row == int(Row)) RowEnd = std::max<int>(RowEnd, P.Box.Rect.right);
    int Shift = std::max(0, Width - RowEnd);
    // The first right-justified item takes everything after it in the row along, flagged or not.
    // With a width of 300 and a row ending at 220 they move by 80. Stopping at the first other row
    // works because Placed is in row order.
    for (auto It = First; It != Placed.end() && It->Row == int(Row); ++It)
      OffsetRect(&It->Box.Rect, Shift, 0);
  }
  for (TPlaced& P : Placed) {
    P.Box.Rect.top = RowTops[size_t(P.Row)];
    P.Box.Rect.bottom = RowTops[size_t(P.Row) + 1];
    Layout.Items.push_back(P.Box);
  }
  Layout.Height = RowTops.back();
  return Layout;
}

void PaintMenuBar(HDC DC, HMENU Menu, HWND Owner, const TMenuBarLayout& Layout, int Width,
                  int Highlight) {
  int Saved = SaveDC(DC);
  SetBkMode(DC, TRANSPARENT);
  SelectObject(DC, MenuFont());
  RECT Bar{0, 0, Width, Layout.Height};
  FillRect(DC, &Bar, SystemBrush(COLOR_MENU));
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(Menu);
  for (const TMenuItemBox& Box : Layout.Items) {
    // The menu may have lost items since the layout was made; boxes without an item are not drawn.
    if (Box.Position >= Entries.size()) continue;
    const TDrawnMenuItem& Entry = Entries[Box.Position];
    bool Highlighted = int(Box.Position) == Highlight;
    RECT Rect = Box.Rect;
    if (Entry.OwnerDrawn()) {
      DrawOwnerDrawn(DC, Owner, Menu, Box.Position, Rect, Highlighted);
      continue;
    }
    if (Highlighted) {
      RECT Edge = Rect;
      DrawEdge(DC, &Edge, BDR_SUNKENOUTER, BF_RECT);
      // Content moved by one pixel inside the sunken edge looks pressed. Rect is a copy, so the
      // layout is not altered.
      OffsetRect(&Rect, 1, 1);
    }
    if (Entry.Type & MFT_BITMAP) {
      SIZE Size = BitmapSize(Entry.Bitmap);
      DrawBitmap(DC, Entry.Bitmap, Rect.left + (Rect.Width() - Size.cx) / 2,
                 Rect.top + (Rect.Height() - Size.cy) / 2);
      continue;
    }
    // Highlighted is passed as false because the bar marks an item by its edge and keeps the menu
    // colour behind it, so gray text stays embossed.
    DrawMenuText(DC, Entry.Label(), Rect, DT_CENTER, Entry.Grayed(), false,
                 GetSysColor(COLOR_MENUTEXT));
  }
  RestoreDC(DC, Saved);
}

// ---- Popup menus ------------------------------------------------------------------------

TPopupMenuLayout LayoutPopupMenu(HMENU Menu, HWND Owner) {
  TPopupMenuLayout Layout;
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(Menu);
  int TextHeight = TextSize(MeasuringDC(), "Wg", MenuFont()).cy;
  // With a menu height of 19 and a text height of 13 this is the larger of 18 and 17, thus 18.
  int ItemHeight = std::max(GetSystemMetrics(SM_CYMENU) - 1, TextHeight + 4);

  // Columns first, then each column's width from its widest parts.
  std::vector<std::vector<size_t>> Columns(1);
  for (size_t I = 0; I < Entries.size(); ++I) {
    // A flagged first item opens no second column, since the current one is still empty. Both
    // kinds of break act alike here.
    if ((Entries[I].Type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) && !Columns.back().empty())
      Columns.emplace_back();
    Columns.back().push_back(I);
  }
  int X = PopupBorder, Bottom = PopupBorder;
  for (const std::vector<size_t>& Column : Columns) {
    std::vector<SIZE> Sizes(Column.size());
    int LabelWidth = 0, ShortcutWidth = 0, OwnWidth = 0;
    for (size_t K = 0; K < Column.size(); ++K) {
      const TDrawnMenuItem& Entry = Entries[Column[K]];
      if (Entry.Separator()) {
        // The width is left at 0 because a separator takes whatever width the column ends up with.
        Sizes[K] = {0, SeparatorHeight};
      } else if (Entry.OwnerDrawn()) {
        Sizes[K] = MeasureOwnerDrawn(Owner, Menu, Entry.Position);
        OwnWidth = std::max<int>(OwnWidth, Sizes[K].cx);
      } else if (Entry.Type & MFT_BITMAP) {
        SIZE Size = BitmapSize(Entry.Bitmap);
        // A bitmap 30 pixels high makes its item 32 high, while a small one keeps the common
        // height. Its width competes with the labels, in whose place it is painted.
        Sizes[K] = {0, std::max<LONG>(ItemHeight, Size.cy + 2)};
        LabelWidth = std::max<int>(LabelWidth, Size.cx);
      } else {
        // A default item is painted in bold, so it has to be measured in bold or its text could
        // run past the column.
        HFONT Font = MenuFont(Entry.State & MFS_DEFAULT);
        LabelWidth = std::max<int>(LabelWidth, TextSize(MeasuringDC(), Entry.Label(), Font).cx);
        ShortcutWidth =
            std::max<int>(ShortcutWidth, TextSize(MeasuringDC(), Entry.Shortcut(), Font).cx);
        Sizes[K] = {0, ItemHeight};
      }
    }
    // Measured from the column's left edge and the same for all its items: a check column of 19,
    // labels up to 80 and the gap of 14 put the shortcuts at 113.
    int ShortcutLeft = CheckColumn() + LabelWidth + ShortcutGap;
    int Width = CheckColumn() + LabelWidth + ArrowColumn;
    // The gap is added only when some item has a shortcut. Continuing those numbers, 19 + 80 + 15
    // is 114, and shortcuts of 40 make it 168; they end at 153, just where the arrow column
    // begins.
    if (ShortcutWidth) Width += ShortcutGap + ShortcutWidth;
    // Owner-drawn items are given the full width, check and arrow columns included, so theirs is
    // compared with the total and not added to it.
    Width = std::max(Width, OwnWidth);
    int Y = PopupBorder;
    for (size_t K = 0; K < Column.size(); ++K) {
      TMenuItemBox Box{
          Entries[Column[K]].Position, {X, Y, X + Width, Y + int(Sizes[K].cy)}, ShortcutLeft};
      Layout.Items.push_back(Box);
      Y += int(Sizes[K].cy);
    }
    X += Width;
    Bottom = std::max(Bottom, Y);
  }
  // An empty menu still has one empty column and so gets a visible box, 8 pixels high: the larger
  // of 3 and 5, plus the border of 3.
  Layout.Size = {X + PopupBorder, std::max(Bottom, PopupBorder + 2) + PopupBorder};
  return Layout;
}

void PaintPopupMenu(HDC DC, HMENU Menu, HWND Owner, const TPopupMenuLayout& Layout, int Highlight) {
  int Saved = SaveDC(DC);
  SetBkMode(DC, TRANSPARENT);
  RECT Box{0, 0, Layout.Size.cx, Layout.Size.cy};
  FillRect(DC, &Box, SystemBrush(COLOR_MENU));
  DrawEdge(DC, &Box, EDGE_RAISED, BF_RECT);
  std::vector<TDrawnMenuItem> Entries = ReadDrawnMenuItems(Menu);
  for (const TMenuItemBox& Item : Layout.Items) {
    if (Item.Position >= Entries.size()) continue;
    const TDrawnMenuItem& Entry = Entries[Item.Position];
    const RECT& R = Item.Rect;
    bool Highlighted = int(Item.Position) == Highlight && !Entry.Separator();
    if (Entry.Separator()) {
      // The groove is two pixels high and centred: an item from 3 to 12 has its middle at 7, so
      // the groove runs from 6 to 8.
      int Middle = (R.top + R.bottom) / 2 - 1;
      RECT Groove{R.left + 1, Middle, R.right - 1, Middle + 2};
      DrawEdge(DC, &Groove, EDGE_ETCHED, BF_TOP);
      continue;
    }
    if (Entry.OwnerDrawn()) {
      DrawOwnerDrawn(DC, Owner, Menu, Item.Position, R, Highlighted);
      continue;
    }
    COLORREF Color = GetSysColor(Highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // The bar has to be filled before the check mark, bitmap and text, which are drawn over it.
    if (Highlighted) FillRect(DC, &R, SystemBrush(COLOR_HIGHLIGHT));
    if (Entry.State & MFS_CHECKED)
      DrawCheckMark(DC, {R.left, R.top, R.left + CheckColumn(), R.bottom},
                    Entry.Type & MFT_RADIOCHECK,
                    Entry.Grayed() ? GetSysColor(COLOR_GRAYTEXT) : Color);
    if (Entry.Type & MFT_BITMAP) {
      SIZE Size = BitmapSize(Entry.Bitmap);
      DrawBitmap(DC, Entry.Bitmap, R.left + CheckColumn(), R.top + (R.Height() - Size.cy) / 2);
    } else {
      SelectObject(DC, MenuFont(Entry.State & MFS_DEFAULT));
      RECT Label{R.left + CheckColumn(), R.top, R.right - ArrowColumn, R.bottom};
      DrawMenuText(DC, Entry.Label(), Label, DT_LEFT, Entry.Grayed(), Highlighted, Color);
      String Shortcut = Entry.Shortcut();
      if (!Shortcut.empty()) {
        RECT Place{R.left + Item.ShortcutLeft, R.top, R.right - ArrowColumn, R.bottom};
        // An ampersand in a shortcut is drawn as it stands, whereas in the label it marks the
        // mnemonic.
        DrawMenuText(DC, Shortcut, Place, DT_LEFT | DT_NOPREFIX, Entry.Grayed(), Highlighted,
                     Color);
      }
    }
    if (Entry.SubMenu)
      DrawArrow(DC, {R.right - ArrowColumn, R.top, R.right - 3, R.bottom}, int(DFCS_SCROLLRIGHT),
                Entry.Grayed() ? GetSysColor(COLOR_GRAYTEXT) : Color);
  }
  RestoreDC(DC, Saved);
}

// Paints the popup with its corner at 0,0, without any window. The caller owns the surface and has
// to destroy it.
cairo_surface_t* RenderPopupMenu(HMENU Menu, HWND Owner, const TPopupMenuLayout& Layout,
                                 int Highlight) {
  cairo_surface_t* Surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, std::max<int>(1, Layout.Size.cx), std::max<int>(1, Layout.Size.cy));
  cairo_t* Cairo = cairo_create(Surface);
  HDC DC = CreateCairoDC(Cairo);
  PaintPopupMenu(DC, Menu, Owner, Layout, Highlight);
  // The device context draws through the cairo context, so it goes first.
  DeleteDC(DC);
  cairo_destroy(Cairo);
  cairo_surface_flush(Surface);
  return Surface;
}
