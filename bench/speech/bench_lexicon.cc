// What Lexmira's pronunciation lexicon costs the voice when it connects, on
// the voice's worker thread (goal: <= 2 ms in all):
//   parsing the lexicon built into the program;
//   the first Load of the voice, which registers Flite's voice and adds the
//   lexicon to it (one run: it happens once a process).
#include <benchmark/benchmark.h>

#include <string>

#include "speech/flite_synthesizer.h"
#include "speech/language_markup.h"
#include "speech/pronunciation_lexicon.h"
#include "speech/shipped_lexicon_text.h"

namespace {

void BM_ParseShippedLexicon(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto lexicon =
        lexmira::PronunciationLexicon::Parse(std::string(lexmira::kShippedLexiconText), &error);
    if (lexicon == nullptr) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(lexicon);
  }
}
BENCHMARK(BM_ParseShippedLexicon)->Unit(benchmark::kMicrosecond);

void BM_FirstVoiceLoad(benchmark::State& state) {
  for (auto _ : state) {
    lexmira::FliteSynthesizer synthesizer;
    const lexmira::SpeechStatus status = synthesizer.Load(lexmira::kUsEnglishLanguageId);
    if (!status.ok()) state.SkipWithError(status.detail().c_str());
  }
}
BENCHMARK(BM_FirstVoiceLoad)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
