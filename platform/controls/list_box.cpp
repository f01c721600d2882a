#include "platform/controls/list_box.h"

// Sections: the items view; registration and life; items; selection;
// properties; messages; mouse and keys; scrolling; painting.

#include <algorithm>
#include <numeric>

#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"

namespace {

bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

bool StartsWithText(const String& S, const String& Prefix) {
  return S.size() >= Prefix.size() && AnsiCompareText(S.substr(0, Prefix.size()), Prefix) == 0;
}

}  // namespace

int FontLineHeight(TFont* Font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return std::max<int>(1, metrics.tmHeight);
}

// ---- The items view ----------------------------------------------------------------------

class TListBoxStrings : public TStrings {
  DECLARE_CLASS(TListBoxStrings, TStrings)

 public:
  explicit TListBoxStrings(TCustomListBox* ListBox) : FListBox(ListBox) {}

  String Get(Integer Index) const override {
    Check(Index);
    return FListBox->ItemText(Index);
  }
  Integer GetCount() const override { return FListBox->ItemCount(); }
  void Put(Integer Index, const String& S) override {
    Check(Index);
    FListBox->SetItemText(Index, S);
  }
  TObject* GetObject(Integer Index) const override {
    Check(Index);
    return FListBox->ItemObject(Index);
  }
  void PutObject(Integer Index, TObject* AObject) override {
    Check(Index);
    FListBox->SetItemObject(Index, AObject);
  }
  Integer Add(const String& S) override { return AddObject(S, nullptr); }
  Integer AddObject(const String& S, TObject* AObject) override {
    return FListBox->AddItem(S, AObject);
  }
  void InsertObject(Integer Index, const String& S, TObject* AObject) override {
    if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
    FListBox->InsertItem(Index, S, AObject);
  }
  void Delete(Integer Index) override {
    Check(Index);
    FListBox->DeleteItem(Index);
  }
  void Clear() override { FListBox->ResetContent(); }

 private:
  void Check(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  }

  TCustomListBox* FListBox;
};

REGISTER_CLASS(TListBoxStrings)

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

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItemsView(new TListBoxStrings(this)), FCanvas(new TCanvas) {
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  // Clicks come from LBN_SELCHANGE and LBN_DBLCLK, not from the mouse itself.
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption});
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

TCustomListBox::~TCustomListBox() {
  delete FItemsView;
  delete FCanvas;
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "ListBox";
  Params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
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
  return FItems.at(Index).Text;
}

void TCustomListBox::SetItemText(int Index, const String& S) {
  FItems.at(Index).Text = S;
  if (FStyle == lbOwnerDrawVariable) Measure(Index);
  Invalidate();
}

TObject* TCustomListBox::ItemObject(int Index) const {
  return reinterpret_cast<TObject*>(FItems.at(Index).Data);
}

void TCustomListBox::SetItemObject(int Index, TObject* AObject) {
  FItems.at(Index).Data = reinterpret_cast<LPARAM>(AObject);
}

int TCustomListBox::SortedPlace(const String& S) const {
  auto it = std::upper_bound(
      FItems.begin(), FItems.end(), S,
      [](const String& s, const TItem& item) { return AnsiCompareText(s, item.Text) < 0; });
  return static_cast<int>(it - FItems.begin());
}

int TCustomListBox::AddItem(const String& S, TObject* AObject) {
  int index = FSorted ? SortedPlace(S) : ItemCount();
  InsertItem(index, S, AObject);
  return index;
}

void TCustomListBox::InsertItem(int Index, const String& S, TObject* AObject) {
  TItem item;
  item.Text = S;
  item.Data = reinterpret_cast<LPARAM>(AObject);
  FItems.insert(FItems.begin() + Index, item);
  if (FItemIndex >= Index) ++FItemIndex;
  if (ItemCount() > 1) {
    if (FCaretIndex >= Index) ++FCaretIndex;
    if (FAnchorIndex >= Index) ++FAnchorIndex;
  }
  if (FStyle == lbOwnerDrawVariable) Measure(Index);
  Invalidate();
}

void TCustomListBox::DeleteItem(int Index) {
  FItems.erase(FItems.begin() + Index);
  int last = std::max(0, ItemCount() - 1);
  if (FItemIndex == Index)
    FItemIndex = -1;
  else if (FItemIndex > Index)
    --FItemIndex;
  if (FCaretIndex > Index) --FCaretIndex;
  if (FAnchorIndex > Index) --FAnchorIndex;
  FCaretIndex = std::min(FCaretIndex, last);
  FAnchorIndex = std::min(FAnchorIndex, last);
  FTopIndex = std::min(FTopIndex, LastTopIndex());
  Invalidate();
}

void TCustomListBox::ResetContent() {
  FItems.clear();
  FItemIndex = -1;
  FCaretIndex = FAnchorIndex = FTopIndex = 0;
  Invalidate();
}

void TCustomListBox::SortItems() {
  std::vector<int> order(FItems.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return AnsiCompareText(FItems[a].Text, FItems[b].Text) < 0;
  });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  int itemIndex = -1, caret = 0, anchor = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(FItems[order[i]]);
    if (order[i] == FItemIndex) itemIndex = static_cast<int>(i);
    if (order[i] == FCaretIndex) caret = static_cast<int>(i);
    if (order[i] == FAnchorIndex) anchor = static_cast<int>(i);
  }
  FItems.swap(sorted);
  FItemIndex = itemIndex;
  FCaretIndex = caret;
  FAnchorIndex = anchor;
}

int TCustomListBox::FindItem(const String& S, int Start, bool Exact) const {
  int count = ItemCount();
  for (int step = 1; step <= count; ++step) {
    int i = (Start + step) % count;
    if (Start < 0) i = step - 1;
    const String& text = FItems[i].Text;
    if (Exact ? AnsiCompareText(text, S) == 0 : StartsWithText(text, S)) return i;
  }
  return -1;
}

void TCustomListBox::Measure(int Index) {
  MEASUREITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.CtlID = HandleAllocated() ? static_cast<UINT>(GetDlgCtrlID(Handle())) : 0;
  item.itemID = static_cast<UINT>(Index);
  item.itemWidth = static_cast<UINT>(ClientWidth());
  item.itemHeight = static_cast<UINT>(FItemHeight);
  item.itemData = static_cast<ULONG_PTR>(FItems[Index].Data);
  // What the parent would reflect: the list asks itself, as its window has no ID to be found by.
  Perform(CN_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  FItems[Index].Height = std::max<int>(1, item.itemHeight);
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  OnMeasureItem(this, Index, Height);
}

// ---- Selection -------------------------------------------------------------------------------

int TCustomListBox::ItemIndex() const {
  if (FMultiSelect) return FItems.empty() ? -1 : FCaretIndex;
  return FItemIndex;
}

void TCustomListBox::SetItemIndex(int Value) {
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
  return FMultiSelect ? FItems[Index].Selected : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= ItemCount()) TStrings::Error(SListIndexError, Index);
  if (FMultiSelect)
    FItems[Index].Selected = Value;
  else if (Value)
    FItemIndex = Index;
  else if (FItemIndex == Index)
    FItemIndex = -1;
  Invalidate();
}

int TCustomListBox::SelCount() const {
  if (!FMultiSelect) return -1;
  return static_cast<int>(
      std::count_if(FItems.begin(), FItems.end(), [](const TItem& i) { return i.Selected; }));
}

std::vector<bool> TCustomListBox::SelectionSnapshot() const {
  std::vector<bool> selection;
  for (int i = 0; i < ItemCount(); ++i) selection.push_back(Selected(i));
  return selection;
}

void TCustomListBox::SelectByUser(int Index, bool Shift, bool Ctrl, bool Toggle) {
  std::vector<bool> before = SelectionSnapshot();
  if (!FMultiSelect) {
    FItemIndex = Index;
  } else if (!FExtendedSelect) {
    if (Toggle) FItems[Index].Selected = !FItems[Index].Selected;
    FAnchorIndex = Index;
  } else if (Shift) {
    if (!Ctrl)
      for (TItem& item : FItems) item.Selected = false;
    for (int i = std::min(FAnchorIndex, Index); i <= std::max(FAnchorIndex, Index); ++i)
      FItems[i].Selected = true;
  } else if (Ctrl) {
    if (Toggle) FItems[Index].Selected = !FItems[Index].Selected;
    FAnchorIndex = Index;
  } else {
    for (TItem& item : FItems) item.Selected = false;
    FItems[Index].Selected = true;
    FAnchorIndex = Index;
  }
  FCaretIndex = Index;
  ScrollIntoView(Index);
  Invalidate();
  if (SelectionSnapshot() != before) NotifyParent(LBN_SELCHANGE);
}

// ---- Properties -----------------------------------------------------------------------------

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  if (Value) {
    for (int i = 0; i < ItemCount(); ++i) FItems[i].Selected = i == FItemIndex;
  } else {
    auto first =
        std::find_if(FItems.begin(), FItems.end(), [](const TItem& i) { return i.Selected; });
    FItemIndex = first == FItems.end() ? -1 : static_cast<int>(first - FItems.begin());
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
  if (Value) SortItems();
  RecreateWnd();
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  if (Value == lbOwnerDrawVariable)
    for (int i = 0; i < ItemCount(); ++i) Measure(i);
  RecreateWnd();
  Invalidate();
}

int TCustomListBox::ItemHeight() const {
  if (FStyle != lbStandard) return FItemHeight;
  auto* self = const_cast<TCustomListBox*>(this);
  if (self->FFontHeight <= 0) self->FFontHeight = FontLineHeight(Font());
  return FFontHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
  if (Value <= 0 || Value == FItemHeight) return;
  FItemHeight = Value;
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Invalidate();
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  FFontHeight = 0;
}

// ---- Messages ----------------------------------------------------------------------------------

void TCustomListBox::NotifyParent(WORD Code) {
  if (!HandleAllocated()) return;
  HWND wnd = Handle();
  if (!(GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) return;
  if (HWND parent = GetParent(wnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), Code),
                reinterpret_cast<LPARAM>(wnd));
}

void TCustomListBox::WndProc(TMessage& Message) {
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
    case CN_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      int height = FItemHeight;
      if (FStyle == lbOwnerDrawVariable) MeasureItem(static_cast<int>(item->itemID), height);
      item->itemHeight = static_cast<UINT>(height);
      Message.Result = TRUE;
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (HandleBarMouse(Message)) return;
      break;
    case WM_VSCROLL:
      Scroll(LOWORD(Message.WParam), static_cast<SHORT>(HIWORD(Message.WParam)));
      return;
    case WM_MOUSEWHEEL:
      SetTopIndex(FTopIndex - static_cast<SHORT>(HIWORD(Message.WParam)) * 3 / WHEEL_DELTA);
      return;
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// The LB_ messages; false for any other.
bool TCustomListBox::HandleListMessage(TMessage& Message) {
  auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  auto text = [&] {
    return String(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
  };
  bool valid = index >= 0 && index < ItemCount();
  LRESULT& result = Message.Result;
  switch (Message.Msg) {
    case LB_ADDSTRING:
      result = AddItem(text(), nullptr);
      return true;
    case LB_INSERTSTRING:
      if (index < 0) index = ItemCount();
      if (index > ItemCount()) {
        result = LB_ERR;
        return true;
      }
      InsertItem(index, text(), nullptr);
      result = index;
      return true;
    case LB_DELETESTRING:
      if (valid) DeleteItem(index);
      result = valid ? ItemCount() : LB_ERR;
      return true;
    case LB_RESETCONTENT:
      ResetContent();
      return true;
    case LB_GETCOUNT:
      result = ItemCount();
      return true;
    case LB_GETCURSEL:
      result = FMultiSelect ? FCaretIndex : FItemIndex;
      return true;
    case LB_SETCURSEL:
      if (FMultiSelect) {
        result = LB_ERR;
        return true;
      }
      SetItemIndex(valid ? index : -1);
      result = valid ? index : LB_ERR;
      return true;
    case LB_GETSEL:
      result = valid ? Selected(index) : LB_ERR;
      return true;
    case LB_SETSEL: {
      int item = static_cast<int>(Message.LParam);
      if (!FMultiSelect || item < -1 || item >= ItemCount()) {
        result = LB_ERR;
        return true;
      }
      for (int i = 0; i < ItemCount(); ++i)
        if (item == -1 || i == item) FItems[i].Selected = Message.WParam != 0;
      Invalidate();
      return true;
    }
    case LB_GETSELCOUNT:
      result = SelCount();
      return true;
    case LB_GETSELITEMS: {
      auto* buffer = reinterpret_cast<int*>(Message.LParam);
      int count = 0;
      for (int i = 0; FMultiSelect && i < ItemCount() && count < index; ++i)
        if (FItems[i].Selected) buffer[count++] = i;
      result = FMultiSelect ? count : LB_ERR;
      return true;
    }
    case LB_GETTEXT:
      if (!valid) {
        result = LB_ERR;
        return true;
      }
      if (auto* buffer = reinterpret_cast<char*>(Message.LParam)) {
        const String& s = FItems[index].Text;
        std::copy(s.begin(), s.end(), buffer);
        buffer[s.size()] = 0;
      }
      result = static_cast<LRESULT>(FItems[index].Text.size());
      return true;
    case LB_GETTEXTLEN:
      result = valid ? static_cast<LRESULT>(FItems[index].Text.size()) : LB_ERR;
      return true;
    case LB_GETTOPINDEX:
      result = FTopIndex;
      return true;
    case LB_SETTOPINDEX:
      SetTopIndex(index);
      return true;
    case LB_GETITEMDATA:
      result = valid ? FItems[index].Data : LB_ERR;
      return true;
    case LB_SETITEMDATA:
      if (valid) FItems[index].Data = Message.LParam;
      result = valid ? 0 : LB_ERR;
      return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      result = FindItem(text(), index, Message.Msg == LB_FINDSTRINGEXACT);
      return true;
    case LB_SELECTSTRING: {
      int found = FindItem(text(), index, false);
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
        FItems[index].Height = std::max(1, height);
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
      TRect area = ListArea();
      int y = area.top;
      for (int i = FTopIndex; i < index; ++i) y += HeightOf(i);
      for (int i = index; i < FTopIndex; ++i) y -= HeightOf(i);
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
      int last = std::min<int>(HIWORD(static_cast<uintptr_t>(Message.LParam)), ItemCount() - 1);
      for (int i = first; i <= last; ++i) FItems[i].Selected = Message.WParam != 0;
      Invalidate();
      return true;
    }
    case LB_ITEMFROMPOINT: {
      TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      int item = ItemAtPos(p, true);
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
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_CAPTURECHANGED:
      FTracking = false;
      FPressedPart = SB_NOWHERE;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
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
  std::shared_ptr<const bool> life = AliveToken();
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
      int index = ItemAtPos(p, true);
      if (index < 0) return;
      FTracking = true;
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
      if (index < 0 || index == FCaretIndex) return;
      if (!FMultiSelect)
        SelectByUser(index, false, false, false);
      else if (FExtendedSelect && !ctrl)
        SelectByUser(index, true, false, false);
      return;
    }
    case WM_LBUTTONUP:
      if (!FTracking) return;
      FTracking = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      return;
    case WM_LBUTTONDBLCLK: {
      int index = ItemAtPos(p, true);
      if (index < 0) return;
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
  int page = std::max(1, VisibleCount() - 1);
  int target;
  switch (static_cast<int>(Message.WParam)) {
    case VK_UP:
      target = current - 1;
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current + page;
      break;
    case VK_SPACE:
      if (FMultiSelect) SelectByUser(FCaretIndex, false, true, true);
      return;
    default:
      return;
  }
  target = std::clamp(target, 0, count - 1);
  if (!FMultiSelect) {
    if (target != FItemIndex) SelectByUser(target, false, false, false);
  } else if (FExtendedSelect && !ctrl) {
    SelectByUser(target, shift, false, false);
  } else {
    FCaretIndex = target;
    ScrollIntoView(target);
    Invalidate();
  }
}

// Typing a letter goes to the next item that starts with it.
void TCustomListBox::HandleChar(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  if (static_cast<unsigned char>(ch) < 0x20 || ItemCount() == 0) return;
  int current = FMultiSelect ? FCaretIndex : FItemIndex;
  int found = FindItem(String(1, ch), current, false);
  if (found >= 0 && found != current) SelectByUser(found, false, false, false);
}

// ---- Scrolling ---------------------------------------------------------------------------------

int TCustomListBox::HeightOf(int Index) const {
  if (FStyle == lbOwnerDrawVariable) return std::max(1, FItems[Index].Height);
  return ItemHeight();
}

bool TCustomListBox::NeedsBar() {
  TRect inner = ClientRect();
  if (FBorderStyle != bsNone) InflateRect(&inner, -2, -2);
  int total = 0;
  for (int i = 0; i < ItemCount() && total <= inner.Height(); ++i) total += HeightOf(i);
  return total > inner.Height();
}

TRect TCustomListBox::ListArea() {
  TRect area = ClientRect();
  if (FBorderStyle != bsNone) InflateRect(&area, -2, -2);
  if (NeedsBar()) area.right = std::max(area.left, area.right - ScrollBarThickness());
  return area;
}

int TCustomListBox::VisibleCount() {
  int height = ListArea().Height(), used = 0, count = 0;
  for (int i = FTopIndex; i < ItemCount() && used + HeightOf(i) <= height; ++i, ++count)
    used += HeightOf(i);
  return std::max(1, count);
}

int TCustomListBox::LastTopIndex() {
  int height = ListArea().Height(), used = 0, top = ItemCount();
  while (top > 0 && used + HeightOf(top - 1) <= height) used += HeightOf(--top);
  return std::min(top, std::max(0, ItemCount() - 1));
}

void TCustomListBox::SetTopIndex(int Value) {
  Value = std::clamp(Value, 0, LastTopIndex());
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TCustomListBox::ScrollIntoView(int Index) {
  if (Index < FTopIndex) {
    SetTopIndex(Index);
    return;
  }
  int height = ListArea().Height(), top = FTopIndex, used = 0;
  for (int i = top; i <= Index; ++i) used += HeightOf(i);
  while (used > height && top < Index) used -= HeightOf(top++);
  SetTopIndex(top);
}

TScrollBarState TCustomListBox::Bar() {
  TRect area = ListArea();
  TScrollBarState bar;
  bar.Kind = sbVertical;
  bar.Bounds = Rect(area.right, area.top, area.right + ScrollBarThickness(), area.bottom);
  bar.Max = ItemCount() - 1;
  bar.PageSize = VisibleCount();
  bar.Position = FTopIndex;
  bar.Enabled = Enabled();
  bar.PressedPart = FPressedPart;
  return bar;
}

void TCustomListBox::Scroll(int Code, int ThumbPosition) {
  SetTopIndex(ScrollBarStep(Bar(), Code, ThumbPosition));
}

bool TCustomListBox::HandleBarMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!NeedsBar()) return false;
      TScrollBarState bar = Bar();
      if (!PtInRect(&bar.Bounds, p)) return false;
      FPressedPart = ScrollBarHitTest(bar, p);
      FThumbGrab = p.y - ScrollBarThumbRect(bar).top;
      if (FPressedPart != SB_THUMBTRACK && FPressedPart != SB_NOWHERE) Scroll(FPressedPart, 0);
      SetCapture(Handle());
      Invalidate();
      return true;
    }
    case WM_MOUSEMOVE:
      if (FPressedPart == SB_THUMBTRACK) {
        TScrollBarState bar = Bar();
        Scroll(SB_THUMBTRACK, ScrollBarPositionAt(bar, p.y - bar.Bounds.top - FThumbGrab));
      }
      return FPressedPart != SB_NOWHERE;
    case WM_LBUTTONUP:
      if (FPressedPart == SB_NOWHERE) return false;
      FPressedPart = SB_NOWHERE;
      if (GetCapture() == Handle()) ReleaseCapture();
      Invalidate();
      return true;
    default:
      return false;
  }
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
  TRect area = ListArea();
  if (Pos.x < area.left || Pos.x >= area.right || Pos.y < area.top) return -1;
  int y = area.top;
  for (int i = FTopIndex; i < ItemCount(); ++i) {
    y += HeightOf(i);
    if (Pos.y < y) return i;
  }
  return Existing ? -1 : ItemCount();
}

TRect TCustomListBox::ItemRect(int Index) {
  if (Index < FTopIndex || Index >= ItemCount()) return TRect{};
  TRect area = ListArea();
  int y = area.top;
  for (int i = FTopIndex; i < Index; ++i) y += HeightOf(i);
  return Rect(area.left, y, area.right, y + HeightOf(Index));
}

// ---- Painting -----------------------------------------------------------------------------------

void TCustomListBox::PaintWindow(HDC DC) {
  RECT client = ClientRect();
  FillRect(DC, &client, Brush()->Handle());
  if (FBorderStyle != bsNone) DrawEdge(DC, &client, EDGE_SUNKEN, BF_RECT);
  TRect area = ListArea();
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  int y = area.top;
  for (int i = FTopIndex; i < ItemCount() && y < area.bottom; ++i) {
    PaintItem(DC, i, Rect(area.left, y, area.right, y + HeightOf(i)));
    y += HeightOf(i);
  }
  if (ItemCount() == 0 && Focused()) {
    RECT first = Rect(area.left, area.top, area.right, area.top + ItemHeight());
    DrawFocusRect(DC, &first);
  }
  RestoreDC(DC, saved);
  if (NeedsBar()) DrawScrollBar(DC, Bar());
}

void TCustomListBox::PaintItem(HDC DC, int Index, const TRect& Rect) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(Handle()));
  item.itemID = static_cast<UINT>(Index);
  item.itemAction = ODA_DRAWENTIRE;
  if (Selected(Index)) item.itemState |= ODS_SELECTED;
  if (Index == FCaretIndex && Focused()) item.itemState |= ODS_FOCUS;
  if (!Enabled()) item.itemState |= ODS_DISABLED;
  item.hwndItem = Handle();
  item.hDC = DC;
  item.rcItem = Rect;
  item.itemData = static_cast<ULONG_PTR>(FItems[Index].Data);
  HWND parent = GetParent(Handle());
  if (FStyle != lbStandard && parent)
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  else
    DispatchDrawItem(item);
}

void TCustomListBox::DispatchDrawItem(const DRAWITEMSTRUCT& Item) {
  TOwnerDrawState state = OwnerDrawState(Item.itemState);
  auto index = static_cast<int>(Item.itemID);
  FCanvas->SetHandle(Item.hDC);
  try {
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->Assign(Brush());
    if (index >= 0 && state.Contains(odSelected)) {
      FCanvas->Brush()->SetColor(clHighlight);
      FCanvas->Font()->SetColor(clHighlightText);
    } else if (state.Contains(odDisabled) && FStyle == lbStandard) {
      FCanvas->Font()->SetColor(clGrayText);
    }
    if (index >= 0 && index < ItemCount()) {
      if (FStyle == lbStandard)
        TCustomListBox::DrawItem(index, Item.rcItem, state);
      else
        DrawItem(index, Item.rcItem, state);
    } else {
      FCanvas->FillRect(Item.rcItem);
    }
    if (state.Contains(odFocused)) DrawFocusRect(Item.hDC, &Item.rcItem);
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem && FStyle != lbStandard) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->FillRect(Rect);
  FCanvas->TextOut(Rect.left + 2, Rect.top, FItems[Index].Text);
}
