/*
 * Lays a transparent window over a form being designed, so that mouse and keys reach the designer
 * instead of the form's controls. WndProc turns messages into calls that find the component under
 * the pointer, then select, move, create or delete through the TDesignedForm, which holds the
 * selection. A press records the start positions that later moves and the release rely on, unless
 * a class is waiting to be dropped. Paint adds icons for components without a window place and
 * handles for the selection. Whatever may put another window on top must be followed by FitToForm,
 * or the glass loses its input there.
 */
#include "tools/designer/design_surface.h"

// Sections: placing the glass; finding components; mouse and keys; the
// context menu; painting.

#include <algorithm>

#include "platform/controls/forms.h"
#include "platform/designer/component_editor.h"
#include "platform/designer/designed_form.h"
#include "platform/windows/win_api.h"

namespace {

constexpr int HandleSize = 5;
constexpr int IconSize = 28;

// The 16-bit casts keep the sign. While the mouse is captured it can leave the window to the left
// or top, and 0xFFFB must then read as -5, not as 65531.
TPoint MousePoint(LPARAM LParam) {
  return {static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(LParam))),
          static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(LParam)))};
}

// The right and bottom edges do not count as inside, and an empty rectangle contains no point, so
// a component without a place is not hit.
bool InRect(const TRect& R, TPoint P) {
  return PtInRect(&R, P) != FALSE;
}

// Counts the steps up to the topmost parent: on a form without a parent, a direct child gives 1
// and a control in a panel there gives 2.
int ParentDepth(TControl* Control) {
  int depth = 0;
  for (TWinControl* p = Control->Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// The initials a component's icon shows: the capitals of its class name after the T.
String Initials(const String& ClassName) {
  // Starting at 1 skips the T, and three letters are the limit: TPopupMenu gives PM. A name
  // without further capitals falls back to its first two characters.
  String letters;
  for (size_t i = 1; i < ClassName.size() && letters.size() < 3; ++i)
    if (ClassName[i] >= 'A' && ClassName[i] <= 'Z') letters += ClassName[i];
  return letters.empty() ? ClassName.substr(0, 2) : letters;
}

}  // namespace

// ---- Placing the glass ----------------------------------------------------------

TDesignSurface::TDesignSurface(TDesignedForm* Designed)
    : TCustomControl(nullptr), FDesigned(Designed) {
  // The glass has the form as parent but no owner, so the loops over the form's components do not
  // come across the glass itself.
  TCustomForm* form = Designed->Form();
  SetName("DesignSurface");
  SetParent(form);
  FitToForm();
  // The form tells the glass when it is resized.
  FFormProc = form->WindowProc;
  // The low four bits of a system command are used by Windows itself, so they are masked off
  // before the comparison. The lambda holds this, which is why the destructor has to put the
  // form's own procedure back.
  form->WindowProc = [this](TMessage& Message) {
    // The designed form stays while it is designed: its close box does nothing.
    if (Message.Msg == WM_CLOSE ||
        (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_CLOSE))
      return;
    // The form handles the message first, so its client size is up to date when FitToForm reads
    // it.
    FFormProc(Message);
    if (Message.Msg == WM_SIZE) FitToForm();
  };
}

// The form may be gone before the glass; then there is no procedure to restore.
TDesignSurface::~TDesignSurface() {
  if (TCustomForm* form = FDesigned->Form(); form && FFormProc) form->WindowProc = FFormProc;
  if (FContextMenu) FContextMenu->Free();
}

// Without CS_DBLCLKS Windows sends a second press instead of WM_LBUTTONDBLCLK, and DoubleClickAt
// would not be reached. The base call comes first so that the flag is added to the style it sets.
void TDesignSurface::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ClassStyle |= CS_DBLCLKS;
}

void TDesignSurface::FitToForm() {
  TCustomForm* form = FDesigned->Form();
  // A control whose Visible is False is still designed: its window is shown,
  // its property stays what the file says.
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TWinControl*>(form->Components(i));
        control && !control->Visible() && control->Parent())
      ShowWindow(control->Handle(), SW_SHOWNA);
  // Covers the whole client area, then goes above the controls, including any that were just shown
  // or created.
  SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
  BringToFront();
  Invalidate();
}

// ---- Finding components -------------------------------------------------------------

std::vector<TComponent*> TDesignSurface::NonVisualComponents() {
  // The order is that of the form's components, and ComponentRect takes an icon's place from its
  // index here. Removing a component therefore moves the icons after it one place to the left.
  std::vector<TComponent*> found;
  TCustomForm* form = FDesigned->Form();
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (!form->Components(i)->HasParent()) found.push_back(form->Components(i));
  return found;
}

// Answers in client coordinates of the form, the same ones the mouse points use. A control's
// bounds count from its parent's client area, so they are shifted by the distance between the two
// client origins: with the parent at 140, 160 on screen and the form at 100, 100, a control at 8,
// 8 lands at 48, 68. A component that has no place gives an empty rectangle.
TRect TDesignSurface::ComponentRect(TComponent* Component) {
  TCustomForm* form = FDesigned->Form();
  if (Component == form) return {0, 0, form->ClientWidth(), form->ClientHeight()};
  if (auto* control = dynamic_cast<TControl*>(Component)) {
    if (!control->Parent()) return {};
    TPoint origin = control->Parent()->ClientOrigin();
    TPoint formOrigin = form->ClientOrigin();
    TRect r = control->BoundsRect();
    int dx = origin.x - formOrigin.x, dy = origin.y - formOrigin.y;
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  }
  std::vector<TComponent*> icons = NonVisualComponents();
  auto it = std::find(icons.begin(), icons.end(), Component);
  if (it == icons.end()) return {};
  int index = static_cast<int>(it - icons.begin());
  // Icons stand in a row at the bottom, 34 pixels apart: in a form 200 high the third one starts
  // at 76, 164. In a very low form the row stays at the top edge instead of leaving the window.
  int x = 8 + index * (IconSize + 6);
  int y = std::max(0, form->ClientHeight() - IconSize - 8);
  return {x, y, x + IconSize, y + IconSize};
}

// Icons are tried first because they are painted over the controls. The result is never null:
// where nothing else is hit, it is the form.
TComponent* TDesignSurface::ComponentAt(TPoint Point) {
  TCustomForm* form = FDesigned->Form();
  for (TComponent* c : NonVisualComponents())
    if (InRect(ComponentRect(c), Point)) return c;
  TControl* best = nullptr;
  int bestDepth = -1;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(form->Components(i));
    if (!control || !InRect(ComponentRect(control), Point)) continue;
    // Deeper nesting wins, and at equal depth a windowed control beats one without a window, since
    // it covers it. On the form a label scores 2 and a button 3; a label inside a panel scores 4.
    // On a tie the later component wins.
    int depth = ParentDepth(control) * 2 + (dynamic_cast<TWinControl*>(control) ? 1 : 0);
    if (depth >= bestDepth) {
      best = control;
      bestDepth = depth;
    }
  }
  return best ? static_cast<TComponent*>(best) : form;
}

// Climbs from the component under the point to the nearest window that accepts controls, so a drop
// on a label in a panel goes into the panel. An icon has no parent to climb to and leads to the
// form.
TWinControl* TDesignSurface::DropParentAt(TPoint P) {
  for (TComponent* c = ComponentAt(P); c;
       c = dynamic_cast<TControl*>(c)
               ? static_cast<TComponent*>(dynamic_cast<TControl*>(c)->Parent())
               : nullptr) {
    auto* win = dynamic_cast<TWinControl*>(c);
    if (win && (win == FDesigned->Form() || win->ControlStyle().Contains(csAcceptsControls)))
      return win;
  }
  return FDesigned->Form();
}

// ---- Mouse and keys -------------------------------------------------------------------

void TDesignSurface::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      // Clear glass: the form and its controls show through.
      Message.Result = 1;
      return;
    case WM_LBUTTONDOWN:
      MouseDownAt(MousePoint(Message.LParam), KeysToShiftState(static_cast<WORD>(Message.WParam)));
      return;
    case WM_MOUSEMOVE:
      if (FDragging) DragTo(MousePoint(Message.LParam));
      return;
    case WM_LBUTTONUP:
      MouseUpAt();
      return;
    case WM_LBUTTONDBLCLK:
      DoubleClickAt(MousePoint(Message.LParam));
      return;
    // Swallowed here; the menu opens when the button is released.
    case WM_RBUTTONDOWN:
      return;
    case WM_RBUTTONUP:
      RightClickAt(MousePoint(Message.LParam));
      return;
    case WM_KEYDOWN: {
      TShiftState shift;
      // GetKeyState sets the high bit while a key is down, which makes the value negative.
      if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
      if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
      if (KeyDownOf(static_cast<Word>(Message.WParam), shift)) return;
      break;
    }
    // Claims arrows and the other keys, so that dialog navigation does not take them before
    // KeyDownOf sees them.
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

void TDesignSurface::MouseDownAt(TPoint P, TShiftState Shift) {
  if (CanFocus()) SetFocus();
  // With a class waiting, the press places a component and neither selects nor drags.
  if (FDropClass) return Drop(P);
  TComponent* hit = ComponentAt(P);
  std::vector<TComponent*> selection = FDesigned->GetSelections();
  bool selected = std::find(selection.begin(), selection.end(), hit) != selection.end();
  // Shift toggles the component in the selection. A plain press on one that is already selected
  // leaves the selection alone, so that several components can be dragged together.
  if (Shift.Contains(ssShift) && hit != FDesigned->Form()) {
    if (selected)
      selection.erase(std::remove(selection.begin(), selection.end(), hit), selection.end());
    else
      selection.push_back(hit);
    FDesigned->SetSelections(selection);
  } else if (!selected) {
    FDesigned->SelectComponent(hit);
  }
  Invalidate();
  // Taken after the selection has changed, so the drag moves what is selected now. Icons have no
  // position to drag and are left out.
  FDragOrigins.clear();
  for (TComponent* c : FDesigned->GetSelections())
    if (auto* control = dynamic_cast<TControl*>(c); control && c != FDesigned->Form())
      FDragOrigins.push_back({control, {control->Left(), control->Top()}});
  FDragging = !FDragOrigins.empty() && hit != FDesigned->Form();
  FMoved = false;
  FDragStart = P;
  // Capture keeps moves and the release coming when the pointer leaves the glass.
  if (FDragging) SetCapture(Handle());
}

void TDesignSurface::DragTo(TPoint P) {
  int dx = P.x - FDragStart.x, dy = P.y - FDragStart.y;
  // A shift of one pixel still counts as a click. Once moving, small distances are followed too,
  // so a control can be dragged back to its start.
  if (!FMoved && std::abs(dx) < 2 && std::abs(dy) < 2) return;
  FMoved = true;
  // Each position is the recorded start plus the whole distance, not a step from the last move, so
  // nothing adds up over a long drag.
  for (auto& [control, origin] : FDragOrigins)
    control->SetBounds(origin.x + dx, origin.y + dy, control->Width(), control->Height());
  Invalidate();
}

void TDesignSurface::MouseUpAt() {
  if (!FDragging) return;
  FDragging = false;
  ReleaseCapture();
  // Reported once at the end of a drag, and not at all for a plain click.
  if (FMoved) FDesigned->Modified();
  FMoved = false;
}

void TDesignSurface::DoubleClickAt(TPoint P) {
  TComponent* hit = ComponentAt(P);
  FDesigned->SelectComponent(hit);
  GetComponentEditor(hit, FDesigned)->Edit();
  Invalidate();
}

// Returns false for keys it does not use, which WndProc then passes to the base class. Arrows move
// by 1 pixel, or by 8 with Ctrl.
bool TDesignSurface::KeyDownOf(Word Key, TShiftState Shift) {
  int step = Shift.Contains(ssCtrl) ? 8 : 1;
  switch (Key) {
    case VK_LEFT:
      FDesigned->MoveSelection(-step, 0);
      break;
    case VK_RIGHT:
      FDesigned->MoveSelection(step, 0);
      break;
    case VK_UP:
      FDesigned->MoveSelection(0, -step);
      break;
    case VK_DOWN:
      FDesigned->MoveSelection(0, step);
      break;
    case VK_DELETE:
      FDesigned->DeleteSelection();
      break;
    case VK_ESCAPE: {
      // Escape goes one level up from the first selected control, from a label to its panel and
      // then to the form. An icon or an empty selection leads straight to the form.
      std::vector<TComponent*> selection = FDesigned->GetSelections();
      auto* control = selection.empty() ? nullptr : dynamic_cast<TControl*>(selection.front());
      FDesigned->SelectComponent(control && control->Parent()
                                     ? static_cast<TComponent*>(control->Parent())
                                     : FDesigned->Form());
      break;
    }
    default:
      return false;
  }
  Invalidate();
  return true;
}

void TDesignSurface::Drop(TPoint P) {
  TClass cls = FDropClass;
  // Cleared first, so one choice of class places one component.
  FDropClass = nullptr;
  TWinControl* parent = DropParentAt(P);
  TRect area = ComponentRect(parent);
  TPoint origin{area.left, area.top};
  if (parent != FDesigned->Form()) {
    // Inside a windowed parent the position counts from its client area.
    TPoint client = parent->ClientOrigin();
    TPoint formClient = FDesigned->Form()->ClientOrigin();
    origin = {client.x - formClient.x, client.y - formClient.y};
  }
  // The point is made relative to the parent: a click at 150, 90 in a parent whose client area
  // starts at 40, 60 creates the component at 110, 30.
  TComponent* made = FDesigned->CreateComponent(cls, parent, P.x - origin.x, P.y - origin.y);
  // The glass stays last in the form's tab order and on top.
  if (auto* win = dynamic_cast<TWinControl*>(made); win && win->Parent() == Parent())
    win->SetTabOrder(TabOrder());
  FitToForm();
  if (OnDropped) OnDropped();
}

// ---- The context menu ----------------------------------------------------------------------

void TDesignSurface::BuildContextMenu(TComponent* Component) {
  // The last menu is kept until the next one is built or the glass goes, so its items and their
  // actions outlive the popup call.
  if (FContextMenu) FContextMenu->Free();
  FContextMenu = new TPopupMenu(nullptr);
  auto add = [&](const String& Caption, std::function<void()> Action) {
    auto* item = new TMenuItem(FContextMenu);
    item->SetCaption(Caption);
    if (Action) item->OnClick = [Action](TObject*) { Action(); };
    FContextMenu->Items()->Add(item);
  };
  std::shared_ptr<TComponentEditor> editor = GetComponentEditor(Component, FDesigned);
  // Each item holds the shared editor, which keeps it alive until the item is clicked.
  for (int i = 0; i < editor->GetVerbCount(); ++i)
    add(editor->GetVerb(i), [editor, i, this] {
      editor->ExecuteVerb(i);
      Invalidate();
    });
  if (editor->GetVerbCount() > 0) add("-", nullptr);
  // Null for an icon. The two ordering items use it unchecked, so they have to stay disabled in
  // that case.
  auto* control = dynamic_cast<TControl*>(Component);
  bool isForm = Component == FDesigned->Form();
  add("Bring to Front", [this, control] {
    control->BringToFront();
    FitToForm();
    FDesigned->Modified();
  });
  add("Send to Back", [this, control] {
    control->SendToBack();
    FDesigned->Modified();
  });
  // Deletes the selection rather than the clicked component; RightClickAt makes sure that the one
  // is part of the other.
  add("Delete", [this] {
    FDesigned->DeleteSelection();
    Invalidate();
  });
  // The last three items are the fixed ones. With two verbs and a separator there are six, so 3 to
  // 5 are set here. Delete also works for icons, ordering needs a control, and the form allows
  // none of them.
  int count = FContextMenu->Items()->Count();
  for (int i = count - 3; i < count; ++i)
    FContextMenu->Items()->Items(i)->SetEnabled(!isForm && (i == count - 1 || control));
}

void TDesignSurface::RightClickAt(TPoint P) {
  TComponent* hit = ComponentAt(P);
  std::vector<TComponent*> selection = FDesigned->GetSelections();
  // A right click inside a selection keeps all of it; elsewhere it selects the component that was
  // hit.
  if (std::find(selection.begin(), selection.end(), hit) == selection.end())
    FDesigned->SelectComponent(hit);
  Invalidate();
  BuildContextMenu(hit);
  TPoint screen = ClientToScreen(P);
  FContextMenu->Popup(screen.x, screen.y);
}

// ---- Painting ---------------------------------------------------------------------------

void TDesignSurface::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->SetName("Liberation Sans");
  canvas->Font()->SetSize(7);
  for (TComponent* c : NonVisualComponents()) {
    TRect r = ComponentRect(c);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->Rectangle(r);
    String letters = Initials(c->ClassName());
    // The letters go over the face without a background of their own; the solid style must come
    // back or the next icon's rectangle would not be filled.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(r.left + (r.Width() - canvas->TextWidth(letters)) / 2,
                    r.top + (r.Height() - canvas->TextHeight(letters)) / 2, letters);
    canvas->Brush()->SetStyle(bsSolid);
  }
  std::vector<TComponent*> selection = FDesigned->GetSelections();
  canvas->Pen()->SetColor(clBlack);
  // Several selected components get gray handles, a single one black.
  canvas->Brush()->SetColor(selection.size() > 1 ? clGray : clBlack);
  for (TComponent* c : selection) {
    if (c == FDesigned->Form()) continue;
    TRect r = ComponentRect(c);
    // The extra pixel on the left and top makes the handles stick out equally: for edges 20 and 80
    // they cover 17 to 22 and 78 to 83, three pixels outside on either side. The loops below skip
    // the centre, which leaves eight.
    int xs[3] = {r.left - HandleSize / 2 - 1, (r.left + r.right) / 2 - HandleSize / 2,
                 r.right - HandleSize / 2};
    int ys[3] = {r.top - HandleSize / 2 - 1, (r.top + r.bottom) / 2 - HandleSize / 2,
                 r.bottom - HandleSize / 2};
    for (int ix = 0; ix < 3; ++ix)
      for (int iy = 0; iy < 3; ++iy)
        if (ix != 1 || iy != 1)
          canvas->FillRect({xs[ix], ys[iy], xs[ix] + HandleSize, ys[iy] + HandleSize});
  }
}
