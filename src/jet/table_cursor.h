// TableCursor: the Cursor over a table's rows in stored order: the pages its
// usage map lists, in page order, then each page's row slots in order.
// Deleted rows are skipped; a row that moved to another page is read from
// there but keeps its place (and RowId) in this order.
#pragma once

#include <string>
#include <vector>

#include "jet/cursor.h"
#include "jet/format.h"
#include "jet/page_file.h"
#include "jet/page_source.h"
#include "jet/row_decoder.h"
#include "jet/row_slot.h"
#include "jet/table_def.h"
#include "jet/usage_map.h"
#include "jet/value_decoder.h"

namespace jet {

class TableCursor : public Cursor {
 public:
  // `file`, `format` and `def` must outlive the cursor.
  TableCursor(const PageFile& file, const Format& format, const TableDef& def);

  bool Next() override;
  const Status& status() const override { return status_; }
  RowId row_id() const override { return row_id_; }
  Status Value(size_t index, std::string* text, bool* is_null) override;
  bool SeekNumber(size_t index, int64_t wanted) override;
  bool SeekNumberWhere(size_t index, const NumberTest& wanted) override;

  // The current row's raw bytes of column `index`, for code that works on
  // stored values rather than text. Valid until the next call to Next().
  Status Field(size_t index, FieldBytes* field) const;

 private:
  Status Advance(bool* found);
  // Finds the next live row's bytes, following a moved row, without reading
  // any of its columns.
  Status NextRowBytes(bool* found, const uint8_t** row, size_t* size);
  // Ends a seek that returned `s`: false at the end or on error.
  bool SeekEnded(Status s);
  // Checks that column `index` holds whole numbers.
  Status NumberColumn(size_t index, const ColumnDef** column) const;
  // Moves to the next live row whose fixed column `column` (not a Boolean)
  // `matches`, called with the column's bytes (nullptr for null); sets
  // at_end_ when no further row does. Only that column of a passed row is read.
  template <typename Matches>
  Status SeekFixed(const ColumnDef& column, const Matches& matches);
  // SeekFixed's loop over the rest of the current page: moves past plain
  // rows that do not match and stops on one that does (true, with its bytes)
  // or on the first row that needs a closer look, moved or damaged (false,
  // with next_slot_ on it), or at the page's end.
  template <typename Matches>
  bool ScanPlainRows(const ColumnDef& column, const Matches& matches, const uint8_t** row,
                     size_t* size);
  Status NextOwnedPage(bool* found);
  // Reads listed page `page` into page_, from the pages read ahead when it
  // is one of them; otherwise reads it together with the listed pages that
  // directly follow it.
  Status ReadListedPage(uint32_t page);
  // Whether page `page` is one read ahead and not yet walked, and nothing
  // was written through the file since.
  bool IsReadAhead(uint32_t page) const {
    return page >= ahead_next_ && page < ahead_end_ && file_.write_count() == ahead_writes_;
  }
  Status FollowMovedRow(const RowSlot& slot, const uint8_t** row, size_t* size);
  // Adds where the current row lies to an error that does not say so yet.
  Status AtRow(Status s) const { return s.ok() ? s : Located(std::move(s)); }
  Status Located(Status s) const;

  const PageFile& file_;
  const Format& format_;
  const TableDef& def_;
  UsageMap map_;
  FilePageSource map_pages_;  // the map's own pages, for the walk
  bool map_read_ = false;
  bool at_end_ = false;
  std::vector<uint8_t> page_;
  // Listed pages read ahead, ahead_[i] holding page ahead_first_ + i, as
  // the file held them after this process's write number ahead_writes_.
  // Pages ahead_next_ .. ahead_end_ - 1 are still to be walked; walked ones
  // are swapped into page_, not copied.
  std::vector<std::vector<uint8_t>> ahead_;
  uint32_t ahead_first_ = 0;
  uint32_t ahead_next_ = 0;
  uint32_t ahead_end_ = 0;
  uint64_t ahead_writes_ = 0;
  uint32_t ahead_size_ = 1;  // the most pages the next read takes
  uint32_t page_number_ = 0;
  bool have_page_ = false;
  uint32_t next_page_from_ = 0;
  uint16_t slot_count_ = 0;
  uint16_t next_slot_ = 0;
  std::vector<uint8_t> moved_page_;  // the page a moved row was read from
  RowDecoder decoder_;
  ValueDecoder values_;
  RowId row_id_;
  Status status_;
};

}  // namespace jet
