/*
 * Numbers the messages that controls send among themselves, in two blocks above the system's own
 * range. CM_ values count up from one base, while a CN_ value is a system message number moved up
 * by a fixed amount.
 */
#pragma once
// The class library's own messages between controls (CM_) and the messages
// a parent reflects back to the control that sent a notification (CN_).

#include "platform/windows/messages.h"

// The offsets below are not in numeric order, so a new message must be checked against all of
// them.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_COLORCHANGED = CM_BASE + 4;
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 6;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENTER = CM_BASE + 12;
constexpr UINT CM_EXIT = CM_BASE + 13;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_DIALOGKEY = CM_BASE + 21;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 22;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 26;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;

// Adding the base keeps system numbers below 0x400 within 0xBFFF, the top of the WM_APP range.
// WM_COMMAND, 0x0111, becomes 0xBD11.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
