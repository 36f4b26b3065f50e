// What the window benchmarks share: the offscreen application they run in,
// and the learner's choice of a library made in the window.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "app/application.h"
#include "app/umain.h"

namespace lexmira::bench {

// Runs this program's benchmarks in an offscreen application set up as the
// program entry sets it up. `prepare` runs first, inside the application;
// when it returns false (having said why) nothing is measured and the
// program fails. `release` runs last, while the application still stands,
// so that windows and scratch folders go before it.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<bool()>& prepare,
                               const std::function<void()>& release) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  SetUpApplication(application);
  const bool prepared = prepare();
  if (prepared) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  release();
  return prepared ? 0 : 1;
}

// The box shows library `name` and the window takes it, as a pick from the
// box's list does.
inline void ChooseLibrary(TFmain& window, std::string_view name) {
  {
    const QSignalBlocker program_sets_text(window.ComboBox1);
    window.ComboBox1->setEditText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  window.ComboBox1Change();
}

}  // namespace lexmira::bench
