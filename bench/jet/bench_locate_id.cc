// Finding the remembered row in the largest library (table "7" of words.mdb),
// as start-up does: at its start, its middle and its last row. Goal: at most
// 0.1 ms wherever the row lies.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_util.h"
#include "data/word_store.h"

namespace {

constexpr char kLargestLibrary[] = "7";

struct Library {
  std::string path;
  std::vector<std::string> ids;  // in table order
};

const Library& LargestLibrary() {
  static const Library library = [] {
    Library built;
    built.path = jet_bench::Scratch().File("words.mdb");
    jet_bench::Run(std::string(LEXMIRA_MDB_TOOL) + " build-words " + built.path + " " +
                   LEXMIRA_WORDLISTS_DIR);
    lexmira::WordStore store;
    store.SetDatabasePath(built.path);
    store.OpenLibrary(kLargestLibrary);
    for (;;) {
      built.ids.push_back(store.Field("id"));
      store.Next();
      if (store.Field("id") == built.ids.back()) break;  // Next stays on the last row
    }
    return built;
  }();
  return library;
}

// state.range(0): where the row lies, in percent of the table.
void BM_LocateId(benchmark::State& state) {
  const Library& library = LargestLibrary();
  const size_t position = (library.ids.size() - 1) * static_cast<size_t>(state.range(0)) / 100;
  const std::string& id = library.ids[position];
  lexmira::WordStore store;
  store.SetDatabasePath(library.path);
  store.OpenLibrary(kLargestLibrary);
  for (auto _ : state) {
    store.LocateId(id);
    if (store.Field("id") != id) {
      state.SkipWithError("LocateId stopped on another row");
      return;
    }
  }
  state.counters["row"] = static_cast<double>(position + 1);
}
BENCHMARK(BM_LocateId)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", jet_bench::Min);

}  // namespace

BENCHMARK_MAIN();
