// One settings save as the window makes it when the learner changes the
// pace: set.mdb's "time" written and on disk. Goal: no more than twice the
// cost of the syncs it needs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_util.h"
#include "data/error.h"
#include "data/settings_schema.h"
#include "data/settings_store.h"

namespace {

const std::string& SettingsFile() {
  static const std::string path = [] {
    const std::string file = jet_bench::Scratch().File("set.mdb");
    lexmira::CreateSettingsDatabase(file);
    return file;
  }();
  return path;
}

void BM_SaveSetting(benchmark::State& state) {
  const std::string& file = SettingsFile();
  lexmira::SettingsStore store;
  const char* const kPaces[] = {"1500", "3000"};
  size_t turn = 0;
  try {
    store.Open(file);
    store.SaveSetting("class", "GRE词汇");
    for (auto _ : state) store.SaveSetting("time", kPaces[++turn % 2]);
  } catch (const lexmira::Error& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_SaveSetting)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(jet_bench::RepeatedForTheMinimum);

}  // namespace

BENCHMARK_MAIN();
