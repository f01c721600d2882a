/*
 * Checks the fixed metrics table, a metric overridden at run time, and a replaceable tick source
 * that also stamps posted messages. The overrides are global, so each test that sets one puts the
 * old value back.
 */
#include "window_test_support.h"

namespace {

struct TMetricCase {
  int Index;
  int Value;
};

TEST(SystemMetrics, TheStandardScreenAndWindowParts) {
  // The last row is an index without a metric, which gives 0.
  const TMetricCase Cases[] = {
      {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
      {SM_CYCAPTION, 18},  {SM_CYMENU, 19},    {SM_CXVSCROLL, 16},   {SM_CXBORDER, 1},
      {SM_CXFRAME, 4},     {SM_CXDLGFRAME, 3}, {SM_CXEDGE, 2},       {9999, 0},
  };
  for (const TMetricCase& Case : Cases)
    EXPECT_EQ(GetSystemMetrics(Case.Index), Case.Value) << Case.Index;
}

TEST(SystemMetrics, ABackendMayReportAnotherScreen) {
  SetSystemMetric(SM_CXSCREEN, 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
  SetSystemMetric(SM_CXSCREEN, 1024);
}

TEST(SystemMetrics, TheTickCountComesFromTheInjectedClock) {
  DWORD Now = 1000;
  // The source reads Now by reference, so it must be replaced before this test returns.
  TTickCountSource Previous = SetTickCountSource([&] { return Now; });
  EXPECT_EQ(GetTickCount(), 1000u);
  Now = 1250;
  EXPECT_EQ(GetTickCount(), 1250u);
  HWND Window =
      CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  PostMessage(Window, WM_USER, 0, 0);
  MSG Message;
  ASSERT_TRUE(PeekMessage(&Message, Window, 0, 0, PM_REMOVE));
  EXPECT_EQ(Message.time, 1250u) << "queued messages carry the tick count";
  DestroyAllWindows();
  SetTickCountSource(Previous);
}

}  // namespace
