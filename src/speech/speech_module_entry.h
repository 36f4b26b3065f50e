// What the speech module offers the program: its one exported function
// returns this table. The module is built with the program from the same
// sources, so the table may hand over C++ objects; the version only guards
// against a module left behind by another build.
#pragma once

#include <memory>

#include "speech/audio_sink.h"
#include "speech/synthesizer.h"

namespace lexmira {

// Raised whenever this table or the interfaces it hands out change.
inline constexpr int kSpeechModuleVersion = 1;

struct SpeechModuleEntry {
  int version;
  std::unique_ptr<Synthesizer> (*make_synthesizer)();
  std::unique_ptr<AudioSink> (*make_audio_sink)();
};

// The name of the module's exported function, declared below.
inline constexpr char kSpeechModuleEntryName[] = "lexmira_speech_module_entry";

}  // namespace lexmira

extern "C" const lexmira::SpeechModuleEntry* lexmira_speech_module_entry();
