/*
 * Reads and edits Jet data pages held in memory. DataPageView reads the row count, the slot table
 * and the row bytes from a borrowed byte vector. DataPage writes to the same vector: Init lays out
 * an empty page, Append puts a row below the lowest one, and Replace and Delete repack every row
 * of the page. After each edit, the header's free space is recomputed from the slot table rather
 * than adjusted.
 */
#include "jet/data_page.h"

#include <cstring>

#include "jet/little_endian.h"
#include "jet/row_slot.h"

namespace jet {

DataPageView::DataPageView(const Format& format, const std::vector<uint8_t>& page,
                           std::string where)
    : format_(format), bytes_(page), where_(std::move(where)) {}

DataPage::DataPage(const Format& format, std::vector<uint8_t>* page, std::string where)
    : DataPageView(format, *page, std::move(where)), page_(page) {}

void DataPage::Init(const Format& format, uint32_t owner, std::vector<uint8_t>* page) {
  page->assign(format.page_size, 0);
  SetPageType(PageType::kData, page);
  uint8_t* p = page->data();
  StoreU32(p + Format::kDataOwnerOffset, owner);
  StoreU16(p + format.data_row_count_offset, 0);
  // An empty page's free space runs from the start of the slot table to the end of the page.
  StoreU16(p + Format::kPageFreeSpaceOffset,
           static_cast<uint16_t>(format.page_size - format.data_row_table_offset));
}

uint16_t DataPageView::row_count() const { return DataPageRowCount(format_, bytes_); }

uint16_t DataPageView::live_row_count() const {
  uint16_t live = 0;
  for (uint16_t slot = 0; slot < row_count(); ++slot) {
    if (!(slot_flags(slot) & Format::kRowDeletedFlag)) ++live;
  }
  return live;
}

size_t DataPageView::SlotPosition(uint16_t slot) const {
  return format_.data_row_table_offset + Format::kRowSlotSize * slot;
}

uint16_t DataPageView::slot_flags(uint16_t slot) const {
  // The low bits of a slot hold the row's offset; the bits the offset mask leaves out are the
  // flags.
  return LoadU16(bytes_.data() + SlotPosition(slot)) & ~Format::kRowOffsetMask;
}

size_t DataPageView::RowsStart() const {
  // With no rows this stays page_size, so the first Append places its row flush with the end of
  // the page.
  size_t lowest = format_.page_size;
  for (uint16_t slot = 0; slot < row_count(); ++slot) {
    const size_t offset = LoadU16(bytes_.data() + SlotPosition(slot)) & Format::kRowOffsetMask;
    if (offset < lowest) lowest = offset;  // offsets past the page end are ignored
  }
  return lowest;
}

size_t DataPageView::free_space() const {
  const size_t table_end = SlotPosition(row_count());
  const size_t start = RowsStart();
  // Clamped to zero when the rows reach into the slot table.
  return start > table_end ? start - table_end : 0;
}

void DataPage::SetFreeSpace(size_t free) {
  StoreU16(page_->data() + Format::kPageFreeSpaceOffset, static_cast<uint16_t>(free));
}

Status DataPageView::Row(uint16_t slot, std::string_view* row) const {
  RowSlot found;
  switch (FindRowSlot(format_, bytes_, slot, &found)) {
    case SlotFault::kNone:
      break;
    case SlotFault::kNoSuchSlot:
      return Status::Corruption(where_ + ": no row " + std::to_string(slot) + " on this page");
    case SlotFault::kOutsideRowArea:
      return Status::Corruption(where_ + ": row " + std::to_string(slot) + " lies outside its page");
  }
  *row = std::string_view(reinterpret_cast<const char*>(bytes_.data() + found.start),
                          found.end - found.start);
  return Status::OK();
}

uint16_t DataPage::Append(std::string_view row, uint16_t flags) {
  const uint16_t slot = row_count();
  // The new row ends where the lowest row begins; the caller's Fits() check keeps `start` above
  // the grown slot table.
  const size_t start = RowsStart() - row.size();
  uint8_t* p = page_->data();
  std::memcpy(p + start, row.data(), row.size());
  StoreU16(p + SlotPosition(slot), static_cast<uint16_t>(start | flags));
  StoreU16(p + format_.data_row_count_offset, static_cast<uint16_t>(slot + 1));
  SetFreeSpace(free_space());
  return slot;
}

Status DataPage::Replace(uint16_t slot, std::string_view row, uint16_t flags, bool* fitted) {
  *fitted = false;
  const uint16_t count = row_count();
  // Every row is copied out before any write, because packing overwrites the very bytes that the
  // views from Row() point into.
  std::vector<std::string> rows(count);
  std::vector<uint16_t> slot_flag(count);
  size_t total = 0;
  for (uint16_t i = 0; i < count; ++i) {
    std::string_view bytes;
    if (Status s = Row(i, &bytes); !s.ok()) return s;
    // The old row in `slot` is still read, so a slot whose bytes contradict the page fails with
    // Corruption even though its contents are being replaced.
    rows[i] = i == slot ? std::string(row) : std::string(bytes);
    slot_flag[i] = i == slot ? flags : slot_flags(i);
    total += rows[i].size();
  }
  // The packed page needs room for the slot table plus all rows. With page_size 4096, a table
  // ending at 30 and rows totalling 4070, the sum of 4100 exceeds 4096 and nothing is written.
  if (SlotPosition(count) + total > format_.page_size) return Status::OK();

  uint8_t* p = page_->data();
  size_t end = format_.page_size;
  for (uint16_t i = 0; i < count; ++i) {
    end -= rows[i].size();
    std::memcpy(p + end, rows[i].data(), rows[i].size());
    StoreU16(p + SlotPosition(i), static_cast<uint16_t>(end | slot_flag[i]));
  }
  // The space between the slot table and the rows holds nothing any more.
  std::memset(p + SlotPosition(count), 0, end - SlotPosition(count));
  SetFreeSpace(free_space());
  *fitted = true;
  return Status::OK();
}

Status DataPage::Delete(uint16_t slot) {
  bool fitted = false;  // an empty row always fits
  return Replace(slot, {}, kDeletedRowFlags, &fitted);
}

}  // namespace jet
