// Known words over the shipped words.mdb: marking a word (one write with its
// sync, in a set.mdb already holding 10 000 marks), a tick in 托福词汇 that
// skips the 9 000 known rows ahead of it, reading 10 000 marks, and opening
// the window beside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/umain.h"
#include "bench_messages.h"
#include "data/columns.h"
#include "data/known_word_store.h"
#include "data/settings_schema.h"
#include "data/settings_store.h"
#include "known_marks.h"
#include "shipped_words.h"
#include "window_bench.h"

namespace {

using lexmira::bench::kLargestLibrary;
using lexmira::bench::kMarkedRows;

struct Fixture {
  lexmira::bench::ShippedProgramDir dir;
  std::string settings;
  std::vector<std::string> ids;  // 托福词汇's "id"s, in table order
  lexmira::bench::StderrMessages messages;
};
Fixture* fixture = nullptr;

void BM_MarkAndUnmark(benchmark::State& state) {
  lexmira::SettingsStore settings;
  settings.Open(fixture->settings);
  lexmira::KnownWordStore marks;
  marks.Load(settings.database(), true);
  bool known = false;
  for (auto _ : state) {
    known = !known;
    marks.SetKnown(std::string(kLargestLibrary.name), fixture->ids.back(), known);
  }
  if (known) marks.SetKnown(std::string(kLargestLibrary.name), fixture->ids.back(), false);
}
BENCHMARK(BM_MarkAndUnmark)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_LoadTenThousandMarks(benchmark::State& state) {
  lexmira::SettingsStore settings;
  settings.Open(fixture->settings);
  lexmira::KnownWordStore marks;
  for (auto _ : state) marks.Load(settings.database(), true);
  if (!marks.skip_known()) state.SkipWithError("the marks were not read");
}
BENCHMARK(BM_LoadTenThousandMarks)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

std::unique_ptr<lexmira::TFmain> OpenWindow() {
  return std::make_unique<lexmira::TFmain>(
      lexmira::DatabasesBeside(fixture->dir.path()), fixture->messages);
}

// The window's whole construction beside 10 000 marks, which wait for its
// first paint: it should cost what it does without them.
void BM_OpenWindowWithMarks(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OpenWindow());
}
BENCHMARK(BM_OpenWindowWithMarks)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// From the first row of 托福词汇, past rows 2 … 9 001, to the next unmarked
// one: the reopening of the library is not measured.
void BM_SkippingTick(benchmark::State& state) {
  std::unique_ptr<lexmira::TFmain> window = OpenWindow();
  window->NStopSpeakClick();
  window->TimerPlayTimer();  // reads the marks, as the first paint would
  if (!window->NSkipKnown->isChecked()) state.SkipWithError("skipping is not chosen");
  const QString expected = QString::fromStdString(fixture->ids[kMarkedRows + 1]);
  for (auto _ : state) {
    state.PauseTiming();
    lexmira::bench::ChooseLibrary(*window, kLargestLibrary.name);
    window->BStopClick();
    state.ResumeTiming();
    window->TimerPlayTimer();
  }
  if (QString::fromStdString(window->session().words().Field(lexmira::word_column::kId)) !=
      expected) {
    state.SkipWithError("the tick did not stop on the first unmarked row");
  }
}
BENCHMARK(BM_SkippingTick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return lexmira::bench::RunWindowBenchmarks(argc, argv, [] {
    fixture = new Fixture;
    fixture->ids = lexmira::bench::LibraryIds(fixture->dir.words(), kLargestLibrary.table);
    fixture->settings = fixture->dir.File("set.mdb");
    lexmira::CreateSettingsDatabase(fixture->settings);
    {
      lexmira::SettingsStore settings;
      settings.Open(fixture->settings);
      settings.SaveSetting(lexmira::setting_column::kLibrary, std::string(kLargestLibrary.name));
    }
    if (fixture->ids.size() < kMarkedRows + 2 ||
        !lexmira::bench::WriteKnownMarks(fixture->settings, kLargestLibrary.name, fixture->ids)) {
      std::fprintf(stderr, "cannot write the marks\n");
      return false;
    }
    return true;
  }, [] { delete fixture; });
}
