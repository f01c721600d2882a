// Reading and writing a form file of 10,000 components.
#include <benchmark/benchmark.h>

#include "platform/rtl/form_file.h"

namespace {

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

constexpr int kComponents = 10000;

String MakeFormText() {
  TBenchForm form(nullptr);
  form.SetName("BenchForm");
  for (int i = 0; i < kComponents; ++i) {
    auto* item = new TBenchItem(&form);
    item->SetName("Item" + std::to_string(i));
    item->Caption = "Caption of item " + std::to_string(i);
    item->Hint = "Hint " + std::to_string(i);
    item->Left = i % 640;
    item->Top = i / 640;
    item->Visible = i % 3 != 0;
  }
  return WriteComponentToText(&form);
}

void BM_ReadForm10000(benchmark::State& state) {
  String text = MakeFormText();
  for (auto _ : state) {
    TBenchForm form(nullptr);
    ReadComponentFromText(text, &form);
    benchmark::DoNotOptimize(form.ComponentCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadForm10000)->Unit(benchmark::kMillisecond);

void BM_WriteForm10000(benchmark::State& state) {
  TBenchForm form(nullptr);
  ReadComponentFromText(MakeFormText(), &form);
  for (auto _ : state) {
    String text = WriteComponentToText(&form);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WriteForm10000)->Unit(benchmark::kMillisecond);

}  // namespace
