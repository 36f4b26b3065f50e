/*
 * Fills the view from the word store's current row: the word, the decoded meaning and the class.
 */
#include "drill/shown_row.h"

#include <optional>

#include "data/columns.h"
#include "data/gbk_text.h"
#include "data/meaning_cipher.h"
#include "data/text_trim.h"

namespace lexmira {

std::string MeaningText(std::string_view stored, MessageSink& messages) {
  const std::optional<std::string> meaning = DecodeText(stored, MeaningKey, messages);
  // A meaning that fails to decode shows as empty; a decoded one is converted from code page 936
  // to UTF-8.
  return meaning ? Cp936ToUtf8(*meaning) : std::string();
}

std::string ShowRow(const WordStore& words, WordForm form, DrillView& view,
                           MessageSink& messages) {
  std::string word = words.Field(word_column::kWord);
  if (form == WordForm::kTrimmed) word = Trim(word);
  view.ShowWord(word);
  view.ShowMeaning(MeaningText(words.Field(word_column::kMeaning), messages));
  view.ShowClass(words.Field(word_column::kClass));
  // This returns the word as shown, trimmed only when kTrimmed was asked.
  return word;
}

}  // namespace lexmira
