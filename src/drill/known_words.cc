#include "drill/known_words.h"

#include <string_view>

#include "data/columns.h"
#include "data/error.h"
#include "data/library_catalog.h"
#include "drill/store_messages.h"

namespace lexmira {
namespace {

// The catalogue name of the library in word table `table`: marks are kept
// under the name, as the remembered library is.
std::string_view LibraryNameOf(std::string_view table) {
  for (const LibraryEntry& entry : kLibraryCatalog) {
    if (entry.table == table) return entry.name;
  }
  return table;
}

}  // namespace

KnownWords::KnownWords(DrillSession& session) : session_(session) {}

void KnownWords::Load() {
  if (loaded_) return;
  loaded_ = true;
  const SettingsStore& settings = session_.settings();
  try {
    store_.Load(settings.database(), session_.remembers_choices());
  } catch (const Error& error) {
    store_.Load(nullptr, false);
    throw Error(store_messages::KnownMarksNotRead(error.what()));
  }
}

std::optional<std::pair<std::string, std::string>> KnownWords::CurrentWord() const {
  const WordStore& words = session_.words();
  if (!words.IsOpen()) return std::nullopt;
  std::string id = words.Field(word_column::kId);
  if (id.empty()) return std::nullopt;  // an empty library, or a row without an id
  return std::pair{std::string(LibraryNameOf(words.library())), std::move(id)};
}

// A library without marks is answered without reading the row, so that
// showing a word never fails on account of its mark.
bool KnownWords::CurrentIsKnown() const {
  const WordStore& words = session_.words();
  if (!words.IsOpen() || store_.MarksOf(LibraryNameOf(words.library())) == nullptr) return false;
  const auto word = CurrentWord();
  return word && store_.IsKnown(word->first, word->second);
}

void KnownWords::SetCurrentKnown(bool known) {
  if (const auto word = CurrentWord()) {
    session_.Save([&] { store_.SetKnown(word->first, word->second, known); });
  }
}

void KnownWords::SetSkipKnown(bool skip) {
  session_.Save([&] { store_.SetSkipKnown(skip); });
}

void KnownWords::Advance() {
  WordStore& words = session_.words();
  const IdSet* marks =
      skip_known() && words.IsOpen() ? store_.MarksOf(LibraryNameOf(words.library())) : nullptr;
  if (marks == nullptr) {
    words.Next();
    return;
  }
  words.NextSkipping(*marks);
}

}  // namespace lexmira
