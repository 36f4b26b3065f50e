/*
 * Parses lexicon text in place. Each line is cut into NUL-terminated tokens inside the lexicon's
 * own copy of the text. The first token is the word and the rest are its phones, whose pointers go
 * into one shared vector. Entry spans are built only after parsing, because that vector may
 * reallocate while it grows. Shipped parses the built-in text once and keeps the result for the
 * life of the process.
 */
#include "speech/pronunciation_lexicon.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "speech/shipped_lexicon_text.h"

namespace lexmira {
namespace {

constexpr char kComment = '#';

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::unique_ptr<PronunciationLexicon> PronunciationLexicon::Parse(std::string text,
                                                                  std::string* error) {
  // Parsing works on the lexicon's own text_, which lives on the heap, so pointers into it stay
  // valid when the unique_ptr is returned.
  std::unique_ptr<PronunciationLexicon> lexicon(new PronunciationLexicon(std::move(text)));
  std::string& buffer = lexicon->text_;
  std::vector<const char*>& phones = lexicon->phones_;
  // Each entry's word and where its phones start in `phones`; the spans are
  // made once `phones` has stopped growing.
  std::vector<std::pair<const char*, std::size_t>> starts;
  std::unordered_set<std::string_view> words;
  int line_number = 0;
  std::size_t at = 0;
  while (at < buffer.size()) {
    ++line_number;
    std::size_t line_end = buffer.find('\n', at);
    if (line_end == std::string::npos) line_end = buffer.size();
    // Cut the line into NUL-terminated tokens where it stands.
    const char* word = nullptr;
    const std::size_t first_phone = phones.size();
    // For "metre  m iy1", the first token becomes the word and the others are appended to phones.
    // A '#' ends the line even when it is glued to a token, because the inner scan stops at it.
    for (std::size_t i = at; i < line_end;) {
      if (buffer[i] == kComment) {  // the rest of the line is a comment
        buffer[i] = '\0';
        break;
      }
      if (IsSpace(buffer[i])) {
        buffer[i++] = '\0';
        continue;
      }
      (word == nullptr ? word : phones.emplace_back()) = &buffer[i];
      while (i < line_end && !IsSpace(buffer[i]) && buffer[i] != kComment) ++i;
    }
    if (line_end < buffer.size()) buffer[line_end] = '\0';
    at = line_end + 1;
    if (word == nullptr) continue;

    const auto fail = [&](std::string_view problem) {
      *error = "pronunciation lexicon, line ";
      error->append(std::to_string(line_number)).append(": \"").append(word).append("\" ");
      error->append(problem);
      return nullptr;
    };
    if (phones.size() == first_phone) return fail("has no phones");
    for (const char* c = word; *c != '\0'; ++c) {
      if (*c >= 'A' && *c <= 'Z') return fail("is not in lower case");
    }
    if (!words.insert(word).second) return fail("is listed twice");
    starts.emplace_back(word, first_phone);
  }
  lexicon->entries_.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // Each entry's phones run up to the next entry's start, or to the end of phones for the last
    // entry.
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : phones.size();
    lexicon->entries_.push_back(
        Entry{starts[i].first, std::span(phones).subspan(starts[i].second, end - starts[i].second)});
  }
  return lexicon;
}

const PronunciationLexicon* PronunciationLexicon::Shipped(std::string* error) {
  static std::string parse_error;
  static const std::unique_ptr<PronunciationLexicon> shipped =
      Parse(std::string(kShippedLexiconText), &parse_error);
  if (shipped == nullptr) *error = parse_error;
  return shipped.get();
}

}  // namespace lexmira
