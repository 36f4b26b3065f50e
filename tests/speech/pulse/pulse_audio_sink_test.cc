// The desktop's audio output against a real server: with_private_pulseaudio.sh
// starts one with a null sink and says which through PULSE_SERVER and
// PULSE_SINK; parec records the sink's monitor while a word is spoken, and
// pactl shows the server's view of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "speech/language_markup.h"
#include "speech/pronouncer.h"
#include "speech/speech_module.h"

namespace lexmira {
namespace {

constexpr int kRecordRate = 16000;
// Each word lasts about a second; an idle null sink takes up to two seconds
// to notice a new stream (a sound card's sink starts at once).
constexpr int kRecordSeconds = 8;
constexpr int kAudiblePeak = 1000;
// How much shorter the sound heard on the server may seem than the word
// alone: its edges pass through two resamplings.
constexpr std::size_t kEdgeSamples = kRecordRate / 20;  // 50 ms
// Silence this long ends a word in a recording; a word's own pauses are
// shorter.
constexpr std::size_t kPauseSamples = kRecordRate * 3 / 10;  // 300 ms
constexpr int kRecordLimitSeconds = 20;  // parec is stopped after this at the latest
constexpr std::size_t kReadBlock = 4096;

constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr int kPollLimit = 200;  // 10 s

// What a command prints on its standard output.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);
  }
  return output;
}

// The server's account of the playing streams.
std::string SinkInputs() { return Output("pactl list sink-inputs 2>&1"); }

bool PollUntil(const std::function<bool()>& done) {
  for (int i = 0; i < kPollLimit; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return done();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const char* RequireEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool Audible(std::int16_t sample) { return std::abs(sample) > kAudiblePeak; }

// From the first audible sample to the last, in samples.
std::size_t AudibleSpan(std::span<const std::int16_t> sound) {
  const auto first = std::find_if(sound.begin(), sound.end(), Audible);
  if (first == sound.end()) return 0;
  const auto last = std::find_if(sound.rbegin(), sound.rend(), Audible);
  return static_cast<std::size_t>(last.base() - first);
}

// The audible spans of a recording, split where it is silent for a while.
std::vector<std::size_t> SoundLengths(std::span<const std::int16_t> recording) {
  std::vector<std::size_t> lengths;
  std::size_t start = 0, last = 0;
  bool in_sound = false;
  for (std::size_t i = 0; i < recording.size(); ++i) {
    if (!Audible(recording[i])) continue;
    if (in_sound && i - last > kPauseSamples) {
      lengths.push_back(last + 1 - start);
      in_sound = false;
    }
    if (!in_sound) start = i;
    in_sound = true;
    last = i;
  }
  if (in_sound) lengths.push_back(last + 1 - start);
  return lengths;
}

// The word as the synthesiser makes it, at the recording's rate.
std::vector<std::int16_t> SoundAlone(const char* word) {
  std::vector<std::int16_t> sound;
  const std::unique_ptr<Synthesizer> synthesizer = ProgramSynthesizer();
  const SpeechStatus status = synthesizer->Speak(
      kUsEnglishLanguageId, word, [&](std::span<const std::int16_t> chunk) {
        sound.insert(sound.end(), chunk.begin(), chunk.end());
        return true;
      });
  EXPECT_TRUE(status.ok()) << status.detail();
  EXPECT_EQ(synthesizer->SampleRate(), kRecordRate);
  return sound;
}

class PulseAudioSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_name_ = RequireEnv("PULSE_SINK");
    if (RequireEnv("PULSE_SERVER") == nullptr || sink_name_ == nullptr) {
      GTEST_SKIP() << "needs a private server: run through with_private_pulseaudio.sh";
    }
  }
  const char* sink_name_ = nullptr;
};

// Each word reaches the speaker whole: the first, which opens the stream,
// and the next, which finds it open and idle. Neither its start, which the
// server may have prepared as silence, nor its end, which the server still
// holds when it reports the word drained, may be lost.
TEST_F(PulseAudioSinkTest, SpokenWordsAreHeardWholeOnTheServer) {
  const std::string command = "timeout " + std::to_string(kRecordLimitSeconds) +
                              " parec --raw --latency-msec=20 --format=s16le --channels=1 --rate=" +
                              std::to_string(kRecordRate) + " --device=" + sink_name_ +
                              ".monitor 2>/dev/null";  // it complains of the pipe we close
  FILE* recorder = popen(command.c_str(), "r");
  ASSERT_NE(recorder, nullptr) << command;

  std::vector<std::int16_t> recording(static_cast<std::size_t>(kRecordRate) * kRecordSeconds);
  std::size_t recorded = 0;
  Pronouncer pronouncer;
  int words_spoken = 0;
  std::optional<std::size_t> last_audible;
  while (recorded < recording.size()) {
    const std::size_t want = std::min(kReadBlock, recording.size() - recorded);
    const std::size_t got =
        std::fread(recording.data() + recorded, sizeof(std::int16_t), want, recorder);
    if (got == 0) break;
    for (std::size_t i = recorded; i < recorded + got; ++i) {
      if (Audible(recording[i])) last_audible = i;
    }
    recorded += got;
    // The recording runs: now speak into it, and again once that was heard.
    const bool first_heard = last_audible && recorded - *last_audible > kPauseSamples;
    if (words_spoken == 0 || (words_spoken == 1 && first_heard)) {
      pronouncer.SpeakWord("apple");
      ++words_spoken;
    }
  }
  pclose(recorder);
  ASSERT_EQ(recorded, recording.size()) << "parec stopped early: " << command;
  EXPECT_EQ(pronouncer.TakeFailure(), std::nullopt);

  const std::vector<std::size_t> heard = SoundLengths(recording);
  ASSERT_EQ(heard.size(), 2u) << "the server's monitor did not hear two words";
  const std::size_t alone = AudibleSpan(SoundAlone("apple"));
  for (std::size_t length : heard) {
    EXPECT_GE(length + kEdgeSamples, alone) << "a word was cut short";
  }
}

// A connected voice that says nothing keeps its stream corked, so the server
// may suspend the device; a word uncorks it and it is corked again after.
// The stream tells the desktop who plays and why.
TEST_F(PulseAudioSinkTest, StreamIsCorkedWhileSilentAndNamesTheProgram) {
  Pronouncer pronouncer;
  pronouncer.ConnectVoice();
  ASSERT_TRUE(PollUntil([] { return Contains(SinkInputs(), "Corked: yes"); })) << SinkInputs();
  const std::string inputs = SinkInputs();
  EXPECT_TRUE(Contains(inputs, "application.id = \"" LEXMIRA_APP_ID "\"")) << inputs;
  EXPECT_TRUE(Contains(inputs, "application.icon_name = \"" LEXMIRA_APP_ID "\"")) << inputs;
  EXPECT_TRUE(Contains(inputs, "media.role = \"a11y\"")) << inputs;

  pronouncer.SpeakWord("internationalization");
  EXPECT_TRUE(PollUntil([] { return Contains(SinkInputs(), "Corked: no"); })) << SinkInputs();
  EXPECT_TRUE(PollUntil([] { return Contains(SinkInputs(), "Corked: yes"); })) << SinkInputs();
  EXPECT_EQ(pronouncer.TakeFailure(), std::nullopt);

  // 停止 releases the stream altogether.
  pronouncer.StopSpeech();
  EXPECT_TRUE(PollUntil([] { return !Contains(SinkInputs(), "Sink Input #"); })) << SinkInputs();
}

TEST_F(PulseAudioSinkTest, NoServerIsNoAudioOutput) {
  const std::string server = std::getenv("PULSE_SERVER");
  setenv("PULSE_SERVER", "unix:/nonexistent/lexmira/native", 1);
  const std::unique_ptr<AudioSink> sink = DesktopAudioSink();
  const SpeechStatus status = sink->Open(kRecordRate);
  setenv("PULSE_SERVER", server.c_str(), 1);
  EXPECT_EQ(status.code(), SpeechStatus::Code::kNoAudioOutput);
  EXPECT_FALSE(status.detail().empty());
}

}  // namespace
}  // namespace lexmira
