/*
 * Runs a list box from its own state: the items, the selection, the scroll position and the
 * painting. WndProc drops input to a disabled list, answers the LB_ messages and offers the mouse
 * to the scroll bar; DefaultHandler holds the row mouse and key handling, which changes the
 * selection through SelectByUser. That sends LBN_SELCHANGE to the parent, and a CN_COMMAND with
 * that code becomes Click; changes made by the program send no such notice. A single-select list
 * keeps its selection in FItemIndex, a multi-select list in the items' marks, and insertions and
 * deletions must be followed by ItemInserted or ItemDeleted to keep the indices right.
 */
#include "platform/controls/list_box.h"

// Sections: registration and life; items; selection; properties; messages;
// mouse and keys; scrolling; painting.

#include <algorithm>
#include <numeric>

#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"

namespace {

// Covers the wheel as well as buttons and moves, but not WM_VSCROLL, which WndProc hands to the
// view together with the enabled state.
bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

}  // namespace

// ---- Registration and life ------------------------------------------------------------------

REGISTER_CLASS(TCustomListBox)
REGISTER_CLASS(TListBox)

void TListBox::Publish(TClassBuilder<TListBox>& c) {
  c.Publish("Align");
  c.Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle,
             bsSingle);
  c.Publish("Color", clWindow);
  c.Publish("Enabled");
  c.Property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect,
             true);
  c.Publish("Font");
  // A standard list takes its row height from the font, so the property is stored only for the
  // owner-drawn styles, where FItemHeight counts.
  c.Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).IsStored =
      [](TObject* o) { return static_cast<TCustomListBox*>(o)->Style() != lbStandard; };
  c.Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
  c.Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect, false);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  c.Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false);
  c.Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, lbStandard);
  c.Publish("TabOrder");
  c.Publish("TabStop", true);
  c.Publish({"Visible", "OnClick", "OnDblClick"});
  c.Property("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::OnDrawItem);
  c.Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
  c.Property("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::OnMeasureItem);
  c.Publish({"OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomListBox(AOwner, nullptr) {}

// With SharedItems the list shows items that someone else keeps; without, it uses its own. The
// view gets callbacks rather than values, so it sees the present rectangle, item count and row
// heights each time it asks.
TCustomListBox::TCustomListBox(TComponent* AOwner, TItemList* SharedItems)
    : TWinControl(AOwner),
      FItems(SharedItems ? SharedItems : &FOwnItems),
      FView([this] { return InnerRect(); }, [this] { return ItemCount(); },
            [this](int Index) { return HeightOf(Index); }),
      FItemsView(new TItemListStrings(this)),
      FCanvas(new TCanvas) {
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  // Clicks come from LBN_SELCHANGE and LBN_DBLCLK, not from the mouse itself.
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption});
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TCustomListBox::~TCustomListBox() {
  // The items are not deleted here: FItems points either at the member list or at one that belongs
  // to another object.
  delete FItemsView;
  delete FCanvas;
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "ListBox";
  Params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  // These styles are read when the window is created, which is why the setters for Sorted,
  // MultiSelect, ExtendedSelect and Style call RecreateWnd.
  if (FSorted) Params.Style |= LBS_SORT;
  if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FStyle == lbOwnerDrawFixed) Params.Style |= LBS_OWNERDRAWFIXED;
  if (FStyle == lbOwnerDrawVariable) Params.Style |= LBS_OWNERDRAWVARIABLE;
}

// ---- Items ---------------------------------------------------------------------------------

void TCustomListBox::SetItems(TStrings* Value) {
  FItemsView->Assign(Value);
}

void TCustomListBox::Clear() {
  ResetContent();
}

String TCustomListBox::ItemText(int Index) const {
  return FItems->At(Index).Text;
}

void TCustomListBox::SetItemText(int Index, const String& S) {
  FItems->At(Index).Text = S;
  // An owner may derive the row height from the text, so a new text needs a new measurement.
  if (FStyle == lbOwnerDrawVariable) Measure(Index);
  Invalidate();
}

TObject* TCustomListBox::ItemObject(int Index) const {
  return reinterpret_cast<TObject*>(FItems->At(Index).Data);
}

void TCustomListBox::SetItemObject(int Index, TObject* AObject) {
  FItems->At(Index).Data = reinterpret_cast<LPARAM>(AObject);
}

int TCustomListBox::AddItem(const String& S, TObject* AObject) {
  // In a sorted list holding "apple" and "pear", "Banana" goes to index 1; an unsorted list
  // appends. InsertItem itself does not look at FSorted and uses the index it is given.
  int index = FSorted ? FItems->SortedPlace(S) : ItemCount();
  InsertItem(index, S, AObject);
  return index;
}

void TCustomListBox::InsertItem(int Index, const String& S, TObject* AObject) {
  // The item goes in first because ItemInserted reads the new count and Measure stores into the
  // new item.
  FItems->Insert(Index, S, reinterpret_cast<LPARAM>(AObject));
  ItemInserted(Index);
  if (FStyle == lbOwnerDrawVariable) Measure(Index);
}

void TCustomListBox::ItemInserted(int Index) {
  FollowInsertion(FItemIndex, Index);
  // The first item of an empty list takes over caret and anchor 0. Following the insertion would
  // move both to 1, past the only item. FItemIndex needs no such test, as -1 does not move.
  if (ItemCount() > 1) {
    FollowInsertion(FCaretIndex, Index);
    FollowInsertion(FAnchorIndex, Index);
  }
  Invalidate();
}

void TCustomListBox::DeleteItem(int Index) {
  FItems->Delete(Index);
  ItemDeleted(Index);
}

void TCustomListBox::ItemDeleted(int Index) {
  // Runs after the item is gone, so this is the last index of the shortened list, or 0 when it is
  // empty. The selection is lost with its item, but caret and anchor keep their position: with
  // five items and the caret on 4, deleting 4 puts it on 3.
  int last = std::max(0, ItemCount() - 1);
  FollowDeletion(FItemIndex, Index);
  if (FCaretIndex > Index) --FCaretIndex;
  if (FAnchorIndex > Index) --FAnchorIndex;
  FCaretIndex = std::min(FCaretIndex, last);
  FAnchorIndex = std::min(FAnchorIndex, last);
  // Hands the present top row back to the view, whose item count has just dropped.
  FView.SetTop(FView.Top());
  Invalidate();
}

void TCustomListBox::ResetContent() {
  FItems->Clear();
  ItemsReset();
}

void TCustomListBox::ItemsReset() {
  FItemIndex = -1;
  // Caret and anchor rest at 0 even without items; PaintWindow then draws the focus on an empty
  // first row.
  FCaretIndex = FAnchorIndex = 0;
  FView.SetTop(0);
  Invalidate();
}

void TCustomListBox::Measure(int Index) {
  (*FItems)[Index].Height =
      MeasureListRow(this, ODT_LISTBOX, Index, ClientWidth(), FItemHeight, (*FItems)[Index].Data);
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  OnMeasureItem(this, Index, Height);
}

// ---- Selection -------------------------------------------------------------------------------

int TCustomListBox::ItemIndex() const {
  // A multi-select list reports its caret, whether or not that item is selected. The caret is 0 in
  // an empty list, hence the separate test for -1.
  if (FMultiSelect) return FItems->Empty() ? -1 : FCaretIndex;
  return FItemIndex;
}

void TCustomListBox::SetItemIndex(int Value) {
  // An index out of range clears the selection of a single-select list instead of raising an
  // error. In a multi-select list this moves caret and anchor but leaves the marks alone.
  if (Value < -1 || Value >= ItemCount()) Value = -1;
  if (!FMultiSelect) FItemIndex = Value;
  if (Value >= 0) {
    FCaretIndex = FAnchorIndex = Value;
    ScrollIntoView(Value);
  }
  Invalidate();
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= ItemCount()) TStrings::Error(SListIndexError, Index);
  return FMultiSelect ? (*FItems)[Index].Selected : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= ItemCount()) TStrings::Error(SListIndexError, Index);
  if (FMultiSelect)
    (*FItems)[Index].Selected = Value;
  else if (Value)
    FItemIndex = Index;
  else if (FItemIndex == Index)
    FItemIndex = -1;
  Invalidate();
}

int TCustomListBox::SelCount() const {
  // The -1 equals LB_ERR, which LB_GETSELCOUNT passes on for a single-select list.
  if (!FMultiSelect) return -1;
  return static_cast<int>(
      std::count_if(FItems->begin(), FItems->end(), [](const auto& i) { return i.Selected; }));
}

std::vector<bool> TCustomListBox::SelectionSnapshot() const {
  // Has one entry for each item in either selection mode, so that two snapshots compared tell
  // whether the user's action changed anything.
  std::vector<bool> selection;
  for (int i = 0; i < ItemCount(); ++i) selection.push_back(Selected(i));
  return selection;
}

void TCustomListBox::SelectByUser(int Index, bool Shift, bool Ctrl, bool Toggle) {
  // Index must be an existing item; it is not checked here. Toggle is false for drags and
  // navigation keys, which must not flip a mark as a click does.
  std::vector<bool> before = SelectionSnapshot();
  if (!FMultiSelect) {
    FItemIndex = Index;
  } else if (!FExtendedSelect) {
    if (Toggle) (*FItems)[Index].Selected = !(*FItems)[Index].Selected;
    FAnchorIndex = Index;
  } else if (Shift) {
    // Shift selects from the anchor and leaves the anchor where it is, so the range can be drawn
    // anew: from anchor 2, Shift with 5 marks 2 to 5, and Shift with 0 then marks 0 to 2. With
    // Ctrl held too, the earlier marks stay.
    if (!Ctrl)
      for (auto& item : *FItems) item.Selected = false;
    for (int i = std::min(FAnchorIndex, Index); i <= std::max(FAnchorIndex, Index); ++i)
      (*FItems)[i].Selected = true;
  } else if (Ctrl) {
    if (Toggle) (*FItems)[Index].Selected = !(*FItems)[Index].Selected;
    FAnchorIndex = Index;
  } else {
    for (auto& item : *FItems) item.Selected = false;
    (*FItems)[Index].Selected = true;
    FAnchorIndex = Index;
  }
  FCaretIndex = Index;
  ScrollIntoView(Index);
  Invalidate();
  // Comes last, when caret, marks and scroll position agree, because the parent's handler runs
  // inside this call and may read the list or even free it.
  if (SelectionSnapshot() != before) NotifyParent(LBN_SELCHANGE);
}

// ---- Properties -----------------------------------------------------------------------------

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  // Carries the selection over to the form the new mode reads, before the flag changes. Going to
  // multi-select marks just the item at FItemIndex; going back keeps the first marked one, so
  // marks on 1 and 4 leave 1 selected.
  if (Value) {
    for (int i = 0; i < ItemCount(); ++i) (*FItems)[i].Selected = i == FItemIndex;
  } else {
    auto first =
        std::find_if(FItems->begin(), FItems->end(), [](const auto& i) { return i.Selected; });
    FItemIndex = first == FItems->end() ? -1 : static_cast<int>(first - FItems->begin());
  }
  FMultiSelect = Value;
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (FExtendedSelect == Value) return;
  FExtendedSelect = Value;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // Turning sorting off leaves the items in their present order; only later additions differ, as
  // AddItem then appends.
  if (Value) {
    std::vector<int> placeOf = FItems->Sort();
    auto follow = [&](int& Kept, int None) { Kept = Kept >= 0 ? placeOf[Kept] : None; };
    // The selection stays with its item: sorting "b", "a" gives the places 1, 0, so a selected "b"
    // goes from index 0 to 1.
    follow(FItemIndex, -1);
    follow(FCaretIndex, 0);
    follow(FAnchorIndex, 0);
  }
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // Fills in the stored heights, which HeightOf uses only in this style and which may be missing
  // or outdated after another one.
  if (Value == lbOwnerDrawVariable)
    for (int i = 0; i < ItemCount(); ++i) Measure(i);
  RecreateWnd();
  Invalidate();
}

int TCustomListBox::ItemHeight() const {
  // The font's line height is worked out on first use and kept; 0 means not known yet. FItemHeight
  // is left as it is, so it applies again once the style is owner-drawn.
  if (FStyle != lbStandard) return FItemHeight;
  auto* self = const_cast<TCustomListBox*>(this);
  if (self->FFontHeight <= 0) self->FFontHeight = FontLineHeight(Font());
  return FFontHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
  // Zero and negative heights are ignored and the old height stays.
  if (Value <= 0 || Value == FItemHeight) return;
  FItemHeight = Value;
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  // The border is painted by PaintWindow and left out of the rows by InnerRect, so a repaint does
  // and the window need not be recreated.
  FBorderStyle = Value;
  Invalidate();
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  // Makes ItemHeight measure the new font when it is next asked.
  FFontHeight = 0;
}

// ---- Messages ----------------------------------------------------------------------------------

void TCustomListBox::NotifyParent(WORD Code) {
  if (!HandleAllocated()) return;
  HWND wnd = Handle();
  // For a window that is not a child, GetParent can return its owner, which must not get these
  // notices.
  if (!(GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) return;
  if (HWND parent = GetParent(wnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), Code),
                reinterpret_cast<LPARAM>(wnd));
}

void TCustomListBox::WndProc(TMessage& Message) {
  // Comes before everything else, so a disabled list ignores the user but still answers LB_
  // messages from the program.
  if (IsInputMessage(Message.Msg) && !Enabled()) return;
  if (HandleListMessage(Message)) return;
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == LBN_SELCHANGE) Click();
      if (HIWORD(Message.WParam) == LBN_DBLCLK) DblClick();
      return;
    case CN_DRAWITEM:
      DispatchDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam));
      Message.Result = TRUE;
      return;
    case CN_MEASUREITEM:
      AnswerMeasureItem(Message, FItemHeight, FStyle == lbOwnerDrawVariable,
                        [this](int Index, int& Height) { MeasureItem(Index, Height); });
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // The scroll bar gets the mouse first; what it does not take goes on to the base class.
      if (HandleBarMouse(Message)) return;
      break;
    case WM_VSCROLL:
      if (FView.Scroll(LOWORD(Message.WParam), static_cast<SHORT>(HIWORD(Message.WParam)),
                       Enabled()))
        Invalidate();
      return;
    case WM_MOUSEWHEEL:
      // One notch of 120 scrolls three rows: from top row 10, a turn away from the user gives 7,
      // and one towards the user 13. The cast to SHORT keeps the sign, without which -120 would
      // read as 65416.
      SetTopIndex(TopIndex() - static_cast<SHORT>(HIWORD(Message.WParam)) * 3 / WHEEL_DELTA);
      return;
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// The LB_ messages; false for any other.
bool TCustomListBox::HandleListMessage(TMessage& Message) {
  // The values are matched to the fields of TItemMessages by position, so the order must be that
  // of the struct.
  static constexpr TItemMessages ItemMessages{LB_ADDSTRING,    LB_INSERTSTRING,   LB_DELETESTRING,
                                              LB_RESETCONTENT, LB_GETCOUNT,       LB_GETTEXT,
                                              LB_GETTEXTLEN,   LB_GETITEMDATA,    LB_SETITEMDATA,
                                              LB_FINDSTRING,   LB_FINDSTRINGEXACT};
  if (AnswerItemMessage(*this, ItemMessages, Message)) return true;
  // Many of these messages carry an item index in WParam; going through a signed type lets -1
  // arrive as -1. Others use it differently, so index and valid mean something only where a case
  // reads them as an index.
  auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  auto text = [&] {
    return String(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
  };
  bool valid = index >= 0 && index < ItemCount();
  LRESULT& result = Message.Result;
  switch (Message.Msg) {
    case LB_GETCURSEL:
      result = FMultiSelect ? FCaretIndex : FItemIndex;
      return true;
    case LB_SETCURSEL:
      if (FMultiSelect) {
        result = LB_ERR;
        return true;
      }
      SetItemIndex(valid ? index : -1);
      // Clearing the selection with -1 also returns LB_ERR, although it was carried out.
      result = valid ? index : LB_ERR;
      return true;
    case LB_GETSEL:
      result = valid ? Selected(index) : LB_ERR;
      return true;
    case LB_SETSEL: {
      int item = static_cast<int>(Message.LParam);
      // Here the item is in LParam and the new state in WParam; item -1 stands for the whole list.
      if (!FMultiSelect || item < -1 || item >= ItemCount()) {
        result = LB_ERR;
        return true;
      }
      for (int i = 0; i < ItemCount(); ++i)
        if (item == -1 || i == item) (*FItems)[i].Selected = Message.WParam != 0;
      Invalidate();
      return true;
    }
    case LB_GETSELCOUNT:
      result = SelCount();
      return true;
    case LB_GETSELITEMS: {
      auto* buffer = reinterpret_cast<int*>(Message.LParam);
      int count = 0;
      // For this message index is the number of entries the buffer can take. With marks on 1, 4
      // and 6 and room for two, it writes 1 and 4 and returns 2.
      for (int i = 0; FMultiSelect && i < ItemCount() && count < index; ++i)
        if ((*FItems)[i].Selected) buffer[count++] = i;
      result = FMultiSelect ? count : LB_ERR;
      return true;
    }
    case LB_GETTOPINDEX:
      result = TopIndex();
      return true;
    case LB_SETTOPINDEX:
      SetTopIndex(index);
      return true;
    case LB_SELECTSTRING: {
      int found = FItems->Find(text(), index, false);
      // A multi-select list reports the match without selecting it.
      if (found >= 0 && !FMultiSelect) SetItemIndex(found);
      result = found;
      return true;
    }
    case LB_GETITEMHEIGHT:
      result = FStyle == lbOwnerDrawVariable ? (valid ? HeightOf(index) : LB_ERR) : ItemHeight();
      return true;
    case LB_SETITEMHEIGHT: {
      int height = static_cast<int>(Message.LParam);
      if (FStyle == lbOwnerDrawVariable && valid)
        (*FItems)[index].Height = std::max(1, height);
      else
        SetItemHeight(height);
      Invalidate();
      return true;
    }
    case LB_GETITEMRECT: {
      if (!valid) {
        result = LB_ERR;
        return true;
      }
      TRect area = FView.ItemsArea();
      int y = FView.RowTop(index);
      *reinterpret_cast<RECT*>(Message.LParam) =
          Rect(area.left, y, area.right, y + HeightOf(index));
      return true;
    }
    case LB_GETCARETINDEX:
      result = FCaretIndex;
      return true;
    case LB_SETCARETINDEX:
      if (valid) {
        FCaretIndex = index;
        ScrollIntoView(index);
        Invalidate();
      }
      result = valid ? 0 : LB_ERR;
      return true;
    case LB_GETANCHORINDEX:
      result = FAnchorIndex;
      return true;
    case LB_SETANCHORINDEX:
      if (valid) FAnchorIndex = index;
      result = valid ? 0 : LB_ERR;
      return true;
    case LB_SELITEMRANGE: {
      if (!FMultiSelect) {
        result = LB_ERR;
        return true;
      }
      int first = LOWORD(static_cast<uintptr_t>(Message.LParam));
      // The range is packed into two 16-bit halves, and its end is cut to the last item: in a list
      // of ten, 7 to 65535 covers 7 to 9. A first index beyond the last covers nothing.
      int last = std::min<int>(HIWORD(static_cast<uintptr_t>(Message.LParam)), ItemCount() - 1);
      for (int i = first; i <= last; ++i) (*FItems)[i].Selected = Message.WParam != 0;
      Invalidate();
      return true;
    }
    case LB_ITEMFROMPOINT: {
      TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      int item = ItemAtPos(p, true);
      // The high word tells whether the point hit an item: 0 with that item's index, or 1 with the
      // last index, which is 0 for an empty list.
      result = item >= 0 ? MAKELRESULT(static_cast<WORD>(item), 0)
                         : MAKELRESULT(static_cast<WORD>(std::max(0, ItemCount() - 1)), 1);
      return true;
    }
    default:
      return false;
  }
}

// ---- Mouse and keys ---------------------------------------------------------------------------

void TCustomListBox::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      HandleMouse(Message);
      return;
    case WM_KEYDOWN:
      HandleKeyDown(Message);
      return;
    case WM_CHAR:
      HandleChar(Message);
      return;
    case WM_GETDLGCODE:
      // Asks the dialog to leave arrow keys and characters to the list instead of using them for
      // navigation.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_CAPTURECHANGED:
      // The capture can be lost without a button release, for instance to another window; a later
      // move must not go on dragging the selection.
      FTracking = false;
      FView.ReleaseBar();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The base class handles the focus change first; the repaint then shows or removes the focus
      // rectangle, and the parent is told last.
      TWinControl::DefaultHandler(Message);
      Invalidate();
      NotifyParent(Message.Msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return;
    }
    default:
      break;
  }
  TWinControl::DefaultHandler(Message);
}

void TCustomListBox::HandleMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  bool shift = Message.WParam & MK_SHIFT;
  bool ctrl = Message.WParam & MK_CONTROL;
  // Notifying the parent can end in this list being freed, so the token is tested before members
  // are used again after SelectByUser.
  std::shared_ptr<const bool> life = AliveToken();
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
      int index = ItemAtPos(p, true);
      if (index < 0) return;
      FTracking = true;
      // With the capture, moves and the release still arrive when the pointer leaves the window.
      SetCapture(Handle());
      std::vector<bool> before = SelectionSnapshot();
      SelectByUser(index, shift, ctrl, true);
      // A click on the selected item of a single list still reports it.
      if (*life && !FMultiSelect && SelectionSnapshot() == before) NotifyParent(LBN_SELCHANGE);
      return;
    }
    case WM_MOUSEMOVE: {
      if (!FTracking) return;
      int index = ItemAtPos(p, true);
      // Moves within the same row stop here. On a new row a single-select list moves its selection
      // and an extended one stretches the range from the anchor, as with Shift; other multi-select
      // lists do not follow a drag.
      if (index < 0 || index == FCaretIndex) return;
      if (!FMultiSelect)
        SelectByUser(index, false, false, false);
      else if (FExtendedSelect && !ctrl)
        SelectByUser(index, true, false, false);
      return;
    }
    case WM_LBUTTONUP:
      if (!FTracking) return;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window during
      // the call.
      FTracking = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      return;
    case WM_LBUTTONDBLCLK: {
      int index = ItemAtPos(p, true);
      if (index < 0) return;
      // The first click of the pair has normally selected the item already, and selecting it again
      // with Ctrl would undo its mark.
      if (index != FCaretIndex) SelectByUser(index, shift, ctrl, true);
      if (*life) NotifyParent(LBN_DBLCLK);
      return;
    }
    default:
      return;
  }
}

void TCustomListBox::HandleKeyDown(TMessage& Message) {
  int count = ItemCount();
  if (count == 0) return;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  int current = FMultiSelect ? FCaretIndex : FItemIndex;
  // One row less than is visible, so a page step keeps a row of the old page in view: 8 visible
  // rows step by 7. The step is at least 1, even in a very low list.
  int page = std::max(1, FView.VisibleCount() - 1);
  auto key = static_cast<int>(Message.WParam);
  if (key == VK_SPACE) {
    // Passed on as a Ctrl click on the caret item, which flips its mark and leaves the others.
    if (FMultiSelect) SelectByUser(FCaretIndex, false, true, true);
    return;
  }
  int target = ListKeyTarget(key, current, count, page, false);
  if (target < 0) return;
  if (!FMultiSelect) {
    if (target != FItemIndex) SelectByUser(target, false, false, false);
  } else if (FExtendedSelect && !ctrl) {
    SelectByUser(target, shift, false, false);
  } else {
    // With Ctrl, or without extended selection, the keys move only the caret; Space can then flip
    // the item it reached.
    FCaretIndex = target;
    ScrollIntoView(target);
    Invalidate();
  }
}

// Typing a letter goes to the next item that starts with it.
void TCustomListBox::HandleChar(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  // Control characters such as Backspace and Enter are not searched for. The unsigned cast keeps
  // characters above 0x7F, which would be negative in a signed char.
  if (static_cast<unsigned char>(ch) < 0x20 || ItemCount() == 0) return;
  int current = FMultiSelect ? FCaretIndex : FItemIndex;
  // The search starts after the current item and wraps, so repeating a letter steps through its
  // matches: in "Anna", "Bob", "Alan", the key "a" goes from 0 to 2 and then back to 0.
  int found = FItems->Find(String(1, ch), current, false);
  if (found >= 0 && found != current) SelectByUser(found, false, false, false);
}

// ---- Scrolling ---------------------------------------------------------------------------------

int TCustomListBox::HeightOf(int Index) const {
  // A row that has not been measured has height 0; the minimum of 1 also holds between an
  // insertion and its measurement.
  if (FStyle == lbOwnerDrawVariable) return std::max(1, (*FItems)[Index].Height);
  return ItemHeight();
}

TRect TCustomListBox::InnerRect() {
  TRect inner = ClientRect();
  // Leaves out the two pixels of sunken edge on each side: a client area of 121 by 97 keeps 117 by
  // 93 for rows and scroll bar.
  if (FBorderStyle != bsNone) InflateRect(&inner, -2, -2);
  return inner;
}

void TCustomListBox::SetTopIndex(int Value) {
  if (FView.SetTop(Value)) Invalidate();
}

void TCustomListBox::ScrollIntoView(int Index) {
  SetTopIndex(FView.TopShowing(Index));
}

bool TCustomListBox::HandleBarMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // False tells WndProc that the message was not for the bar and should go on to the rows.
  if (!FView.BarMouse(Message.Msg, p, Enabled(), Handle())) return false;
  Invalidate();
  return true;
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
  return FView.ItemAt(Pos, Existing);
}

TRect TCustomListBox::ItemRect(int Index) {
  return FView.ItemRect(Index);
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomListBox::PaintWindow(HDC DC) {
  RECT client = ClientRect();
  FillRect(DC, &client, Brush()->Handle());
  if (FBorderStyle != bsNone) DrawEdge(DC, &client, EDGE_SUNKEN, BF_RECT);
  TRect area = FView.ItemsArea();
  // The clip keeps partly visible rows off the border and the bar. It is undone before the bar is
  // drawn, which would otherwise be cut away.
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  FView.PaintRows([&](int Index, const TRect& Rect) { PaintItem(DC, Index, Rect); });
  if (ItemCount() == 0 && Focused()) {
    RECT first = Rect(area.left, area.top, area.right, area.top + ItemHeight());
    DrawFocusRect(DC, &first);
  }
  RestoreDC(DC, saved);
  if (FView.NeedsBar()) DrawScrollBar(DC, FView.Bar(Enabled()));
}

void TCustomListBox::PaintItem(HDC DC, int Index, const TRect& Rect) {
  UINT state = 0;
  if (Selected(Index)) state |= ODS_SELECTED;
  // The caret is marked only while the list has the focus, independently of whether its item is
  // selected.
  if (Index == FCaretIndex && Focused()) state |= ODS_FOCUS;
  DrawListRow(this, ODT_LISTBOX, FStyle != lbStandard, DC, Index, Rect, state,
              (*FItems)[Index].Data,
              [this](const DRAWITEMSTRUCT& Item) { DispatchDrawItem(Item); });
}

void TCustomListBox::DispatchDrawItem(const DRAWITEMSTRUCT& Item) {
  bool ownerDraw = FStyle != lbStandard;
  DispatchListRow(this, FCanvas, Item, ownerDraw, ItemCount(),
                  [this, ownerDraw](int Index, TRect Rect, TOwnerDrawState State) {
                    // The qualified call bypasses an override in a derived class, so a standard
                    // list always draws its rows as plain text.
                    if (ownerDraw)
                      DrawItem(Index, Rect, State);
                    else
                      TCustomListBox::DrawItem(Index, Rect, State);
                  });
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  // The event counts only in the owner-drawn styles; such a list without a handler falls back to
  // the plain text below.
  if (OnDrawItem && FStyle != lbStandard) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->FillRect(Rect);
  FCanvas->TextOut(Rect.left + 2, Rect.top, (*FItems)[Index].Text);
}
