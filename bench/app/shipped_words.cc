/*
 * Copies the built words.mdb into a scratch program folder, and lists a library's ids by stepping
 * through its rows.
 */
#include "shipped_words.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/columns.h"
#include "data/word_store.h"

namespace lexmira::bench {

ShippedProgramDir::ShippedProgramDir() {
  std::error_code error;
  std::filesystem::copy_file(LEXMIRA_WORDS_MDB, words(), error);
  if (error) {
    std::fprintf(stderr, "cannot copy %s: %s\n", LEXMIRA_WORDS_MDB, error.message().c_str());
    std::exit(1);
  }
}

std::vector<std::string> LibraryIds(const std::string& words_mdb, std::string_view table) {
  WordStore library;
  library.SetDatabasePath(words_mdb);
  library.OpenLibrary(std::string(table));
  std::vector<std::string> ids;
  for (;;) {
    ids.push_back(library.Field(word_column::kId));
    library.Next();
    // For rows a, b, c: after c, Next leaves the id as c, so the list ends as a, b, c.
    if (library.Field(word_column::kId) == ids.back()) break;  // Next stays on the last row
  }
  return ids;
}

}  // namespace lexmira::bench
