// FliteSynthesizer: the Synthesizer of CMU Flite, in this process, with its
// US English voice cmu_us_slt, handing the sound over in short chunks while
// it is still being made. Every text is cleaned up first (voice_text.h), and
// loading the voice adds Lexmira's pronunciation lexicon to it. The program
// reaches it through the speech module; lexmira-voice links it directly.
#pragma once

#include <string>
#include <string_view>

#include "speech/synthesizer.h"

struct cst_voice_struct;  // Flite's voice

namespace lexmira {

class FliteSynthesizer : public Synthesizer {
 public:
  // Loads Flite's voice the first time any synthesiser needs it (it is shared
  // by all); later calls are cheap.
  SpeechStatus Load(unsigned language_id) override;
  int SampleRate() const override;
  SpeechStatus Speak(unsigned language_id, std::string_view text,
                     const ChunkHandler& on_chunk) override;
  // Sets `*phones` to the phones Speak would say for `text`, in Flite's
  // phone set, vowels with their stress digit ("m iy1 t er0"), pauses left
  // out. Loads the voice first if needed.
  SpeechStatus Phones(unsigned language_id, std::string_view text, std::string* phones);

 private:
  ::cst_voice_struct* voice_ = nullptr;
};

}  // namespace lexmira
