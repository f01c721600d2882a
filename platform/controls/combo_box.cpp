#include "platform/controls/combo_box.h"

// Sections: the items view; registration and life; items; selection and
// text; messages; mouse and keys; geometry; the list; painting.

#include <numeric>

#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"

namespace {

const char* const ListClassName = "ComboLBox";

bool IsInputMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST);
}

bool StartsWithText(const String& S, const String& Prefix) {
  return S.size() >= Prefix.size() && AnsiCompareText(S.substr(0, Prefix.size()), Prefix) == 0;
}

// The dropped lists' window class: plain windows that the combo box subclasses.
void EnsureListClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, ListClassName, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = WindowProcOf(DefWindowProc);
  wc.lpszClassName = ListClassName;
  RegisterClass(&wc);
}

}  // namespace

// ---- The items view ------------------------------------------------------------------------

class TComboBoxStrings : public TStrings {
  DECLARE_CLASS(TComboBoxStrings, TStrings)

 public:
  explicit TComboBoxStrings(TCustomComboBox* ComboBox) : FComboBox(ComboBox) {}

  String Get(Integer Index) const override {
    Check(Index);
    return FComboBox->ItemText(Index);
  }
  Integer GetCount() const override { return FComboBox->ItemCount(); }
  void Put(Integer Index, const String& S) override {
    Check(Index);
    FComboBox->SetItemText(Index, S);
  }
  TObject* GetObject(Integer Index) const override {
    Check(Index);
    return FComboBox->ItemObject(Index);
  }
  void PutObject(Integer Index, TObject* AObject) override {
    Check(Index);
    FComboBox->SetItemObject(Index, AObject);
  }
  Integer Add(const String& S) override { return AddObject(S, nullptr); }
  Integer AddObject(const String& S, TObject* AObject) override {
    return FComboBox->AddItem(S, AObject);
  }
  void InsertObject(Integer Index, const String& S, TObject* AObject) override {
    if (Index < 0 || Index > GetCount()) Error(SListIndexError, Index);
    FComboBox->InsertItem(Index, S, AObject);
  }
  void Delete(Integer Index) override {
    Check(Index);
    FComboBox->DeleteItem(Index);
  }
  void Clear() override { FComboBox->ResetContent(); }

 private:
  void Check(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) Error(SListIndexError, Index);
  }

  TCustomComboBox* FComboBox;
};

REGISTER_CLASS(TComboBoxStrings)

// ---- Registration and life ---------------------------------------------------------------

REGISTER_CLASS(TCustomComboBox)
REGISTER_CLASS(TComboBox)

void TComboBox::Publish(TClassBuilder<TComboBox>& c) {
  c.Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, csDropDown);
  c.Publish("Color", clWindow);
  c.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount,
             8);
  c.Publish({"Enabled", "Font"});
  c.Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).IsStored =
      [](TObject* o) {
        TComboBoxStyle style = static_cast<TCustomComboBox*>(o)->Style();
        return style == csOwnerDrawFixed || style == csOwnerDrawVariable;
      };
  c.Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
  c.Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength, 0);
  c.Publish("ParentColor", false);
  c.Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  c.Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false);
  c.Publish("TabOrder");
  c.Publish("TabStop", true);
  c.Publish({"Text", "Visible"});
  c.Property("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange);
  c.Publish({"OnClick", "OnDblClick"});
  c.Property("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem);
  c.Property("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown);
  c.Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
  c.Property("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::OnMeasureItem);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItemsView(new TComboBoxStrings(this)), FCanvas(new TCanvas) {
  SetTabStop(true);
  SetColor(clWindow);
  // Clicks come from CBN_SELCHANGE, not from the mouse itself.
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csFixedHeight});
  FEdit.Utf8 = Font()->Charset() == DEFAULT_CHARSET;
  FListInstance = MakeObjectInstance(this, &TCustomComboBox::ListWndProc);
  SetBounds(Left(), Top(), 145, FieldHeight());
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

TCustomComboBox::~TCustomComboBox() {
  DestroyList();
  FreeObjectInstance(FListInstance);
  delete FItemsView;
  delete FCanvas;
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "ComboBox";
  Params.Caption = GetText();
  switch (FStyle) {
    case csSimple:
      Params.Style |= CBS_SIMPLE;
      break;
    case csDropDown:
      Params.Style |= CBS_DROPDOWN;
      break;
    case csDropDownList:
      Params.Style |= CBS_DROPDOWNLIST;
      break;
    case csOwnerDrawFixed:
      Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      break;
    case csOwnerDrawVariable:
      Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
      break;
  }
  Params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  if (FSorted) Params.Style |= CBS_SORT;
}

void TCustomComboBox::DestroyWnd() {
  DestroyList();
  TWinControl::DestroyWnd();
}

// ---- Items ---------------------------------------------------------------------------------

void TCustomComboBox::SetItems(TStrings* Value) {
  FItemsView->Assign(Value);
}

void TCustomComboBox::Clear() {
  ResetContent();
}

String TCustomComboBox::ItemText(int Index) const {
  return FItems.at(Index).Text;
}

void TCustomComboBox::SetItemText(int Index, const String& S) {
  FItems.at(Index).Text = S;
  if (FStyle == csOwnerDrawVariable) Measure(Index);
  if (Index == FItemIndex) SyncWindowText();
  Invalidate();
  InvalidateList();
}

TObject* TCustomComboBox::ItemObject(int Index) const {
  return reinterpret_cast<TObject*>(FItems.at(Index).Data);
}

void TCustomComboBox::SetItemObject(int Index, TObject* AObject) {
  FItems.at(Index).Data = reinterpret_cast<LPARAM>(AObject);
}

int TCustomComboBox::SortedPlace(const String& S) const {
  auto it = std::upper_bound(
      FItems.begin(), FItems.end(), S,
      [](const String& s, const TItem& item) { return AnsiCompareText(s, item.Text) < 0; });
  return static_cast<int>(it - FItems.begin());
}

int TCustomComboBox::AddItem(const String& S, TObject* AObject) {
  int index = FSorted ? SortedPlace(S) : ItemCount();
  InsertItem(index, S, AObject);
  return index;
}

void TCustomComboBox::InsertItem(int Index, const String& S, TObject* AObject) {
  TItem item;
  item.Text = S;
  item.Data = reinterpret_cast<LPARAM>(AObject);
  FItems.insert(FItems.begin() + Index, item);
  if (FItemIndex >= Index) ++FItemIndex;
  if (FDropIndex >= Index) ++FDropIndex;
  if (FStyle == csOwnerDrawVariable) Measure(Index);
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::DeleteItem(int Index) {
  FItems.erase(FItems.begin() + Index);
  if (FItemIndex == Index) {
    FItemIndex = -1;
    SyncWindowText();
  } else if (FItemIndex > Index) {
    --FItemIndex;
  }
  if (FDropIndex == Index)
    FDropIndex = -1;
  else if (FDropIndex > Index)
    --FDropIndex;
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::ResetContent() {
  FItems.clear();
  FItemIndex = FDropIndex = -1;
  FListTop = 0;
  if (HasEdit()) FEdit.SetText(String());
  FEditScrollX = 0;
  SyncWindowText();
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::SortItems() {
  std::vector<int> order(FItems.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return AnsiCompareText(FItems[a].Text, FItems[b].Text) < 0;
  });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  int itemIndex = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(FItems[order[i]]);
    if (order[i] == FItemIndex) itemIndex = static_cast<int>(i);
  }
  FItems.swap(sorted);
  FItemIndex = itemIndex;
}

int TCustomComboBox::FindItem(const String& S, int Start, bool Exact) const {
  int count = ItemCount();
  for (int step = 1; step <= count; ++step) {
    int i = Start < 0 ? step - 1 : (Start + step) % count;
    const String& text = FItems[i].Text;
    if (Exact ? AnsiCompareText(text, S) == 0 : StartsWithText(text, S)) return i;
  }
  return -1;
}

void TCustomComboBox::Measure(int Index) {
  MEASUREITEMSTRUCT item;
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = HandleAllocated() ? static_cast<UINT>(GetDlgCtrlID(Handle())) : 0;
  item.itemID = static_cast<UINT>(Index);
  item.itemWidth = static_cast<UINT>(Width());
  item.itemHeight = static_cast<UINT>(FItemHeight);
  item.itemData = static_cast<ULONG_PTR>(FItems[Index].Data);
  // What the parent would reflect: the combo box asks itself, as its window has no ID to be found
  // by.
  Perform(CN_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  FItems[Index].Height = std::max<int>(1, item.itemHeight);
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  OnMeasureItem(this, Index, Height);
}

// ---- Selection and text ---------------------------------------------------------------------

void TCustomComboBox::SelectItem(int Index) {
  FItemIndex = Index;
  if (HasEdit()) {
    FEdit.SetText(Index >= 0 ? FItems[Index].Text : String());
    FEdit.Select(0, static_cast<int>(FEdit.Text.size()));
    FEditScrollX = 0;
  }
  SyncWindowText();
  Invalidate();
  if (DroppedDown() && Index >= 0) {
    FDropIndex = Index;
    ScrollListTo(Index);
  }
  InvalidateList();
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= ItemCount()) Value = -1;
  SelectItem(Value);
}

void TCustomComboBox::SelectByUser(int Index) {
  if (Index == FItemIndex) {
    if (DroppedDown()) {
      FDropIndex = Index;
      ScrollListTo(Index);
      InvalidateList();
    }
    return;
  }
  SelectItem(Index);
  Notify(CBN_SELCHANGE);
}

String TCustomComboBox::GetText() const {
  if (HasEdit()) return FEdit.Text;
  return FItemIndex >= 0 ? FItems[FItemIndex].Text : String();
}

void TCustomComboBox::SetText(const String& Value) {
  if (Value == GetText()) return;
  ApplyText(Value);
}

void TCustomComboBox::ApplyText(const String& Value) {
  if (HasEdit()) {
    FEdit.SetText(Value);
    FEditScrollX = 0;
    if (FItemIndex >= 0 && FItems[FItemIndex].Text != Value) FItemIndex = -1;
    SyncWindowText();
    Invalidate();
    TextChanged();
    return;
  }
  int index = FindItem(Value, -1, true);
  if (index >= 0 || Value.empty()) SelectItem(index);
  TextChanged();
}

void TCustomComboBox::SyncWindowText() {
  if (!HandleAllocated()) return;
  String text = GetText();
  // The window manager keeps a copy, for those who read the window's record.
  TMessage store{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), 0};
  TWinControl::DefaultHandler(store);
}

void TCustomComboBox::EditChanged() {
  // Typing away from the selected item's text leaves no item selected.
  if (FItemIndex >= 0 && FItems[FItemIndex].Text != FEdit.Text) FItemIndex = -1;
  ScrollEditCaret();
  SyncWindowText();
  Invalidate();
  std::shared_ptr<const bool> life = AliveToken();
  Notify(CBN_EDITUPDATE);
  if (*life) Notify(CBN_EDITCHANGE);
}

void TCustomComboBox::SetSelStart(int Value) {
  FEdit.Select(Value, Value);
  ScrollEditCaret();
  Invalidate();
}

void TCustomComboBox::SetSelLength(int Value) {
  FEdit.Select(FEdit.SelStart(), FEdit.SelStart() + std::max(0, Value));
  ScrollEditCaret();
  Invalidate();
}

void TCustomComboBox::CopyEditText() {
  if (FEdit.SelLength() > 0) SetClipboardText(FEdit.SelText());
}

void TCustomComboBox::PasteEditText() {
  String text = ClipboardText();
  text = text.substr(0, text.find_first_of("\r\n"));
  String before = FEdit.Text;
  FEdit.RememberForUndo();
  FEdit.ReplaceSelection(text, true);
  if (FEdit.Text != before) EditChanged();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  String text = GetText();
  FStyle = Value;
  if (HasEdit()) {
    FEdit.SetText(FItemIndex >= 0 ? FItems[FItemIndex].Text : text);
    FEditScrollX = 0;
  }
  if (Value == csOwnerDrawVariable)
    for (int i = 0; i < ItemCount(); ++i) Measure(i);
  DestroyList();
  SetBounds(Left(), Top(), Width(), Height());
  RecreateWnd();
  Invalidate();
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (Value) SortItems();
  DestroyList();
  RecreateWnd();
  Invalidate();
}

int TCustomComboBox::ItemHeight() const {
  if (IsOwnerDraw()) return FItemHeight;
  auto* self = const_cast<TCustomComboBox*>(this);
  if (self->FFontHeight <= 0) self->FFontHeight = FontLineHeight(Font());
  return FFontHeight;
}

void TCustomComboBox::SetItemHeight(int Value) {
  if (Value <= 0) return;
  FItemHeight = Value;
  if (IsOwnerDraw()) SetBounds(Left(), Top(), Width(), Height());
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::FontChanged() {
  TWinControl::FontChanged();
  FFontHeight = 0;
  FEdit.Utf8 = Font()->Charset() == DEFAULT_CHARSET;
  if (!IsOwnerDraw()) SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The window is as high as its field; the list drops below it.
  if (FStyle != csSimple) AHeight = FieldHeight();
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateListWindow();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (FStyle == csSimple || Value == DroppedDown()) return;
  if (Value)
    DropDownList();
  else
    CloseUp();
}

void TCustomComboBox::Change() {
  OnChange(this);
}

void TCustomComboBox::DropDown() {
  OnDropDown(this);
}

// ---- Messages -------------------------------------------------------------------------------

void TCustomComboBox::Notify(WORD Code) {
  HWND wnd = HandleAllocated() ? Handle() : nullptr;
  HWND parent = wnd && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) ? GetParent(wnd) : nullptr;
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(wnd)), Code),
                reinterpret_cast<LPARAM>(wnd));
  else
    HandleCommand(Code);
}

void TCustomComboBox::HandleCommand(WORD Code) {
  switch (Code) {
    case CBN_SELCHANGE: {
      std::shared_ptr<const bool> life = AliveToken();
      Click();
      if (*life) Change();
      return;
    }
    case CBN_EDITCHANGE:
      Change();
      return;
    case CBN_DROPDOWN:
      DropDown();
      return;
    case CBN_DBLCLK:
      DblClick();
      return;
    default:
      return;
  }
}

void TCustomComboBox::WndProc(TMessage& Message) {
  if (IsInputMessage(Message.Msg) && !Enabled()) return;
  if (HandleComboMessage(Message)) return;
  switch (Message.Msg) {
    case WM_SETTEXT:
      ApplyText(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
      Message.Result = TRUE;
      return;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(Message.LParam);
      int room = static_cast<int>(Message.WParam);
      String text = GetText();
      if (!buffer || room <= 0) {
        Message.Result = 0;
        return;
      }
      int count = std::min(room - 1, static_cast<int>(text.size()));
      std::copy_n(text.data(), count, buffer);
      buffer[count] = 0;
      Message.Result = count;
      return;
    }
    case WM_GETTEXTLENGTH:
      Message.Result = static_cast<LRESULT>(GetText().size());
      return;
    case CN_COMMAND:
      HandleCommand(HIWORD(Message.WParam));
      return;
    case CN_DRAWITEM:
      DispatchDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam));
      Message.Result = TRUE;
      return;
    case CN_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      int height = FItemHeight;
      if (FStyle == csOwnerDrawVariable) MeasureItem(static_cast<int>(item->itemID), height);
      item->itemHeight = static_cast<UINT>(height);
      Message.Result = TRUE;
      return;
    }
    case WM_DESTROY:
      DestroyList();
      break;
    case WM_MOUSEWHEEL: {
      int notches = static_cast<SHORT>(HIWORD(Message.WParam)) / WHEEL_DELTA;
      if (DroppedDown() || FStyle == csSimple)
        SetListTop(FListTop - notches * 3);
      else if (notches != 0 && ItemCount() > 0)
        SelectByUser(std::clamp(FItemIndex - notches, 0, ItemCount() - 1));
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// The CB_ messages; false for any other.
bool TCustomComboBox::HandleComboMessage(TMessage& Message) {
  auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
  auto text = [&] {
    return String(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
  };
  bool valid = index >= 0 && index < ItemCount();
  LRESULT& result = Message.Result;
  switch (Message.Msg) {
    case CB_ADDSTRING:
      result = AddItem(text(), nullptr);
      return true;
    case CB_INSERTSTRING:
      if (index < 0) index = ItemCount();
      if (index > ItemCount()) {
        result = CB_ERR;
        return true;
      }
      InsertItem(index, text(), nullptr);
      result = index;
      return true;
    case CB_DELETESTRING:
      if (valid) DeleteItem(index);
      result = valid ? ItemCount() : CB_ERR;
      return true;
    case CB_RESETCONTENT:
      ResetContent();
      result = CB_OKAY;
      return true;
    case CB_GETCOUNT:
      result = ItemCount();
      return true;
    case CB_GETCURSEL:
      result = FItemIndex;
      return true;
    case CB_SETCURSEL:
      SelectItem(valid ? index : -1);
      result = valid ? index : CB_ERR;
      return true;
    case CB_GETLBTEXT:
      if (!valid) {
        result = CB_ERR;
        return true;
      }
      if (auto* buffer = reinterpret_cast<char*>(Message.LParam)) {
        const String& s = FItems[index].Text;
        std::copy(s.begin(), s.end(), buffer);
        buffer[s.size()] = 0;
      }
      result = static_cast<LRESULT>(FItems[index].Text.size());
      return true;
    case CB_GETLBTEXTLEN:
      result = valid ? static_cast<LRESULT>(FItems[index].Text.size()) : CB_ERR;
      return true;
    case CB_SHOWDROPDOWN:
      SetDroppedDown(Message.WParam != 0);
      result = TRUE;
      return true;
    case CB_GETDROPPEDSTATE:
      result = DroppedDown();
      return true;
    case CB_SETITEMHEIGHT: {
      int height = static_cast<int>(Message.LParam);
      if (height <= 0) {
        result = CB_ERR;
        return true;
      }
      if (FStyle == csOwnerDrawVariable && valid) {
        FItems[index].Height = height;
        UpdateListWindow();
      } else {
        SetItemHeight(height);
      }
      result = CB_OKAY;
      return true;
    }
    case CB_GETITEMHEIGHT:
      if (index == -1)
        result = FieldHeight() - 6;
      else
        result = FStyle == csOwnerDrawVariable ? (valid ? HeightOf(index) : CB_ERR) : ItemHeight();
      return true;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      result = FindItem(text(), index, Message.Msg == CB_FINDSTRINGEXACT);
      return true;
    case CB_SELECTSTRING: {
      int found = FindItem(text(), index, false);
      if (found >= 0) SelectItem(found);
      result = found;
      return true;
    }
    case CB_GETITEMDATA:
      result = valid ? FItems[index].Data : CB_ERR;
      return true;
    case CB_SETITEMDATA:
      if (valid) FItems[index].Data = Message.LParam;
      result = valid ? CB_OKAY : CB_ERR;
      return true;
    case CB_LIMITTEXT:
      SetMaxLength(index);
      result = TRUE;
      return true;
    case CB_GETEDITSEL: {
      int start = FEdit.SelStart(), end = FEdit.SelEnd();
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(start);
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(end);
      result = MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end));
      return true;
    }
    case CB_SETEDITSEL: {
      if (!HasEdit()) {
        result = CB_ERR;
        return true;
      }
      auto start = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(Message.LParam)));
      auto end = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(Message.LParam)));
      int size = static_cast<int>(FEdit.Text.size());
      if (start < 0)
        FEdit.Select(FEdit.Caret, FEdit.Caret);
      else
        FEdit.Select(start, end < 0 ? size : end);
      ScrollEditCaret();
      Invalidate();
      result = TRUE;
      return true;
    }
    case CB_GETDROPPEDCONTROLRECT: {
      TPoint origin = ClientToScreen(Point(0, Height()));
      *reinterpret_cast<RECT*>(Message.LParam) = Bounds(origin.x, origin.y, Width(), DropHeight());
      result = TRUE;
      return true;
    }
    case CB_GETTOPINDEX:
      result = FListTop;
      return true;
    case CB_SETTOPINDEX:
      SetListTop(index);
      result = CB_OKAY;
      return true;
    default:
      return false;
  }
}

// ---- Mouse and keys --------------------------------------------------------------------------

void TCustomComboBox::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      HandleMouse(Message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDown(Message);
      return;
    case WM_CHAR:
      HandleChar(Message);
      return;
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (HasEdit() ? DLGC_HASSETSEL : 0);
      // A dropped-down list takes Enter and Esc to close itself.
      if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_CAPTURECHANGED:
      FEditSelecting = false;
      if (FStyle == csSimple) FPressedPart = SB_NOWHERE;
      break;
    case WM_SETFOCUS:
      TWinControl::DefaultHandler(Message);
      if (HasEdit()) FEdit.Select(0, static_cast<int>(FEdit.Text.size()));
      Invalidate();
      Notify(CBN_SETFOCUS);
      return;
    case WM_KILLFOCUS: {
      TWinControl::DefaultHandler(Message);
      FEditSelecting = false;
      Invalidate();
      std::shared_ptr<const bool> life = AliveToken();
      CloseUp();
      if (*life) Notify(CBN_KILLFOCUS);
      return;
    }
    default:
      break;
  }
  TWinControl::DefaultHandler(Message);
}

void TCustomComboBox::HandleMouse(TMessage& Message) {
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  bool press = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  TRect field = FieldRect();
  bool inEdit = HasEdit() && PtInRect(&field, p);
  if (FStyle == csSimple && !inEdit && !FEditSelecting) {
    HandleListMouse(Message.Msg, Message.WParam, p);
    return;
  }
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (inEdit) {
        if (Message.Msg == WM_LBUTTONDBLCLK) {
          int start, end;
          FEdit.WordAt(EditOffsetAt(p.x), start, end);
          FEdit.Select(start, end);
        } else {
          FEdit.MoveCaret(EditOffsetAt(p.x), (Message.WParam & MK_SHIFT) != 0);
          FEditSelecting = true;
          SetCapture(Handle());
        }
        ScrollEditCaret();
        Invalidate();
        return;
      }
      // The button, or anywhere on a box that only picks from its list.
      if (press) {
        FButtonHeld = !DroppedDown();
        SetDroppedDown(!DroppedDown());
        if (FButtonHeld && !DroppedDown()) FButtonHeld = false;
        Invalidate();
      }
      return;
    case WM_MOUSEMOVE:
      if (!FEditSelecting) return;
      FEdit.MoveCaret(EditOffsetAt(p.x), true);
      ScrollEditCaret();
      Invalidate();
      return;
    case WM_LBUTTONUP:
      if (FButtonHeld) {
        FButtonHeld = false;
        Invalidate();
      }
      if (!FEditSelecting) return;
      FEditSelecting = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      return;
    default:
      return;
  }
}

void TCustomComboBox::HandleKeyDown(TMessage& Message) {
  int key = static_cast<int>(Message.WParam);
  bool alt = Message.Msg == WM_SYSKEYDOWN;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool dropped = DroppedDown();
  if (FStyle != csSimple) {
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
      SetDroppedDown(!dropped);
      return;
    }
    if (dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
      if (key == VK_RETURN && FDropIndex >= 0)
        SelectFromList(FDropIndex);
      else
        CloseUp();
      return;
    }
  }
  if (alt) {
    TWinControl::DefaultHandler(Message);
    return;
  }
  if (HasEdit()) {
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT:
      case VK_HOME:
      case VK_END:
        FEdit.MoveKey(key, shift, ctrl);
        ScrollEditCaret();
        Invalidate();
        return;
      case VK_DELETE:
        if (shift) {
          CopyEditText();
          if (FEdit.DeleteForward() == TEditState::erChanged) EditChanged();
        } else if (FEdit.DeleteForward() == TEditState::erChanged) {
          EditChanged();
        }
        return;
      case VK_INSERT:
        if (ctrl) CopyEditText();
        if (shift) PasteEditText();
        return;
      default:
        break;
    }
  }
  int count = ItemCount();
  if (count == 0) return;
  int current = dropped ? FDropIndex : FItemIndex;
  int page = std::max(1, std::min(FDropDownCount, count) - 1);
  int target;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      target = current - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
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
    default:
      return;
  }
  SelectByUser(std::clamp(target, 0, count - 1));
}

void TCustomComboBox::HandleChar(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  auto byte = static_cast<unsigned char>(ch);
  if (!HasEdit()) {
    // Typing picks the next item that starts with the letter.
    if (byte < 0x20 || ItemCount() == 0) return;
    int found = FindItem(String(1, ch), FItemIndex, false);
    if (found >= 0) SelectByUser(found);
    return;
  }
  switch (byte) {
    case 0x03:  // Ctrl+C
      CopyEditText();
      return;
    case 0x16:  // Ctrl+V
      PasteEditText();
      return;
    case 0x18:  // Ctrl+X
      CopyEditText();
      if (FEdit.SelLength() > 0 && FEdit.DeleteForward() == TEditState::erChanged) EditChanged();
      return;
    case 0x1A:  // Ctrl+Z
      if (FEdit.Undo()) EditChanged();
      return;
    case 0x08:  // Backspace
      if (FEdit.DeleteBack() == TEditState::erChanged) EditChanged();
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) return;
  if (FEdit.TypeChar(ch) == TEditState::erChanged) EditChanged();
}

// ---- Geometry ----------------------------------------------------------------------------------

int TCustomComboBox::FieldHeight() const {
  return IsOwnerDraw() ? FItemHeight + 6 : ItemHeight() + 8;
}

TRect TCustomComboBox::ButtonRect() {
  TRect client = ClientRect();
  if (FStyle == csSimple) return TRect{};
  int width = ScrollBarThickness();
  return Rect(client.right - 2 - width, 2, client.right - 2, client.bottom - 2);
}

TRect TCustomComboBox::FieldRect() {
  TRect client = ClientRect();
  if (FStyle == csSimple) return Rect(2, 2, client.right - 2, FieldHeight() - 2);
  return Rect(2, 2, ButtonRect().left, client.bottom - 2);
}

TRect TCustomComboBox::EditTextRect() {
  TRect field = FieldRect();
  return Rect(field.left + 1, field.top, field.right - 1, field.bottom);
}

int TCustomComboBox::EditX(int Offset) {
  return TTextMeasure(Font()).Width(FEdit.Text.substr(0, FEdit.Snap(Offset)));
}

int TCustomComboBox::EditOffsetAt(int X) {
  int x = X - EditTextRect().left - 1 + FEditScrollX;
  TTextMeasure measure(Font());
  int previous = 0, previousWidth = 0;
  int size = static_cast<int>(FEdit.Text.size());
  while (previous < size) {
    int next = FEdit.NextChar(previous);
    int width = measure.Width(FEdit.Text.substr(0, next));
    if (x < (previousWidth + width + 1) / 2) return previous;
    previous = next;
    previousWidth = width;
  }
  return size;
}

void TCustomComboBox::ScrollEditCaret() {
  int width = EditTextRect().Width() - 2;
  if (width <= 0) return;
  if (TTextMeasure(Font()).Width(FEdit.Text) < width) {
    FEditScrollX = 0;
    return;
  }
  int x = EditX(FEdit.Caret);
  if (x < FEditScrollX)
    FEditScrollX = std::max(0, x - width / 4);
  else if (x >= FEditScrollX + width)
    FEditScrollX = x - width + 1 + width / 4;
}

// ---- The list ----------------------------------------------------------------------------------

int TCustomComboBox::HeightOf(int Index) const {
  if (FStyle == csOwnerDrawVariable) return std::max(1, FItems[Index].Height);
  return ItemHeight();
}

int TCustomComboBox::DropHeight() {
  int count = ItemCount();
  if (count == 0) return ItemHeight() + 2;
  int height = 0;
  for (int i = 0; i < std::min(count, FDropDownCount); ++i) height += HeightOf(i);
  return height + 2;
}

TRect TCustomComboBox::ListInner() {
  if (FStyle == csSimple) {
    TRect client = ClientRect();
    TRect r = Rect(0, FieldHeight(), client.right, client.bottom);
    InflateRect(&r, -2, -2);
    return r;
  }
  RECT r = Rect(0, 0, Width(), DropHeight());
  if (FListHandle) GetClientRect(FListHandle, &r);
  InflateRect(&r, -1, -1);
  return r;
}

bool TCustomComboBox::ListNeedsBar() {
  int height = ListInner().Height(), total = 0;
  for (int i = 0; i < ItemCount() && total <= height; ++i) total += HeightOf(i);
  return total > height;
}

TRect TCustomComboBox::ListItemsArea() {
  TRect area = ListInner();
  if (ListNeedsBar()) area.right = std::max(area.left, area.right - ScrollBarThickness());
  return area;
}

int TCustomComboBox::ListVisibleCount() {
  int height = ListItemsArea().Height(), used = 0, count = 0;
  for (int i = FListTop; i < ItemCount() && used + HeightOf(i) <= height; ++i, ++count)
    used += HeightOf(i);
  return std::max(1, count);
}

int TCustomComboBox::ListLastTop() {
  int height = ListItemsArea().Height(), used = 0, top = ItemCount();
  while (top > 0 && used + HeightOf(top - 1) <= height) used += HeightOf(--top);
  return std::min(top, std::max(0, ItemCount() - 1));
}

void TCustomComboBox::SetListTop(int Value) {
  Value = std::clamp(Value, 0, ListLastTop());
  if (Value == FListTop) return;
  FListTop = Value;
  InvalidateList();
}

void TCustomComboBox::ScrollListTo(int Index) {
  if (Index < 0) return;
  if (Index < FListTop) {
    SetListTop(Index);
    return;
  }
  int height = ListItemsArea().Height(), top = FListTop, used = 0;
  for (int i = top; i <= Index; ++i) used += HeightOf(i);
  while (used > height && top < Index) used -= HeightOf(top++);
  SetListTop(top);
}

TScrollBarState TCustomComboBox::ListBar() {
  TRect inner = ListInner();
  TRect area = ListItemsArea();
  TScrollBarState bar;
  bar.Bounds = Rect(area.right, inner.top, inner.right, inner.bottom);
  bar.Max = ItemCount() - 1;
  bar.PageSize = ListVisibleCount();
  bar.Position = FListTop;
  bar.Enabled = Enabled();
  bar.PressedPart = FPressedPart;
  return bar;
}

int TCustomComboBox::ListItemAt(TPoint Point) {
  TRect area = ListItemsArea();
  if (!PtInRect(&area, Point)) return -1;
  int y = area.top;
  for (int i = FListTop; i < ItemCount(); ++i) {
    y += HeightOf(i);
    if (Point.y < y) return i;
  }
  return -1;
}

TRect TCustomComboBox::ListItemRect(int Index) {
  if (Index < FListTop || Index >= ItemCount()) return TRect{};
  TRect area = ListItemsArea();
  int y = area.top;
  for (int i = FListTop; i < Index; ++i) y += HeightOf(i);
  if (y >= area.bottom) return TRect{};
  return Rect(area.left, y, area.right, y + HeightOf(Index));
}

void TCustomComboBox::InvalidateList() {
  if (FListHandle)
    InvalidateRect(FListHandle, nullptr, TRUE);
  else if (FStyle == csSimple)
    Invalidate();
}

void TCustomComboBox::DropDownList() {
  if (FListHandle || !Parent()) return;
  std::shared_ptr<const bool> life = AliveToken();
  // The parent hears first, and may still fill the list.
  Notify(CBN_DROPDOWN);
  if (!*life || FListHandle) return;
  EnsureListClass();
  TPoint origin = ClientToScreen(Point(0, Height()));
  HWND wnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, ListClassName, "", WS_POPUP, origin.x,
                            origin.y, Width(), DropHeight(), Handle(), nullptr, nullptr, nullptr);
  if (!wnd) return;
  SetWindowLong(wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<intptr_t>(FListInstance)));
  FListHandle = wnd;
  FListTop = 0;
  FDropIndex = FItemIndex;
  ScrollListTo(FDropIndex);
  ShowWindow(wnd, SW_SHOWNA);
  SetCapture(wnd);
  Invalidate();
}

void TCustomComboBox::DestroyList() {
  if (!FListHandle) return;
  HWND wnd = FListHandle;
  FListHandle = nullptr;
  FPressedPart = SB_NOWHERE;
  FButtonHeld = false;
  if (GetCapture() == wnd) ReleaseCapture();
  DestroyWindow(wnd);
}

void TCustomComboBox::CloseUp() {
  if (!FListHandle) return;
  DestroyList();
  Invalidate();
  Notify(CBN_CLOSEUP);
}

void TCustomComboBox::SelectFromList(int Index) {
  std::shared_ptr<const bool> life = AliveToken();
  Notify(CBN_SELENDOK);
  if (!*life) return;
  CloseUp();
  if (*life) SelectByUser(Index);
}

void TCustomComboBox::UpdateListWindow() {
  if (!FListHandle) {
    if (FStyle == csSimple) SetListTop(FListTop);
    return;
  }
  TPoint origin = ClientToScreen(Point(0, Height()));
  SetWindowPos(FListHandle, nullptr, origin.x, origin.y, Width(), DropHeight(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetListTop(FListTop);
  InvalidateList();
}

LRESULT TCustomComboBox::ListWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_PAINT:
      if (!WParam) break;
      PaintList(reinterpret_cast<HDC>(WParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting fills every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (Wnd == FListHandle && Enabled())
        HandleListMouse(Msg, WParam, Point(GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)));
      return 0;
    case WM_MOUSEWHEEL:
      SetListTop(FListTop - static_cast<SHORT>(HIWORD(WParam)) * 3 / WHEEL_DELTA);
      return 0;
    case WM_CAPTURECHANGED:
      FPressedPart = SB_NOWHERE;
      break;
    case WM_NCDESTROY:
      if (Wnd == FListHandle) FListHandle = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// Mouse on the list: in the dropped list's client coordinates, or the
// combo box's for csSimple.
void TCustomComboBox::HandleListMouse(UINT Msg, WPARAM WParam, TPoint Point) {
  bool popup = FStyle != csSimple;
  HWND owner = popup ? FListHandle : Handle();
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      TRect inner = ListInner();
      InflateRect(&inner, 1, 1);
      if (popup && !PtInRect(&inner, Point)) {
        // A press outside the dropped list (which holds the capture) closes it.
        CloseUp();
        return;
      }
      if (ListNeedsBar()) {
        TScrollBarState bar = ListBar();
        if (PtInRect(&bar.Bounds, Point)) {
          FPressedPart = ScrollBarHitTest(bar, Point);
          FThumbGrab = Point.y - ScrollBarThumbRect(bar).top;
          if (FPressedPart != SB_THUMBTRACK && FPressedPart != SB_NOWHERE)
            SetListTop(ScrollBarStep(bar, FPressedPart));
          if (!popup) SetCapture(owner);
          InvalidateList();
          return;
        }
      }
      int item = ListItemAt(Point);
      if (item < 0) return;
      if (popup) {
        FDropIndex = item;
        InvalidateList();
        return;
      }
      std::shared_ptr<const bool> life = AliveToken();
      SelectByUser(item);
      if (*life && Msg == WM_LBUTTONDBLCLK) Notify(CBN_DBLCLK);
      return;
    }
    case WM_MOUSEMOVE: {
      if (FPressedPart == SB_THUMBTRACK) {
        TScrollBarState bar = ListBar();
        SetListTop(ScrollBarPositionAt(bar, Point.y - bar.Bounds.top - FThumbGrab));
        return;
      }
      if (!popup || FPressedPart != SB_NOWHERE) return;
      int item = ListItemAt(Point);
      if (item >= 0 && item != FDropIndex) {
        FDropIndex = item;
        InvalidateList();
      }
      return;
    }
    case WM_LBUTTONUP: {
      if (FButtonHeld) {
        FButtonHeld = false;
        Invalidate();
      }
      if (FPressedPart != SB_NOWHERE) {
        FPressedPart = SB_NOWHERE;
        if (!popup && GetCapture() == owner) ReleaseCapture();
        InvalidateList();
        return;
      }
      int item = popup ? ListItemAt(Point) : -1;
      if (item >= 0) SelectFromList(item);
      return;
    }
    default:
      return;
  }
}

// ---- Painting
// ------------------------------------------------------------------------------------

void TCustomComboBox::PaintWindow(HDC DC) {
  RECT client = ClientRect();
  if (FStyle == csSimple) {
    RECT field = Rect(0, 0, client.right, FieldHeight());
    FillRect(DC, &field, Brush()->Handle());
    DrawEdge(DC, &field, EDGE_SUNKEN, BF_RECT);
    PaintEditField(DC);
    PaintList(DC);
    return;
  }
  FillRect(DC, &client, Brush()->Handle());
  DrawEdge(DC, &client, EDGE_SUNKEN, BF_RECT);
  RECT button = ButtonRect();
  DrawFrameControl(
      DC, &button, DFC_SCROLL,
      DFCS_SCROLLCOMBOBOX | (FButtonHeld ? DFCS_PUSHED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
  if (HasEdit()) {
    PaintEditField(DC);
    return;
  }
  TRect item = FieldRect();
  InflateRect(&item, -1, -1);
  UINT state = ODS_COMBOBOXEDIT;
  if (Focused() && !DroppedDown()) state |= ODS_SELECTED | ODS_FOCUS;
  PaintItem(DC, FItemIndex, item, state);
}

void TCustomComboBox::PaintEditField(HDC DC) {
  TRect area = EditTextRect();
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  FCanvas->SetHandle(DC);
  FCanvas->Font()->Assign(Font());
  int height = ItemHeight();
  if (IsOwnerDraw()) height = FontLineHeight(Font());
  int x = area.left + 1 - FEditScrollX;
  int y = area.top + (area.Height() - height) / 2;
  bool focused = Focused();
  if (!FEdit.Text.empty()) {
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    FCanvas->TextOut(x, y, FEdit.Text);
  }
  if (focused && FEdit.SelLength() > 0) {
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clHighlight);
    FCanvas->Font()->SetColor(clHighlightText);
    FCanvas->TextRect(Rect(x + EditX(FEdit.SelStart()), y, x + EditX(FEdit.SelEnd()), y + height),
                      x, y, FEdit.Text);
  }
  if (focused) {
    int caret = x + EditX(FEdit.Caret);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clWindowText);
    FCanvas->FillRect(Rect(caret, y, caret + 1, y + height));
  }
  FCanvas->SetHandle(nullptr);
  RestoreDC(DC, saved);
}

void TCustomComboBox::PaintList(HDC DC) {
  bool popup = FStyle != csSimple;
  TRect inner = ListInner();
  RECT outer = inner;
  InflateRect(&outer, popup ? 1 : 2, popup ? 1 : 2);
  FillRect(DC, &outer, Brush()->Handle());
  if (popup)
    DrawEdge(DC, &outer, BDR_RAISEDOUTER, BF_RECT | BF_MONO);
  else
    DrawEdge(DC, &outer, EDGE_SUNKEN, BF_RECT);
  TRect area = ListItemsArea();
  int saved = SaveDC(DC);
  IntersectClipRect(DC, area.left, area.top, area.right, area.bottom);
  int highlighted = popup ? FDropIndex : FItemIndex;
  int y = area.top;
  for (int i = FListTop; i < ItemCount() && y < area.bottom; ++i) {
    UINT state = 0;
    if (i == highlighted) state = popup ? ODS_SELECTED | ODS_FOCUS : ODS_SELECTED;
    PaintItem(DC, i, Rect(area.left, y, area.right, y + HeightOf(i)), state);
    y += HeightOf(i);
  }
  RestoreDC(DC, saved);
  if (ListNeedsBar()) DrawScrollBar(DC, ListBar());
}

void TCustomComboBox::PaintItem(HDC DC, int Index, const TRect& Rect, UINT State) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(Handle()));
  item.itemID = static_cast<UINT>(Index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = State | (Enabled() ? 0 : ODS_DISABLED);
  item.hwndItem = Handle();
  item.hDC = DC;
  item.rcItem = Rect;
  item.itemData = Index >= 0 ? static_cast<ULONG_PTR>(FItems[Index].Data) : 0;
  HWND parent = GetParent(Handle());
  if (IsOwnerDraw() && parent)
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  else
    DispatchDrawItem(item);
}

void TCustomComboBox::DispatchDrawItem(const DRAWITEMSTRUCT& Item) {
  TOwnerDrawState state = OwnerDrawState(Item.itemState);
  auto index = static_cast<int>(Item.itemID);
  FCanvas->SetHandle(Item.hDC);
  try {
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->Assign(Brush());
    if (index >= 0 && state.Contains(odSelected)) {
      FCanvas->Brush()->SetColor(clHighlight);
      FCanvas->Font()->SetColor(clHighlightText);
    } else if (state.Contains(odDisabled) && !IsOwnerDraw()) {
      FCanvas->Font()->SetColor(clGrayText);
    }
    if (index >= 0 && index < ItemCount()) {
      if (IsOwnerDraw()) {
        DrawItem(index, Item.rcItem, state);
      } else {
        // Standard items sit in the middle of their row.
        FCanvas->FillRect(Item.rcItem);
        int y = Item.rcItem.top + (Item.rcItem.Height() - ItemHeight()) / 2;
        FCanvas->TextOut(Item.rcItem.left + 2, y, FItems[index].Text);
      }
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

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->FillRect(Rect);
  FCanvas->TextOut(Rect.left + 2, Rect.top, FItems[Index].Text);
}
