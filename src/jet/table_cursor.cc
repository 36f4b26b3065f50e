#include "jet/table_cursor.h"

#include <vector>

#include "jet/row_slot.h"
#include "jet/little_endian.h"
#include "jet/whole_number.h"

namespace jet {

namespace {

// Jet moves a row at most once more before rewriting the pointer; anything
// longer is a loop in a damaged file.
constexpr int kMaxMoveHops = 4;

// Whether `bytes` begins with `stored`; a short loop, called once a row.
bool SameBytes(const std::vector<uint8_t>& stored, const uint8_t* bytes) {
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != bytes[i]) return false;
  }
  return true;
}

}  // namespace

TableCursor::TableCursor(const PageFile& file, const Format& format, const TableDef& def)
    : file_(file),
      format_(format),
      def_(def),
      map_pages_(file),
      decoder_(format, def),
      values_(file, format) {}

Status TableCursor::Located(Status s) const {
  if (s.message().starts_with(file_.path() + ":")) return s;
  return s.WithContext(file_.path() + ": table \"" + def_.name + "\", page " +
                       std::to_string(row_id_.page) + " row " + std::to_string(row_id_.slot));
}

bool TableCursor::Next() {
  if (at_end_ || !status_.ok()) return false;
  bool found = false;
  status_ = Advance(&found);
  if (!status_.ok() || !found) {
    at_end_ = true;
    return false;
  }
  return true;
}

Status TableCursor::NextOwnedPage(bool* found) {
  if (!map_read_) {
    Status s = UsageMap::Load(&map_pages_, format_, def_.used_pages_pointer,
                              UsageMap::Unmapped::kOff, &map_);
    if (!s.ok()) return s;
    map_read_ = true;
  }
  while (true) {
    uint32_t page;
    Status s = map_.NextPage(&map_pages_, next_page_from_, &page, found);
    if (!s.ok() || !*found) return s;
    next_page_from_ = page + 1;
    s = file_.ReadPage(page, &page_);
    if (!s.ok()) return s;
    // A map may list pages the table has since given up; only its own data
    // pages hold its rows.
    if (!IsPageType(page_, PageType::kData) || DataPageOwner(page_) != def_.definition_page) {
      continue;
    }
    page_number_ = page;
    slot_count_ = DataPageRowCount(format_, page_);
    next_slot_ = 0;
    return Status::OK();
  }
}

Status TableCursor::Advance(bool* found) {
  const uint8_t* row;
  size_t size;
  Status s = NextRowBytes(found, &row, &size);
  if (!s.ok() || !*found) return s;
  return AtRow(decoder_.Parse(row, size));
}

Status TableCursor::NextRowBytes(bool* found, const uint8_t** row, size_t* size) {
  while (true) {
    if (!have_page_) {
      Status s = NextOwnedPage(found);
      if (!s.ok() || !*found) return s;
      have_page_ = true;
    }
    while (next_slot_ < slot_count_) {
      const uint16_t slot_number = next_slot_++;
      row_id_ = {page_number_, slot_number};
      RowSlot slot;
      // Scans pass here once a row: the error is only made for a fault.
      if (FindRowSlot(format_, page_, slot_number, &slot) != SlotFault::kNone) {
        return LocateRow(file_, format_, page_number_, page_, slot_number, &slot);
      }
      if (slot.deleted) continue;
      *row = page_.data() + slot.start;
      *size = slot.end - slot.start;
      if (slot.lookup) {
        Status s = FollowMovedRow(slot, row, size);
        if (!s.ok()) return AtRow(s);
      }
      *found = true;
      return Status::OK();
    }
    have_page_ = false;
  }
}

bool TableCursor::SeekNumber(size_t index, int64_t wanted) {
  if (at_end_ || !status_.ok()) return false;
  status_ = SeekNumberFrom(index, wanted);
  if (!status_.ok() || at_end_) {
    at_end_ = true;
    return false;
  }
  return true;
}

Status TableCursor::SeekNumberFrom(size_t index, int64_t wanted) {
  if (index >= def_.columns.size() || !IsWholeNumberType(def_.columns[index].type)) {
    return Status::InvalidArgument("table \"" + def_.name + "\" has no whole-number column " +
                                   std::to_string(index));
  }
  const ColumnDef& column = def_.columns[index];
  // Rows are compared by their stored bytes, so no row's number is decoded.
  std::vector<uint8_t> stored;
  if (!StoredWholeNumber(column, wanted, &stored)) {
    at_end_ = true;  // no row of this column can hold it
    return Status::OK();
  }
  while (true) {
    bool found = false;
    const uint8_t* row;
    size_t size;
    Status s = NextRowBytes(&found, &row, &size);
    if (!s.ok()) return s;
    if (!found) {
      at_end_ = true;
      return Status::OK();
    }
    FieldBytes field;
    if (!decoder_.FixedField(row, size, column, &field)) {
      return AtRow(Status::Corruption("column \"" + column.name + "\" lies outside the row"));
    }
    if (!field.is_null && SameBytes(stored, field.data)) return AtRow(decoder_.Parse(row, size));
  }
}

Status TableCursor::FollowMovedRow(const RowSlot& slot, const uint8_t** row, size_t* size) {
  RowSlot current = slot;
  const std::vector<uint8_t>* page = &page_;
  for (int hop = 0; hop < kMaxMoveHops; ++hop) {
    if (current.end - current.start < Format::kRowPointerSize) {
      return Status::Corruption("moved row's pointer is too short");
    }
    const uint32_t pointer = LoadU32(page->data() + current.start);
    const uint32_t target = RowPointerPage(pointer);
    Status s = file_.ReadPage(target, &moved_page_);
    if (!s.ok()) return s;
    if (!IsPageType(moved_page_, PageType::kData) ||
        DataPageOwner(moved_page_) != def_.definition_page) {
      return Status::Corruption("row moved to page " + std::to_string(target) +
                                ", which is not one of the table's data pages");
    }
    // The moved copy is marked deleted so that a scan does not meet it twice.
    s = LocateRow(file_, format_, target, moved_page_, RowPointerSlot(pointer), &current);
    if (!s.ok()) return s;
    page = &moved_page_;
    if (!current.lookup) {
      *row = moved_page_.data() + current.start;
      *size = current.end - current.start;
      return Status::OK();
    }
  }
  return Status::Corruption("moved row's pointers go round in a loop");
}

Status TableCursor::Field(size_t index, FieldBytes* field) const {
  if (index >= def_.columns.size()) {
    return Status::InvalidArgument("table \"" + def_.name + "\" has no column " +
                                   std::to_string(index));
  }
  return AtRow(decoder_.Field(def_.columns[index], field));
}

Status TableCursor::Value(size_t index, std::string* text, bool* is_null) {
  text->clear();
  FieldBytes field;
  Status s = Field(index, &field);
  if (!s.ok()) return s;
  *is_null = field.is_null;
  return AtRow(values_.Append(def_.columns[index], field, text));
}

}  // namespace jet
