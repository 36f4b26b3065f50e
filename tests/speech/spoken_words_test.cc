// What the voice says for the shipped words: a table of words with the
// phones they must get, and a check that every shipped headword is known to
// the reference dictionary, to Lexmira's lexicon or to the reviewed list of
// exceptions, so that a typo in a word list cannot reach the learner's ears.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "speech/flite_synthesizer.h"
#include "speech/language_markup.h"
#include "speech/pronunciation_lexicon.h"
#include "speech/voice_text.h"

namespace lexmira {
namespace {

constexpr int kWordLists = 8;

std::string SaidPhones(const std::string& text) {
  FliteSynthesizer synthesizer;
  std::string phones;
  const SpeechStatus status = synthesizer.Phones(kUsEnglishLanguageId, text, &phones);
  EXPECT_TRUE(status.ok()) << status.detail();
  return phones;
}

TEST(SpokenWordsTest, ShippedLexiconLoadsIntoTheVoice) {
  FliteSynthesizer synthesizer;
  const SpeechStatus status = synthesizer.Load(kUsEnglishLanguageId);
  EXPECT_TRUE(status.ok()) << status.detail();
}

TEST(SpokenWordsTest, WordsGetTheDictionaryPhones) {
  struct Case {
    const char* kind;
    const char* text;
    const char* phones;
  };
  const Case cases[] = {
      {"British spelling", "metre", "m iy1 t er0"},
      {"British spelling", "organise", "ao1 r g ax0 n ay1 z"},
      {"verb taught first", "estimate", "eh1 s t ax0 m ey1 t"},
      {"verb taught first", "combine", "k ax0 m b ay1 n"},
      {"verb stressed wrongly", "invite", "ih0 n v ay1 t"},
      {"built-in lexicon's error", "legible", "l eh1 jh ax0 b ax0 l"},
      {"built-in lexicon's error", "telepathy", "t ax0 l eh1 p ax0 th iy0"},
      {"spelled out", "thousandth", "th aw1 z ax0 n d th"},
      {"spelled out", "mm", "m ih1 l ax0 m iy1 t er0"},
      {"spelled out", "Ms", "m ih1 z"},
      {"accented", "cliché", "k l iy0 sh ey1"},
      {"accented, the dictionary in error", "blasé", "b l aa0 z ey1"},
      {"initialism", "TV", "t iy1 v iy1"},
      {"outside the dictionary", "sceptical", "s k eh1 p t ih0 k ax0 l"},
      {"initialism", "NSS", "eh1 n eh1 s eh1 s"},
      {"initialism Flite read as a word", "UN", "y uw1 eh1 n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaidPhones(c.text), c.phones) << c.kind << ": " << c.text;
}

std::set<std::string> ReadFirstColumns(const std::string& path, bool skip_header) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::set<std::string> words;
  std::string line;
  if (skip_header) std::getline(in, line);
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string word = line.substr(0, line.find_first_of("\t #"));
    // The dictionary lists a word's further readings as word(2), word(3).
    if (const auto paren = word.find('('); paren != std::string::npos) word.resize(paren);
    words.insert(word);
  }
  return words;
}

// The words of a headword, in lower case, accents folded.
std::vector<std::string> Words(const std::string& headword) {
  std::string lower = headword;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::vector<std::string> words;
  std::string word;
  auto end_word = [&] {
    while (!word.empty() && word.back() == '\'') word.pop_back();
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  // In lower case no respelling applies: the check is on the words as listed.
  for (char c : CleanUpForVoice(lower)) {
    if ((c >= 'a' && c <= 'z') || (c == '\'' && !word.empty())) {
      word.push_back(c);
    } else {
      end_word();
    }
  }
  end_word();
  return words;
}

TEST(SpokenWordsTest, EveryShippedHeadwordIsAKnownWord) {
  const std::set<std::string> dictionary = ReadFirstColumns(LEXMIRA_REFERENCE_DICTIONARY, false);
  ASSERT_GT(dictionary.size(), 100000u);
  const std::set<std::string> exceptions =
      ReadFirstColumns(LEXMIRA_SOURCE_DIR "/data/pronunciation/exceptions.txt", false);
  std::string error;
  const PronunciationLexicon* lexicon = PronunciationLexicon::Shipped(&error);
  ASSERT_NE(lexicon, nullptr) << error;
  std::set<std::string> known = dictionary;
  known.insert(exceptions.begin(), exceptions.end());
  for (const auto& entry : lexicon->entries()) known.insert(entry.word);

  std::ostringstream unknown;
  int unknown_count = 0;
  for (int table = 0; table < kWordLists; ++table) {
    const std::string path =
        LEXMIRA_SOURCE_DIR "/data/wordlists/" + std::to_string(table) + ".tsv";
    for (const std::string& headword : ReadFirstColumns(path, true)) {
      for (const std::string& word : Words(headword)) {
        if (known.count(word) == 0) {
          ++unknown_count;
          unknown << ' ' << table << ":" << headword;
        }
      }
    }
  }
  EXPECT_EQ(unknown_count, 0) << "headwords in no dictionary, lexicon or exception list:"
                              << unknown.str();
}

}  // namespace
}  // namespace lexmira
