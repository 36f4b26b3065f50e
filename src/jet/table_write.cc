// Table::Insert and Table::Update: the writing half of Table.
#include <algorithm>

#include "jet/database.h"
#include "jet/long_value.h"
#include "jet/long_value_writer.h"
#include "jet/page_allocator.h"
#include "jet/page_batch.h"
#include "jet/row_encoder.h"
#include "jet/row_writer.h"
#include "jet/table.h"
#include "jet/table_cursor.h"
#include "jet/table_def_writer.h"
#include "jet/table_def_reader.h"
#include "jet/value_encoder.h"
#include "jet/write_lock.h"

namespace jet {

namespace {

// Makes the stored form of one value given as text.
Status ToStoredValue(const ColumnDef& column, const std::optional<std::string>& text,
                     LongValueWriter* long_values, StoredValue* stored) {
  // A missing value becomes a null StoredValue, and no encoding or long-value write happens for
  // it.
  if (!text) {
    stored->reset();
    return Status::OK();
  }
  std::string bytes;
  // Memo text is first encoded to Jet 4 bytes. The long-value writer then stores those bytes and
  // fills `bytes` with what the row itself keeps.
  if (column.type == ColumnType::kMemo) {
    std::string encoded;
    size_t characters = 0;
    if (Status s = EncodeColumnText(column, *text, &encoded, &characters); !s.ok()) return s;
    // Access compresses memo text of at most this many characters and keeps
    // longer text as plain UCS-2; writing the same keeps our files like its own.
    constexpr size_t kMaxCompressedMemo = 1024;
    // `characters` counts UTF-16 units. Text of 1,025 units is encoded again from a copy of the
    // column with the compressed-unicode flag cleared; the table's own definition is not changed.
    if (characters > kMaxCompressedMemo) {
      ColumnDef plain = column;
      plain.misc_flags &= static_cast<uint8_t>(~kColumnCompressedUnicode);
      if (Status s = EncodeColumnText(plain, *text, &encoded, &characters); !s.ok()) return s;
    }
    if (Status s = long_values->Write(encoded, &bytes); !s.ok()) return s;
  } else if (column.type == ColumnType::kOle) {
    // OLE text goes to the long-value writer unchanged, with no text encoding.
    if (Status s = long_values->Write(*text, &bytes); !s.ok()) return s;
  } else if (Status s = EncodeValue(column, *text, &bytes); !s.ok()) {
    return s;
  }
  *stored = std::move(bytes);
  return Status::OK();
}

// `untouched` says what was left undone ("no rows were added").
Status CheckNoIndex(const Database& db, const TableDef& def,
                    const char* untouched = "no rows were added") {
  // Only real_indexes are checked; a table with none passes.
  if (def.real_indexes.empty()) return Status::OK();
  return Status::NotSupported(db.path() + ": table \"" + def.name +
                              "\" has an index, which this engine does not maintain; " +
                              untouched);
}

}  // namespace

// Reads the definition again from its page into *def and copies in the name held in def_. Callers
// run this under the write lock, so the layout they write against is the one in the file.
Status Table::ReadCurrentDef(TableDef* def) const {
  // Another process may have written since the definition was read.
  if (Status s = ReadTableDef(db_->file(), db_->format(), def_.definition_page, def); !s.ok()) {
    return s;
  }
  def->name = def_.name;
  return Status::OK();
}

Status Table::Insert(const std::vector<RowValues>& rows, std::vector<RowId>* placed) {
  // The writable and index checks use the cached def_ and run before the lock is taken.
  if (Status s = db_->CheckWritable(); !s.ok()) return s;
  if (Status s = CheckNoIndex(*db_, def_); !s.ok()) return s;
  // An empty list returns before locking and leaves *placed unchanged.
  if (rows.empty()) return Status::OK();

  WriteLock lock(&db_->file());
  if (!lock.status().ok()) return lock.status();
  TableDef current;
  if (Status s = ReadCurrentDef(&current); !s.ok()) return s;
  // Rows are laid out against `current`, not def_. def_ takes that value only after the batch
  // commits.
  return InsertLocked(&current, rows, placed);
}

Status Table::InsertLocked(TableDef* current, const std::vector<RowValues>& rows,
                           std::vector<RowId>* placed) {
  // The batch collects this call's page changes. def_ and *placed change only after its Commit
  // succeeds.
  PageBatch batch(&db_->file(), db_->format());
  // Insert, delete and update all run these two steps, in this order, before making their own
  // change.
  if (Status s = OfferFreedPages(&batch); !s.ok()) return s;
  if (Status s = DeleteOrphanCopies(&batch, *current); !s.ok()) return s;
  LongValueWriter long_values(&batch);
  std::vector<std::string> encoded(rows.size());
  // There is one slot per column, reused for each row. The inner loop writes every slot, so
  // nothing carries over from the row before.
  std::vector<StoredValue> stored(current->columns.size());
  // All rows are encoded before AppendRows runs. If the third of three rows has a bad value, the
  // call returns before any row is appended.
  for (size_t r = 0; r < rows.size(); ++r) {
    // Each row must give exactly one value, possibly null, per column. A 2-value row for a
    // 3-column table fails here.
    if (rows[r].size() != current->columns.size()) {
      return Status::InvalidArgument(db_->path() + ": table \"" + def_.name + "\" has " +
                                     std::to_string(current->columns.size()) +
                                     " columns, the row " + std::to_string(rows[r].size()) +
                                     " values");
    }
    for (size_t c = 0; c < current->columns.size(); ++c) {
      if (Status s = ToStoredValue(current->columns[c], rows[r][c], &long_values, &stored[c]);
          !s.ok()) {
        return s.WithContext(db_->path() + ": table \"" + def_.name + "\"");
      }
    }
    // encoded[r] holds row r, so AppendRows receives the rows in the order they were given.
    if (Status s = EncodeRow(*current, stored, db_->format().page_size, &encoded[r]); !s.ok()) {
      return s.WithContext(db_->path());
    }
  }
  std::vector<RowId> rows_placed;
  // AppendRows gets `current` by pointer and may change it. That is why def_ is later taken from
  // `current` rather than kept.
  if (Status s = AppendRows(&batch, current, encoded, WritePhase::kCommit, &rows_placed); !s.ok())
    return s;
  // Pages taken during this call are marked used in the same batch, before it commits.
  if (Status s = MarkAllocatedPagesUsed(&batch); !s.ok()) return s;
  if (Status s = batch.Commit(); !s.ok()) return s;
  def_ = std::move(*current);
  // *placed is filled only on success. A null pointer skips it.
  if (placed != nullptr) *placed = std::move(rows_placed);
  return Status::OK();
}

Status Table::Delete(RowId row) {
  if (Status s = db_->CheckWritable(); !s.ok()) return s;
  if (Status s = CheckNoIndex(*db_, def_, "nothing was deleted"); !s.ok()) return s;
  WriteLock lock(&db_->file());
  if (!lock.status().ok()) return lock.status();
  TableDef current;
  if (Status s = ReadCurrentDef(&current); !s.ok()) return s;
  PageBatch batch(&db_->file(), db_->format());
  if (Status s = OfferFreedPages(&batch); !s.ok()) return s;
  if (Status s = DeleteOrphanCopies(&batch, current); !s.ok()) return s;
  // The row is removed against the definition just read, which def_ takes over after the commit.
  if (Status s = RemoveRow(&batch, &current, row); !s.ok()) return s;
  if (Status s = MarkAllocatedPagesUsed(&batch); !s.ok()) return s;
  if (Status s = batch.Commit(); !s.ok()) return s;
  def_ = std::move(current);
  return Status::OK();
}

size_t Table::ColumnIndex(const ColumnDef& column) const {
  // Gives the column's position in def_.columns. `column` must point into that vector, as a result
  // of def_.FindColumn does.
  return static_cast<size_t>(&column - def_.columns.data());
}

// Sets *target to the named column in def_. Unlike CheckNoIndex, only an index that includes this
// column blocks the change; indexes on other columns do not.
Status Table::CheckUpdatable(const std::string& column, const ColumnDef** target) const {
  if (Status s = db_->CheckWritable(); !s.ok()) return s;
  *target = def_.FindColumn(column);
  if (*target == nullptr) {
    return Status::NotFound(db_->path() + ": table \"" + def_.name + "\" has no column \"" +
                            column + "\"");
  }
  for (const IndexDef& index : def_.real_indexes) {
    const auto& numbers = index.column_numbers;
    // Indexes are matched by column number, not by name.
    if (std::find(numbers.begin(), numbers.end(), (*target)->number) != numbers.end()) {
      return Status::NotSupported(db_->path() + ": column \"" + (*target)->name + "\" of table \"" +
                                  def_.name +
                                  "\" is part of an index, which this engine does not maintain; "
                                  "nothing was changed");
    }
  }
  return Status::OK();
}

Status Table::Update(RowId row, const std::string& column,
                     const std::optional<std::string>& value) {
  const ColumnDef* target;
  if (Status s = CheckUpdatable(column, &target); !s.ok()) return s;
  WriteLock lock(&db_->file());
  if (!lock.status().ok()) return lock.status();
  // Update works on the cached def_ and does not read the definition again.
  return UpdateLocked(def_, row, ColumnIndex(*target), value);
}

Status Table::SetInFirstRow(const std::string& column, const std::optional<std::string>& value) {
  const ColumnDef* target;
  if (Status s = CheckUpdatable(column, &target); !s.ok()) return s;
  WriteLock lock(&db_->file());
  if (!lock.status().ok()) return lock.status();
  TableDef current;
  if (Status s = ReadCurrentDef(&current); !s.ok()) return s;
  TableCursor cursor(db_->file(), db_->format(), current);
  // If the table has a row, the first one the cursor returns is updated.
  if (cursor.Next()) return UpdateLocked(current, cursor.row_id(), ColumnIndex(*target), value);
  // Next() returning false can mean an empty table or a read error; the cursor's status tells the
  // two apart.
  if (!cursor.status().ok()) return cursor.status();
  // Inserting a row affects the whole table, so any index blocks it. CheckUpdatable looked only at
  // indexes on the target column.
  if (Status s = CheckNoIndex(*db_, current); !s.ok()) return s;
  // Every other column of the new row is left null; only the target gets `value`.
  RowValues row(current.columns.size());
  row[ColumnIndex(*target)] = value;
  return InsertLocked(&current, {row});
}

Status Table::UpdateLocked(const TableDef& def, RowId row, size_t column,
                           const std::optional<std::string>& value) {
  PageBatch batch(&db_->file(), db_->format());
  if (Status s = OfferFreedPages(&batch); !s.ok()) return s;
  if (Status s = DeleteOrphanCopies(&batch, def); !s.ok()) return s;
  LongValueWriter long_values(&batch);
  StoredValue stored;
  // The new value is converted before the row is loaded. For memo or OLE, its long value is
  // already written into the batch at this point.
  if (Status s = ToStoredValue(def.columns[column], value, &long_values, &stored); !s.ok()) {
    return s.WithContext(db_->path() + ": table \"" + def_.name + "\"");
  }
  std::vector<StoredValue> values;
  if (Status s = LoadStoredRow(&batch, def, row, &values); !s.ok()) return s;
  std::vector<uint32_t> replaced_rows;  // where the old long value lies
  // Only a long-value column whose old value is not null has pages to release. Reading the old
  // value collects the rows it occupies into replaced_rows.
  if (IsLongValueType(def.columns[column].type) && values[column]) {
    const std::string& field = *values[column];
    std::string old_value;
    LongValueReader reader(db_->file(), db_->format());
    if (Status s = reader.Read(reinterpret_cast<const uint8_t*>(field.data()), field.size(),
                               &old_value, &replaced_rows);
        !s.ok()) {
      return s;
    }
  }
  values[column] = std::move(stored);
  std::string encoded;
  if (Status s = EncodeRow(def, values, db_->format().page_size, &encoded); !s.ok()) {
    return s.WithContext(db_->path());
  }
  if (Status s = ReplaceRow(&batch, def, row, encoded); !s.ok()) return s;
  if (Status s = MarkAllocatedPagesUsed(&batch); !s.ok()) return s;
  if (Status s = batch.Commit(); !s.ok()) return s;
  // No old long value means there is nothing to free.
  if (replaced_rows.empty()) return Status::OK();
  // Only now does nothing point to the old value; a crash before this batch
  // is on disk leaves its pages unused but never freed while in use.
  PageBatch release(&db_->file(), db_->format());
  // Freeing runs in a second batch, after the first one commits. A failure here is returned, but
  // the update itself stays committed.
  Status s = FreeLongValueRows(&release, replaced_rows);
  if (s.ok()) s = release.Commit();
  return s.WithContext("the new value is saved, but the old one's pages were not freed");
}

}  // namespace jet
