// KnownWords: the learner's known-word marks as the drill uses them. The
// word on display can be marked or unmarked in the open library, and while
// skipping is chosen a tick moves past known rows.
#pragma once

#include <optional>
#include <string>

#include "data/known_word_store.h"
#include "drill/drill_session.h"

namespace lexmira {

class KnownWords {
 public:
  // `session` must outlive this object.
  explicit KnownWords(DrillSession& session);

  // Reads the marks and the skip choice from the session's settings file,
  // once it is open; only the first call reads, later ones do nothing.
  // Until then there are no marks and skipping is off. When they cannot be
  // read, throws Error with the text to show the learner once; the drill
  // then goes on with none, and new marks last only until the program ends
  // (the unreadable tables are left as they are).
  void Load();
  bool loaded() const { return loaded_; }

  // Whether the word on display is marked known in the open library; false
  // with no word table open or no word on display.
  bool CurrentIsKnown() const;
  // Marks or unmarks the word on display; nothing happens without one. A
  // mark that cannot be saved holds until the program ends, and is told as
  // every settings write is (SettingNotSaved, once).
  void SetCurrentKnown(bool known);

  bool skip_known() const { return store_.skip_known(); }
  // Saved and told as a mark is.
  void SetSkipKnown(bool skip);

  // A tick's move: one row forward, or while skipping, on to the next row
  // not marked known (the last row when none follows).
  void Advance();

 private:
  // The open library's catalogue name and the shown word's "id"; nullopt
  // when there is no word to mark.
  std::optional<std::pair<std::string, std::string>> CurrentWord() const;

  DrillSession& session_;
  KnownWordStore store_;
  bool loaded_ = false;
};

}  // namespace lexmira
