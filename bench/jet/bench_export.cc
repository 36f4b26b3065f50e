// A full scan of a 100 000-row, four-column table made by our writer:
// `lexmira-mdb export` against Debian's `mdb-export`, each a whole process
// writing to /dev/null. Goal: ours at least 3 times faster ("ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "jet/database.h"
#include "jet/table.h"

namespace {

// Row ids run from 1 to kRows.
constexpr int kRows = 100000;

// Builds the table once per process on the first call, through a function-local static initialised
// once, and returns the same path afterwards. Each step runs only while the previous status is ok.
// Any failure prints the message and exits the program, since no benchmark can run without the
// file.
const std::string& TableFile() {
  static const std::string path = [] {
    const std::string file = jet_bench::Scratch().File("scan.mdb");
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Table> table;
    jet::Status s = jet::Database::Create(file, &db);
    if (s.ok()) {
      s = db->CreateTable("t", {{"id", jet::ColumnType::kLongInteger},
                                {"word", jet::ColumnType::kText, 255},
                                {"mean", jet::ColumnType::kText, 255},
                                {"class", jet::ColumnType::kText, 255}});
    }
    if (s.ok()) s = db->OpenTable("t", &table);
    // All rows are built in memory first, then written with a single Insert call.
    std::vector<jet::RowValues> rows;
    for (int i = 1; i <= kRows; ++i) {
      // Row i holds i, "word" followed by i, a fixed prefix followed by i, and the same class
      // text; e.g. row 7 holds 7, word7, the prefix then 7, and that class text.
      rows.push_back({std::to_string(i), "word" + std::to_string(i),
                      "3D382A727CE78488F1E8FA7C32" + std::to_string(i), "四级词汇"});
    }
    if (s.ok()) s = table->Insert(rows);
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      std::exit(1);
    }
    return file;
  }();
  return path;
}

double SecondsToRun(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  jet_bench::Run(command);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ExportScan(benchmark::State& state) {
  const std::string file = TableFile();
  const std::string ours = std::string(LEXMIRA_MDB_TOOL) + " export " + file + " t >/dev/null";
  const std::string theirs = "mdb-export " + file + " t >/dev/null";
  double ours_total = 0;
  double theirs_total = 0;
  for (auto _ : state) {
    // Ours runs first in each iteration, and only its time becomes the iteration's reported time;
    // mdb-export's time only feeds the counters.
    const double ours_seconds = SecondsToRun(ours);
    theirs_total += SecondsToRun(theirs);
    ours_total += ours_seconds;
    state.SetIterationTime(ours_seconds);
  }
  // Mean milliseconds of mdb-export per iteration; e.g. 3 iterations totalling 0.6 s give 200.
  state.counters["mdb_export_ms"] = 1000 * theirs_total / state.iterations();
  // Above 1 means ours is faster; e.g. 0.6 s for mdb-export against 0.2 s for ours gives 3, the
  // goal.
  state.counters["ratio"] = theirs_total / ours_total;
}
BENCHMARK(BM_ExportScan)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply(jet_bench::RepeatedForTheMinimum);

}  // namespace

BENCHMARK_MAIN();
