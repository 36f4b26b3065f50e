#include "speech/voice_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace lexmira {
namespace {

using std::literals::operator""sv;  // the letter tables hold '\0's

// Plain letters of U+00C0…U+00FF; '\0' where the character is no letter
// to fold (× and ÷) or folds to two letters.
constexpr std::string_view kLatin1Letters =
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0"
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y"sv;
// Plain letters of U+0100…U+017F (Latin Extended-A), same convention.
constexpr std::string_view kLatinExtendedALetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi\0\0JjKkkLlLlLlLlLlNnNnNnnNn"
    "OoOoOo\0\0RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"sv;
constexpr char32_t kLatin1First = 0xC0;
constexpr char32_t kLatinExtendedAFirst = 0x100;

// Letters that fold to two.
constexpr std::array<std::pair<char32_t, std::string_view>, 9> kDigraphs{{
    {0xC6, "AE"}, {0xDE, "Th"}, {0xDF, "ss"}, {0xE6, "ae"}, {0xFE, "th"},
    {0x132, "IJ"}, {0x133, "ij"}, {0x152, "OE"}, {0x153, "oe"},
}};

// Punctuation a word list may carry in its typographic form.
constexpr std::array<std::pair<char32_t, char>, 6> kTypographic{{
    {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'}, {0x2013, '-'}, {0x2014, '-'},
}};

// Words Flite would spell out or read as another word, with what to give it
// instead. Matched whole and with their case: "PE" is physical education
// and "UN" the United Nations, said letter by letter; "pe" and "un" are no
// words of ours.
struct Respelling {
  std::string_view word;
  std::string_view spoken;
};
constexpr std::array kRespellings = std::to_array<Respelling>({
    {"AD", "A D"},
    {"AIE", "A I E"},
    {"Gy", "gray"},
    {"ID", "I D"},
    {"Mr", "mister"},
    {"Mrs", "missiz"},  // as the dictionary says "missus": a final z
    {"Ms", "miz"},
    {"PE", "P E"},
    {"UN", "U N"},
    {"mm", "millimeter"},
});

// Decodes one UTF-8 sequence at `text[*at]`, advancing `*at`; a malformed
// byte decodes to U+FFFD on its own.
char32_t DecodeUtf8(std::string_view text, std::size_t* at) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[*at]);
  ++*at;
  if (lead < 0x80) return lead;
  int continuation = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3;
    code = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < continuation; ++i) {
    if (*at >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[*at]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (next & 0x3F);
    ++*at;
  }
  return code;
}

// Appends the ASCII `code` stands for.
void AppendFolded(char32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
    return;
  }
  for (const auto& [letter, plain] : kDigraphs) {
    if (letter == code) {
      out->append(plain);
      return;
    }
  }
  for (const auto& [mark, ascii] : kTypographic) {
    if (mark == code) {
      out->push_back(ascii);
      return;
    }
  }
  char plain = '\0';
  if (code >= kLatin1First && code < kLatin1First + kLatin1Letters.size()) {
    plain = kLatin1Letters[code - kLatin1First];
  } else if (code >= kLatinExtendedAFirst &&
             code < kLatinExtendedAFirst + kLatinExtendedALetters.size()) {
    plain = kLatinExtendedALetters[code - kLatinExtendedAFirst];
  }
  out->push_back(plain != '\0' ? plain : ' ');
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// `text` with each whole word of kRespellings replaced.
std::string Respell(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsLetter(text[at])) {
      out.push_back(text[at++]);
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && IsLetter(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    const auto* respelling = std::find_if(kRespellings.begin(), kRespellings.end(),
                                          [&](const Respelling& r) { return r.word == word; });
    out.append(respelling != kRespellings.end() ? respelling->spoken : word);
  }
  return out;
}

}  // namespace

std::string CleanUpForVoice(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) AppendFolded(DecodeUtf8(text, &at), &folded);
  return Respell(folded);
}

}  // namespace lexmira
