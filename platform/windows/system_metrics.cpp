/*
 * Answers metric queries from one table of adjustable values and reads the tick count from a
 * replaceable clock. Full-screen and maximized sizes are computed at each query, so they follow
 * whatever SetSystemMetric stored for the screen, caption and frame. Table and clock are shared by
 * the whole program and hold no lock.
 */
#include "platform/windows/system_metrics.h"

#include <chrono>
#include <map>

namespace {

std::map<int, int>& Metrics() {
  static std::map<int, int> Values = {
      {SM_CXSCREEN, 1024},  {SM_CYSCREEN, 768},     {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},
      {SM_CYCAPTION, 18},   {SM_CXBORDER, 1},       {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},
      {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},      {SM_CXHTHUMB, 16},      {SM_CXICON, 32},
      {SM_CYICON, 32},      {SM_CXCURSOR, 32},      {SM_CYCURSOR, 32},      {SM_CYMENU, 19},
      {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},     {SM_CXHSCROLL, 16},     {SM_CXMIN, 112},
      {SM_CYMIN, 27},       {SM_CXSIZE, 18},        {SM_CYSIZE, 18},        {SM_CXFRAME, 4},
      {SM_CYFRAME, 4},      {SM_CXMINTRACK, 112},   {SM_CYMINTRACK, 27},    {SM_CXDOUBLECLK, 4},
      {SM_CYDOUBLECLK, 4},  {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75}, {SM_CMOUSEBUTTONS, 3},
      {SM_CXEDGE, 2},       {SM_CYEDGE, 2},         {SM_CXSMICON, 16},      {SM_CYSMICON, 16},
      {SM_CYSMCAPTION, 15}, {SM_CXSMSIZE, 15},      {SM_CYSMSIZE, 15},      {SM_CXMENUSIZE, 18},
      {SM_CYMENUSIZE, 18},  {SM_CXMENUCHECK, 13},   {SM_CYMENUCHECK, 13},
  };
  return Values;
}

DWORD MonotonicMilliseconds() {
  // Fixed at the first call, from which time is counted. The DWORD wraps after about 49.7 days;
  // unsigned subtraction of two readings still gives the right interval across one wrap.
  static const auto Start = std::chrono::steady_clock::now();
  auto Elapsed = std::chrono::steady_clock::now() - Start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed).count());
}

TTickCountSource& TickCountSource() {
  static TTickCountSource Source = MonotonicMilliseconds;
  return Source;
}

}  // namespace

int GetSystemMetrics(int Index) {
  auto& Values = Metrics();
  // Uses find, since operator[] would add an entry for each unknown index asked about.
  auto Value = [&](int I) {
    auto Found = Values.find(I);
    return Found == Values.end() ? 0 : Found->second;
  };
  switch (Index) {
    case SM_CXFULLSCREEN:
      return Value(SM_CXSCREEN);
    case SM_CYFULLSCREEN:
      // With the defaults, 768 - 18 = 750.
      return Value(SM_CYSCREEN) - Value(SM_CYCAPTION);
    case SM_CXMAXIMIZED:
      // A maximized window's frame hangs over both screen edges: 1024 + 2 * 4 = 1032.
      return Value(SM_CXSCREEN) + 2 * Value(SM_CXFRAME);
    case SM_CYMAXIMIZED:
      return Value(SM_CYSCREEN) + 2 * Value(SM_CYFRAME);
    default:
      return Value(Index);
  }
}

void SetSystemMetric(int Index, int Value) {
  Metrics()[Index] = Value;
}

TTickCountSource SetTickCountSource(TTickCountSource Source) {
  TTickCountSource Previous = std::move(TickCountSource());
  // An empty source restores the default clock; calling an empty std::function would throw.
  TickCountSource() = Source ? std::move(Source) : TTickCountSource(MonotonicMilliseconds);
  return Previous;
}

DWORD GetTickCount() {
  return TickCountSource()();
}

BOOL MessageBeep(UINT) {
  return TRUE;
}
