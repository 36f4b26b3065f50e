// PulseAudioSink: plays the voice through the desktop's PulseAudio server (or
// PipeWire's PulseAudio service). It lives in the speech module.
//
// The stream is corked a few seconds after it was paused, so that the server
// may suspend the device while the learner only reads; an interruption
// flushes what the server holds, so a large buffer is still silence at once.
#pragma once

#include <mutex>
#include <string>

#include "speech/audio_sink.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace lexmira {

class PulseAudioSink : public AudioSink {
 public:
  PulseAudioSink() = default;
  ~PulseAudioSink() override;
  PulseAudioSink(const PulseAudioSink&) = delete;
  PulseAudioSink& operator=(const PulseAudioSink&) = delete;

  SpeechStatus Open(int sample_rate) override;
  SpeechStatus Write(std::span<const std::int16_t> samples) override;
  SpeechStatus Drain() override;
  void Pause() override;
  void Close() override;
  void Interrupt() override;

 private:
  // The server's reason for the last failure, for the status detail.
  std::string LastError() const;
  // Whether the stream can still play; false once the server has gone.
  bool StreamGood() const;
  // Corks or uncorks the stream, without waiting for the server.
  void Cork(bool corked);
  // Arms the timer that corks the stream at `when` (the mainloop's clock),
  // or disarms it with PA_USEC_INVALID.
  void SetRestTimer(std::uint64_t when);
  static void OnRestTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* sink);
  SpeechStatus ConnectContext();
  SpeechStatus ConnectStream(int sample_rate);

  // Guards the three pointers against Interrupt racing Open and Close; the
  // objects themselves are guarded by the mainloop's own lock.
  std::mutex lifetime_mutex_;
  pa_threaded_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* rest_timer_ = nullptr;  // under the mainloop's lock
  bool interrupted_ = false;  // under the mainloop's lock
  bool corked_ = false;       // under the mainloop's lock
};

}  // namespace lexmira
