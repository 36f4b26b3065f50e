/*
 * Builds the rig's two databases in its scratch directory and runs a start-up over them. The
 * constructor writes words.mdb from the given tables and creates set.mdb. StartUp opens both
 * files, restores the remembered choices and shows the current row. Saved reads one column back
 * from the file.
 */
#include "drill_rig.h"

#include <gtest/gtest.h>

#include "data/settings_schema.h"
#include "data/settings_store.h"
#include "drill/remembered_choices.h"
#include "words_database.h"

namespace lexmira::testing {

DrillRig::DrillRig(const std::map<int, std::vector<Word>>& tables, bool stored_meanings) {
  std::map<int, std::vector<test_support::WordRow>> stored;
  for (const auto& [number, words] : tables) {
    // operator[] makes the entry even for an empty word list, so a table given with no words is
    // still passed on.
    std::vector<test_support::WordRow>& rows = stored[number];
    for (const Word& word : words) {
      rows.push_back({word.id, word.word,
                      stored_meanings ? word.meaning : test_support::Enciphered(word.meaning),
                      word.word_class});
    }
  }
  const jet::Status words = test_support::WriteWordsDatabase(dir.File("words.mdb"), stored);
  EXPECT_TRUE(words.ok()) << words.message();
  EXPECT_NO_THROW(CreateSettingsDatabase(dir.File("set.mdb")));
}

void DrillRig::StartUp() {
  EXPECT_NO_THROW(session.OpenWords(dir.File("words.mdb")));
  EXPECT_NO_THROW(session.OpenSettings(dir.File("set.mdb")));
  // This runs after both files are open, because the choices it reads from set.mdb act on the open
  // words.
  RestoreRememberedChoices(session, timer, view);
  session.ShowCurrentRow();
}

std::string DrillRig::Saved(const char* column) const {
  // A store of its own, not the session's, so the value comes from what actually reached the file.
  SettingsStore store;
  store.Open(dir.File("set.mdb"));
  return store.ReadSetting(column);
}

}  // namespace lexmira::testing
