// Start-up of Lexmira against its floor and a bare window, offscreen.
//
// Three programs are started, each as a fresh process from exec, so that
// what the loader maps and relocates counts too:
// - Lexmira, linked as the program is, from a program folder whose set.mdb
//   remembers a row near the end of the largest library ("托福词汇");
// - Lexmira again, its set.mdb holding 10 000 known marks besides;
// - the floor: Lexmira's face built by the window's own code, showing the
//   same texts, with no database and no voice (a test keeps its first paint
//   pixel-identical to Lexmira's);
// - a bare window of one label showing the word and Lexmira's Chinese texts.
// Each ends at the first paint of its word. One iteration starts the four
// once, in an order that turns, so that a change in the machine's load falls
// on all alike; ratios are medians of each iteration's ratios. Where
// valgrind is installed, each program is also counted in instructions
// (callgrind), which load does not bend.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "data/database_locations.h"
#include "data/settings_schema.h"
#include "data/settings_store.h"
#include "known_marks.h"
#include "shipped_words.h"
#include "startup_texts.h"

namespace {

using lexmira::bench::kLargestLibrary;
constexpr size_t kRowsBeforeEnd = 10;  // the remembered row: this far from the end
constexpr int kIterations = 15;
constexpr int kCallgrindRounds = 2;
constexpr char kValgrind[] = "/usr/bin/valgrind";
// The Chinese texts Lexmira shows at start-up (labels, boxes, button, meaning).
constexpr char kChineseTexts[] = "选择词库：托福词汇 时间间隔：开始 a. 命中注定的，预定的";

struct Sample {
  double seconds = 0;      // wall-clock time from fork to the report
  double cpu_seconds = 0;  // the process's own processor time, less bent by load
  double rss_mib = 0;
  double instructions = 0;  // under callgrind only
};

enum Program { kLexmira, kLexmiraWithMarks, kFloor, kLabel, kProgramCount };
constexpr std::array<const char*, kProgramCount> kProgramNames = {
    "Lexmira", "with marks", "floor", "bare label"};

using Run = std::array<Sample, kProgramCount>;

struct Fixture {
  lexmira::bench::ShippedProgramDir dir;
  lexmira::bench::ShippedProgramDir marks_dir;  // the same, with the marks
  std::array<std::vector<std::string>, kProgramCount> commands;
};
Fixture* fixture = nullptr;
std::vector<Run> runs;
std::vector<Run> counted_runs;  // under callgrind

// Runs `command` with its standard output read back; `wrapper` goes in front
// (valgrind and its options). Returns what the program reported; the wall
// time is measured here, from fork to the report.
Sample RunProgram(const std::vector<std::string>& command,
                  const std::vector<std::string>& wrapper = {}) {
  std::vector<std::string> words = wrapper;
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) std::abort();
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<size_t>(got));
    if (report.find('\n') != std::string::npos) break;
  }
  const auto end = std::chrono::steady_clock::now();
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Sample sample;
  sample.seconds = std::chrono::duration<double>(end - start).count();
  std::istringstream fields(report);
  if (!(fields >> sample.cpu_seconds >> sample.rss_mib) || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a measured start-up failed: %s\n", command[0].c_str());
    std::abort();
  }
  return sample;
}

// The program's instructions to its first paint, as callgrind counts them.
double CountInstructions(Program program) {
  const std::string log = fixture->dir.File("callgrind.log");
  RunProgram(fixture->commands[program],
             {kValgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null",
              "--log-file=" + log});
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("Collected : ([0-9]+)"))) {
    std::fprintf(stderr, "no instruction count from callgrind:\n%s\n", text.c_str());
    std::abort();
  }
  return std::stod(match[1].str());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// The values of one field of one program, a run each.
std::vector<double> Column(const std::vector<Run>& of, Program program, double Sample::*field) {
  std::vector<double> values;
  for (const Run& run : of) values.push_back(run[program].*field);
  return values;
}

// The median of each run's ratio of one program to another.
double Ratio(const std::vector<Run>& of, Program over, Program under, double Sample::*field) {
  std::vector<double> ratios;
  for (const Run& run : of) ratios.push_back(run[over].*field / run[under].*field);
  return Median(ratios);
}

void BM_StartUp(benchmark::State& state) {
  int first = 0;
  for (auto _ : state) {
    Run run;
    for (int i = 0; i < kProgramCount; ++i) {
      const auto program = static_cast<Program>((first + i) % kProgramCount);
      run[program] = RunProgram(fixture->commands[program]);
    }
    first = (first + 1) % kProgramCount;
    state.SetIterationTime(run[kLexmira].seconds);
    runs.push_back(run);
  }
  state.counters["floor_ms"] = Median(Column(runs, kFloor, &Sample::seconds)) * 1e3;
  state.counters["over_floor"] = Ratio(runs, kLexmira, kFloor, &Sample::seconds);
  state.counters["cpu_over_floor"] = Ratio(runs, kLexmira, kFloor, &Sample::cpu_seconds);
  state.counters["rss_over_floor"] = Ratio(runs, kLexmira, kFloor, &Sample::rss_mib);
  state.counters["marks_cpu_over_floor"] =
      Ratio(runs, kLexmiraWithMarks, kFloor, &Sample::cpu_seconds);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

void CountAll() {
  if (access(kValgrind, X_OK) != 0) {
    std::printf("valgrind is not installed: no instruction counts\n");
    return;
  }
  for (int round = 0; round < kCallgrindRounds; ++round) {
    Run run;
    for (int i = 0; i < kProgramCount; ++i) {
      const auto program = static_cast<Program>((round + i) % kProgramCount);
      run[program].instructions = CountInstructions(program);
    }
    counted_runs.push_back(run);
  }
}

void PrintSummary() {
  if (runs.empty()) return;
  std::printf("\n%-12s %8s %10s %8s %10s %8s %12s\n", "", "min ms", "median ms", "min cpu",
              "median cpu", "RSS MiB", "instructions");
  for (int p = 0; p < kProgramCount; ++p) {
    const auto program = static_cast<Program>(p);
    const std::vector<double> wall = Column(runs, program, &Sample::seconds);
    const std::vector<double> cpu = Column(runs, program, &Sample::cpu_seconds);
    const double instructions =
        counted_runs.empty() ? 0 : Median(Column(counted_runs, program, &Sample::instructions));
    std::printf("%-12s %8.1f %10.1f %8.1f %10.1f %8.1f %11.1fM\n", kProgramNames[p],
                Min(wall) * 1e3, Median(wall) * 1e3, Min(cpu) * 1e3, Median(cpu) * 1e3,
                Median(Column(runs, program, &Sample::rss_mib)), instructions / 1e6);
  }
  const auto print_ratios = [](Program over, Program under, const char* goal) {
    std::printf("%s / %s: time %.3fx, cpu %.3fx, resident memory %.3fx", kProgramNames[over],
                kProgramNames[under], Ratio(runs, over, under, &Sample::seconds),
                Ratio(runs, over, under, &Sample::cpu_seconds),
                Ratio(runs, over, under, &Sample::rss_mib));
    if (!counted_runs.empty()) {
      std::printf(", instructions %.3fx",
                  Ratio(counted_runs, over, under, &Sample::instructions));
    }
    std::printf("%s\n", goal);
  };
  std::printf("Medians of the ratios of interleaved runs:\n");
  print_ratios(kLexmira, kFloor, " (goal: each <= 1.05x)");
  print_ratios(kLexmiraWithMarks, kFloor, " (goal: each <= 1.05x)");
  print_ratios(kFloor, kLabel, "");
  print_ratios(kLexmira, kLabel, "");
}

// A program folder with the built words.mdb and a set.mdb remembering a row
// near the end of the largest library, its twin with known marks as well,
// and the four programs' commands.
void PrepareFixture() {
  fixture = new Fixture;
  const std::vector<std::string> ids =
      lexmira::bench::LibraryIds(fixture->dir.words(), kLargestLibrary.table);
  const size_t position = ids.size() - std::min(ids.size(), kRowsBeforeEnd);

  const std::string& program_dir = fixture->dir.path();
  const lexmira::DatabaseLocations databases =
      lexmira::ResolveDatabaseLocations(program_dir, lexmira::LocationFacts::OfThisProcess());
  lexmira::CreateSettingsDatabase(databases.settings);
  {
    lexmira::SettingsStore store;
    store.Open(databases.settings);
    store.SaveSetting("class", std::string(kLargestLibrary.name));
    store.SaveSetting("id", ids[position]);
  }
  const std::string marks_settings = fixture->marks_dir.File(lexmira::kSettingsFileName);
  std::error_code copy_error;
  std::filesystem::copy_file(databases.settings, marks_settings, copy_error);
  if (copy_error ||
      !lexmira::bench::WriteKnownMarks(marks_settings, kLargestLibrary.name, ids)) {
    std::fprintf(stderr, "cannot write the program folder with marks\n");
    std::exit(1);
  }

  const lexmira::bench::FloorTexts texts = lexmira::bench::StartupTexts(databases);
  fixture->commands[kLexmira] = {STARTUP_LEXMIRA, program_dir, texts.word};
  fixture->commands[kLexmiraWithMarks] = {STARTUP_LEXMIRA, fixture->marks_dir.path(),
                                          texts.word};
  fixture->commands[kFloor] = {STARTUP_FLOOR,         texts.word,
                               texts.meaning,         texts.word_class,
                               texts.library.value_or(""), texts.interval.value_or("")};
  fixture->commands[kLabel] = {STARTUP_LABEL, texts.word + " " + kChineseTexts};
  std::printf("remembered row: id %s, row %zu of %zu in table %s, word '%s'\n",
              ids[position].c_str(), position + 1, ids.size(), std::string(kLargestLibrary.table).c_str(),
              texts.word.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrepareFixture();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CountAll();
  PrintSummary();
  delete fixture;  // and the scratch program folder with it
  return 0;
}
