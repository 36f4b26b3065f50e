// PronunciationLexicon: Lexmira's own word pronunciations, which the voice
// uses before its built-in lexicon and letter-to-sound rules. Each line of its
// text is a word in lower case and its phones in Flite's phone set, vowels
// with a stress digit (0 or 1):
//     metre  m iy1 t er0  # why, if the section's heading does not say
// A '#' starts a comment, to the end of the line; blank lines are ignored.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexmira {

class PronunciationLexicon {
 public:
  struct Entry {
    const char* word;                         // NUL-terminated, owned by the lexicon
    std::span<const char* const> phones;      // likewise
  };

  // Parses `text`. Returns null and sets `*error` (naming the line) if a line
  // has no phones, a word repeats or a word is not in lower case.
  static std::unique_ptr<PronunciationLexicon> Parse(std::string text, std::string* error);

  // The lexicon shipped with Lexmira, parsed on the first call; null, with
  // `*error` set, only if its text is malformed.
  static const PronunciationLexicon* Shipped(std::string* error);

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  explicit PronunciationLexicon(std::string text) : text_(std::move(text)) {}

  std::string text_;  // every string of entries_ points into it
  std::vector<const char*> phones_;  // every entry's phones, one after another
  std::vector<Entry> entries_;
};

}  // namespace lexmira
