/*
 * Reads a data page's row table. Each 2-byte slot holds flag bits and the start offset of one row.
 * Rows are stored from the page's end downward, so a row ends where the row of the slot before it
 * starts, and slot 0's row ends at the page's end. FindRowSlot reports a bad slot as a SlotFault
 * without building text. LocateRow turns each fault into Corruption naming the file, page and
 * slot.
 */
#include "jet/row_slot.h"

#include <string>

#include "jet/little_endian.h"

namespace jet {

uint16_t DataPageRowCount(const Format& format, const std::vector<uint8_t>& page) {
  // The stored count is capped at how many slots fit between the table and the page's end, so a
  // damaged count cannot run the table off the page.
  const size_t most = (format.page_size - format.data_row_table_offset) / Format::kRowSlotSize;
  const size_t stored = LoadU16(page.data() + format.data_row_count_offset);
  return static_cast<uint16_t>(stored < most ? stored : most);
}

uint32_t DataPageOwner(const std::vector<uint8_t>& page) {
  return LoadU32(page.data() + Format::kDataOwnerOffset);
}

SlotFault FindRowSlot(const Format& format, const std::vector<uint8_t>& page, uint16_t slot,
                      RowSlot* row) {
  const uint16_t count = DataPageRowCount(format, page);
  const size_t table_end = format.data_row_table_offset + size_t{count} * Format::kRowSlotSize;
  // table_end can still pass page.size() when the buffer is shorter than format.page_size.
  if (slot >= count || table_end > page.size()) return SlotFault::kNoSuchSlot;
  const uint16_t raw =
      LoadU16(page.data() + format.data_row_table_offset + slot * Format::kRowSlotSize);
  row->deleted = (raw & Format::kRowDeletedFlag) != 0;
  row->lookup = (raw & Format::kRowLookupFlag) != 0;
  row->start = raw & Format::kRowOffsetMask;
  row->end = slot == 0 ? page.size()
                       : LoadU16(page.data() + format.data_row_table_offset +
                                 (slot - 1) * Format::kRowSlotSize) &
                             Format::kRowOffsetMask;
  // A row must start after the row table and must not end before it starts. Out-of-order slot
  // offsets therefore fail here instead of giving a negative length.
  if (row->start < table_end || row->start > row->end || row->end > page.size()) {
    return SlotFault::kOutsideRowArea;
  }
  return SlotFault::kNone;
}

Status LocateRow(const PageFile& file, const Format& format, uint32_t page_number,
                 const std::vector<uint8_t>& page, uint16_t slot, RowSlot* row) {
  const auto where = [&] {
    return file.path() + ": page " + std::to_string(page_number) + " row " + std::to_string(slot);
  };
  switch (FindRowSlot(format, page, slot, row)) {
    case SlotFault::kNone:
      return Status::OK();
    case SlotFault::kNoSuchSlot:
      return Status::Corruption(where() + ": no such row on the page");
    case SlotFault::kOutsideRowArea:
      break;
  }
  return Status::Corruption(where() + ": row offset " + std::to_string(row->start) + ".." +
                            std::to_string(row->end) + " lies outside the page's row area");
}

}  // namespace jet
