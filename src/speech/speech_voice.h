// SpeechVoice: the program's voice. It speaks texts that may begin with a
// language tag (see language_markup.h), one after another, on a worker
// thread of its own that makes the sound with a Synthesizer and plays it
// through an AudioSink.
//
// Like a desktop speech service's voice it is either connected (its audio
// output open, its synthesiser loaded) or not; any use while disconnected
// connects it first. Disconnect silences it at once and forgets what was
// queued. Between texts the output is paused, so that the audio server may
// suspend its device while nothing is spoken.
//
// Failures happen on the worker thread and go to the status listener there;
// the failing text and what was queued behind it are dropped, and the voice
// is left disconnected. It then heals itself: a later text connects again,
// though not sooner than the reconnect interval after the last failed try
// (texts arriving before then are dropped unspoken), and once a text is
// heard again the listener hears an ok status. Disconnect and RetryNow lift
// the wait. An output that goes away in the middle of a word (the audio
// server restarts) is no failure: the rest of that word is lost and the next
// one reconnects. Only if it fails before any of a fresh connection's sound
// was accepted is it reported, as then the next word would fare no better.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "speech/audio_sink.h"
#include "speech/speech_status.h"
#include "speech/synthesizer.h"

namespace lexmira {

// Speak's flags.
inline constexpr unsigned kSpeakAsync = 1;  // return at once, speak in the background

struct VoiceLimits {
  // The longest wait before a failed output is tried again: a desktop whose
  // audio server restarts hears its words again within this.
  std::chrono::milliseconds reconnect_interval{3000};
  // The most texts waiting to be spoken; beyond it the oldest is dropped.
  // Hours of speech at a one-second pace, so only a pace no one can follow
  // reaches it, and memory stays flat however long that runs.
  std::size_t max_backlog = 10000;
};

class SpeechVoice {
 public:
  // Called on the worker thread with each failure's status, and with an ok
  // status when a text is heard after a failure.
  using StatusListener = std::function<void(const SpeechStatus&)>;

  // Starts the worker thread; the voice is disconnected.
  SpeechVoice(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioSink> sink,
              StatusListener on_status, VoiceLimits limits = {});
  // Silences the voice and ends the worker thread.
  ~SpeechVoice();
  SpeechVoice(const SpeechVoice&) = delete;
  SpeechVoice& operator=(const SpeechVoice&) = delete;

  // Connects in the background and returns at once; a failure goes to the
  // status listener.
  void Connect();
  // Queues `text` behind what is still being spoken (nothing is purged) and
  // returns its stream number, counting from 1. With kSpeakAsync it returns
  // at once; without, once the text has been spoken, dropped or has failed.
  std::uint64_t Speak(std::string text, unsigned flags);
  // Ends the text being spoken and drops the queue. When it returns, no
  // more sound goes to the sink; the output itself is released in the
  // background. The next text tries to connect at once.
  void Disconnect();
  // After a failure, lets the next text try to connect at once.
  void RetryNow();

 private:
  using Clock = std::chrono::steady_clock;

  struct QueuedText {
    std::string text;
    std::uint64_t stream;
  };

  void Run();
  // Worker side; each is entered and left with `lock` held.
  void OpenOutput(std::unique_lock<std::mutex>& lock);
  void CloseOutput(std::unique_lock<std::mutex>& lock);
  void PauseOutput(std::unique_lock<std::mutex>& lock);
  void SpeakQueued(std::unique_lock<std::mutex>& lock);
  void Fail(std::unique_lock<std::mutex>& lock, const SpeechStatus& status);
  void Tell(std::unique_lock<std::mutex>& lock, const SpeechStatus& status);
  // Plays one text's sound; returns how its playing ended.
  SpeechStatus Play(std::string_view text, std::uint64_t generation);
  // Hands `samples` to the sink unless `generation` is over; false ends the
  // text's synthesis.
  bool WriteSound(std::span<const std::int16_t> samples, std::uint64_t generation,
                  SpeechStatus& write_status);
  // Whether sound of `generation` may still go to the sink; if so, marks a
  // write as in progress.
  bool BeginWrite(std::uint64_t generation);
  void EndWrite(bool carried_sound);
  // Drops the queue (and a pending connection), telling waiting Speak calls.
  void DropQueue();

  const std::unique_ptr<Synthesizer> synthesizer_;  // worker thread only
  const std::unique_ptr<AudioSink> sink_;
  const StatusListener on_status_;
  const VoiceLimits limits_;

  std::mutex mutex_;
  std::condition_variable work_;      // the worker waits for work
  std::condition_variable progress_;  // Disconnect and Speak wait for the worker
  std::deque<QueuedText> queue_;
  bool connect_requested_ = false;
  bool quitting_ = false;
  // Bumped by every Disconnect; sound of an older generation is never played.
  std::uint64_t generation_ = 0;
  bool writing_ = false;  // the worker is inside the sink's Write
  std::uint64_t last_stream_ = 0;
  std::uint64_t finished_stream_ = 0;  // every stream up to this one is done
  // A failure was told and no text has been heard since.
  bool failing_ = false;
  // While failing, no connection is tried before this.
  Clock::time_point next_attempt_;
  // Worker's own view of the output; guarded by mutex_ all the same.
  bool output_open_ = false;
  std::uint64_t output_generation_ = 0;
  bool output_carried_sound_ = false;

  std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace lexmira
