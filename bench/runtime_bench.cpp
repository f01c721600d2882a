// The translation engine's costs: switching languages against writing the
// same values straight through reflection, reading LanguagesData, and
// fetching user-defined strings.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/table_entries.h"
#include "platform/controls/application.h"
#include "platform/controls/label.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/polyverb.h"

namespace {

// A form whose two languages each hold Values values: captions, colours and
// font names of labels; Polish translates every value, Greek every other one.
struct TBenchForm {
  explicit TBenchForm(int Values) {
    form = TCustomForm::Create<TForm>(nullptr);
    polyverb = new TPolyverb(form);
    polyverb->SetName("Polyverb1");
    polyverb->SetParent(form);
    polyverb->AddLanguage("Polish", nullptr);
    polyverb->AddLanguage("Greek", nullptr);
    int labels = Values / 3;
    for (int i = 0; i < labels; ++i) {
      auto* label = new TLabel(form);
      label->SetName("Label" + std::to_string(i));
      label->SetParent(form);
      label->SetCaption("Caption " + std::to_string(i));
      String name = label->Name();
      AddBenchValue(*polyverb, 1, name, "Caption", -1, "Etykieta " + std::to_string(i));
      AddBenchValue(*polyverb, 1, name, "Color", -1, i % 2 ? "clRed" : "255");
      AddBenchValue(*polyverb, 1, name, "Font", 3, "Liberation Serif");
      if (i % 2 == 0) {
        AddBenchValue(*polyverb, 2, name, "Caption", -1, "Ετικέτα " + std::to_string(i));
        AddBenchValue(*polyverb, 2, name, "Color", -1, "clBlue");
        AddBenchValue(*polyverb, 2, name, "Font", 3, "Liberation Mono");
      }
    }
    polyverb->TableChanged();
    polyverb->RefreshBindings();
    polyverb->CaptureBaseValues();
  }
  ~TBenchForm() { form->Free(); }
  TForm* form;
  TPolyverb* polyverb;
};

void BM_SwitchLanguage(benchmark::State& state) {
  TBenchForm bench(static_cast<int>(state.range(0)));
  bool polish = true;
  for (auto _ : state) {
    bench.polyverb->SetLanguage(polish ? "Polish" : "Greek", false);
    polish = !polish;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SwitchLanguage)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same values written without the engine: the property found by name and set.
void BM_WriteThroughReflection(benchmark::State& state) {
  TBenchForm bench(static_cast<int>(state.range(0)));
  int labels = static_cast<int>(state.range(0)) / 3;
  std::vector<TLabel*> targets;
  for (int i = 0; i < labels; ++i)
    targets.push_back(static_cast<TLabel*>(bench.form->FindComponent("Label" + std::to_string(i))));
  bool polish = true;
  for (auto _ : state) {
    for (int i = 0; i < labels; ++i) {
      TLabel* label = targets[static_cast<size_t>(i)];
      SetStrProp(label, GetPropInfo(label, "Caption"),
                 (polish ? "Etykieta " : "Ετικέτα ") + std::to_string(i));
      SetOrdProp(label, GetPropInfo(label, "Color"), polish ? 255 : 0xFF0000);
      TObject* font = GetObjectProp(label, GetPropInfo(label, "Font"));
      SetStrProp(font, GetPropInfo(font, "Name"), polish ? "Liberation Serif" : "Liberation Mono");
    }
    polish = !polish;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteThroughReflection)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadLanguagesData(benchmark::State& state) {
  TPolyverb source(nullptr);
  source.AddLanguage("Polish", nullptr);
  for (int i = 0; i < 100000; ++i)
    AddBenchValue(source, 1, "Label" + std::to_string(i % 5000), "Caption", i / 5000,
                  "Translated text " + std::to_string(i));
  TMemoryStream image;
  source.WriteLanguagesData(&image);
  for (auto _ : state) {
    // Only the read is timed: making and freeing the component is not reading.
    state.PauseTiming();
    auto target = std::make_unique<TPolyverb>(nullptr);
    image.SetPosition(0);
    state.ResumeTiming();
    target->ReadLanguagesData(&image);
    benchmark::DoNotOptimize(target->ItemCount());
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * image.Size());
}
BENCHMARK(BM_ReadLanguagesData)->Unit(benchmark::kMillisecond);

// Count user-defined strings, "Message0" ... with "Text number 0" ...
void AddUserStrings(TPolyverb& p, int Count) {
  for (int i = 0; i < Count; ++i)
    AddBenchValue(p, 0, "Polyverb1", "#Message" + std::to_string(i), -1,
                  "Text number " + std::to_string(i));
  p.TableChanged();
}

void BM_GetUserString(benchmark::State& state) {
  TPolyverb p(nullptr);
  AddUserStrings(p, 20000);
  std::vector<String> names;
  for (int n = 0; n < 20000; ++n) names.push_back("Message" + std::to_string(n));
  int i = 0;
  for (auto _ : state) {
    String s = p.GetUserString(names[static_cast<size_t>(i)]);
    benchmark::DoNotOptimize(s.data());
    i = (i + 7919) % 20000;
  }
}
BENCHMARK(BM_GetUserString);

// The same table, asked for 64 names spread over it again and again, as a
// program asks for its messages: the index and entries stay in the cache, so
// this is the look-up's own cost, where the one above is mostly memory latency.
void BM_GetUserStringRepeated(benchmark::State& state) {
  TPolyverb p(nullptr);
  AddUserStrings(p, 20000);
  std::vector<String> names;
  for (int n = 0; n < 64; ++n) names.push_back("Message" + std::to_string(n * 311));
  size_t i = 0;
  for (auto _ : state) {
    String s = p.GetUserString(names[i]);
    benchmark::DoNotOptimize(s.data());
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_GetUserStringRepeated);

}  // namespace
