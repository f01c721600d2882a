// Language files: saving one form into a large shared .LAN file against a
// plain copy of that file, reading a large section, and loading and saving
// text files. The files live in the system's temporary directory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/table_entries.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/lan_file_layout.h"
#include "runtime/polyverb.h"

namespace {

String BenchDir() {
  static const String dir = [] {
    String d = GetTempPath() + "polyverb-bench-" + std::to_string(getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

struct TRemoveBenchDir {
  // Makes the name first, so that it is destroyed after this remover, which
  // still needs it (statics go in the reverse order of their making).
  TRemoveBenchDir() { BenchDir(); }
  ~TRemoveBenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(BenchDir(), ignored);
  }
} removeBenchDir;

void WriteFile(const String& Name, const String& Bytes) {
  std::ofstream(Name, std::ios::binary)
      .write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The value block of one section, as a component filled by FillTable writes it.
template <class TFill>
String ValuesBody(TFill FillTable) {
  TPolyverb p(nullptr);
  FillTable(p);
  TMemoryStream body;
  p.WriteValues(&body);
  return String(static_cast<const char*>(body.Memory()), static_cast<size_t>(body.Size()));
}

// A component to read into, made and freed outside the timed work.
std::unique_ptr<TPolyverb> UntimedReader(benchmark::State& state) {
  state.PauseTiming();
  auto p = std::make_unique<TPolyverb>(nullptr);
  p->SetRefreshAfterRead(false);
  state.ResumeTiming();
  return p;
}

void UntimedFree(benchmark::State& state, std::unique_ptr<TPolyverb>& p) {
  state.PauseTiming();
  p.reset();
  state.ResumeTiming();
}

// A component whose table holds Polski and Deutsch and Values values.
void Fill(TPolyverb& p, int Values) {
  p.AddLanguage("Polski", nullptr);
  p.AddLanguage("Deutsch", nullptr);
  for (int i = 0; i < Values; ++i)
    AddBenchValue(p, 1 + i % 2, "Label" + std::to_string(i / 10), "Caption",
                  i % 10 == 0 ? -1 : i % 10, "Translated text number " + std::to_string(i));
  p.TableChanged();
}

// The value block of one section, as a component holding Values values writes it.
String ValuesBody(int Values) {
  return ValuesBody([Values](TPolyverb& p) { Fill(p, Values); });
}

String LanguagesBody() {
  TPolyverb p(nullptr);
  Fill(p, 0);
  TMemoryStream body;
  p.WriteLanguages(&body);
  return String(static_cast<const char*>(body.Memory()), static_cast<size_t>(body.Size()));
}

// A .LAN file of "Languages:" and the named sections, each with the same body.
String LanFile(const std::vector<String>& Sections, const String& Body) {
  TMemoryStream file;
  TPolyverb::WriteText(&file, LanFileHeader);
  auto section = [&](const String& Name, const String& Bytes) {
    String head = LanSectionHead(Name, file.Position(), static_cast<Int64>(Bytes.size()));
    file.WriteBuffer(head.data(), static_cast<Longint>(head.size()));
    file.WriteBuffer(Bytes.data(), static_cast<Longint>(Bytes.size()));
  };
  section(LanguagesSectionName, LanguagesBody());
  for (const String& name : Sections) section(name, Body);
  TPolyverb::WriteNumber(&file, 0, false);
  return String(static_cast<const char*>(file.Memory()), static_cast<size_t>(file.Size()));
}

// A 50 MB file holding 1,000 other forms' sections.
const String& SharedFileBytes() {
  static const String bytes = [] {
    std::vector<String> names;
    for (int i = 0; i < 1000; ++i) names.push_back("TForm" + std::to_string(i) + "Polyverb1");
    return LanFile(names, ValuesBody(900));
  }();
  return bytes;
}

void BM_CopySharedFile(benchmark::State& state) {
  String source = BenchDir() + "/copy_source.LAN";
  String target = BenchDir() + "/copy_target.LAN";
  WriteFile(source, SharedFileBytes());
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SharedFileBytes().size()));
}
BENCHMARK(BM_CopySharedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy flushed to disk, as a save must be before it replaces the file.
void BM_CopySharedFileFlushed(benchmark::State& state) {
  String source = BenchDir() + "/copy_source.LAN";
  String target = BenchDir() + "/copy_target.LAN";
  WriteFile(source, SharedFileBytes());
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    int fd = ::open(target.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SharedFileBytes().size()));
}
BENCHMARK(BM_CopySharedFileFlushed)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving one form's 200 values into the shared file keeps the other 1,000 sections.
void BM_SaveFormIntoSharedFile(benchmark::State& state) {
  String name = BenchDir() + "/shared.LAN";
  WriteFile(name, SharedFileBytes());
  TPolyverb p(nullptr);
  Fill(p, 200);
  for (auto _ : state) {
    if (!p.SaveToLanFile(name, "TFormXPolyverb1")) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SharedFileBytes().size()));
}
BENCHMARK(BM_SaveFormIntoSharedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLanSection(benchmark::State& state) {
  String name = BenchDir() + "/large_section.LAN";
  String bytes = LanFile({"TForm1Polyverb1"}, ValuesBody(100000));
  WriteFile(name, bytes);
  for (auto _ : state) {
    auto p = UntimedReader(state);
    if (!p->LoadFromLanFile(name, "TForm1Polyverb1")) state.SkipWithError("nothing read");
    UntimedFree(state, p);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLanSection)->Unit(benchmark::kMillisecond);

// A section of 20,000 messages (user-defined strings "Message0" ... in
// Deutsch) read from a .LAN file, the language chosen, and every message
// fetched once: the work of a program that loads its catalogue and uses it.
void BM_LoadLanSectionUse(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  String name = BenchDir() + "/messages.LAN";
  String bytes = LanFile({"TForm1Polyverb1"}, ValuesBody([messages](TPolyverb& p) {
                           for (int i = 0; i < messages; ++i)
                             AddBenchValue(p, 2, "Polyverb1", "#Message" + std::to_string(i), -1,
                                           "Text number " + std::to_string(i));
                           p.TableChanged();
                         }));
  WriteFile(name, bytes);
  std::vector<String> names;
  for (int i = 0; i < messages; ++i) names.push_back("Message" + std::to_string(i));
  for (auto _ : state) {
    auto p = UntimedReader(state);
    if (!p->LoadFromLanFile(name, "TForm1Polyverb1")) state.SkipWithError("nothing read");
    p->SetLanguage("Deutsch", false);
    size_t chars = 0;
    for (const String& message : names) chars += p->GetUserString(message).size();
    if (chars < static_cast<size_t>(messages) * 12) state.SkipWithError("messages missing");
    UntimedFree(state, p);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadLanSectionUse)->Arg(20000)->Unit(benchmark::kMillisecond);

// A text file of Values values in two languages, as a component writes it.
String TextFile(int Values) {
  String name = BenchDir() + "/text_" + std::to_string(Values) + ".lng";
  std::filesystem::remove(name);
  TPolyverb p(nullptr);
  Fill(p, Values);
  p.SaveToTextFile(name, "TForm1Polyverb1", nullptr);
  return name;
}

void BM_LoadTextFile(benchmark::State& state) {
  String name = TextFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto p = UntimedReader(state);
    if (!p->LoadFromTextFile(name, "TForm1Polyverb1", nullptr)) state.SkipWithError("not read");
    UntimedFree(state, p);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(name)));
}
BENCHMARK(BM_LoadTextFile)->Arg(20000)->Unit(benchmark::kMillisecond);

// Saving over an existing file merges every value: the cost grows with the values.
void BM_SaveTextFile(benchmark::State& state) {
  String name = TextFile(static_cast<int>(state.range(0)));
  TPolyverb p(nullptr);
  Fill(p, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!p.SaveToTextFile(name, "TForm1Polyverb1", nullptr)) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveTextFile)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
