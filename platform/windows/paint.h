#pragma once
// Update regions: what part of a window needs painting. WM_PAINT is not
// queued; a loop makes it for a visible window whose region waits (see
// message_queue.h). An update region is kept as the bounding rectangle of
// everything invalidated, in client coordinates.
//
// Painting itself belongs to the graphics module: its BeginPaint takes the
// region with TakeUpdateRegion, and the hooks below connect it to
// DefWindowProc and to the backend.

#include <functional>

#include "platform/windows/messages.h"

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// Rect null means the whole client area; a null window, every top-level window.
BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase);
// Clears the region when Rect is null or covers it.
BOOL ValidateRect(HWND Wnd, const RECT* Rect);
// Sends WM_PAINT at once if the window is visible and has a region waiting.
BOOL UpdateWindow(HWND Wnd);
// TRUE when a region waits; Rect (if given) receives it, or an empty
// rectangle. The Erase argument is ignored: erasing needs a device context,
// which BeginPaint provides.
BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL Erase);
// Regions are not supported: UpdateRegion must be null.
BOOL RedrawWindow(HWND Wnd, const RECT* Rect, HRGN UpdateRegion, UINT Flags);

// For BeginPaint: hands over the waiting region and whether the background
// is to be erased, and clears it. FALSE (Rect empty) when none waited.
BOOL TakeUpdateRegion(HWND Wnd, RECT* Rect, BOOL* Erase);

// DefWindowProc passes WM_PAINT and WM_ERASEBKGND to this handler. Without
// one, WM_PAINT validates the region and WM_ERASEBKGND returns 0.
using TPaintHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
TPaintHandler SetDefaultPaintHandler(TPaintHandler Handler);

// Called with a visible top-level window when something in it needs showing
// again: a region was invalidated, its caption text, activation or menu bar
// changed. A backend schedules a frame there. Returns the handler it replaced.
using TRepaintHandler = std::function<void(HWND)>;
TRepaintHandler SetRepaintHandler(TRepaintHandler Handler);
