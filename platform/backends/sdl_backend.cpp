/*
 * Mirrors the window manager's visible top-level windows and open menu levels into SDL windows,
 * and feeds SDL's events back as messages. The idle handler drives it: it syncs and paints the
 * windows, syncs the menus, then waits for events, which are handled here or passed to
 * HandleSdlInput. All of this shares one state object that records what SDL was last told, so a
 * pass sends only differences. StartSdlBackend must run first; until then presenting and pumping
 * do nothing. StopSdlBackend destroys the SDL windows and cursors and puts the saved handlers
 * back.
 */
#include "platform/backends/sdl_backend.h"

// Sections: state; showing windows and menus; events and the idle
// handler; the cursor; starting and stopping.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/backends/menu_tracker.h"
#include "platform/backends/sdl_internal.h"
#include "platform/backends/window_painter.h"
#include "platform/controls/application.h"
#include "platform/windows/win_api.h"

// ---- State -------------------------------------------------------------------------

namespace {

// How long the idle handler waits for input before it looks at the windows
// again; input ends the wait at once.
constexpr int IdleWaitMilliseconds = 250;

struct TShownWindow {
  SDL_Window* Window = nullptr;
  RECT Rect;  // screen coordinates, as last given to SDL
  String Title;
  // Starts true so that a new window is painted in the pass that creates it.
  bool Dirty = true;
};

struct TShownMenu {
  SDL_Window* Window = nullptr;
  RECT Rect;
  HMENU Menu = nullptr;
};

struct TSdlState {
  bool Running = false;
  std::map<HWND, TShownWindow> Windows;
  std::vector<TShownMenu> Menus;
  // The MenuStateSerial last drawn; a different value means the levels must be drawn again.
  unsigned MenuSerial = 0;
  HWND LastActive = nullptr;
  bool Capturing = false;
  std::map<int, SDL_Cursor*> Cursors;
  // The handlers and screen size in force before the start, kept so that StopSdlBackend can put
  // them back.
  TIdleHandler PreviousIdle;
  TRepaintHandler PreviousRepaint;
  TScreen::TCursorHandler PreviousCursor;
  int PreviousScreenWidth = 0, PreviousScreenHeight = 0;
};

TSdlState& Sdl() {
  static TSdlState State;
  return State;
}

bool IsEmpty(const RECT& R) {
  return R.right <= R.left || R.bottom <= R.top;
}

}  // namespace

// SDL reports positions relative to its own window, so the window's remembered corner is added: a
// click at (10, 20) in a window shown at (100, 50) is screen point (110, 70). False when the
// window is neither a shown window nor a menu, for instance destroyed while the event was queued.
bool SdlScreenPoint(Uint32 WindowId, int X, int Y, POINT& Point) {
  SDL_Window* Window = SDL_GetWindowFromID(WindowId);
  if (!Window) return false;
  for (const auto& [Wnd, Shown] : Sdl().Windows)
    if (Shown.Window == Window) {
      Point = {Shown.Rect.left + X, Shown.Rect.top + Y};
      return true;
    }
  for (const TShownMenu& Menu : Sdl().Menus)
    if (Menu.Window == Window) {
      Point = {Menu.Rect.left + X, Menu.Rect.top + Y};
      return true;
    }
  return false;
}

// A child window has no SDL window of its own, so its repaint marks the top-level window that
// holds it. A window not shown yet is passed over, since its entry will start out dirty.
void MarkSdlWindowDirty(HWND Wnd) {
  HWND Root = GetAncestor(Wnd, GA_ROOT);
  auto Found = Sdl().Windows.find(Root ? Root : Wnd);
  if (Found != Sdl().Windows.end()) Found->second.Dirty = true;
}

SDL_Window* SdlWindowOf(HWND Wnd) {
  auto Found = Sdl().Windows.find(Wnd);
  return Found == Sdl().Windows.end() ? nullptr : Found->second.Window;
}

bool SdlBackendRunning() {
  return Sdl().Running;
}

// ---- Showing windows and menus ----------------------------------------------------------

namespace {

// Popup windows without a caption (drop-down lists, menus) stay above the
// others and out of the task bar.
Uint32 WindowFlags(HWND Wnd) {
  DWORD Style = DWORD(GetWindowLong(Wnd, GWL_STYLE));
  Uint32 Flags = SDL_WINDOW_BORDERLESS;
  // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared: a
  // popup with just a border still counts as having no caption.
  if ((Style & WS_POPUP) && (Style & WS_CAPTION) != WS_CAPTION)
    Flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  return Flags;
}

void Blit(SDL_Window* Window, cairo_surface_t* Picture) {
  SDL_Surface* Target = SDL_GetWindowSurface(Window);
  if (!Target) return;
  // This wraps the picture's pixels without copying them, so the picture must outlive Source.
  // Cairo's 32-bit ARGB pixels have the same layout as SDL's ARGB8888.
  SDL_Surface* Source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(Picture), cairo_image_surface_get_width(Picture),
      cairo_image_surface_get_height(Picture), 32, cairo_image_surface_get_stride(Picture),
      SDL_PIXELFORMAT_ARGB8888);
  if (Source) {
    // Without this SDL would blend by the picture's alpha over the previous frame instead of
    // replacing it.
    SDL_SetSurfaceBlendMode(Source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(Source, nullptr, Target, nullptr);
    SDL_FreeSurface(Source);
  }
  SDL_UpdateWindowSurface(Window);
}

std::vector<HWND> WindowsToShow() {
  std::vector<HWND> Shown;
  EnumWindows([&](HWND Wnd) {
    if (IsWindowVisible(Wnd) && !IsIconic(Wnd)) Shown.push_back(Wnd);
    return TRUE;
  });
  return Shown;
}

// Drops the SDL windows of windows no longer wanted, then creates or adjusts the rest, then
// follows a change of active window. It must run before PaintWindows, which paints just what has
// an entry here.
void SyncWindows() {
  TSdlState& S = Sdl();
  std::vector<HWND> Wanted = WindowsToShow();
  for (auto It = S.Windows.begin(); It != S.Windows.end();) {
    if (std::find(Wanted.begin(), Wanted.end(), It->first) == Wanted.end()) {
      SDL_DestroyWindow(It->second.Window);
      It = S.Windows.erase(It);
    } else {
      ++It;
    }
  }
  for (HWND Wnd : Wanted) {
    RECT Rect;
    GetWindowRect(Wnd, &Rect);
    // SDL cannot make a window without an area; an existing one stays as it was until the
    // rectangle has a size again.
    if (IsEmpty(Rect)) continue;
    String Title = GetWindowText(Wnd);
    auto Found = S.Windows.find(Wnd);
    if (Found == S.Windows.end()) {
      TShownWindow Shown;
      Shown.Window = SDL_CreateWindow(Title.c_str(), Rect.left, Rect.top, Rect.Width(),
                                      Rect.Height(), WindowFlags(Wnd));
      // No entry is stored on failure, so the next pass tries again.
      if (!Shown.Window) continue;
      Shown.Rect = Rect;
      Shown.Title = Title;
      S.Windows[Wnd] = Shown;
      continue;
    }
    TShownWindow& Shown = Found->second;
    // The comparison is with what SDL was last given, so an unmoved window causes no call. A move
    // alone needs no repaint; a new size does.
    if (Rect.left != Shown.Rect.left || Rect.top != Shown.Rect.top)
      SDL_SetWindowPosition(Shown.Window, Rect.left, Rect.top);
    if (Rect.Width() != Shown.Rect.Width() || Rect.Height() != Shown.Rect.Height()) {
      SDL_SetWindowSize(Shown.Window, Rect.Width(), Rect.Height());
      Shown.Dirty = true;
    }
    Shown.Rect = Rect;
    if (Title != Shown.Title) SDL_SetWindowTitle(Shown.Window, Title.c_str());
    Shown.Title = Title;
  }
  HWND Active = GetActiveWindow();
  if (Active != S.LastActive) {
    S.LastActive = Active;
    if (SDL_Window* Window = SdlWindowOf(Active)) SDL_RaiseWindow(Window);
    // Both captions change colour.
    for (auto& [Wnd, Shown] : S.Windows) Shown.Dirty = true;
  }
}

void PaintWindows() {
  for (auto& [Wnd, Shown] : Sdl().Windows) {
    // The window may have been destroyed by a handler that ran while an earlier one was painted.
    if (!Shown.Dirty || !IsWindow(Wnd)) continue;
    // Cleared first: painting that invalidates again asks for another frame.
    Shown.Dirty = false;
    cairo_surface_t* Picture = PaintWindowToSurface(Wnd);
    if (!Picture) continue;
    Blit(Shown.Window, Picture);
    cairo_surface_destroy(Picture);
  }
}

// Brings the popup windows in line with the levels of the open tracking. With no tracking the
// count is 0, so the remaining popups are closed and the mouse capture is released.
void SyncMenus() {
  TSdlState& S = Sdl();
  const TMenuTracking* Tracking = ActiveMenuTracking();
  size_t Count = Tracking ? Tracking->Levels.size() : 0;
  bool Changed = MenuStateSerial() != S.MenuSerial;
  S.MenuSerial = MenuStateSerial();
  // Levels close from the innermost outwards, so surplus windows are taken from the back.
  while (S.Menus.size() > Count) {
    SDL_DestroyWindow(S.Menus.back().Window);
    S.Menus.pop_back();
  }
  for (size_t I = 0; I < Count; ++I) {
    TMenuLevel Level = Tracking->Levels[I];
    bool Fresh = I >= S.Menus.size();
    if (!Fresh && (S.Menus[I].Menu != Level.Menu || !(S.Menus[I].Rect == Level.Rect))) {
      SDL_DestroyWindow(S.Menus[I].Window);
      S.Menus.erase(S.Menus.begin() + std::ptrdiff_t(I), S.Menus.end());
      Fresh = true;
    }
    if (Fresh) {
      TShownMenu Shown{SDL_CreateWindow("", Level.Rect.left, Level.Rect.top, Level.Rect.Width(),
                                        Level.Rect.Height(),
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU |
                                            SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR),
                       Level.Rect, Level.Menu};
      if (!Shown.Window) return;
      S.Menus.push_back(Shown);
    }
    // A new popup needs its picture even if the serial has not moved; an old one is redrawn only
    // after a change.
    if (Fresh || Changed) {
      cairo_surface_t* Picture =
          RenderPopupMenu(Level.Menu, Tracking->Owner, Level.Layout, Level.Highlight);
      Blit(S.Menus[I].Window, Picture);
      cairo_surface_destroy(Picture);
    }
  }
  // While a menu is open, clicks anywhere belong to it.
  bool Capture = Tracking != nullptr;
  // SDL is told only when the capture starts or ends, not on each pass.
  if (Capture != S.Capturing) SDL_CaptureMouse(Capture ? SDL_TRUE : SDL_FALSE);
  S.Capturing = Capture;
}

}  // namespace

void PresentSdlWindows() {
  if (!Sdl().Running) return;
  SyncWindows();
  PaintWindows();
  SyncMenus();
}

// ---- Events and the idle handler ------------------------------------------------------------

namespace {

// Gives null for menu popups, which is how HandleWindowEvent tells them from windows.
HWND WindowOfEvent(Uint32 WindowId) {
  SDL_Window* Window = SDL_GetWindowFromID(WindowId);
  for (const auto& [Wnd, Shown] : Sdl().Windows)
    if (Shown.Window == Window) return Wnd;
  return nullptr;
}

// An exposed menu is redrawn by storing the complement of the current serial: it differs in every
// bit, so the next SyncMenus sees a change.
void HandleWindowEvent(const SDL_WindowEvent& Event) {
  HWND Wnd = WindowOfEvent(Event.windowID);
  if (!Wnd) {
    // A menu window: show it again whatever it lost.
    if (Event.event == SDL_WINDOWEVENT_EXPOSED) Sdl().MenuSerial = ~MenuStateSerial();
    return;
  }
  TShownWindow& Shown = Sdl().Windows[Wnd];
  switch (Event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Shown.Dirty = true;
      break;
    case SDL_WINDOWEVENT_MOVED:
      // The desktop's window manager placed the window elsewhere: follow it.
      if (Event.data1 != Shown.Rect.left || Event.data2 != Shown.Rect.top) {
        // The new place is recorded before SetWindowPos, so the next SyncWindows finds no
        // difference and does not move the SDL window again. A report of the backend's own move
        // matches the record and is ignored.
        Shown.Rect = Bounds(Event.data1, Event.data2, Shown.Rect.Width(), Shown.Rect.Height());
        SetWindowPos(Wnd, nullptr, Event.data1, Event.data2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // An open menu keeps the active window as it is, and a window disabled by a modal one is not
      // activated.
      if (!ActiveMenuTracking() && IsWindowEnabled(Wnd) && GetActiveWindow() != Wnd)
        SetActiveWindow(Wnd);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // Only a request: the SDL window stays until SyncWindows finds the window gone or hidden.
      PostMessage(Wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

void HandleEvent(const SDL_Event& Event) {
  if (Event.type == SDL_WINDOWEVENT)
    HandleWindowEvent(Event.window);
  else
    HandleSdlInput(Event);
}

bool AnythingShown() {
  return !WindowsToShow().empty() || ActiveMenuTracking() != nullptr;
}

// Presenting comes before the wait so that pending changes are on the screen while it sleeps. True
// means more may come, even if the wait ran out without an event.
bool SdlIdle() {
  PresentSdlWindows();
  if (!AnythingShown()) return false;
  PumpSdlEvents(IdleWaitMilliseconds);
  return true;
}

}  // namespace

// Waits only for the first event, then drains the queue without waiting. Running is tested again
// before each poll because handling an event may stop the backend.
bool PumpSdlEvents(int TimeoutMs) {
  if (!Sdl().Running) return false;
  SDL_Event Event;
  if (!SDL_WaitEventTimeout(&Event, TimeoutMs)) return false;
  HandleEvent(Event);
  while (Sdl().Running && SDL_PollEvent(&Event)) HandleEvent(Event);
  return true;
}

// ---- The cursor
// ----------------------------------------------------------------------------------

namespace {

// Several cursors share a shape: crVSplit uses the up-down arrows and crHSplit the left-right
// ones. Those not listed become the plain arrow.
SDL_SystemCursor SystemCursorOf(TCursor Cursor) {
  switch (Cursor) {
    case crHourGlass:
    case crSQLWait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    case crIBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case crCross:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crSize:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case crSizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeNS:
    case crVSplit:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeWE:
    case crHSplit:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case crNo:
    case crNoDrop:
      return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

void ShowCursor(TCursor Cursor) {
  TSdlState& S = Sdl();
  if (!S.Running) return;
  SDL_ShowCursor(Cursor == crNone ? SDL_DISABLE : SDL_ENABLE);
  SDL_SystemCursor Kind = SystemCursorOf(Cursor);
  // A reference into the map, so a cursor is made once per shape and kept until StopSdlBackend
  // frees it. A failed creation leaves null and is tried again next time.
  SDL_Cursor*& Made = S.Cursors[int(Kind)];
  if (!Made) Made = SDL_CreateSystemCursor(Kind);
  if (Made) SDL_SetCursor(Made);
}

}  // namespace

// ---- Starting and stopping
// ------------------------------------------------------------------------

bool StartSdlBackend() {
  TSdlState& S = Sdl();
  if (S.Running) return true;
  // The program's own signal handling stays; SDL would turn Ctrl+C into SDL_QUIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Whatever SDL started on the way (its D-Bus connection) goes too.
    SDL_Quit();
    return false;
  }
  // Set before the ShowCursor call below, which does nothing while the backend is not running.
  S.Running = true;
  S.PreviousScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  S.PreviousScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  SDL_DisplayMode Mode;
  // If SDL cannot tell the desktop size, the previous metrics stay.
  if (SDL_GetDesktopDisplayMode(0, &Mode) == 0 && Mode.w > 0 && Mode.h > 0) {
    SetSystemMetric(SM_CXSCREEN, Mode.w);
    SetSystemMetric(SM_CYSCREEN, Mode.h);
  }
  SDL_StartTextInput();
  SetDefaultPaintHandler(DefaultPaintHandler);
  SetTrackPopupMenuHandler(TrackPopupMenuHandler);
  S.PreviousRepaint = SetRepaintHandler([](HWND Wnd) { MarkSdlWindowDirty(Wnd); });
  S.PreviousIdle = SetIdleHandler(SdlIdle);
  S.PreviousCursor = TScreen::SetCursorHandler(ShowCursor);
  // With null here the first pass treats an active window as newly activated and raises it.
  S.LastActive = nullptr;
  ShowCursor(Screen->Cursor());
  return true;
}

// SDL objects go while the video subsystem still runs, and the saved handlers return before it
// ends. Does nothing when not running, so a second call is harmless.
void StopSdlBackend() {
  TSdlState& S = Sdl();
  if (!S.Running) return;
  ResetSdlInput();
  if (S.Capturing) SDL_CaptureMouse(SDL_FALSE);
  S.Capturing = false;
  for (auto& [Wnd, Shown] : S.Windows) SDL_DestroyWindow(Shown.Window);
  S.Windows.clear();
  for (TShownMenu& Menu : S.Menus) SDL_DestroyWindow(Menu.Window);
  S.Menus.clear();
  for (auto& [Kind, Cursor] : S.Cursors) SDL_FreeCursor(Cursor);
  S.Cursors.clear();
  SetRepaintHandler(std::move(S.PreviousRepaint));
  SetIdleHandler(std::move(S.PreviousIdle));
  TScreen::SetCursorHandler(std::move(S.PreviousCursor));
  SetSystemMetric(SM_CXSCREEN, S.PreviousScreenWidth);
  SetSystemMetric(SM_CYSCREEN, S.PreviousScreenHeight);
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  S.Running = false;
}
