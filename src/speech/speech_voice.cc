#include "speech/speech_voice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "speech/language_markup.h"

namespace lexmira {
namespace {

// Sound goes to the output in as few hand-overs as possible, not in the
// synthesiser's small chunks: each one wakes the audio client and the audio
// server. The first third of a second goes as soon as it is made, so that
// the word starts to sound at once; the rest when the synthesis ends, long
// before that third has been heard, as Flite makes sound many times faster
// than it plays. (A third is more than an audio server prepares ahead of
// the speaker, so the rest arrives before the server would prepare silence
// in its place.) Only if synthesis falls behind (a busy machine) does what
// is ready go early, whenever the sound handed over is about to run out.
constexpr int kFirstBlocksPerSecond = 3;  // 333 ms
constexpr auto kRunDryMargin = std::chrono::milliseconds(50);

}  // namespace

SpeechVoice::SpeechVoice(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioSink> sink,
                         StatusListener on_status, VoiceLimits limits)
    : synthesizer_(std::move(synthesizer)),
      sink_(std::move(sink)),
      on_status_(std::move(on_status)),
      limits_(limits),
      worker_([this] { Run(); }) {}

SpeechVoice::~SpeechVoice() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    ++generation_;
    DropQueue();
    sink_->Interrupt();
    work_.notify_one();
  }
  worker_.join();
}

void SpeechVoice::Connect() {
  std::lock_guard lock(mutex_);
  connect_requested_ = true;
  work_.notify_one();
}

std::uint64_t SpeechVoice::Speak(std::string text, unsigned flags) {
  std::unique_lock lock(mutex_);
  const std::uint64_t stream = ++last_stream_;
  queue_.push_back(QueuedText{std::move(text), stream});
  if (queue_.size() > limits_.max_backlog) {
    finished_stream_ = std::max(finished_stream_, queue_.front().stream);
    queue_.pop_front();
    progress_.notify_all();
  }
  work_.notify_one();
  if ((flags & kSpeakAsync) == 0) {
    progress_.wait(lock, [&] { return finished_stream_ >= stream; });
  }
  return stream;
}

void SpeechVoice::Disconnect() {
  std::unique_lock lock(mutex_);
  ++generation_;
  DropQueue();
  next_attempt_ = Clock::time_point();
  sink_->Interrupt();
  // A chunk already inside the sink's Write returns promptly once interrupted.
  progress_.wait(lock, [&] { return !writing_; });
  work_.notify_one();
}

void SpeechVoice::RetryNow() {
  std::lock_guard lock(mutex_);
  next_attempt_ = Clock::time_point();
}

void SpeechVoice::DropQueue() {
  queue_.clear();
  connect_requested_ = false;
  finished_stream_ = last_stream_;
  progress_.notify_all();
}

void SpeechVoice::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (output_open_ && (quitting_ || output_generation_ != generation_)) {
      CloseOutput(lock);
    } else if (quitting_) {
      return;
    } else if (!output_open_ && (connect_requested_ || !queue_.empty())) {
      // While the output is down, texts between two tries go unspoken: by
      // the next try they would be stale.
      if (failing_ && Clock::now() < next_attempt_) {
        DropQueue();
      } else {
        OpenOutput(lock);
      }
    } else if (!queue_.empty()) {
      SpeakQueued(lock);
    } else {
      connect_requested_ = false;
      work_.wait(lock);
    }
  }
}

void SpeechVoice::OpenOutput(std::unique_lock<std::mutex>& lock) {
  const std::uint64_t generation = generation_;
  lock.unlock();
  SpeechStatus status = synthesizer_->Load(kUsEnglishLanguageId);
  if (status.ok()) status = sink_->Open(synthesizer_->SampleRate());
  lock.lock();
  if (!status.ok()) {
    Fail(lock, status);
    return;
  }
  output_open_ = true;
  output_generation_ = generation;
  output_carried_sound_ = false;
}

void SpeechVoice::CloseOutput(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  sink_->Close();
  lock.lock();
  output_open_ = false;
}

void SpeechVoice::PauseOutput(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  sink_->Pause();
  lock.lock();
}

void SpeechVoice::SpeakQueued(std::unique_lock<std::mutex>& lock) {
  QueuedText queued = std::move(queue_.front());
  queue_.pop_front();
  const std::uint64_t generation = generation_;
  lock.unlock();
  const SpeechStatus status = Play(queued.text, generation);
  lock.lock();
  finished_stream_ = std::max(finished_stream_, queued.stream);
  progress_.notify_all();
  if (status.ok()) {
    if (queue_.empty() && generation == generation_) PauseOutput(lock);
    if (failing_ && output_carried_sound_) {
      failing_ = false;
      Tell(lock, SpeechStatus::OK());
    }
    return;
  }
  // An output lost after it has carried sound is reconnected by the next
  // text; anything else would fail again, so it is reported.
  const bool lost_in_use = status.code() == SpeechStatus::Code::kAudioLost && output_carried_sound_;
  CloseOutput(lock);
  if (!lost_in_use) Fail(lock, status);
}

void SpeechVoice::Fail(std::unique_lock<std::mutex>& lock, const SpeechStatus& status) {
  failing_ = true;
  next_attempt_ = Clock::now() + limits_.reconnect_interval;
  DropQueue();
  Tell(lock, status);
}

void SpeechVoice::Tell(std::unique_lock<std::mutex>& lock, const SpeechStatus& status) {
  lock.unlock();
  on_status_(status);
  lock.lock();
}

SpeechStatus SpeechVoice::Play(std::string_view text, std::uint64_t generation) {
  // The window hands every word over behind a language tag, as a desktop
  // speech service expects: the tag chooses the voice by language. It is
  // split off here because a synthesiser would read it out as words, and
  // its language goes on to the synthesiser, whose voices choose by it.
  const MarkedText marked = SplitLanguageTag(text);
  if (marked.text.empty()) return SpeechStatus::OK();  // the tag alone says nothing
  const int sample_rate = synthesizer_->SampleRate();
  const std::size_t block = static_cast<std::size_t>(sample_rate) / kFirstBlocksPerSecond;
  std::vector<std::int16_t> pending;
  std::size_t handed_over = 0;  // samples
  Clock::time_point first_hand_over;
  const auto running_dry = [&] {
    const auto heard_by = first_hand_over + std::chrono::microseconds(
                                                 1'000'000 * handed_over / sample_rate);
    return Clock::now() + kRunDryMargin >= heard_by;
  };
  SpeechStatus write_status;
  const SpeechStatus synthesis_status = synthesizer_->Speak(
      marked.language_id, marked.text, [&](std::span<const std::int16_t> chunk) {
        pending.insert(pending.end(), chunk.begin(), chunk.end());
        if (pending.size() < block || (handed_over > 0 && !running_dry())) return true;
        if (handed_over == 0) first_hand_over = Clock::now();
        handed_over += pending.size();
        const bool more = WriteSound(pending, generation, write_status);
        pending.clear();
        return more;
      });
  if (!write_status.ok()) return write_status;
  if (!synthesis_status.ok()) return synthesis_status;
  if (!pending.empty() && !WriteSound(pending, generation, write_status)) return write_status;
  return sink_->Drain();
}

bool SpeechVoice::WriteSound(std::span<const std::int16_t> samples, std::uint64_t generation,
                             SpeechStatus& write_status) {
  if (!BeginWrite(generation)) return false;
  write_status = sink_->Write(samples);
  EndWrite(write_status.ok());
  return write_status.ok();
}

bool SpeechVoice::BeginWrite(std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  if (quitting_ || generation != generation_) return false;
  writing_ = true;
  return true;
}

void SpeechVoice::EndWrite(bool carried_sound) {
  std::lock_guard lock(mutex_);
  writing_ = false;
  if (carried_sound) output_carried_sound_ = true;
  progress_.notify_all();
}

}  // namespace lexmira
