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

bool WriteKnownMarks(const std::string& settings, const std::string& library,
                     const std::vector<std::string>& ids, size_t marked, size_t total) {
  if (ids.size() <= marked) return false;
  SettingsStore store;
  store.Open(settings);
  KnownWordStore marks;
  marks.Load(store.database(), true);
  marks.SetKnown(kOtherLibraryName, "0", true);  // creates the table
  marks.SetSkipKnown(true);
  std::unique_ptr<jet::Table> table;
  if (!store.database()->OpenTable(kKnownWordsTable, &table).ok()) return false;
  std::vector<jet::RowValues> rows;
  for (size_t i = 1; i <= marked; ++i) rows.push_back({library, ids[i]});
  for (size_t i = rows.size() + 1; i < total; ++i) {
    rows.push_back({kOtherLibraryName, std::to_string(i)});
  }
  return table->Insert(rows).ok();
}

}  // namespace lexmira::bench
