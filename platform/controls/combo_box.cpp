/*
 * Implements the combo box's behaviour and painting itself, over a window of the system's ComboBox
 * class. FItems and FItemIndex hold the rows and the choice, FEdit holds the typed text in styles
 * with an edit field, and GetText picks between the two. Changes by the program end in SelectItem
 * or ApplyText; picks by the user go through SelectByUser, which adds CBN_SELCHANGE.
 * SyncWindowText then copies the text to the window. Input arrives in DefaultHandler and is passed
 * on to the mouse, key and character handlers.
 */
#include "platform/controls/combo_box.h"

// Sections: registration and life; items; selection and text; mouse and
// keys; geometry; painting. The window's messages are in
// combo_box_messages.cpp, the list in combo_box_list.cpp (the dropped list
// itself in combo_drop_list.cpp), the edit field in combo_edit_field.cpp.

#include "platform/controls/combo_drop_list.h"
#include "platform/controls/look.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/text_case.h"
#include "platform/windows/win_api.h"

// ---- Registration and life ---------------------------------------------------------------

REGISTER_CLASS(TCustomComboBox)
REGISTER_CLASS(TComboBox)

void TComboBox::Publish(TClassBuilder<TComboBox>& c) {
  c.Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, csDropDown);
  c.Publish("Color", clWindow);
  c.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount,
             8);
  c.Publish({"Enabled", "Font"});
  // The height is stored for the owner-drawn styles alone; in the others ItemHeight is computed
  // from the font.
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

// FView and FEdit get callbacks instead of values, so they ask for the rectangles, count and row
// heights as these stand at the time of use.
TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FView([this] { return ListInner(); }, [this] { return ItemCount(); },
            [this](int Index) { return HeightOf(Index); }),
      FItemsView(new TItemListStrings(this)),
      FCanvas(new TCanvas),
      FEdit(Font(), [this] { return EditTextRect(); }) {
  SetTabStop(true);
  SetColor(clWindow);
  // Clicks come from CBN_SELCHANGE, not from the mouse itself.
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csFixedHeight});
  FEdit.Utf8 = Font()->Charset() == DEFAULT_CHARSET;
  SetBounds(Left(), Top(), 145, FieldHeight());
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

TCustomComboBox::~TCustomComboBox() {
  // The list goes first, while the items view and the canvas still exist.
  DestroyList();
  delete FItemsView;
  delete FCanvas;
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = "ComboBox";
  // The new window starts with the current text, so recreating it for a style change does not lose
  // the text.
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
      // Both owner-drawn styles are pick-only lists. CBS_HASSTRINGS says that the rows still have
      // text although the program draws them.
      Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      break;
    case csOwnerDrawVariable:
      Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
      break;
  }
  Params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  if (FSorted) Params.Style |= CBS_SORT;
}

// A simple box's height includes its list, but its Height may be read while the style is still
// another one, and SetBounds then replaces it with the field height. SetBounds keeps the value it
// was given in FLoadedHeight, and it is applied here once the style is known. For example, a
// height of 120 read before the style becomes csSimple is restored to 120.
void TCustomComboBox::Loaded() {
  TWinControl::Loaded();
  if (FStyle == csSimple && FLoadedHeight > 0) SetBounds(Left(), Top(), Width(), FLoadedHeight);
  FLoadedHeight = 0;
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
  return FItems.At(Index).Text;
}

void TCustomComboBox::SetItemText(int Index, const String& S) {
  FItems.At(Index).Text = S;
  if (FStyle == csOwnerDrawVariable) Measure(Index);
  if (Index == FItemIndex) SyncWindowText();
  Invalidate();
  InvalidateList();
}

TObject* TCustomComboBox::ItemObject(int Index) const {
  return reinterpret_cast<TObject*>(FItems.At(Index).Data);
}

void TCustomComboBox::SetItemObject(int Index, TObject* AObject) {
  FItems.At(Index).Data = reinterpret_cast<LPARAM>(AObject);
}

// A sorted box chooses the row itself and returns it; otherwise the item goes to the end.
// InsertItem uses the index it is given and does not check the sort order.
int TCustomComboBox::AddItem(const String& S, TObject* AObject) {
  int index = FSorted ? FItems.SortedPlace(S) : ItemCount();
  InsertItem(index, S, AObject);
  return index;
}

// The row must be in FItems before Measure, which writes the height into it. FItemIndex is
// adjusted because an insertion above the chosen item moves that item down.
void TCustomComboBox::InsertItem(int Index, const String& S, TObject* AObject) {
  FItems.Insert(Index, S, reinterpret_cast<LPARAM>(AObject));
  FollowInsertion(FItemIndex, Index);
  if (FDropList) FDropList->ItemInserted(Index);
  if (FStyle == csOwnerDrawVariable) Measure(Index);
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::DeleteItem(int Index) {
  FItems.Delete(Index);
  // Noted before FollowDeletion, which may change FItemIndex and so hide that the chosen item was
  // the one deleted.
  bool wasChosen = FItemIndex == Index;
  FollowDeletion(FItemIndex, Index);
  if (wasChosen) SyncWindowText();
  if (FDropList) FDropList->ItemDeleted(Index);
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::ResetContent() {
  FItems.Clear();
  // Must be cleared before SyncWindowText: in a box without an edit field GetText would otherwise
  // index into the emptied list.
  FItemIndex = -1;
  if (FDropList) FDropList->ItemsReset();
  FView.SetTop(0);
  if (HasEdit()) FEdit.SetText(String());
  FEdit.ScrollX = 0;
  SyncWindowText();
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::Measure(int Index) {
  FItems[Index].Height =
      MeasureListRow(this, ODT_COMBOBOX, Index, Width(), FItemHeight, FItems[Index].Data);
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
    FEdit.ScrollX = 0;
  }
  SyncWindowText();
  Invalidate();
  if (DroppedDown() && Index >= 0) SetListIndex(Index);
  InvalidateList();
}

// An index out of range clears the selection: with 3 items, 3 becomes -1.
void TCustomComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= ItemCount()) Value = -1;
  SelectItem(Value);
}

// Picking the item that is already chosen sends no CBN_SELCHANGE, but an open list is still set
// back to that row.
void TCustomComboBox::SelectByUser(int Index) {
  if (Index == FItemIndex) {
    if (DroppedDown()) SetListIndex(Index);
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

// With an edit field the text is taken as it is, and the selection is dropped if its item reads
// differently. Without one the text must name an item: an unknown text leaves the selection alone,
// while an empty text with no matching item clears it. TextChanged runs in each case.
void TCustomComboBox::ApplyText(const String& Value) {
  if (HasEdit()) {
    FEdit.SetText(Value);
    FEdit.ScrollX = 0;
    if (FItemIndex >= 0 && FItems[FItemIndex].Text != Value) FItemIndex = -1;
    SyncWindowText();
    Invalidate();
    TextChanged();
    return;
  }
  int index = FItems.Find(Value, -1, true);
  if (index >= 0 || Value.empty()) SelectItem(index);
  TextChanged();
}

void TCustomComboBox::SyncWindowText() {
  if (!HandleAllocated()) return;
  String text = GetText();
  // The window manager keeps a copy, for those who read the window's record.
  TMessage store{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), 0};
  // Calls the base handler directly, so storing the copy does not pass through this control's own
  // message handling. The local string keeps the buffer alive during the call.
  TWinControl::DefaultHandler(store);
}

void TCustomComboBox::EditChanged() {
  // Typing away from the selected item's text leaves no item selected.
  if (FItemIndex >= 0 && FItems[FItemIndex].Text != FEdit.Text) FItemIndex = -1;
  FEdit.ScrollCaret();
  SyncWindowText();
  Invalidate();
  // A handler for the first notification may destroy the control. The token outlives it and tells
  // whether the members may still be touched for the second.
  std::shared_ptr<const bool> life = AliveToken();
  Notify(CBN_EDITUPDATE);
  if (*life) Notify(CBN_EDITCHANGE);
}

// Moves the caret and drops any selected range, so SetSelStart has to come before SetSelLength: 2
// and then 3 selects from 2 to 5. A negative length counts as 0.
void TCustomComboBox::SetSelStart(int Value) {
  FEdit.Select(Value, Value);
  FEdit.ScrollCaret();
  Invalidate();
}

void TCustomComboBox::SetSelLength(int Value) {
  FEdit.Select(FEdit.SelStart(), FEdit.SelStart() + std::max(0, Value));
  FEdit.ScrollCaret();
  Invalidate();
}

// The text is read before FStyle changes, because GetText depends on whether the style has an edit
// field. A chosen item's text takes precedence over it in the new field. The window is recreated
// because CreateParams turns the style into creation flags.
void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  String text = GetText();
  FStyle = Value;
  if (HasEdit()) {
    FEdit.SetText(FItemIndex >= 0 ? FItems[FItemIndex].Text : text);
    FEdit.ScrollX = 0;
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
  if (Value) {
    // placeOf maps old rows to new ones, so the same item stays chosen. Sorting "b", "a" with row
    // 0 chosen gives placeOf[0] = 1, and FItemIndex becomes 1. Turning sorting off leaves the
    // order as it is.
    std::vector<int> placeOf = FItems.Sort();
    if (FItemIndex >= 0) FItemIndex = placeOf[FItemIndex];
  }
  DestroyList();
  RecreateWnd();
  Invalidate();
}

// FFontHeight caches the measured line height; zero or less means it has yet to be measured, which
// is why this const method may write to it.
int TCustomComboBox::ItemHeight() const {
  if (IsOwnerDraw()) return FItemHeight;
  auto* self = const_cast<TCustomComboBox*>(this);
  if (self->FFontHeight <= 0) self->FFontHeight = FontLineHeight(Font());
  return FFontHeight;
}

// The value is kept in the other styles too and takes effect when the style becomes owner-drawn.
// There the field height follows from it, so the bounds are set again.
void TCustomComboBox::SetItemHeight(int Value) {
  if (Value <= 0) return;
  FItemHeight = Value;
  if (IsOwnerDraw()) SetBounds(Left(), Top(), Width(), Height());
  UpdateListWindow();
  Invalidate();
}

void TCustomComboBox::FontChanged() {
  TWinControl::FontChanged();
  // Must be reset before SetBounds, which reaches the cache through FieldHeight and would
  // otherwise keep the old font's height.
  FFontHeight = 0;
  FEdit.Utf8 = Font()->Charset() == DEFAULT_CHARSET;
  if (!IsOwnerDraw()) SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The window is as high as its field; the list drops below it.
  if (FStyle != csSimple) {
    if (ComponentState().Contains(csLoading)) FLoadedHeight = AHeight;
    AHeight = FieldHeight();
  }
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
      // Whoever took the capture, no button release may follow, so the drag has to end here.
      FEdit.Selecting = false;
      if (FStyle == csSimple) FView.ReleaseBar();
      break;
    case WM_SETFOCUS:
      TWinControl::DefaultHandler(Message);
      if (HasEdit()) FEdit.Select(0, static_cast<int>(FEdit.Text.size()));
      Invalidate();
      Notify(CBN_SETFOCUS);
      return;
    case WM_KILLFOCUS: {
      TWinControl::DefaultHandler(Message);
      FEdit.Selecting = false;
      Invalidate();
      // Closing the list can run program code that destroys the control, so the token is checked
      // before the parent is told.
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
  // In a simple box the mouse belongs to the list outside the field, except during a text drag
  // that began in the field, which keeps going to the edit code.
  if (FStyle == csSimple && !inEdit && !FEdit.Selecting) {
    HandleListMouse(Message.Msg, p);
    return;
  }
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (inEdit) {
        FEdit.Press(p.x, Message.Msg == WM_LBUTTONDBLCLK, (Message.WParam & MK_SHIFT) != 0);
        if (FEdit.Selecting) SetCapture(Handle());
        Invalidate();
        return;
      }
      // The button, or anywhere on a box that only picks from its list.
      if (press) {
        // Held only when this press opens the list. It is set before the list drops, so the button
        // can be drawn pushed meanwhile, and taken back if the list did not stay open.
        FButtonHeld = !DroppedDown();
        SetDroppedDown(!DroppedDown());
        if (FButtonHeld && !DroppedDown()) FButtonHeld = false;
        Invalidate();
      }
      return;
    case WM_MOUSEMOVE:
      if (!FEdit.Selecting) return;
      FEdit.Drag(p.x);
      Invalidate();
      return;
    case WM_LBUTTONUP:
      if (FButtonHeld) {
        FButtonHeld = false;
        Invalidate();
      }
      if (!FEdit.Selecting) return;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once. The test of
      // GetCapture avoids releasing another window's capture.
      FEdit.Selecting = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      return;
    default:
      return;
  }
}

// Keys are offered in order: opening and closing the list, then the edit field, then moving the
// selection. What the edit field uses never reaches the list.
void TCustomComboBox::HandleKeyDown(TMessage& Message) {
  int key = static_cast<int>(Message.WParam);
  bool alt = Message.Msg == WM_SYSKEYDOWN;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool dropped = DroppedDown();
  if (FStyle != csSimple) {
    // F4 alone or Alt with an up or down arrow toggles the list. Alt+F4 is excluded here and goes
    // on to the inherited handler.
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
      SetDroppedDown(!dropped);
      return;
    }
    if (dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
      // Enter takes the highlighted row; Esc, or Enter with no row highlighted, just closes the
      // list.
      if (key == VK_RETURN && ListIndex() >= 0)
        SelectFromList(ListIndex());
      else
        CloseUp();
      return;
    }
  }
  if (alt) {
    TWinControl::DefaultHandler(Message);
    return;
  }
  bool changed = false;
  if (HasEdit() && FEdit.Key(key, shift, ctrl, changed)) {
    if (changed)
      EditChanged();
    else
      Invalidate();
    return;
  }
  int count = ItemCount();
  if (count == 0) return;
  int current = ListIndex();
  // A page is one row less than the list shows, so one row stays in view as context: with 8 rows
  // showing out of 20 items it is 7. The lower bound of 1 keeps the keys moving when there is a
  // single row.
  int page = std::max(1, std::min(FDropDownCount, count) - 1);
  int target = ListKeyTarget(key, current, count, page, true);
  if (target >= 0) SelectByUser(target);
}

void TCustomComboBox::HandleChar(TMessage& Message) {
  char ch = static_cast<char>(Message.WParam);
  // Compared as unsigned, since characters from 0x80 up can be negative as char and would be taken
  // for control characters below 0x20.
  auto byte = static_cast<unsigned char>(ch);
  if (!HasEdit()) {
    // Typing picks the next item that starts with the letter.
    if (byte < 0x20 || ItemCount() == 0) return;
    int found = FItems.Find(String(1, ch), FItemIndex, false);
    if (found >= 0) SelectByUser(found);
    return;
  }
  if (FEdit.Char(ch)) EditChanged();
}

// ---- Geometry ----------------------------------------------------------------------------------

int TCustomComboBox::FieldHeight() const {
  return IsOwnerDraw() ? FItemHeight + 6 : ItemHeight() + 8;
}

// Lies inside the 2-pixel sunken edge. In a client of 145 by 21 with a scroll bar thickness of 16
// it spans 127 to 143 across and 2 to 19 down. A simple box has no button and gets an empty
// rectangle.
TRect TCustomComboBox::ButtonRect() {
  TRect client = ClientRect();
  if (FStyle == csSimple) return TRect{};
  int width = ScrollBarThickness();
  return Rect(client.right - 2 - width, 2, client.right - 2, client.bottom - 2);
}

// The part left of the button, 2 to 127 in that example. A simple box's client also contains the
// list, so its field is bounded by FieldHeight instead of the client's bottom.
TRect TCustomComboBox::FieldRect() {
  TRect client = ClientRect();
  if (FStyle == csSimple) return Rect(2, 2, client.right - 2, FieldHeight() - 2);
  return Rect(2, 2, ButtonRect().left, client.bottom - 2);
}

TRect TCustomComboBox::EditTextRect() {
  TRect field = FieldRect();
  return Rect(field.left + 1, field.top, field.right - 1, field.bottom);
}

// ---- Painting
// ------------------------------------------------------------------------------------

void TCustomComboBox::PaintWindow(HDC DC) {
  RECT client = ClientRect();
  if (FStyle == csSimple) {
    RECT field = Rect(0, 0, client.right, FieldHeight());
    FillRect(DC, &field, Brush()->Handle());
    DrawEdge(DC, &field, EDGE_SUNKEN, BF_RECT);
    FEdit.Paint(DC, FCanvas, IsOwnerDraw() ? FontLineHeight(Font()) : ItemHeight(), Focused(),
                Enabled());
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
    FEdit.Paint(DC, FCanvas, IsOwnerDraw() ? FontLineHeight(Font()) : ItemHeight(), Focused(),
                Enabled());
    return;
  }
  TRect item = FieldRect();
  InflateRect(&item, -1, -1);
  UINT state = ODS_COMBOBOXEDIT;
  // While the list is open the highlight belongs to its rows, so the field is drawn as selected
  // only when it has the focus and the list is closed.
  if (Focused() && !DroppedDown()) state |= ODS_SELECTED | ODS_FOCUS;
  // FItemIndex may be -1 here, when nothing is chosen.
  PaintItem(DC, FItemIndex, item, state);
}
