// However a component dies, BeforeDestruction runs once while the whole
// object is alive (made with new), or the platform's base classes release
// what they hold (a local object); its alive token tells callers either way.

#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/forms.h"
#include "platform/windows/win_api.h"

namespace {

// Records, in BeforeDestruction, how often it ran and whether its own part
// was still there.
class TRecordingBox : public TWinControl {
 public:
  explicit TRecordingBox(TComponent* AOwner, int* Calls, bool* Whole)
      : TWinControl(AOwner), FCalls(Calls), FWhole(Whole), FOwnPart(new int(42)) {}
  ~TRecordingBox() override { delete FOwnPart; }
  void BeforeDestruction() override {
    ++*FCalls;
    *FWhole = FOwnPart && *FOwnPart == 42;
    TWinControl::BeforeDestruction();
  }

 private:
  int* FCalls;
  bool* FWhole;
  int* FOwnPart;
};

TEST(Destruction, EveryWayOfFreeingRunsBeforeDestructionOnceOnTheWholeObject) {
  struct Case {
    const char* how;
    void (*kill)(TRecordingBox*);
  } cases[] = {
      {"Free", [](TRecordingBox* b) { b->Free(); }},
      {"delete", [](TRecordingBox* b) { delete b; }},
      {"delete through a base", [](TRecordingBox* b) { delete static_cast<TComponent*>(b); }},
      {"smart pointer", [](TRecordingBox* b) { std::unique_ptr<TObject> owner(b); }},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    int calls = 0;
    bool whole = false;
    auto* box = new TRecordingBox(&form, &calls, &whole);
    box->SetParent(&form);
    HWND wnd = box->Handle();
    std::shared_ptr<const bool> alive = box->AliveToken();
    c.kill(box);
    EXPECT_EQ(calls, 1) << c.how;
    EXPECT_TRUE(whole) << c.how;
    EXPECT_FALSE(*alive) << c.how;
    EXPECT_FALSE(IsWindow(wnd)) << c.how;
    EXPECT_EQ(form.FindChildControl(wnd), nullptr) << c.how;
    EXPECT_EQ(form.ComponentCount(), 0) << c.how;
  }
  DestroyAllWindows();
}

TEST(Destruction, ALocalControlGivesBackItsWindowAndParent) {
  TForm form(nullptr);
  HWND wnd = nullptr;
  std::shared_ptr<const bool> alive;
  {
    TWinControl local(nullptr);
    local.SetParent(&form);
    wnd = local.Handle();
    alive = local.AliveToken();
    ASSERT_EQ(form.FindChildControl(wnd), &local);
  }
  EXPECT_FALSE(*alive);
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_EQ(form.FindChildControl(wnd), nullptr);
  std::vector<TWinControl*> children;
  form.GetTabOrderList(children);
  EXPECT_TRUE(children.empty());
  DestroyAllWindows();
}

}  // namespace
