/*
 * Records the canvas calls a control makes while painting and compares them as text, using a 40 by
 * 30 control.
 */
#include "platform/testkit/paint_recorder.h"

#include <gmock/gmock.h>

#include "testkit_test_support.h"

namespace {

class TSwatch : public TCustomControl {
  DECLARE_CLASS(TSwatch, TCustomControl)

 public:
  explicit TSwatch(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 40, 30); }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    Canvas()->TextOut(2, 3, "Hi");
  }
};
REGISTER_CLASS(TSwatch)

using PaintRecorderTest = TestkitFormTest;

TEST_F(PaintRecorderTest, RecordsTheDrawingCallsOfAWindowsPainting) {
  auto* Swatch = new TSwatch(Form);
  Swatch->SetParent(Form);
  std::vector<String> Calls = RecordPaintCalls(Swatch->Handle());
  ASSERT_EQ(Calls.size(), 2u);
  // The brush colour appears inside the FillRect entry. Setting it adds no entry, so two calls are
  // recorded, not three.
  EXPECT_EQ(Calls[0], "FillRect(0,0,40,30,clRed)");
  EXPECT_THAT(Calls[1], testing::StartsWith("TextOut(2,3,'Hi',"));
}

}  // namespace
