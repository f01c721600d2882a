#pragma once
// The error codes that the window functions leave for GetLastError. The file
// functions share the same per-thread last error and its lower codes
// (ERROR_ACCESS_DENIED 5, ERROR_INVALID_PARAMETER 87, ...).

#include "platform/rtl/file_system.h"

inline constexpr Cardinal ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr Cardinal ERROR_INVALID_MENU_HANDLE = 1401;
inline constexpr Cardinal ERROR_INVALID_CURSOR_HANDLE = 1402;
inline constexpr Cardinal ERROR_TLW_WITH_WSCHILD = 1406;
inline constexpr Cardinal ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr Cardinal ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr Cardinal ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr Cardinal ERROR_CLASS_HAS_WINDOWS = 1412;
inline constexpr Cardinal ERROR_INVALID_INDEX = 1413;
inline constexpr Cardinal ERROR_CONTROL_ID_NOT_FOUND = 1421;
inline constexpr Cardinal ERROR_CHILD_WINDOW_MENU = 1436;
inline constexpr Cardinal ERROR_NO_SYSTEM_MENU = 1437;
inline constexpr Cardinal ERROR_MENU_ITEM_NOT_FOUND = 1456;
