// Pronouncer's latencies as the window feels them:
//   SpeakWord's return, behind a queue of 50 words (goal: <= 1 ms median);
//   SpeakWord to the first sample handed to the output (goal: <= 30 ms);
//   StopSpeech to silence: when it returns, nothing more reaches the
//   output and its buffer has been dropped (goal: <= 10 ms);
//   constructing the Pronouncer and ConnectVoice, what start-up pays
//   (goal: <= 2 ms);
//   the CPU one spoken word costs this process and the audio server, as a
//   ratio to Flite's synthesis of the word alone (goal: <= 1.3), with the
//   share of this process's that synthesis takes when words are paced as in
//   a drill, and the share the hand-over to the output takes;
//   wake-ups a second of this process and of the server while a word is
//   spoken every 2 s, as in a drill at 2000 ms (goal: <= 30 for the program).
// The server's figures need its process id in SOUND_SERVER_PID, which
// with_private_pulseaudio.sh sets; without it only this process is counted.
// Each runs through the in-memory sink and through PulseAudio; the
// PulseAudio runs are skipped when no audio server answers (run the program
// under tests/speech/pulse/with_private_pulseaudio.sh to have one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "memory_sink.h"
#include "speech/language_markup.h"
#include "speech/pronouncer.h"
#include "speech/speech_module.h"
#include "speech/synthesizer.h"

namespace {

using Clock = std::chrono::steady_clock;
using lexmira::AudioSink;
using lexmira::SpeechStatus;

constexpr int kQueuedWords = 50;
constexpr char kWord[] = "apple";
constexpr char kLongWord[] = "internationalization";
constexpr auto kOutputWait = std::chrono::seconds(10);

enum class Output { kMemory, kRealTimeMemory, kPulseAudio };

// CPU time of the calling thread.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sums the CPU time the voice's thread spends in a part of the voice.
class CpuMeter {
 public:
  void Add(double seconds) {
    std::lock_guard lock(mutex_);
    seconds_ += seconds;
  }
  double seconds() {
    std::lock_guard lock(mutex_);
    return seconds_;
  }

 private:
  std::mutex mutex_;
  double seconds_ = 0;
};

// Flite's synthesiser, its CPU time metered; the time includes the output's
// Write, which the voice calls from within the synthesis.
class MeteredSynthesizer : public lexmira::Synthesizer {
 public:
  explicit MeteredSynthesizer(CpuMeter& meter)
      : synthesizer_(lexmira::ProgramSynthesizer()), meter_(meter) {}
  SpeechStatus Load(unsigned language_id) override { return synthesizer_->Load(language_id); }
  int SampleRate() const override { return synthesizer_->SampleRate(); }
  SpeechStatus Speak(unsigned language_id, std::string_view text,
                     const ChunkHandler& on_chunk) override {
    const double start = ThreadCpuSeconds();
    SpeechStatus status = synthesizer_->Speak(language_id, text, on_chunk);
    meter_.Add(ThreadCpuSeconds() - start);
    return status;
  }

 private:
  const std::unique_ptr<lexmira::Synthesizer> synthesizer_;
  CpuMeter& meter_;
};

// Passes everything on to the real output, noting when sound arrives.
class StopwatchSink : public AudioSink {
 public:
  explicit StopwatchSink(std::unique_ptr<AudioSink> output) : output_(std::move(output)) {}

  SpeechStatus Open(int sample_rate) override {
    SpeechStatus status = output_->Open(sample_rate);
    std::lock_guard lock(mutex_);
    open_status_ = status;
    changed_.notify_all();
    return status;
  }
  SpeechStatus Write(std::span<const std::int16_t> samples) override {
    const double start = ThreadCpuSeconds();
    SpeechStatus status = output_->Write(samples);
    write_cpu.Add(ThreadCpuSeconds() - start);
    std::lock_guard lock(mutex_);
    if (!first_write_) first_write_ = Clock::now();
    ++writes_;
    changed_.notify_all();
    return status;
  }
  SpeechStatus Drain() override {
    SpeechStatus status = output_->Drain();
    std::lock_guard lock(mutex_);
    ++drains_;
    changed_.notify_all();
    return status;
  }
  void Pause() override { output_->Pause(); }
  void Close() override { output_->Close(); }
  void Interrupt() override { output_->Interrupt(); }

  // Forgets the first write, to time the next one.
  void Rearm() {
    std::lock_guard lock(mutex_);
    first_write_.reset();
  }
  std::optional<Clock::time_point> WaitFirstWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kOutputWait, [&] { return first_write_.has_value(); });
    return first_write_;
  }
  bool WaitDrains(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kOutputWait, [&] { return drains_ >= count; });
  }
  int drains() {
    std::lock_guard lock(mutex_);
    return drains_;
  }
  int writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  // Whether the output opened; false also when it was never tried in time.
  CpuMeter write_cpu;

  bool WaitOpened() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kOutputWait, [&] { return open_status_.has_value(); });
    return open_status_.has_value() && open_status_->ok();
  }

 private:
  const std::unique_ptr<AudioSink> output_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<SpeechStatus> open_status_;
  std::optional<Clock::time_point> first_write_;
  int writes_ = 0;
  int drains_ = 0;
};

std::unique_ptr<AudioSink> MakeOutput(Output output) {
  if (output == Output::kPulseAudio) return lexmira::DesktopAudioSink();
  auto sink = std::make_unique<lexmira::testing::MemorySink>();
  if (output == Output::kRealTimeMemory) sink->PlayInRealTime();
  return sink;
}

// A connected Pronouncer over a StopwatchSink; skips the benchmark if the
// output does not open.
struct Rig {
  explicit Rig(Output output)
      : stopwatch(new StopwatchSink(MakeOutput(output))),
        pronouncer(std::make_unique<MeteredSynthesizer>(speak_cpu),
                   std::unique_ptr<AudioSink>(stopwatch)) {
    pronouncer.ConnectVoice();
  }
  bool Ready(benchmark::State& state) {
    if (stopwatch->WaitOpened()) return true;
    state.SkipWithError("the audio output did not open (no audio server?)");
    return false;
  }
  CpuMeter speak_cpu;
  StopwatchSink* const stopwatch;  // owned by the pronouncer
  lexmira::Pronouncer pronouncer;
};

// Each run names its output; a word takes a while to speak, so a few calls
// are timed by hand and the runs repeated.
void TimedByHand(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("output")->Iterations(10)->Repetitions(3)->UseManualTime();
}

double SecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

void BM_SpeakWordBehindQueue(benchmark::State& state) {
  // Played at a real output's pace, so the queue only grows.
  Rig rig(static_cast<Output>(state.range(0)));
  if (!rig.Ready(state)) return;
  for (int i = 0; i < kQueuedWords; ++i) rig.pronouncer.SpeakWord(kLongWord);
  for (auto _ : state) rig.pronouncer.SpeakWord(kWord);
  rig.pronouncer.StopSpeech();
}
BENCHMARK(BM_SpeakWordBehindQueue)
    ->ArgName("output")
    ->Arg(static_cast<int>(Output::kRealTimeMemory))
    ->Arg(static_cast<int>(Output::kPulseAudio))
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_SpeakWordToFirstSample(benchmark::State& state) {
  Rig rig(static_cast<Output>(state.range(0)));
  if (!rig.Ready(state)) return;
  for (auto _ : state) {
    const int drains = rig.stopwatch->drains();
    rig.stopwatch->Rearm();
    const Clock::time_point start = Clock::now();
    rig.pronouncer.SpeakWord(kWord);
    const std::optional<Clock::time_point> first = rig.stopwatch->WaitFirstWrite();
    if (!first || !rig.stopwatch->WaitDrains(drains + 1)) {
      state.SkipWithError("the word never reached the output");
      return;
    }
    state.SetIterationTime(SecondsSince(start, *first));
  }
}
BENCHMARK(BM_SpeakWordToFirstSample)
    ->Apply(TimedByHand)
    ->Arg(static_cast<int>(Output::kMemory))
    ->Arg(static_cast<int>(Output::kPulseAudio))
    ->Unit(benchmark::kMillisecond);

void BM_StopSpeechToSilence(benchmark::State& state) {
  Rig rig(static_cast<Output>(state.range(0)));
  if (!rig.Ready(state)) return;
  int writes_at_stop = rig.stopwatch->writes();
  for (auto _ : state) {
    // Nothing was spoken since the last stop, so nothing may have been heard.
    if (rig.stopwatch->writes() != writes_at_stop) {
      state.SkipWithError("sound reached the output after StopSpeech returned");
      return;
    }
    rig.stopwatch->Rearm();
    rig.pronouncer.SpeakWord(kLongWord);
    rig.pronouncer.SpeakWord(kWord);
    if (!rig.stopwatch->WaitFirstWrite()) {
      state.SkipWithError("the word never reached the output");
      return;
    }
    const Clock::time_point start = Clock::now();
    rig.pronouncer.StopSpeech();
    state.SetIterationTime(SecondsSince(start, Clock::now()));
    writes_at_stop = rig.stopwatch->writes();
  }
}
BENCHMARK(BM_StopSpeechToSilence)
    ->Apply(TimedByHand)
    ->Arg(static_cast<int>(Output::kRealTimeMemory))
    ->Arg(static_cast<int>(Output::kPulseAudio))
    ->Unit(benchmark::kMillisecond);

void BM_ConstructAndConnectVoice(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    auto pronouncer =
        std::make_unique<lexmira::Pronouncer>(MakeOutput(static_cast<Output>(state.range(0))));
    pronouncer->ConnectVoice();
    state.SetIterationTime(SecondsSince(start, Clock::now()));
  }
}
BENCHMARK(BM_ConstructAndConnectVoice)
    ->Apply(TimedByHand)
    ->Arg(static_cast<int>(Output::kMemory))
    ->Arg(static_cast<int>(Output::kPulseAudio))
    ->Unit(benchmark::kMicrosecond);

// CPU time and wake-ups, summed over a process's live threads.
struct CpuUse {
  double seconds = 0;
  long long wakeups = 0;  // a thread's sleeps that ended: voluntary switches
};

CpuUse CpuUseOf(const std::string& pid) {
  CpuUse use;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long on_cpu_ns = 0;
    if (schedstat >> on_cpu_ns) use.seconds += static_cast<double>(on_cpu_ns) / 1e9;
    std::ifstream status(task.path() / "status");
    constexpr std::string_view kVoluntary = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(kVoluntary)) use.wakeups += std::stoll(line.substr(kVoluntary.size()));
    }
  }
  return use;
}

// This process's CPU time, threads that have ended included.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string ServerPid() {
  const char* pid = std::getenv("SOUND_SERVER_PID");
  return pid != nullptr ? pid : "";
}

double ServerCpuSeconds(const std::string& server) {
  return server.empty() ? 0 : CpuUseOf(server).seconds;
}

// Flite's synthesis of the word, alone: the floor of what speaking it costs.
double FliteSecondsPerWord(const char* word, int words) {
  const std::unique_ptr<lexmira::Synthesizer> synthesizer = lexmira::ProgramSynthesizer();
  if (!synthesizer->Load(lexmira::kUsEnglishLanguageId).ok()) return 0;
  const auto discard = [](std::span<const std::int16_t>) { return true; };
  synthesizer->Speak(lexmira::kUsEnglishLanguageId, word, discard);  // warm
  const double start = ProcessCpuSeconds();
  for (int i = 0; i < words; ++i) {
    synthesizer->Speak(lexmira::kUsEnglishLanguageId, word, discard);
  }
  return (ProcessCpuSeconds() - start) / words;
}

void BM_SpokenWordCpuCost(benchmark::State& state) {
  constexpr int kFliteWords = 20;
  const double flite = FliteSecondsPerWord(kWord, kFliteWords);
  Rig rig(Output::kPulseAudio);
  if (!rig.Ready(state)) return;
  const std::string server = ServerPid();
  double lexmira_seconds = 0, server_seconds = 0;
  const double speak_start = rig.speak_cpu.seconds();
  const double write_start = rig.stopwatch->write_cpu.seconds();
  for (auto _ : state) {
    const int drains = rig.stopwatch->drains();
    const double lexmira_start = ProcessCpuSeconds();
    const double server_start = ServerCpuSeconds(server);
    rig.pronouncer.SpeakWord(kWord);
    if (!rig.stopwatch->WaitDrains(drains + 1)) {
      state.SkipWithError("the word never reached the output");
      return;
    }
    lexmira_seconds += ProcessCpuSeconds() - lexmira_start;
    server_seconds += ServerCpuSeconds(server) - server_start;
  }
  const double words = static_cast<double>(state.iterations());
  state.counters["flite_ms"] = flite * 1e3;
  state.counters["lexmira_ms"] = lexmira_seconds / words * 1e3;
  state.counters["server_ms"] = server_seconds / words * 1e3;
  const double write_seconds = rig.stopwatch->write_cpu.seconds() - write_start;
  const double speak_seconds = rig.speak_cpu.seconds() - speak_start;
  state.counters["synthesis_ms"] = (speak_seconds - write_seconds) / words * 1e3;
  state.counters["write_ms"] = write_seconds / words * 1e3;
  state.counters["ratio"] = (lexmira_seconds + server_seconds) / words / flite;
  if (server.empty()) state.SetLabel("server not counted: SOUND_SERVER_PID unset");
}
BENCHMARK(BM_SpokenWordCpuCost)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_WakeupsSpeakingEveryTwoSeconds(benchmark::State& state) {
  constexpr auto kPace = std::chrono::milliseconds(2000);
  constexpr int kWords = 5;
  Rig rig(Output::kPulseAudio);
  if (!rig.Ready(state)) return;
  const std::string server = ServerPid();
  for (auto _ : state) {
    const CpuUse lexmira_start = CpuUseOf("self");
    const CpuUse server_start = server.empty() ? CpuUse{} : CpuUseOf(server);
    const Clock::time_point start = Clock::now();
    for (int word = 0; word < kWords; ++word) {
      rig.pronouncer.SpeakWord(kWord);
      std::this_thread::sleep_until(start + kPace * (word + 1));
    }
    const double seconds = SecondsSince(start, Clock::now());
    state.counters["lexmira_per_s"] =
        static_cast<double>(CpuUseOf("self").wakeups - lexmira_start.wakeups) / seconds;
    if (!server.empty()) {
      state.counters["server_per_s"] =
          static_cast<double>(CpuUseOf(server).wakeups - server_start.wakeups) / seconds;
    }
  }
}
BENCHMARK(BM_WakeupsSpeakingEveryTwoSeconds)
    ->Iterations(1)
    ->Repetitions(2)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
