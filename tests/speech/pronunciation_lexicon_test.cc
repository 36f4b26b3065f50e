/*
 * Tests PronunciationLexicon::Parse on text with one word and its phones per line, where comments,
 * blank lines and CRLF endings are allowed, and a malformed line yields null with a message.
 */
#include "speech/pronunciation_lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexmira {
namespace {

// Copies the phones into strings so they compare against a vector of literals.
std::vector<std::string> Phones(const PronunciationLexicon::Entry& entry) {
  return {entry.phones.begin(), entry.phones.end()};
}

TEST(PronunciationLexiconTest, ReadsEntriesSkippingCommentsAndBlankLines) {
  std::string error;
  const auto lexicon = PronunciationLexicon::Parse(
      "# British spellings\n"
      "metre  m iy1 t er0\n"
      "\n"
      "   # indented comment\n"
      "litre\tl iy1 t er0  # British spelling\r\n"
      "o'clock ax0 k l aa1 k# no space before the comment",
      &error);
  ASSERT_NE(lexicon, nullptr) << error;
  ASSERT_EQ(lexicon->entries().size(), 3u);
  EXPECT_STREQ(lexicon->entries()[0].word, "metre");
  EXPECT_EQ(Phones(lexicon->entries()[0]), (std::vector<std::string>{"m", "iy1", "t", "er0"}));
  EXPECT_STREQ(lexicon->entries()[1].word, "litre");
  EXPECT_EQ(Phones(lexicon->entries()[1]), (std::vector<std::string>{"l", "iy1", "t", "er0"}));
  EXPECT_STREQ(lexicon->entries()[2].word, "o'clock");
  // Only the last phone is checked, to show that a # right after it still starts a comment.
  EXPECT_EQ(Phones(lexicon->entries()[2]).back(), "k");
}

TEST(PronunciationLexiconTest, RefusesMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"metre m iy1 t er0\nlitre\n", "pronunciation lexicon, line 2: \"litre\" has no phones"},
      {"Metre m iy1 t er0\n", "pronunciation lexicon, line 1: \"Metre\" is not in lower case"},
      {"metre m iy1 t er0\n# again\nmetre m eh1 t er0\n",
       "pronunciation lexicon, line 3: \"metre\" is listed twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(PronunciationLexicon::Parse(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace lexmira
