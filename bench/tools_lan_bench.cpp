// polyverb-lan's stats and lint on a 50 MB binary language file of 200
// forms in three languages, run as the tool runs them, file read included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/rtl/file_system.h"
#include "platform/rtl/memory_stream.h"
#include "runtime/lan_file_layout.h"
#include "runtime/polyverb.h"
#include "tools/lan/lan_tool.h"

namespace {

// Generates one large language file in memory, saves it in a per-process temporary directory, and
// times two tool commands on it. LanFileName builds the file on first use, with AddValues filling
// each form's section, and hands both benchmarks the same path afterwards. RunCommand fetches that
// path before its loop, so generation is not timed, and discards the tool's output. Every pass
// also checks the exit code.
String BenchDir() {
  static const String dir = [] {
    String d = GetTempPath() + "polyverb-lan-bench-" + std::to_string(getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

struct TRemoveBenchDir {
  ~TRemoveBenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(BenchDir(), ignored);
  }
} removeBenchDir;

// The texts of one key: marks in some, a translation that lacks its
// accelerator in one of a hundred, Polski missing from one key in five.
void AddValues(TMemoryStream& Body, int Form, int Key) {
  // Writes one value record. The order of the fields is the file format, so it must not change.
  auto value = [&Body, Key](Integer ID, const String& Text, const String& Comp, Integer Index) {
    TPolyverb::WriteNumber(&Body, 1, false);
    TPolyverb::WriteNumber(&Body, lkValue, false);
    TPolyverb::WriteNumber(&Body, ID, false);
    TPolyverb::WriteText(&Body, Text);
    TPolyverb::WriteText(&Body, Comp);
    TPolyverb::WriteText(&Body, Key % 3 ? "Caption" : "Items");
    TPolyverb::WriteNumber(&Body, Index, false);
  };
  // Three keys in a row share a label: key 9 gives Label3, "Items" and index 9 % 7 = 2, key 10
  // gives Label3, "Caption" and index -1.
  String comp = "Label" + std::to_string(Key / 3);
  Integer index = Key % 3 ? -1 : Key % 7;
  // Keys stay below 10000, so the number is unique across forms: form 12, key 34 gives 120034.
  String number = std::to_string(Form * 10000 + Key);
  value(0, "&Open the file number " + number + " with %d lines...", comp, index);
  value(1,
        (Key % 100 ? "&" : "") + String("Die Datei Nummer ") + number + " mit %d Zeilen öffnen...",
        comp, index);
  // With 1500 keys a form gets 1500 + 1500 + 1200 = 4200 values.
  if (Key % 5) value(2, "&Otwórz plik numer " + number + " z %d wierszami...", comp, index);
}

const String& LanFileName() {
  static const String name = [] {
    TMemoryStream file;
    TPolyverb::WriteText(&file, LanFileHeader);
    TMemoryStream list;
    TPolyverb::WriteText(&list, "45000");
    TPolyverb::WriteNumber(&list, 1, false);
    const char* names[] = {"English", "Deutsch", "Polski"};
    // These IDs must agree with the ones AddValues passes for each text.
    for (Integer id = 0; id < 3; ++id) {
      for (Integer word : {1, 0, id}) TPolyverb::WriteNumber(&list, word, false);
      TPolyverb::WriteText(&list, names[id]);
      TPolyverb::WriteNumber(&list, 0, false);
    }
    TPolyverb::WriteNumber(&list, 0, false);
    auto section = [&file](const String& Name, TMemoryStream& Body) {
      // The head takes the section's place in the file, so it is made just before writing, while
      // Position is still where the section starts.
      String head = LanSectionHead(Name, file.Position(), Body.Size());
      file.WriteBuffer(head.data(), static_cast<Longint>(head.size()));
      file.WriteBuffer(Body.Memory(), static_cast<Longint>(Body.Size()));
    };
    section(LanguagesSectionName, list);
    for (int form = 0; form < 200; ++form) {
      TMemoryStream body;
      for (int key = 0; key < 1500; ++key) AddValues(body, form, key);
      TPolyverb::WriteNumber(&body, 0, false);
      section("TForm" + std::to_string(form) + "Polyverb1", body);
    }
    TPolyverb::WriteNumber(&file, 0, false);
    String path = BenchDir() + "/App.LAN";
    file.SaveToFile(path);
    return path;
  }();
  return name;
}

// Reports every write as complete, so the stream stays good and the tool does its full formatting
// work without any output cost.
class TNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void RunCommand(benchmark::State& state, const char* Command, int Expected) {
  const String& name = LanFileName();
  TNullBuffer nothing;
  std::ostream out(&nothing);
  for (auto _ : state)
    if (RunLanTool({Command, name}, out, out) != Expected) state.SkipWithError("unexpected exit");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(name)));
}

void BM_Stats(benchmark::State& state) {
  RunCommand(state, "stats", 0);
}
BENCHMARK(BM_Stats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Lint(benchmark::State& state) {
  // Lint is expected to exit with 1 on this file, unlike stats with 0.
  RunCommand(state, "lint", 1);
}
BENCHMARK(BM_Lint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
