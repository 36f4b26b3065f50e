// KnownWordStore: the words the learner marked as known, and whether the
// drill skips them. Both live in set.mdb beside "main", in tables of their
// own that the first change creates: "known", one row per mark (the
// library's catalogue name and the word row's "id"), and "knownskip", one
// row holding the skip choice. "main" is never touched.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/id_set.h"
#include "data/text_hash.h"

namespace jet {
class Database;
class Table;
struct RowId;
}  // namespace jet

namespace lexmira {

class KnownWordStore {
 public:
  // Put in front of every error text of this store.
  static constexpr std::string_view kComponentName = "ADOTable3";


  KnownWordStore();
  KnownWordStore(const KnownWordStore&) = delete;
  KnownWordStore& operator=(const KnownWordStore&) = delete;
  ~KnownWordStore();

  // Reads the marks and the choice from `db` (the open set.mdb, which must
  // outlive the store, or null for none). Changes are written to it only
  // when `writable`; otherwise, and without a database, they last until the
  // program ends. Throws Error naming the table and the reason when a table
  // exists but cannot be read; the store is then empty.
  void Load(jet::Database* db, bool writable);

  // The ids marked in `library` (a catalogue name); null when it has none.
  const IdSet* MarksOf(std::string_view library) const;
  bool IsKnown(std::string_view library, std::string_view id) const;

  // Marks or unmarks the word `id` of `library`: one write, on disk when it
  // returns. Creates table "known" on the first mark. Throws Error when the
  // write fails; the change then holds until the program ends.
  void SetKnown(const std::string& library, const std::string& id, bool known);

  // Whether the drill skips known words; false until chosen.
  bool skip_known() const { return skip_known_; }
  // Remembers the choice (creating "knownskip" the first time). Throws Error
  // when the write fails; the choice then holds until the program ends.
  void SetSkipKnown(bool skip);

 private:
  // Opens `name` into *table, creating it with `columns` when it is missing.
  void OpenOrCreate(const char* name, const std::vector<const char*>& columns,
                    std::unique_ptr<jet::Table>* table);
  // Drops the open tables, the marks and the choice read so far.
  void Forget();
  void ReadMarks();
  void ReadChoice();
  bool saves() const { return db_ != nullptr && writable_; }

  jet::Database* db_ = nullptr;
  bool writable_ = false;
  std::unique_ptr<jet::Table> marks_table_;   // null until it exists
  std::unique_ptr<jet::Table> choice_table_;  // null until it exists
  // One library's marks: each word's "id" with where its row lies, and the
  // ids alone for the drill's scans.
  struct LibraryMarks;
  // Adds a mark read or written at `where`.
  void Add(const std::string& library, const std::string& id, jet::RowId where);

  std::unordered_map<std::string, std::unique_ptr<LibraryMarks>, TextHash, std::equal_to<>>
      marks_;
  bool skip_known_ = false;
};

}  // namespace lexmira
