/*
 * Loads the store so that SetKnown creates the marks table and skipping is turned on, then inserts
 * every mark in one call.
 */
#include "known_marks.h"

#include <memory>

#include "data/known_word_store.h"
#include "data/settings_store.h"
#include "jet/database.h"
#include "jet/table.h"

namespace lexmira::bench {
namespace {

constexpr char kOtherLibraryName[] = "GRE词汇";

}  // namespace

bool WriteKnownMarks(const std::string& settings, std::string_view library,
                     const std::vector<std::string>& ids) {
  if (ids.size() <= kMarkedRows) return false;
  SettingsStore store;
  store.Open(settings);
  KnownWordStore marks;
  marks.Load(store.database(), true);
  marks.SetKnown(kOtherLibraryName, "0", true);  // creates the table
  marks.SetSkipKnown(true);
  std::unique_ptr<jet::Table> table;
  if (!store.database()->OpenTable(kKnownWordsTable, &table).ok()) return false;
  std::vector<jet::RowValues> rows;
  // Starting at 1 leaves ids[0], the first row, unmarked and marks ids[1] through ids[9000].
  for (size_t i = 1; i <= kMarkedRows; ++i) rows.push_back({std::string(library), ids[i]});
  // Fills from 9001 to 9999: 999 rows, which with the "0" row make 10 000 in all.
  for (size_t i = rows.size() + 1; i < kStoredMarks; ++i) {
    rows.push_back({kOtherLibraryName, std::to_string(i)});
  }
  return table->Insert(rows).ok();
}

}  // namespace lexmira::bench
