// lexmira-voice: what Lexmira says for a word, through the program's own
// voice (clean-up, pronunciation lexicon and Flite voice alike).
//   lexmira-voice phones [WORD…]    one line WORD<TAB>PHONES per word
//   lexmira-voice wav OUT.wav TEXT  the sound Lexmira plays for TEXT
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "speech/flite_synthesizer.h"
#include "speech/language_markup.h"

namespace {

using lexmira::FliteSynthesizer;
using lexmira::SpeechStatus;

// Distinct exit statuses: 2 when the command line is not understood, 1 when a word cannot be
// voiced or the output cannot be written.
constexpr int kUsage = 2;
constexpr int kFailure = 1;

constexpr std::string_view kUsageText =
    "usage: lexmira-voice phones [WORD...]\n"
    "       lexmira-voice wav OUT.wav TEXT\n"
    "phones: for each word (the arguments, or one per line on standard input),\n"
    "        the line WORD<TAB>PHONES, the phones Lexmira speaks for it.\n"
    "wav:    writes the sound Lexmira plays for TEXT to OUT.wav.\n";

int Fail(const SpeechStatus& status) {
  std::cerr << "lexmira-voice: " << status.detail() << '\n';
  return kFailure;
}

// A failure both records the exit status and returns false, so the caller stops at the first word
// that cannot be voiced. Lines already printed for earlier words remain.
bool PrintPhones(FliteSynthesizer& synthesizer, const std::string& word, int* exit_code) {
  std::string phones;
  const SpeechStatus status = synthesizer.Phones(lexmira::kUsEnglishLanguageId, word, &phones);
  if (!status.ok()) {
    *exit_code = Fail(status);
    return false;
  }
  std::cout << word << '\t' << phones << '\n';
  return true;
}

// One synthesizer serves every word. Words come from the arguments when there are any, and
// otherwise from the lines of standard input.
int Phones(std::span<char* const> words) {
  FliteSynthesizer synthesizer;
  int exit_code = 0;
  if (!words.empty()) {
    for (const char* word : words) {
      if (!PrintPhones(synthesizer, word, &exit_code)) break;
    }
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      // Dropping a trailing carriage return means a list saved with CRLF endings gives the same
      // words as one with LF endings.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!PrintPhones(synthesizer, line, &exit_code)) break;
    }
  }
  // Standard output is flushed and then checked, so a write error there returns failure even when
  // every word was voiced.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "lexmira-voice: could not write the phones\n";
    return kFailure;
  }
  return exit_code;
}

// Appends `value` little-endian in `bytes` bytes, as RIFF wants.
void PutLittleEndian(std::string* out, std::uint32_t value, int bytes) {
  // Byte i is taken from bits 8i to 8i+7, lowest first. For example, 0x12345678 written in 4 bytes
  // gives 78 56 34 12.
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A RIFF WAVE file of 16-bit mono PCM.
std::string WaveFile(const std::vector<std::int16_t>& samples, int sample_rate) {
  constexpr std::uint32_t kFormatChunkSize = 16;
  constexpr std::uint32_t kPcm = 1;
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  // The RIFF size counts everything after its own 8-byte head: 4 for "WAVE", 24 for the format
  // chunk and 8 for the data chunk's head, which is 36. With 1000 samples it is 36 + 2000 = 2036.
  constexpr std::uint32_t kHeaderAfterSize = 36;  // "WAVE", the format chunk, the data chunk's head
  const auto data_size = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  PutLittleEndian(&out, kHeaderAfterSize + data_size, 4);
  out += "WAVEfmt ";
  PutLittleEndian(&out, kFormatChunkSize, 4);
  PutLittleEndian(&out, kPcm, 2);
  PutLittleEndian(&out, kChannels, 2);
  PutLittleEndian(&out, static_cast<std::uint32_t>(sample_rate), 4);
  // Byte rate is the sample rate times 2 bytes times 1 channel; 16000 Hz gives 32000. The next two
  // fields are a block alignment of 2 and 16 bits per sample.
  PutLittleEndian(&out, static_cast<std::uint32_t>(sample_rate) * kBytesPerSample * kChannels, 4);
  PutLittleEndian(&out, kBytesPerSample * kChannels, 2);
  PutLittleEndian(&out, 8 * kBytesPerSample, 2);
  out += "data";
  PutLittleEndian(&out, data_size, 4);
  // Each sample is cast to uint16 so a negative value is written as its two's-complement bytes; -1
  // becomes FF FF.
  for (std::int16_t sample : samples) PutLittleEndian(&out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

int Wav(const std::string& path, std::string_view text) {
  FliteSynthesizer synthesizer;
  std::vector<std::int16_t> samples;
  // The text as Lexmira speaks it: a language tag in front picks the voice.
  const lexmira::MarkedText marked = lexmira::SplitLanguageTag(text);
  // The callback appends each chunk in the order it arrives and returns true so that synthesis
  // goes on to the end.
  const SpeechStatus status = synthesizer.Speak(
      marked.language_id, marked.text, [&](std::span<const std::int16_t> chunk) {
        samples.insert(samples.end(), chunk.begin(), chunk.end());
        return true;
      });
  if (!status.ok()) return Fail(status);
  const std::string wave = WaveFile(samples, synthesizer.SampleRate());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
  // The file is closed before the stream is checked, so a failure while flushing the last bytes is
  // reported too.
  out.close();
  if (!out) {
    std::cerr << "lexmira-voice: could not write " << path << '\n';
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Help is recognised only as the sole argument. In "phones --help" it is a word to voice.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsageText;
    return 0;
  }
  // The word span starts after "phones". When no words follow, the span is empty and Phones reads
  // standard input instead.
  if (!args.empty() && args[0] == "phones") return Phones(std::span(argv + 2, argv + argc));
  // argv[2] is the output path and args[2], which is argv[3], is the text. Any other count of
  // arguments after "wav" falls through to the usage message.
  if (args.size() == 3 && args[0] == "wav") return Wav(argv[2], args[2]);
  std::cerr << kUsageText;
  return kUsage;
}
