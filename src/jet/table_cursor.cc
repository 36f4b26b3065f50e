#include "jet/table_cursor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "jet/row_slot.h"
#include "jet/little_endian.h"
#include "jet/whole_number.h"

namespace jet {

namespace {

// Jet moves a row at most once more before rewriting the pointer; anything
// longer is a loop in a damaged file.
constexpr int kMaxMoveHops = 4;

// A table's pages mostly follow one another in the file, and a scan reads
// every one: reading the listed pages of a run up to this many at once
// (64 KiB of 4 KiB pages) makes a scan of ten thousand rows a few reads
// instead of hundreds. A walk reads one page first and twice as many each
// time after, so reading a table's first row still reads one page.
constexpr uint32_t kReadAheadPages = 16;
static_assert(kReadAheadPages <= PageFile::kMaxPagesRead);

// Whether a field holds the `kSize` bytes `stored` (a whole number as its
// column stores it); the size is fixed, so the compare is a single load.
template <size_t kSize>
class SameBytes {
 public:
  explicit SameBytes(const std::vector<uint8_t>& stored) {
    std::memcpy(stored_, stored.data(), kSize);
  }
  bool operator()(const uint8_t* field) const {
    return field != nullptr && std::memcmp(field, stored_, kSize) == 0;
  }

 private:
  uint8_t stored_[kSize];
};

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
    uint32_t page = next_page_from_;
    *found = true;
    Status s;
    if (!IsReadAhead(page)) {  // pages read ahead are listed ones
      s = map_.NextPage(&map_pages_, next_page_from_, &page, found);
      if (!s.ok() || !*found) return s;
    }
    next_page_from_ = page + 1;
    s = ReadListedPage(page);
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

Status TableCursor::ReadListedPage(uint32_t page) {
  if (!IsReadAhead(page)) {
    // Pages this process wrote since they were read ahead are read anew;
    // another process's writes are seen as late as before, the page being
    // walked being a copy already.
    ahead_end_ = 0;
    // A damaged map or file fails only when the walk reaches the damage:
    // the run ends before a page the map cannot tell, and at the file's end.
    uint32_t run = 1;
    while (run < ahead_size_) {
      uint32_t next;
      bool listed;
      if (!map_.NextPage(&map_pages_, page + run, &next, &listed).ok()) break;
      if (!listed || next != page + run) break;
      ++run;
    }
    bool exists;
    if (Status s = file_.HasPage(page + run - 1, &exists); !s.ok()) return s;
    if (!exists) run = page < file_.page_count() ? file_.page_count() - page : 1;
    ahead_size_ = std::min(ahead_size_ * 2, kReadAheadPages);
    if (run == 1) return file_.ReadPage(page, &page_);
    if (Status s = file_.ReadPages(page, run, &ahead_); !s.ok()) return s;
    ahead_first_ = page;
    ahead_end_ = page + run;
    ahead_writes_ = file_.write_count();
  }
  page_.swap(ahead_[page - ahead_first_]);
  ahead_next_ = page + 1;
  return Status::OK();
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

bool TableCursor::SeekEnded(Status s) {
  status_ = std::move(s);
  if (!status_.ok() || at_end_) {
    at_end_ = true;
    return false;
  }
  return true;
}

Status TableCursor::NumberColumn(size_t index, const ColumnDef** column) const {
  if (index >= def_.columns.size() || !IsWholeNumberType(def_.columns[index].type)) {
    return Status::InvalidArgument("table \"" + def_.name + "\" has no whole-number column " +
                                   std::to_string(index));
  }
  *column = &def_.columns[index];
  return Status::OK();
}

bool TableCursor::SeekNumber(size_t index, int64_t wanted) {
  if (at_end_ || !status_.ok()) return false;
  const ColumnDef* column;
  if (Status s = NumberColumn(index, &column); !s.ok()) return SeekEnded(s);
  // Rows are compared by their stored bytes, so no row's number is decoded.
  std::vector<uint8_t> stored;
  if (!StoredWholeNumber(*column, wanted, &stored)) {
    at_end_ = true;  // no row of this column can hold it
    return false;
  }
  switch (stored.size()) {
    case 1: return SeekEnded(SeekFixed(*column, SameBytes<1>(stored)));
    case 2: return SeekEnded(SeekFixed(*column, SameBytes<2>(stored)));
    default: return SeekEnded(SeekFixed(*column, SameBytes<4>(stored)));
  }
}

bool TableCursor::SeekNumberWhere(size_t index, const NumberTest& wanted) {
  if (at_end_ || !status_.ok()) return false;
  const ColumnDef* column;
  if (Status s = NumberColumn(index, &column); !s.ok()) return SeekEnded(s);
  const auto matches = [&](const uint8_t* bytes) {
    if (bytes == nullptr) return wanted(std::nullopt);
    return wanted(StoredNumber(column->type, bytes));
  };
  return SeekEnded(SeekFixed(*column, matches));
}

template <typename Matches>
Status TableCursor::SeekFixed(const ColumnDef& column, const Matches& matches) {
  while (true) {
    const uint8_t* row;
    size_t size;
    if (have_page_ && ScanPlainRows(column, matches, &row, &size)) {
      return AtRow(decoder_.Parse(row, size));
    }
    // The row the loop left (or the next page's first), read with every check.
    bool found = false;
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
    if (matches(field.is_null ? nullptr : field.data)) return AtRow(decoder_.Parse(row, size));
  }
}

// The same checks as FindRowSlot and RowDecoder::FixedField, written out for
// one page so that passing a row costs a few loads and compares: the start
// of a library of ten thousand words is waited on while its rows are passed.
// Whatever fails a check is left to the careful path, which reports it.
template <typename Matches>
bool TableCursor::ScanPlainRows(const ColumnDef& column, const Matches& matches,
                                const uint8_t** row, size_t* size) {
  const uint8_t* page = page_.data();
  const size_t page_size = page_.size();
  const uint8_t* slots = page + format_.data_row_table_offset;
  const size_t slots_end = format_.data_row_table_offset + size_t{slot_count_} * Format::kRowSlotSize;
  const size_t count_size = format_.row_column_count_size;
  const size_t field_start = count_size + size_t{column.fixed_offset};
  const size_t field_end = field_start + column.fixed_size();
  const size_t mask_byte = column.number / 8;
  const uint8_t mask_bit = static_cast<uint8_t>(1u << (column.number % 8));
  // Row n ends where row n - 1 begins, row 0 at the page's end; a row's
  // start is checked to lie below its end, so only the first end needs a
  // check against the page.
  uint16_t slot = next_slot_;
  size_t end = slot == 0 ? page_size
                         : LoadU16(slots + (slot - 1) * Format::kRowSlotSize) & Format::kRowOffsetMask;
  if (end > page_size) return false;
  for (; slot < slot_count_; ++slot) {
    const uint16_t raw = LoadU16(slots + slot * Format::kRowSlotSize);
    const size_t start = raw & Format::kRowOffsetMask;
    const size_t row_end = end;
    end = start;
    if (start < slots_end || start > row_end) break;
    if ((raw & Format::kRowDeletedFlag) != 0) continue;
    if ((raw & Format::kRowLookupFlag) != 0) break;
    const uint8_t* bytes = page + start;
    const size_t length = row_end - start;
    if (length < count_size) break;
    const uint16_t column_count = count_size == 2 ? LoadU16(bytes) : bytes[0];
    const size_t mask_size = (size_t{column_count} + 7) / 8;
    if (length < count_size + mask_size) break;
    const size_t mask_start = length - mask_size;
    const bool present =
        column.number < column_count && (bytes[mask_start + mask_byte] & mask_bit) != 0;
    if (present && field_end > mask_start) break;
    row_id_ = {page_number_, slot};
    if (matches(present ? bytes + field_start : nullptr)) {
      next_slot_ = slot + 1;
      *row = bytes;
      *size = length;
      return true;
    }
  }
  next_slot_ = slot;
  return false;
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
