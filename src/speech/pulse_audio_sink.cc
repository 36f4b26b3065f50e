#include "speech/pulse_audio_sink.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <string>

namespace lexmira {
namespace {

constexpr char kClientName[] = "Lexmira";
constexpr char kStreamName[] = "Word";
// Who plays, for the desktop's sound settings: the program's desktop id, and
// its icon, which is named after that id.
constexpr char kApplicationId[] = LEXMIRA_APP_ID;
// The voice speaks words aloud, as a screen reader's speech does. "event"
// would put it under the desktop's alert-sound volume, which many turn down
// or mute, and the words would go with it.
constexpr char kMediaRole[] = "a11y";
// The server asks for more sound every quarter of a second of play, so a
// word costs it and us a few messages, not one every few milliseconds. It
// keeps what the stream's buffer holds beyond two such requests in the
// device's own buffer, prepared ahead of the speaker: a quarter of a second,
// so that the device wakes four times a second, not forty, and a drain is
// reported within a quarter second of the word's end. With half a second
// prepared ahead, the start of a word that found it prepared as silence was
// lost.
// Stopping flushes both, so their size is never heard as a tail.
constexpr pa_usec_t kRequestUsec = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kDeviceLeadUsec = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kBufferUsec = kDeviceLeadUsec + 2 * kRequestUsec;
// Playing starts at the first sample that arrives; the voice hands over
// enough at once that a word never runs dry in the middle.
constexpr std::uint32_t kStartBytes = sizeof(std::int16_t);
constexpr std::uint32_t kServerDefault = static_cast<std::uint32_t>(-1);
// How long the stream stays open to sound after the last word before it is
// corked. The server reports a drain when its buffer for the stream is
// empty, which may be before the device has played what it holds, and a
// cork drops that: corked at once, a word could lose its end. And in a drill
// the next word comes sooner, so a steady drill pays no cork and uncork, two
// messages to the server, for each word.
constexpr pa_usec_t kRestDelayUsec = 3 * PA_USEC_PER_SEC;

// Every callback does the same thing: wake whoever waits on the mainloop.
void SignalMainloop(pa_threaded_mainloop* mainloop) { pa_threaded_mainloop_signal(mainloop, 0); }
void OnContextState(pa_context*, void* mainloop) {
  SignalMainloop(static_cast<pa_threaded_mainloop*>(mainloop));
}
void OnStreamEvent(pa_stream*, void* mainloop) {
  SignalMainloop(static_cast<pa_threaded_mainloop*>(mainloop));
}
void OnStreamWritable(pa_stream*, size_t, void* mainloop) {
  SignalMainloop(static_cast<pa_threaded_mainloop*>(mainloop));
}
void OnOperationState(pa_operation*, void* mainloop) {
  SignalMainloop(static_cast<pa_threaded_mainloop*>(mainloop));
}

constexpr char kCannotStartClient[] = "cannot start the audio client";
constexpr char kCannotConnect[] = "cannot connect to the audio server: ";
constexpr char kCannotOpenStream[] = "cannot open an audio stream: ";
constexpr char kServerGone[] = "the audio server went away: ";

bool IsGood(pa_context_state_t state) { return PA_CONTEXT_IS_GOOD(state); }
bool IsGood(pa_stream_state_t state) { return PA_STREAM_IS_GOOD(state); }

// With the mainloop locked: waits until `state_of()` is `ready` or the output
// is interrupted (true), or has failed (false).
template <typename StateOf>
bool AwaitReady(pa_threaded_mainloop* mainloop, const bool& interrupted, StateOf state_of,
                decltype(state_of()) ready) {
  for (;;) {
    const auto state = state_of();
    if (state == ready || interrupted) return true;
    if (!IsGood(state)) return false;
    pa_threaded_mainloop_wait(mainloop);
  }
}

}  // namespace

PulseAudioSink::~PulseAudioSink() { Close(); }

std::string PulseAudioSink::LastError() const {
  return context_ != nullptr ? pa_strerror(pa_context_errno(context_)) : "out of memory";
}

bool PulseAudioSink::StreamGood() const {
  return stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

SpeechStatus PulseAudioSink::Open(int sample_rate) {
  pa_threaded_mainloop* mainloop = pa_threaded_mainloop_new();
  if (mainloop == nullptr) return SpeechStatus::NoAudioOutput(kCannotStartClient);
  {
    std::lock_guard lock(lifetime_mutex_);
    mainloop_ = mainloop;
    interrupted_ = false;
  }
  SpeechStatus status;
  if (pa_threaded_mainloop_start(mainloop) < 0) {
    status = SpeechStatus::NoAudioOutput(kCannotStartClient);
  } else {
    pa_threaded_mainloop_lock(mainloop);
    status = ConnectContext();
    if (status.ok()) status = ConnectStream(sample_rate);
    pa_threaded_mainloop_unlock(mainloop);
  }
  if (!status.ok()) Close();
  return status;
}

// The properties of both the client and its stream.
pa_proplist* ApplicationProperties() {
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kClientName);
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kApplicationId);
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kApplicationId);
  return properties;
}

SpeechStatus PulseAudioSink::ConnectContext() {
  pa_proplist* properties = ApplicationProperties();
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(mainloop_), kClientName,
                                          properties);
  pa_proplist_free(properties);
  if (context_ == nullptr) return SpeechStatus::NoAudioOutput(kCannotStartClient);
  pa_context_set_state_callback(context_, OnContextState, mainloop_);
  // Never start a server of our own: a desktop without one has no sound.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      !AwaitReady(mainloop_, interrupted_, [&] { return pa_context_get_state(context_); },
                  PA_CONTEXT_READY)) {
    return SpeechStatus::NoAudioOutput(kCannotConnect + LastError());
  }
  return SpeechStatus::OK();
}

SpeechStatus PulseAudioSink::ConnectStream(int sample_rate) {
  if (interrupted_) return SpeechStatus::OK();
  const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(sample_rate), 1};
  pa_proplist* properties = ApplicationProperties();
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, kMediaRole);
  stream_ = pa_stream_new_with_proplist(context_, kStreamName, &spec, nullptr, properties);
  pa_proplist_free(properties);
  if (stream_ == nullptr) return SpeechStatus::NoAudioOutput(kCannotOpenStream + LastError());
  pa_stream_set_state_callback(stream_, OnStreamEvent, mainloop_);
  pa_stream_set_write_callback(stream_, OnStreamWritable, mainloop_);
  pa_buffer_attr buffer;
  buffer.maxlength = kServerDefault;
  buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kBufferUsec, &spec));
  buffer.prebuf = kStartBytes;
  buffer.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(kRequestUsec, &spec));
  buffer.fragsize = kServerDefault;
  // Opened paused: nothing is asked of the device until a word is written.
  // No PA_STREAM_ADJUST_LATENCY: it would split the buffer's length between
  // the stream and the device, and the device would wake every few
  // milliseconds for as long as the stream exists, corked or not.
  corked_ = true;
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_START_CORKED, nullptr,
                                 nullptr) < 0 ||
      !AwaitReady(mainloop_, interrupted_, [&] { return pa_stream_get_state(stream_); },
                  PA_STREAM_READY)) {
    return SpeechStatus::NoAudioOutput(kCannotOpenStream + LastError());
  }
  rest_timer_ = pa_context_rttime_new(context_, PA_USEC_INVALID, OnRestTimer, this);
  return SpeechStatus::OK();
}

void PulseAudioSink::OnRestTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                 void* sink) {
  static_cast<PulseAudioSink*>(sink)->Cork(true);  // the mainloop's lock is held
}

void PulseAudioSink::SetRestTimer(pa_usec_t when) {
  if (rest_timer_ != nullptr) pa_context_rttime_restart(context_, rest_timer_, when);
}

void PulseAudioSink::Cork(bool corked) {
  if (corked_ == corked || !StreamGood()) return;
  corked_ = corked;
  if (pa_operation* cork = pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr)) {
    pa_operation_unref(cork);
  }
}

SpeechStatus PulseAudioSink::Write(std::span<const std::int16_t> samples) {
  pa_threaded_mainloop_lock(mainloop_);
  SpeechStatus status;
  if (!interrupted_) {
    SetRestTimer(PA_USEC_INVALID);
    Cork(false);
  }
  while (!samples.empty() && !interrupted_) {
    const std::size_t writable = StreamGood() ? pa_stream_writable_size(stream_) : 0;
    if (!StreamGood() || writable == static_cast<std::size_t>(-1)) {
      status = SpeechStatus::AudioLost(kServerGone + LastError());
      break;
    }
    const std::size_t count = std::min(samples.size(), writable / sizeof(std::int16_t));
    if (count == 0) {
      pa_threaded_mainloop_wait(mainloop_);
      continue;
    }
    if (pa_stream_write(stream_, samples.data(), count * sizeof(std::int16_t), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
      status = SpeechStatus::AudioLost("the audio server refused the sound: " + LastError());
      break;
    }
    samples = samples.subspan(count);
  }
  pa_threaded_mainloop_unlock(mainloop_);
  return status;
}

SpeechStatus PulseAudioSink::Drain() {
  pa_threaded_mainloop_lock(mainloop_);
  SpeechStatus status;
  // A paused stream has nothing to play, and would never finish draining.
  pa_operation* drain = (interrupted_ || corked_ || !StreamGood())
                            ? nullptr
                            : pa_stream_drain(stream_, nullptr, nullptr);
  if (drain != nullptr) {
    pa_operation_set_state_callback(drain, OnOperationState, mainloop_);
    while (pa_operation_get_state(drain) == PA_OPERATION_RUNNING && !interrupted_ &&
           StreamGood()) {
      pa_threaded_mainloop_wait(mainloop_);
    }
    if (pa_operation_get_state(drain) == PA_OPERATION_RUNNING) pa_operation_cancel(drain);
    pa_operation_unref(drain);
  }
  if (!interrupted_ && !StreamGood()) {
    status = SpeechStatus::AudioLost(kServerGone + LastError());
  }
  pa_threaded_mainloop_unlock(mainloop_);
  return status;
}

void PulseAudioSink::Pause() {
  if (mainloop_ == nullptr) return;  // never opened, or closed: nothing plays
  pa_threaded_mainloop_lock(mainloop_);
  if (!corked_ && StreamGood()) SetRestTimer(pa_rtclock_now() + kRestDelayUsec);
  pa_threaded_mainloop_unlock(mainloop_);
}

void PulseAudioSink::Interrupt() {
  std::lock_guard lock(lifetime_mutex_);
  if (mainloop_ == nullptr) return;
  pa_threaded_mainloop_lock(mainloop_);
  interrupted_ = true;
  if (StreamGood()) {
    if (pa_operation* flush = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flush);
  }
  pa_threaded_mainloop_signal(mainloop_, 0);
  pa_threaded_mainloop_unlock(mainloop_);
}

void PulseAudioSink::Close() {
  pa_threaded_mainloop* mainloop;
  {
    std::lock_guard lock(lifetime_mutex_);
    mainloop = mainloop_;
  }
  if (mainloop == nullptr) return;
  pa_threaded_mainloop_lock(mainloop);
  if (rest_timer_ != nullptr) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop);
    api->time_free(rest_timer_);
    rest_timer_ = nullptr;
  }
  if (stream_ != nullptr) {
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  pa_threaded_mainloop_unlock(mainloop);
  pa_threaded_mainloop_stop(mainloop);
  {
    std::lock_guard lock(lifetime_mutex_);
    mainloop_ = nullptr;
  }
  pa_threaded_mainloop_free(mainloop);
}

}  // namespace lexmira
