// Reading form files of 10,000 and 20,000 components (the time should grow
// linearly), and writing one of 10,000.
#include <benchmark/benchmark.h>

#include "platform/rtl/form_file.h"

namespace {

// Builds a form with many small components, turns it into form-file text, and times reading and
// writing separately. MakeFormText supplies the input of both benchmarks: BM_ReadForm parses the
// text into a new form on each pass, while BM_WriteForm10000 parses it once before its timed loop
// and then writes that same form repeatedly.
class TBenchItem : public TComponent {
  DECLARE_CLASS(TBenchItem, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TBenchItem>& c) {
    c.Property("Caption", &TBenchItem::Caption, &TBenchItem::Caption);
    c.Property("Hint", &TBenchItem::Hint, &TBenchItem::Hint);
    c.Property("Left", &TBenchItem::Left, &TBenchItem::Left, 0);
    c.Property("Top", &TBenchItem::Top, &TBenchItem::Top, 0);
    c.Property("Visible", &TBenchItem::Visible, &TBenchItem::Visible, true);
  }
  String Caption, Hint;
  int32_t Left = 0, Top = 0;
  bool Visible = true;
};
REGISTER_CLASS(TBenchItem)

class TBenchForm : public TComponent {
  DECLARE_CLASS(TBenchForm, TComponent)

 public:
  using TComponent::TComponent;
};
REGISTER_CLASS(TBenchForm)

String MakeFormText(int Components) {
  TBenchForm form(nullptr);
  form.SetName("BenchForm");
  for (int i = 0; i < Components; ++i) {
    // The form is the owner and frees the item, so there is no delete here.
    auto* item = new TBenchItem(&form);
    item->SetName("Item" + std::to_string(i));
    item->Caption = "Caption of item " + std::to_string(i);
    item->Hint = "Hint " + std::to_string(i);
    // The values differ between items: item 999 gets Left 359, Top 1 and, as 999 divides by 3,
    // Visible false.
    item->Left = i % 640;
    item->Top = i / 640;
    item->Visible = i % 3 != 0;
  }
  return WriteComponentToText(&form);
}

void BM_ReadForm(benchmark::State& state) {
  String text = MakeFormText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new form each pass keeps items from piling up; making and freeing it counts in the
    // measured time.
    TBenchForm form(nullptr);
    ReadComponentFromText(text, &form);
    benchmark::DoNotOptimize(form.ComponentCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadForm)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_WriteForm10000(benchmark::State& state) {
  TBenchForm form(nullptr);
  ReadComponentFromText(MakeFormText(10000), &form);
  for (auto _ : state) {
    String text = WriteComponentToText(&form);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WriteForm10000)->Unit(benchmark::kMillisecond);

}  // namespace
