#pragma once
// Finding windows the way a person does: by what they read on the screen, or
// the way a test knows them: by class, control ID or control name.
//
// The Find functions raise ETestkitError naming every window that was there;
// the TryFind functions return null instead. Texts match as TextMatches says
// (exactly, else with the "&" marks stripped from both); among several
// matches an exact match wins over a stripped one and a shown window over a
// hidden one, else the first in z-order, depth first.

#include "platform/rtl/types.h"
#include "platform/rtl/win_types.h"

// The active top-level window.
HWND FindActiveWindow();

// A top-level window by its caption.
HWND FindTopLevelWindow(const String& Caption);
HWND TryFindTopLevelWindow(const String& Caption);

// A descendant of Parent, at any depth, by its text.
HWND FindChildByText(HWND Parent, const String& Text);
HWND TryFindChildByText(HWND Parent, const String& Text);
// By its class name, letter case ignored.
HWND FindChildByClass(HWND Parent, const String& ClassName);
HWND TryFindChildByClass(HWND Parent, const String& ClassName);
// By control ID: a direct child first (as GetDlgItem finds it, comparing 16
// bits), else any descendant.
HWND FindChildById(HWND Parent, int Id);
HWND TryFindChildById(HWND Parent, int Id);
// By the Name of the control that owns the window.
HWND FindChildByName(HWND Parent, const String& Name);
HWND TryFindChildByName(HWND Parent, const String& Name);
