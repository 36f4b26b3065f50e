// The speech module's one exported function: Flite's synthesiser and the
// PulseAudio output, made here so that the program itself links neither.
#include "speech/speech_module_entry.h"

#include "speech/flite_synthesizer.h"
#include "speech/pulse_audio_sink.h"

namespace lexmira {
namespace {

std::unique_ptr<Synthesizer> MakeSynthesizer() { return std::make_unique<FliteSynthesizer>(); }
std::unique_ptr<AudioSink> MakeAudioSink() { return std::make_unique<PulseAudioSink>(); }

constexpr SpeechModuleEntry kEntry{kSpeechModuleVersion, MakeSynthesizer, MakeAudioSink};

}  // namespace
}  // namespace lexmira

extern "C" __attribute__((visibility("default"))) const lexmira::SpeechModuleEntry*
lexmira_speech_module_entry() {
  return &lexmira::kEntry;
}
