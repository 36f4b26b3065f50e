// Opening words.mdb, its largest library (table "7") and reading the first
// row reads a few pages, not the table. Goal: at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_util.h"
#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/table.h"

namespace {

// Builds words.mdb once per process with the build-words tool on the first call; Run exits the
// program if that command fails.
const std::string& WordsFile() {
  static const std::string path = [] {
    const std::string file = jet_bench::Scratch().File("words.mdb");
    jet_bench::Run(std::string(LEXMIRA_MDB_TOOL) + " build-words " + file + " " +
                   LEXMIRA_WORDLISTS_DIR);
    return file;
  }();
  return path;
}

void BM_OpenFirstRow(benchmark::State& state) {
  const std::string file = WordsFile();
  for (auto _ : state) {
    // The database is opened afresh in each iteration, so the measured time covers the open, the
    // table lookup and the first row's read.
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Table> table;
    jet::Status s = jet::Database::Open(file, jet::OpenMode::kReadOnly, &db);
    if (s.ok()) s = db->OpenTable("7", &table);
    if (!s.ok()) {
      state.SkipWithError(s.message().c_str());
      return;
    }
    std::unique_ptr<jet::Cursor> cursor = table->NewCursor();
    // Next must succeed once to stand on the first row; an empty table skips the benchmark.
    if (!cursor->Next()) {
      state.SkipWithError("no first row");
      return;
    }
    // Reads every column of that row; DoNotOptimize on both the result and the text keeps the
    // reads from being optimised away.
    for (size_t i = 0; i < table->def().columns.size(); ++i) {
      std::string text;
      bool is_null;
      benchmark::DoNotOptimize(cursor->Value(i, &text, &is_null));
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(BM_OpenFirstRow)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(jet_bench::RepeatedForTheMinimum);

}  // namespace

BENCHMARK_MAIN();
