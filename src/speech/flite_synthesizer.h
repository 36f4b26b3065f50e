// FliteSynthesizer: makes the sound of English text with CMU Flite, in this
// process, handing it over in short chunks while it is still being made, so
// that a long word starts to sound before its end is computed. Every text is
// cleaned up first (voice_text.h), and loading the voice adds Lexmira's
// pronunciation lexicon to it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "speech/speech_status.h"

struct cst_voice_struct;  // Flite's voice

namespace lexmira {

class FliteSynthesizer {
 public:
  // Takes one chunk of samples; returns false to end the synthesis early.
  using ChunkHandler = std::function<bool(std::span<const std::int16_t>)>;

  // Loads Flite's voice for `language_id` (cmu_us_slt, the one voice shipped,
  // whatever the id) the first time any synthesiser needs it; later calls are
  // cheap.
  SpeechStatus Load(unsigned language_id);
  // Samples a second of the loaded voice. Only after a successful Load.
  int SampleRate() const;
  // Synthesises `text` and hands its samples to `on_chunk`, in order, as they
  // are made. Loads the voice first if needed.
  SpeechStatus Speak(unsigned language_id, std::string_view text, const ChunkHandler& on_chunk);
  // Sets `*phones` to the phones Speak would say for `text`, in Flite's
  // phone set, vowels with their stress digit ("m iy1 t er0"), pauses left
  // out. Loads the voice first if needed.
  SpeechStatus Phones(unsigned language_id, std::string_view text, std::string* phones);

 private:
  ::cst_voice_struct* voice_ = nullptr;
};

}  // namespace lexmira
