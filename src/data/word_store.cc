#include "data/word_store.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "data/columns.h"
#include "data/store_errors.h"
#include "data/store_table.h"
#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/whole_number.h"

namespace lexmira {
namespace {

std::optional<int64_t> ParseDecimal(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

WordStore::WordStore() = default;
WordStore::~WordStore() = default;

void WordStore::SetDatabasePath(std::string path) {
  Close();
  db_.reset();
  path_ = std::move(path);
}

void WordStore::OpenLibrary(const std::string& table) {
  Close();
  if (!db_) {
    jet::Status status = jet::Database::Open(path_, jet::OpenMode::kReadOnly, &db_);
    if (!status.ok()) {
      db_.reset();
      ThrowStoreError(kComponentName, status.message());
    }
  }
  jet::Status status = db_->OpenTable(table, &table_);
  if (!status.ok()) {
    table_.reset();
    ThrowStoreError(kComponentName, status.message());
  }
  cursor_ = table_->NewCursor();
  row_.assign(table_->def().columns.size(), std::nullopt);
  try {
    has_row_ = ReadNextRow(*cursor_, &row_);
  } catch (...) {
    Close();
    throw;
  }
  at_end_ = !has_row_;
  table_name_ = table;
}

void WordStore::Close() {
  cursor_.reset();
  table_.reset();
  table_name_.clear();
  row_.clear();
  has_row_ = false;
  at_end_ = false;
}

bool WordStore::IsOpen() const { return table_ != nullptr; }

void WordStore::Next() {
  RequireOpen();
  if (at_end_) return;
  jet::RowValues next(row_.size());
  if (ReadNextRow(*cursor_, &next)) {
    row_ = std::move(next);
    has_row_ = true;
  } else {
    at_end_ = true;
  }
}

void WordStore::NextSkipping(const IdSet& skip) {
  RequireOpen();
  if (at_end_) return;
  const size_t id_index = ColumnIndex(word_column::kId);
  std::optional<jet::RowId> passed;  // the last row passed over
  const bool found = HasNumberIds(id_index)
                         ? SeekNumberNotIn(*cursor_, id_index, skip, &passed)
                         : NextTextNotIn(*cursor_, id_index, skip, &passed);
  if (!found && !cursor_->status().ok()) {
    ThrowStoreError(kComponentName, cursor_->status().message());
  }
  if (found) {
    jet::RowValues row(row_.size());
    ReadStoreRow(kComponentName, *cursor_, &row);
    row_ = std::move(row);
    has_row_ = true;
    return;
  }
  at_end_ = true;
  if (!passed) return;  // already on the last row
  // The cursor only moves forward: find the last row once more to show it,
  // passing the rows before it by their place alone.
  std::unique_ptr<jet::Cursor> scan = table_->NewCursor();
  if (!SeekRow(*scan, id_index, *passed)) {
    if (!scan->status().ok()) ThrowStoreError(kComponentName, scan->status().message());
    return;
  }
  jet::RowValues last(row_.size());
  ReadStoreRow(kComponentName, *scan, &last);
  row_ = std::move(last);
  has_row_ = true;
  cursor_ = std::move(scan);
}

// A number id is in the set as its decimal text, and a null one as "", as
// Field reads them; the ids are compared without making that text.
bool WordStore::SeekNumberNotIn(jet::Cursor& cursor, size_t id_index, const IdSet& skip,
                                std::optional<jet::RowId>* passed) const {
  const bool skip_null = skip.Contains("");
  return cursor.SeekNumberWhere(id_index, [&](std::optional<int64_t> id) {
    if (id ? skip.ContainsNumber(*id) : skip_null) {
      *passed = cursor.row_id();
      return false;
    }
    return true;
  });
}

bool WordStore::SeekRow(jet::Cursor& cursor, size_t id_index, const jet::RowId& row) const {
  if (HasNumberIds(id_index)) {
    return cursor.SeekNumberWhere(id_index,
                                  [&](std::optional<int64_t>) { return cursor.row_id() == row; });
  }
  while (cursor.Next()) {
    if (cursor.row_id() == row) return true;
  }
  return false;
}

bool WordStore::HasNumberIds(size_t id_index) const {
  return jet::IsWholeNumberType(table_->def().columns[id_index].type);
}

bool WordStore::NextTextNotIn(jet::Cursor& cursor, size_t id_index, const IdSet& skip,
                              std::optional<jet::RowId>* passed) const {
  std::string id;
  while (cursor.Next()) {
    ReadIdText(cursor, id_index, &id);
    if (!skip.Contains(id)) return true;
    *passed = cursor.row_id();
  }
  return false;
}

std::string WordStore::Field(const std::string& column) const {
  const size_t index = ColumnIndex(column);
  if (!has_row_) return "";
  return row_[index].value_or("");
}

// A remembered id is the whole text read from the column, so it matches a
// whole value only: "12" never stops on "123". Number columns compare as
// numbers, so "012" still finds 12; the rows before the one sought are read
// only as far as their id's bytes, since the remembered row may lie near the
// end of a library of ten thousand words and start-up waits for it.
void WordStore::LocateId(const std::string& id) {
  RequireOpen();
  const size_t id_index = ColumnIndex(word_column::kId);
  const bool number_ids = HasNumberIds(id_index);
  const std::optional<int64_t> wanted_number = number_ids ? ParseDecimal(id) : std::nullopt;
  if (number_ids && !wanted_number) return;  // no stored number reads as this text
  std::unique_ptr<jet::Cursor> scan = table_->NewCursor();
  const bool found = number_ids ? scan->SeekNumber(id_index, *wanted_number)
                                : NextWithText(*scan, id_index, id);
  if (!found) {
    if (!scan->status().ok()) ThrowStoreError(kComponentName, scan->status().message());
    return;
  }
  jet::RowValues row(row_.size());
  ReadStoreRow(kComponentName, *scan, &row);
  cursor_ = std::move(scan);
  row_ = std::move(row);
  has_row_ = true;
  at_end_ = false;
}

bool WordStore::NextWithText(jet::Cursor& cursor, size_t index, const std::string& text) const {
  while (cursor.Next()) {
    if (ReadStoreValue(kComponentName, cursor, index).value_or("") == text) return true;
  }
  return false;
}

void WordStore::RequireOpen() const {
  if (!IsOpen()) ThrowStoreError(kComponentName, kClosedDatasetMessage);
}

size_t WordStore::ColumnIndex(const std::string& column) const {
  return StoreColumnIndex(kComponentName, table_.get(), column);
}

bool WordStore::ReadNextRow(jet::Cursor& cursor, StoredRow* row) const {
  if (!cursor.Next()) {
    if (!cursor.status().ok()) ThrowStoreError(kComponentName, cursor.status().message());
    return false;
  }
  ReadStoreRow(kComponentName, cursor, row);
  return true;
}

// A null id reads as "", as Field reads it.
void WordStore::ReadIdText(jet::Cursor& cursor, size_t id_index, std::string* text) const {
  *text = ReadStoreValue(kComponentName, cursor, id_index).value_or("");
}

}  // namespace lexmira
