// The drill's costs in the window, offscreen, over the shipped words.mdb:
// one tick (move, read, decipher, three fields set; no speech), choosing the
// largest library from the box's change to its label in the class field,
// opening a pop-up menu, and how late the precise timer delivers ticks at a
// fast pace.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/messages.h"
#include "app/umain.h"
#include "bench_messages.h"
#include "shipped_words.h"
#include "window_bench.h"

namespace {

constexpr int kTicksBeforeReopen = 5000;  // well inside the largest library
constexpr int kPaceMs = 20;
constexpr int kMeasuredTicks = 500;

using lexmira::bench::ChooseLibrary;
using lexmira::bench::kLargestLibrary;

struct Fixture {
  lexmira::bench::ShippedProgramDir dir;
  lexmira::bench::StderrMessages messages;
  std::unique_ptr<lexmira::TFmain> window;
};
Fixture* fixture = nullptr;

void BM_Tick(benchmark::State& state) {
  lexmira::TFmain& window = *fixture->window;
  ChooseLibrary(window, kLargestLibrary.name);
  window.BStopClick();
  int ticks = 0;
  for (auto _ : state) {
    if (++ticks == kTicksBeforeReopen) {
      state.PauseTiming();
      ChooseLibrary(window, kLargestLibrary.name);
      window.BStopClick();
      ticks = 0;
      state.ResumeTiming();
    }
    window.TimerPlayTimer();
  }
  if (window.Lmean->text().isEmpty()) state.SkipWithError("no meaning shown");
}
BENCHMARK(BM_Tick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// From the box's change to the label in the class field, reopening the
// largest library each time.
void BM_ChooseLargestLibrary(benchmark::State& state) {
  lexmira::TFmain& window = *fixture->window;
  const QString label = QString::fromUtf8(kLargestLibrary.label.data(), static_cast<qsizetype>(kLargestLibrary.label.size()));
  for (auto _ : state) {
    window.LClass->clear();
    ChooseLibrary(window, kLargestLibrary.name);
    if (window.LClass->text() != label) state.SkipWithError("the label did not show");
  }
  window.BStopClick();
}
BENCHMARK(BM_ChooseLargestLibrary)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Sees a widget's paint events.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintWatch() override { widget_->removeEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }

 private:
  QWidget* const widget_;
};

// From a right click on the word field to the first paint of its menu.
void BM_OpenPopupMenu(benchmark::State& state) {
  lexmira::TFmain& window = *fixture->window;
  const QPoint at(10, 10);
  for (auto _ : state) {
    PaintWatch paint(window.PopupMenu1);
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, window.LWord->mapToGlobal(at));
    QApplication::sendEvent(window.LWord, &right_click);
    while (!paint.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    window.PopupMenu1->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPopupMenu)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The drill running at 20 ms: each tick's lateness against the schedule
// kept from the start, reported as percentiles of 500 ticks.
void BM_TimerLateness(benchmark::State& state) {
  lexmira::TFmain& window = *fixture->window;
  std::vector<double> late_ms;
  for (auto _ : state) {
    late_ms.clear();
    QElapsedTimer clock;
    int ticks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&window.countdown().timer(), &QTimer::timeout, [&] {
          const double due_ms = static_cast<double>(++ticks) * kPaceMs;
          late_ms.push_back(std::max(0.0, static_cast<double>(clock.nsecsElapsed()) / 1e6 - due_ms));
        });
    ChooseLibrary(window, kLargestLibrary.name);  // starts the drill afresh
    {
      const QSignalBlocker program_sets_text(window.ComboBox2);
      window.ComboBox2->setEditText(QString::number(kPaceMs));
    }
    clock.start();
    window.ComboBox2Change();  // a new interval starts a fresh countdown
    while (ticks < kMeasuredTicks) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.BStopClick();
    QObject::disconnect(counting);
  }
  std::sort(late_ms.begin(), late_ms.end());
  const auto percentile = [&](double p) {
    return late_ms[std::min(late_ms.size() - 1, static_cast<size_t>(p * late_ms.size()))];
  };
  state.counters["p50_late_ms"] = percentile(0.50);
  state.counters["p99_late_ms"] = percentile(0.99);
  state.counters["max_late_ms"] = late_ms.back();
}
BENCHMARK(BM_TimerLateness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return lexmira::bench::RunWindowBenchmarks(argc, argv, [] {
    fixture = new Fixture;
    fixture->window = std::make_unique<lexmira::TFmain>(
        lexmira::DatabasesBeside(fixture->dir.path()), fixture->messages);
    fixture->window->NStopSpeakClick();  // the ticks measured speak nothing
    fixture->window->show();
    QApplication::processEvents();
    return true;
  }, [] { delete fixture; });
}
