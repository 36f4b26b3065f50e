/*
 * Connects a SpeechVoice to the window. Words are tagged as US English and queued without waiting.
 * The voice's status callback arrives on its worker thread and, under mutex_, decides whether a
 * failure is new, stores its text for TakeFailure and calls the listener.
 */
#include "speech/pronouncer.h"

#include <utility>

#include "speech/failure_text.h"
#include "speech/language_markup.h"
#include "speech/speech_module.h"

namespace lexmira {

Pronouncer::Pronouncer() : Pronouncer(DesktopAudioSink()) {}

// A null sink falls back to the desktop sink, so SpeechVoice never receives an empty sink.
Pronouncer::Pronouncer(std::unique_ptr<AudioSink> sink, VoiceLimits limits)
    : Pronouncer(ProgramSynthesizer(), sink ? std::move(sink) : DesktopAudioSink(), limits) {}

Pronouncer::Pronouncer(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioSink> sink,
                       VoiceLimits limits)
    : voice_(std::move(synthesizer), std::move(sink),
             [this](const SpeechStatus& status) { OnVoiceStatus(status); }, limits) {}

void Pronouncer::ConnectVoice() { voice_.Connect(); }

void Pronouncer::SpeakWord(const std::string& word) {
  voice_.Speak(LanguageTag(kUsEnglishLanguageId) + word, kSpeakAsync);
}

void Pronouncer::StopSpeech() { voice_.Disconnect(); }

void Pronouncer::SetFailureListener(std::function<void()> listener) {
  std::lock_guard lock(mutex_);
  failure_listener_ = std::move(listener);
}

std::optional<std::string> Pronouncer::TakeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_text_, std::nullopt);
}

void Pronouncer::ResumeSpeaking() {
  {
    std::lock_guard lock(mutex_);
    reported_ = false;
  }
  voice_.RetryNow();
}

void Pronouncer::OnVoiceStatus(const SpeechStatus& status) {
  std::function<void()> listener;
  {
    std::lock_guard lock(mutex_);
    if (status.ok()) {  // heard again: the next failure is news
      reported_ = false;
      return;
    }
    if (reported_) return;  // the learner has been told; the voice retries quietly
    reported_ = true;
    failure_text_ = FailureText(status);
    listener = failure_listener_;
  }
  // Called after the lock is released, on a copy, so the listener may call TakeFailure or
  // SetFailureListener without deadlocking on mutex_.
  if (listener) listener();
}

}  // namespace lexmira
