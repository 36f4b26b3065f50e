/*
 * Keeps the known-word marks in memory per library, each paired with the RowId of its row in table
 * "known", and mirrors each change into set.mdb when saves() allows. Load fills both tables' state
 * through ReadMarks and ReadChoice, and either table may be absent, leaving its pointer null.
 * SetKnown and SetSkipKnown write one row and keep the change in memory even when that write
 * fails. Marks that exist only in memory carry kNotStored, so unmarking them never touches the
 * file.
 */
#include "data/known_word_store.h"

#include <optional>
#include <vector>

#include "data/columns.h"
#include "data/error.h"
#include "data/store_errors.h"
#include "data/store_table.h"
#include "jet/cursor.h"
#include "jet/database.h"

namespace lexmira {
namespace {

constexpr uint16_t kTextLength = 255;
constexpr char kSkipOn[] = "1";
constexpr char kSkipOff[] = "0";
// Where a mark kept only in memory "lies": page 0 never holds rows.
constexpr jet::RowId kNotStored{};

}  // namespace

// rows locates the row to delete when a mark is removed; ids is the set MarksOf hands to the
// drill's scans.
struct KnownWordStore::LibraryMarks {
  std::unordered_map<std::string, jet::RowId, TextHash, std::equal_to<>> rows;
  IdSet ids;
};

KnownWordStore::KnownWordStore() = default;
KnownWordStore::~KnownWordStore() = default;

void KnownWordStore::Load(jet::Database* db, bool writable) {
  db_ = db;
  writable_ = writable;
  // Clearing first means a repeated Load starts from nothing, and a null db leaves an empty store
  // with skipping off.
  Forget();
  if (db_ == nullptr) return;
  try {
    ReadMarks();
    ReadChoice();
  } catch (...) {
    Forget();
    throw;
  }
}

void KnownWordStore::Forget() {
  marks_table_.reset();
  choice_table_.reset();
  marks_.clear();
  skip_known_ = false;
}

const IdSet* KnownWordStore::MarksOf(std::string_view library) const {
  const auto found = marks_.find(library);
  // A library whose marks were all removed keeps its map entry with an empty IdSet, so that case
  // also yields null.
  return found == marks_.end() || found->second->ids.empty() ? nullptr : &found->second->ids;
}

bool KnownWordStore::IsKnown(std::string_view library, std::string_view id) const {
  const IdSet* marks = MarksOf(library);
  return marks != nullptr && marks->Contains(id);
}

void KnownWordStore::Add(const std::string& library, const std::string& id, jet::RowId where) {
  // operator[] creates the library's entry on first use. A duplicate id is ignored, so of two
  // "known" rows with the same library and id, the first one read keeps its RowId.
  std::unique_ptr<LibraryMarks>& slot = marks_[library];
  if (!slot) slot = std::make_unique<LibraryMarks>();
  LibraryMarks& marks = *slot;
  if (marks.rows.emplace(id, where).second) marks.ids.Insert(id);
}

void KnownWordStore::SetKnown(const std::string& library, const std::string& id, bool known) {
  // Returning here avoids duplicate rows and deletes of absent marks; past it, an unmark is
  // certain to find both the library and the id.
  if (IsKnown(library, id) == known) return;
  if (!known) {
    LibraryMarks& marks = *marks_.find(library)->second;
    const auto mark = marks.rows.find(id);
    jet::Status status;
    // Only rows that really exist on disk are deleted; kNotStored marks live in memory alone.
    if (saves() && marks_table_ && mark->second != kNotStored) {
      status = marks_table_->Delete(mark->second);
      // A row another copy of the program deleted meanwhile is gone already.
      if (status.code() == jet::Status::Code::kNotFound) status = jet::Status::OK();
    }
    // Memory drops the mark even when the delete failed, so the unmarking holds until the program
    // ends, and then the error is thrown.
    marks.rows.erase(mark);
    marks.ids.Erase(id);
    if (!status.ok()) ThrowStoreError(kComponentName, status.message());
    return;
  }
  if (!saves()) {
    Add(library, id, kNotStored);
    return;
  }
  try {
    if (!marks_table_) {
      OpenOrCreate(kKnownWordsTable, {known_column::kLibrary, known_column::kId}, &marks_table_);
    }
    // Only the two named columns are filled, at whatever positions the table holds them; the other
    // values are left unset.
    jet::RowValues row(marks_table_->def().columns.size());
    row[StoreColumnIndex(kComponentName, marks_table_.get(), known_column::kLibrary)] = library;
    row[StoreColumnIndex(kComponentName, marks_table_.get(), known_column::kId)] = id;
    std::vector<jet::RowId> placed;
    const jet::Status status = marks_table_->Insert({row}, &placed);
    if (!status.ok()) ThrowStoreError(kComponentName, status.message());
    // placed.front() is the RowId of the single inserted row, kept so a later unmark can delete
    // it.
    Add(library, id, placed.front());
  } catch (const Error&) {
    Add(library, id, kNotStored);
    throw;
  }
}

void KnownWordStore::SetSkipKnown(bool skip) {
  if (skip == skip_known_) return;
  // The flag is set before the write so the choice holds even if saving throws below.
  skip_known_ = skip;
  if (!saves()) return;
  if (!choice_table_) OpenOrCreate(kSkipKnownTable, {known_choice_column::kSkip}, &choice_table_);
  // SetInFirstRow edits the first row, or adds one when the table is empty.
  const jet::Status status =
      choice_table_->SetInFirstRow(known_choice_column::kSkip, skip ? kSkipOn : kSkipOff);
  if (!status.ok()) ThrowStoreError(kComponentName, status.message());
}

void KnownWordStore::OpenOrCreate(const char* name, const std::vector<const char*>& columns,
                                  std::unique_ptr<jet::Table>* table) {
  std::vector<jet::ColumnSpec> specs;
  for (const char* column : columns) specs.push_back({column, jet::ColumnType::kText, kTextLength});
  // A failed create, for instance because the table already exists, matters only if opening also
  // fails; then the create's reason is reported in place of the open's.
  const jet::Status created = db_->CreateTable(name, specs);
  // Another copy of the program may have created it first.
  const jet::Status opened = db_->OpenTable(name, table);
  if (!opened.ok()) ThrowStoreError(kComponentName, (created.ok() ? opened : created).message());
}

void KnownWordStore::ReadMarks() {
  const jet::Status opened = db_->OpenTable(kKnownWordsTable, &marks_table_);
  // marks_table_ stays null, so the first mark creates the table.
  if (opened.code() == jet::Status::Code::kNotFound) return;  // nothing marked yet
  if (!opened.ok()) ThrowStoreError(kComponentName, opened.message());
  const size_t library_index =
      StoreColumnIndex(kComponentName, marks_table_.get(), known_column::kLibrary);
  const size_t id_index = StoreColumnIndex(kComponentName, marks_table_.get(), known_column::kId);
  std::unique_ptr<jet::Cursor> cursor = marks_table_->NewCursor();
  while (cursor->Next()) {
    std::optional<std::string> library = ReadStoreValue(kComponentName, *cursor, library_index);
    std::optional<std::string> id = ReadStoreValue(kComponentName, *cursor, id_index);
    // A null in either column makes ReadStoreValue return nothing, and that row is skipped.
    if (!library || !id) continue;  // a row edited by hand to hold no word
    Add(*library, *id, cursor->row_id());
  }
  // Next() returns false both at the end and on a read failure; only the status tells the two
  // apart.
  if (!cursor->status().ok()) ThrowStoreError(kComponentName, cursor->status().message());
}

void KnownWordStore::ReadChoice() {
  const jet::Status opened = db_->OpenTable(kSkipKnownTable, &choice_table_);
  if (opened.code() == jet::Status::Code::kNotFound) return;  // never chosen
  if (!opened.ok()) ThrowStoreError(kComponentName, opened.message());
  const size_t index =
      StoreColumnIndex(kComponentName, choice_table_.get(), known_choice_column::kSkip);
  std::unique_ptr<jet::Cursor> cursor = choice_table_->NewCursor();
  if (cursor->Next()) {
    // Only the first row counts, and a null or anything but "1" reads as not skipping.
    skip_known_ = ReadStoreValue(kComponentName, *cursor, index).value_or("") == kSkipOn;
  } else if (!cursor->status().ok()) {
    ThrowStoreError(kComponentName, cursor->status().message());
  }
}

}  // namespace lexmira
