#include "speech/flite_synthesizer.h"

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "speech/pronunciation_lexicon.h"
#include "speech/voice_text.h"

extern "C" {
#include <flite/flite.h>
// Flite's US English female voice; its library declares no header for it.
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace lexmira {
namespace {

// Flite keeps its lexicon and voices in globals that are not safe to use from
// two threads at once; every voice in the process takes turns through this.
std::mutex& FliteMutex() {
  static std::mutex mutex;
  return mutex;
}

// Flite's addenda are arrays of C strings: the part of speech as one letter
// ('0': any) followed by the word, then the phones, then null.
constexpr char kAnyPartOfSpeech = '0';

// Puts Lexmira's lexicon in front of the voice's own addenda, which Flite
// consults before its built-in lexicon. The arrays live as long as the
// process, as the voice does.
std::string AddShippedLexicon(cst_voice* voice) {
  std::string error;
  const PronunciationLexicon* lexicon = PronunciationLexicon::Shipped(&error);
  if (lexicon == nullptr) return error;
  cst_lexicon* flite_lexicon = val_lexicon(feat_val(voice->features, "lexicon"));

  std::unordered_map<std::string_view, char*> phones;
  for (char** phone = flite_lexicon->phone_table; *phone != nullptr; ++phone) {
    phones.emplace(*phone, *phone);
  }

  // Flite wants each word behind its part of speech, so the keys are copied
  // into one buffer, reserved up front as the rows point into it; the rows
  // are one array too, each ended by null.
  static std::string keys;
  static std::vector<char*> rows;
  static std::vector<char**> addenda;
  std::size_t key_bytes = 0;
  std::size_t row_slots = 0;
  for (const PronunciationLexicon::Entry& entry : lexicon->entries()) {
    key_bytes += std::strlen(entry.word) + 2;  // part of speech, word, NUL
    row_slots += entry.phones.size() + 2;      // key, phones, null
  }
  keys.reserve(key_bytes);
  rows.reserve(row_slots);
  std::vector<std::size_t> row_starts;
  row_starts.reserve(lexicon->entries().size());
  for (const PronunciationLexicon::Entry& entry : lexicon->entries()) {
    row_starts.push_back(rows.size());
    rows.push_back(keys.data() + keys.size());
    keys.push_back(kAnyPartOfSpeech);
    keys.append(entry.word);
    keys.push_back('\0');
    for (const char* phone : entry.phones) {
      const auto known = phones.find(phone);
      if (known == phones.end()) {
        std::string unknown = "the pronunciation of \"";
        unknown.append(entry.word).append("\" has the unknown phone \"").append(phone).append("\"");
        return unknown;
      }
      rows.push_back(known->second);
    }
    rows.push_back(nullptr);
  }
  addenda.reserve(row_starts.size() + 1);
  for (std::size_t start : row_starts) addenda.push_back(&rows[start]);
  for (char*** own = flite_lexicon->addenda; own != nullptr && *own != nullptr; ++own) {
    addenda.push_back(*own);
  }
  addenda.push_back(nullptr);
  flite_lexicon->addenda = addenda.data();
  return {};
}

struct LoadedVoice {
  cst_voice* voice = nullptr;
  std::string error;
};

const LoadedVoice& LoadFliteVoice() {
  static const LoadedVoice loaded = [] {
    flite_init();
    LoadedVoice result{register_cmu_us_slt(nullptr), {}};
    if (result.voice == nullptr) {
      result.error = "the Flite voice cmu_us_slt did not load";
    } else {
      result.error = AddShippedLexicon(result.voice);
    }
    return result;
  }();
  return loaded;
}

// Flite's streaming callback: passes each chunk on to the ChunkHandler.
int StreamChunk(const cst_wave* wave, int start, int size, int /*last*/,
                cst_audio_streaming_info* info) {
  const auto& on_chunk = *static_cast<const FliteSynthesizer::ChunkHandler*>(info->userdata);
  const std::span<const std::int16_t> chunk(wave->samples + start, static_cast<std::size_t>(size));
  return on_chunk(chunk) ? CST_AUDIO_STREAM_CONT : CST_AUDIO_STREAM_STOP;
}

// The steps of Flite's synthesis up to the phones being final; the voice's
// own hooks take a step's place where it sets them.
constexpr cst_synth_module kUpToPhones[] = {
    {"tokenizer_func", default_tokenization},
    {"textanalysis_func", default_textanalysis},
    {"pos_tagger_func", default_pos_tagger},
    {"phrasing_func", default_phrasing},
    {"lexical_insertion_func", default_lexical_insertion},
    {"pause_insertion_func", default_pause_insertion},
    {"intonation_func", cart_intonation},
    {"postlex_func", nullptr},
    {nullptr, nullptr},
};
constexpr std::string_view kPause = "pau";

}  // namespace

// The one voice shipped speaks US English, the language of every word the
// program speaks, so the language id selects nothing here; a synthesiser with
// voices for several languages would choose by it.
SpeechStatus FliteSynthesizer::Load(unsigned /*language_id*/) {
  if (voice_ != nullptr) return SpeechStatus::OK();
  std::lock_guard lock(FliteMutex());
  const LoadedVoice& loaded = LoadFliteVoice();
  if (!loaded.error.empty()) return SpeechStatus::Synthesis(loaded.error);
  voice_ = loaded.voice;
  return SpeechStatus::OK();
}

int FliteSynthesizer::SampleRate() const {
  return get_param_int(voice_->features, "sample_rate", 0);
}

SpeechStatus FliteSynthesizer::Speak(unsigned language_id, std::string_view text,
                                     const ChunkHandler& on_chunk) {
  if (SpeechStatus status = Load(language_id); !status.ok()) return status;
  std::lock_guard lock(FliteMutex());
  const std::string input = CleanUpForVoice(text);
  cst_utterance* utterance = new_utterance();
  utt_set_input_text(utterance, input.c_str());
  cst_audio_streaming_info* streaming = new_audio_streaming_info();
  streaming->asc = StreamChunk;
  streaming->userdata = const_cast<ChunkHandler*>(&on_chunk);
  // Set on the utterance, not the shared voice; the utterance owns it from here.
  feat_set(utterance->features, "streaming_info", audio_streaming_info_val(streaming));
  utterance = flite_do_synth(utterance, voice_, utt_synth);  // frees it on failure
  if (utterance == nullptr) {
    return SpeechStatus::Synthesis("Flite could not synthesise \"" + std::string(text) + "\"");
  }
  delete_utterance(utterance);
  return SpeechStatus::OK();
}

SpeechStatus FliteSynthesizer::Phones(unsigned language_id, std::string_view text,
                                      std::string* phones) {
  if (SpeechStatus status = Load(language_id); !status.ok()) return status;
  std::lock_guard lock(FliteMutex());
  const std::string input = CleanUpForVoice(text);
  cst_utterance* utterance = new_utterance();
  utt_set_input_text(utterance, input.c_str());
  utt_init(utterance, voice_);
  if (apply_synth_method(utterance, kUpToPhones) == nullptr) {
    return SpeechStatus::Synthesis("Flite could not analyse \"" + std::string(text) + "\"");
  }
  phones->clear();
  for (const cst_item* segment = relation_head(utt_relation(utterance, "Segment"));
       segment != nullptr; segment = item_next(segment)) {
    const std::string_view name = item_feat_string(segment, "name");
    if (name == kPause) continue;
    if (!phones->empty()) phones->push_back(' ');
    phones->append(name);
    if (std::strcmp(ffeature_string(segment, "ph_vc"), "+") == 0) {
      phones->append(std::to_string(ffeature_int(segment, "R:SylStructure.parent.stress")));
    }
  }
  delete_utterance(utterance);
  return SpeechStatus::OK();
}

}  // namespace lexmira
