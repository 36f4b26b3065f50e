/*
 * Reads Jet files back for writer tests as CSV-style records whose first record holds the column
 * names. ReadTable and Records build that same shape, so a test can compare what the engine reads
 * with what it wrote. SlotFlags and RowBytes each reopen the file read-only, fetch one page at the
 * Jet 4 page size, and ask a DataPage about one slot.
 */
#include "writer_test_util.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine_rows.h"
#include "jet/data_page.h"
#include "jet/page_file.h"

namespace jet_test {

std::vector<CsvRecord> ReadTable(const std::string& file, const std::string& table_name,
                                 std::vector<jet::ColumnType>* types) {
  std::vector<jet::ColumnDef> columns;
  std::vector<jet::RowValues> rows = test_support::ReadRows(file, table_name, &columns);
  // Starts with one empty record for the header loop to fill; the engine's rows are moved in after
  // it.
  std::vector<CsvRecord> records(1);
  for (const jet::ColumnDef& column : columns) {
    records[0].emplace_back(column.name);
    if (types != nullptr) types->push_back(column.type);
  }
  records.insert(records.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
  return records;
}

std::vector<CsvRecord> Records(const std::vector<std::string>& header,
                               const std::vector<jet::RowValues>& rows) {
  std::vector<CsvRecord> records(1);
  for (const std::string& name : header) records[0].emplace_back(name);
  for (const jet::RowValues& row : rows) records.emplace_back(row.begin(), row.end());
  return records;
}

namespace {

std::vector<uint8_t> ReadPage(const std::string& file, uint32_t n) {
  std::unique_ptr<jet::PageFile> pages;
  EXPECT_TRUE(jet::PageFile::Open(file, jet::OpenMode::kReadOnly, &pages).ok());
  // The buffer is sized before Open's result is checked, so a failed open still returns a
  // zero-filled page of the Jet 4 size, and the EXPECT records the failure without ending the
  // test.
  std::vector<uint8_t> page(jet::Jet4Format().page_size);
  if (!pages) return page;
  pages->set_page_size(jet::Jet4Format().page_size);
  EXPECT_TRUE(pages->ReadPage(n, &page).ok());
  return page;
}

}  // namespace

uint16_t SlotFlags(const std::string& file, jet::RowId id) {
  std::vector<uint8_t> page = ReadPage(file, id.page);
  return jet::DataPage(jet::Jet4Format(), &page, file).slot_flags(id.slot);
}

std::string RowBytes(const std::string& file, jet::RowId id) {
  std::vector<uint8_t> page = ReadPage(file, id.page);
  std::string_view row;
  EXPECT_TRUE(jet::DataPage(jet::Jet4Format(), &page, file).Row(id.slot, &row).ok());
  // An empty row, including one whose Row call failed, comes back as "?", so it is never mistaken
  // for an expected empty value.
  return row.empty() ? std::string(1, '?') : std::string(row);
}

}  // namespace jet_test
