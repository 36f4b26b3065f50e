// WordStore: the open word library, a table of words.mdb read forward one row
// at a time ("id", "word", "mean", "class", every value as text).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/id_set.h"
#include "data/stored_row.h"

namespace jet {
class Cursor;
class Database;
class Table;
struct RowId;
}  // namespace jet

namespace lexmira {

class WordStore {
 public:
  // Put in front of every error text of this store.
  static constexpr std::string_view kComponentName = "ADOTable1";

  WordStore();
  WordStore(const WordStore&) = delete;
  WordStore& operator=(const WordStore&) = delete;
  ~WordStore();

  // Names the database file later calls of OpenLibrary open (read only).
  // Closes the open library, if any.
  void SetDatabasePath(std::string path);
  const std::string& database_path() const { return path_; }

  // Opens table `table` and stands on its first row (no row if it is empty).
  // Reopening the open library starts again from its first row. Throws Error
  // naming the file and the reason when the file or the table cannot be
  // opened; the store is then closed.
  void OpenLibrary(const std::string& table);
  // Closes the table; closing a closed store does nothing.
  void Close();
  bool IsOpen() const;
  // The open table's name ("" when closed).
  const std::string& library() const { return table_name_; }

  // Moves one row forward; on the last row it stays, without wrapping or
  // reporting. Throws Error on a closed store or a read failure.
  void Next();

  // Moves forward like Next(), on past every row whose "id" (as Field reads
  // it) is in `skip`: stops on the first row whose id is not, or, when none
  // follows, on the last row. Only the "id" of a passed row is read. Throws
  // Error as Next() does.
  void NextSkipping(const IdSet& skip);

  // The current row's value of `column` (matched case-insensitively) as text:
  // null reads as "", numbers as decimal text, text as UTF-8. An empty table
  // reads "" for every existing column. Throws Error
  // "ADOTable1: Field '<column>' not found" for a closed store or a column the
  // table lacks.
  std::string Field(const std::string& column) const;

  // Moves to the first row, in table order, whose "id" is exactly `id`
  // (number columns compare as numbers). When no row matches the position is
  // kept. Throws Error on a closed store.
  void LocateId(const std::string& id);

 private:
  void RequireOpen() const;
  // The index of `column` in the open table, or throws "Field ... not found".
  size_t ColumnIndex(const std::string& column) const;
  // Moves `cursor` to its next row and reads its values into *row (sized to
  // the columns); false at the end of the table. Throws Error when the engine
  // fails, as does the reader below.
  bool ReadNextRow(jet::Cursor& cursor, StoredRow* row) const;
  // Moves `cursor` to its next row whose text column `index` is `text`;
  // false at the end of the table or when the engine fails (see status()).
  bool NextWithText(jet::Cursor& cursor, size_t index, const std::string& text) const;
  // Moves `cursor` to its next row whose "id" (column `id_index`, of
  // numbers or of text) is not in `skip`, noting in *passed each row passed
  // over; false at the end of the table or when the engine fails.
  bool SeekNumberNotIn(jet::Cursor& cursor, size_t id_index, const IdSet& skip,
                       std::optional<jet::RowId>* passed) const;
  bool NextTextNotIn(jet::Cursor& cursor, size_t id_index, const IdSet& skip,
                     std::optional<jet::RowId>* passed) const;
  // Moves `cursor` on to row `row`, passing the rows before it by their
  // place alone where the ids are numbers; false when it is not found.
  bool SeekRow(jet::Cursor& cursor, size_t id_index, const jet::RowId& row) const;
  // Whether the "id" column (at `id_index`) holds whole numbers.
  bool HasNumberIds(size_t id_index) const;
  // The current row's "id" of `cursor` as Field reads it, into *text.
  void ReadIdText(jet::Cursor& cursor, size_t id_index, std::string* text) const;

  std::string path_;
  std::unique_ptr<jet::Database> db_;
  std::unique_ptr<jet::Table> table_;
  std::string table_name_;
  // The cursor is forward-only, so the current row's values are held here:
  // has_row_ is false only in an empty table, and at_end_ tells that the
  // cursor has run past the last row, which row_ still holds.
  std::unique_ptr<jet::Cursor> cursor_;
  StoredRow row_;
  bool has_row_ = false;
  bool at_end_ = false;
};

}  // namespace lexmira
