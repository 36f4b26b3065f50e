// Pronouncer: speaks the words the drill shows, in US English, without ever
// holding up the window. The window calls everything here from its own
// thread except where a call says otherwise.
//
// A failure of the voice (no audio output, no speech module, a failed
// synthesis) is reported once: the failure listener is called and
// TakeFailure yields the text for the user. The voice then heals itself (see
// SpeechVoice): it keeps trying quietly and speaks again as soon as it can,
// and only a failure after it has spoken again is reported anew.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "speech/audio_sink.h"
#include "speech/speech_status.h"
#include "speech/speech_voice.h"
#include "speech/synthesizer.h"

namespace lexmira {

class Pronouncer {
 public:
  // Speaks with the speech module's synthesiser through the desktop's audio
  // server; the module is loaded when the voice first connects.
  Pronouncer();
  // Speaks with the speech module's synthesiser through `sink`, or through
  // the desktop's audio server when `sink` is null.
  explicit Pronouncer(std::unique_ptr<AudioSink> sink, VoiceLimits limits = {});
  Pronouncer(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioSink> sink,
             VoiceLimits limits = {});
  Pronouncer(const Pronouncer&) = delete;
  Pronouncer& operator=(const Pronouncer&) = delete;

  // Connects the voice in the background and returns at once; a failure
  // arrives through the failure listener.
  void ConnectVoice();
  // Queues `word` (UTF-8), behind the US English language tag, after the
  // words still being spoken, and returns at once.
  void SpeakWord(const std::string& word);
  // Silences the voice at once and drops the queued words; the next
  // SpeakWord connects again, at once even after a failure.
  void StopSpeech();

  // `listener` is called once per failure, on the voice's worker thread, not
  // the window's: it should only post a call to TakeFailure to the window's
  // thread. Set it before ConnectVoice.
  void SetFailureListener(std::function<void()> listener);
  // The text of the reported failure for the user, once; then nothing until
  // the next failure. Safe from any thread.
  std::optional<std::string> TakeFailure();
  // The learner asks for speech again: the next word tries at once, and a
  // failure is reported again even if the voice has not spoken since.
  void ResumeSpeaking();

 private:
  void OnVoiceStatus(const SpeechStatus& status);

  std::mutex mutex_;
  std::function<void()> failure_listener_;
  bool reported_ = false;  // a failure was reported and nothing heard since
  std::optional<std::string> failure_text_;
  SpeechVoice voice_;  // last: its worker may call OnVoiceStatus
};

}  // namespace lexmira
