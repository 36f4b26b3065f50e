// Small helpers shared by the engine's benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace jet_bench {

// The benchmark program's scratch directory, removed at exit.
inline const test_support::ScratchDir& Scratch() {
  static const test_support::ScratchDir dir;
  return dir;
}

// Runs a shell command; aborts the benchmark when it fails.
inline void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "command failed: %s\n", command.c_str());
    std::exit(1);
  }
}

inline double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

// Five repetitions with their minimum beside the mean: the minimum is the
// figure that other load on the machine bends least.
inline void RepeatedForTheMinimum(benchmark::internal::Benchmark* benchmark) {
  benchmark->Repetitions(5)->ComputeStatistics("min", Min);
}

}  // namespace jet_bench
