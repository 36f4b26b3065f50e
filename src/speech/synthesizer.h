// Synthesizer: makes the sound of text, mono 16-bit samples, handing it over
// in short chunks while it is still being made, so that a long word starts
// to sound before its end is computed. The program synthesises with Flite,
// in the speech module (speech_module.h).
//
// Every call comes from the voice's one worker thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "speech/speech_status.h"

namespace lexmira {

class Synthesizer {
 public:
  // Takes one chunk of samples; returns false to end the synthesis early.
  using ChunkHandler = std::function<bool(std::span<const std::int16_t>)>;

  virtual ~Synthesizer() = default;

  // Loads the voice for `language_id` (a language tag's id, see
  // language_markup.h); later calls are cheap.
  virtual SpeechStatus Load(unsigned language_id) = 0;
  // Samples a second of the loaded voice. Only after a successful Load.
  virtual int SampleRate() const = 0;
  // Synthesises `text` in `language_id` and hands its samples to `on_chunk`,
  // in order, as they are made. Loads the voice first if needed.
  virtual SpeechStatus Speak(unsigned language_id, std::string_view text,
                             const ChunkHandler& on_chunk) = 0;
};

}  // namespace lexmira
