// Seeking a row by its number column: the quick walk over a page's plain
// rows must stop where, and fail as, a walk with Next() would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/format.h"
#include "jet/little_endian.h"
#include "jet/table.h"
#include "scratch_dir.h"

namespace jet {
namespace {

constexpr int kRows = 600;

// Two tables whose rows were inserted by turns, so that each one's pages
// come in runs with the other's between them; row i of "a" has id i + 1,
// but row 40 a null id and row 41 the id of row 5.
class TableSeekTest : public ::testing::Test {
 protected:
  static constexpr int kNullRow = 40;
  static constexpr int kRepeatRow = 41;

  void SetUp() override {
    std::remove(path_.c_str());  // made anew by tests that damage it case by case
    std::unique_ptr<Database> db;
    ASSERT_TRUE(Database::Create(path_, &db).ok());
    const std::vector<ColumnSpec> columns = {{"id", ColumnType::kLongInteger},
                                             {"word", ColumnType::kText}};
    for (const char* name : {"a", "b"}) ASSERT_TRUE(db->CreateTable(name, columns).ok());
    std::unique_ptr<Table> a, b;
    ASSERT_TRUE(db->OpenTable("a", &a).ok());
    ASSERT_TRUE(db->OpenTable("b", &b).ok());
    constexpr int kBatch = 150;  // a few pages' worth
    for (int first = 0; first < kRows; first += kBatch) {
      std::vector<RowValues> rows;
      for (int i = first; i < first + kBatch; ++i) {
        const std::string id = i == kRepeatRow ? "5" : std::to_string(i + 1);
        rows.push_back({i == kNullRow ? std::nullopt : std::optional(id),
                        std::string(40, 'w') + std::to_string(i)});
      }
      ASSERT_TRUE(a->Insert(rows).ok());
      ASSERT_TRUE(b->Insert(rows).ok());
    }
    format_ = db->format();
  }

  // Table "a", opened afresh from the file.
  struct OpenA {
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> table;
  };
  OpenA Open(OpenMode mode = OpenMode::kReadOnly) const {
    OpenA open;
    EXPECT_TRUE(Database::Open(path_, mode, &open.db).ok());
    EXPECT_TRUE(open.db->OpenTable("a", &open.table).ok());
    return open;
  }

  // Each row of "a" as repeated Next() reads it: its place and its id.
  struct Row {
    RowId place;
    std::optional<int64_t> id;
  };
  std::vector<Row> WalkedRows(Status* end) const {
    const OpenA a = Open();
    std::vector<Row> rows;
    std::unique_ptr<Cursor> cursor = a.table->NewCursor();
    while (cursor->Next()) {
      std::string text;
      bool is_null;
      if (Status s = cursor->Value(0, &text, &is_null); !s.ok()) {
        *end = s;
        return rows;
      }
      rows.push_back({cursor->row_id(), is_null ? std::nullopt : std::optional(std::stoll(text))});
    }
    *end = cursor->status();
    return rows;
  }

  // Where SeekNumberWhere stops, in turn, with `wanted`, and how it ends.
  std::vector<RowId> SoughtRows(const Cursor::NumberTest& wanted, Status* end) const {
    const OpenA a = Open();
    std::vector<RowId> rows;
    std::unique_ptr<Cursor> cursor = a.table->NewCursor();
    while (cursor->SeekNumberWhere(0, wanted)) rows.push_back(cursor->row_id());
    *end = cursor->status();
    return rows;
  }

  // The bytes at `offset` of page `page`, read and then replaced by `edit`.
  void EditPage(uint32_t page, size_t offset, size_t size,
                const std::function<void(uint8_t*)>& edit) const {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    const std::streamoff at = std::streamoff{page} * format_.page_size +
                              static_cast<std::streamoff>(offset);
    std::vector<uint8_t> bytes(size);
    file.seekg(at);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    edit(bytes.data());
    file.seekp(at);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    ASSERT_TRUE(file.good());
  }

  test_support::ScratchDir dir_;
  const std::string path_ = dir_.File("seek.mdb");
  Format format_{};
};

// Each test is compared with the rows Next() gives: every row it accepts
// is stopped on, in table order, whatever page it lies on.
TEST_F(TableSeekTest, StopsOnEveryAcceptedRowInTableOrder) {
  Status walked_end;
  const std::vector<Row> walked = WalkedRows(&walked_end);
  ASSERT_TRUE(walked_end.ok()) << walked_end.message();
  ASSERT_EQ(walked.size(), size_t{kRows});
  ASSERT_GT(walked.back().place.page, walked.front().place.page + 8) << "too few pages";
  struct Case {
    const char* what;
    Cursor::NumberTest wanted;
  };
  const Case cases[] = {
      {"every row", [](std::optional<int64_t>) { return true; }},
      {"none", [](std::optional<int64_t>) { return false; }},
      {"the first", [](std::optional<int64_t> id) { return id == 1; }},
      {"the last", [](std::optional<int64_t> id) { return id == kRows; }},
      {"null", [](std::optional<int64_t> id) { return !id; }},
      {"a repeated id", [](std::optional<int64_t> id) { return id == 5; }},
      {"every seventh", [](std::optional<int64_t> id) { return id && *id % 7 == 0; }},
  };
  for (const Case& c : cases) {
    std::vector<RowId> expected;
    for (const Row& row : walked) {
      if (c.wanted(row.id)) expected.push_back(row.place);
    }
    Status end;
    EXPECT_EQ(SoughtRows(c.wanted, &end), expected) << c.what;
    EXPECT_TRUE(end.ok()) << c.what << ": " << end.message();
  }
}

// The first row holding the number wins; a number the column cannot hold,
// or no row holds, leaves the cursor at its end.
TEST_F(TableSeekTest, SeekNumberFindsTheFirstRowHoldingIt) {
  const OpenA a = Open();
  Status end;
  const std::vector<Row> walked = WalkedRows(&end);
  struct Case {
    int64_t id;
    std::vector<size_t> rows;  // the rows found in turn
  };
  const Case cases[] = {{1, {0}}, {5, {4, kRepeatRow}}, {kRows, {kRows - 1}},
                        {kRows + 1, {}}, {int64_t{1} << 40, {}}, {-1, {}}};
  for (const Case& c : cases) {
    std::unique_ptr<Cursor> cursor = a.table->NewCursor();
    std::vector<size_t> found;
    while (cursor->SeekNumber(0, c.id)) {
      for (size_t i = 0; i < walked.size(); ++i) {
        if (walked[i].place == cursor->row_id()) found.push_back(i);
      }
    }
    EXPECT_EQ(found, c.rows) << "id " << c.id;
    EXPECT_TRUE(cursor->status().ok()) << cursor->status().message();
  }
}

// Damage to a row stops a seek that reaches it, as it stops Next(); rows
// before it are still found.
TEST_F(TableSeekTest, DamageFailsOnlyWhenTheSeekReachesIt) {
  Status end;
  const std::vector<Row> walked = WalkedRows(&end);
  constexpr size_t kDamagedRow = 300;
  const RowId damaged = walked[kDamagedRow].place;
  const size_t slot_at = format_.data_row_table_offset + damaged.slot * Format::kRowSlotSize;
  struct Case {
    const char* what;
    size_t offset;
    size_t size;
    std::function<void(uint8_t*)> edit;
    bool as_next;  // fails with Next()'s very message
  };
  const Case cases[] = {
      {"slot points into the slot table", slot_at, 2,
       [&](uint8_t* slot) { StoreU16(slot, LoadU16(slot) & ~Format::kRowOffsetMask); }, true},
      {"slot points past the row before it", slot_at, 2,
       [&](uint8_t* slot) { StoreU16(slot, LoadU16(slot) | Format::kRowOffsetMask); }, true},
      {"moved row pointing nowhere", slot_at, 2,
       [&](uint8_t* slot) { StoreU16(slot, LoadU16(slot) | Format::kRowLookupFlag); }, true},
      // Next() reads the whole row, a seek the number column alone.
      {"row claims more columns than it holds", 0, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.edit) {
      EditPage(damaged.page, c.offset, c.size, c.edit);
    } else {
      // The row's column count, at its start, made too large for its bytes.
      size_t row_start = 0;
      EditPage(damaged.page, slot_at, 2, [&](uint8_t* slot) {
        row_start = LoadU16(slot) & Format::kRowOffsetMask;
      });
      EditPage(damaged.page, row_start, 2, [](uint8_t* count) { StoreU16(count, 0xfff0); });
    }
    Status walk_end;
    WalkedRows(&walk_end);
    ASSERT_FALSE(walk_end.ok()) << "Next() should fail";

    Status seek_end;
    const std::vector<RowId> before = SoughtRows(
        [](std::optional<int64_t> id) { return id && *id <= int64_t{kDamagedRow}; }, &seek_end);
    EXPECT_EQ(before.size(), kDamagedRow - 1) << "every row before it (one id is null)";
    EXPECT_FALSE(seek_end.ok()) << "a seek past it should fail";
    if (c.as_next) {
      EXPECT_EQ(seek_end.message(), walk_end.message());
    } else {
      const std::string where = path_ + ": table \"a\", page " + std::to_string(damaged.page) +
                                " row " + std::to_string(damaged.slot);
      EXPECT_NE(seek_end.message().find(where), std::string::npos) << seek_end.message();
    }
  }
}

// Pages are read in runs: a file cut short in the middle of one still gives
// the rows before the cut, and fails at the cut.
TEST_F(TableSeekTest, FileCutShortFailsAtTheCut) {
  Status end;
  const std::vector<Row> walked = WalkedRows(&end);
  const uint32_t cut_page = walked[kRows / 2].place.page;
  ASSERT_EQ(::truncate(path_.c_str(), off_t{cut_page} * format_.page_size), 0);
  const OpenA a = Open();
  std::unique_ptr<Cursor> cursor = a.table->NewCursor();
  size_t before = 0;
  while (walked[before].place.page < cut_page) ++before;
  ASSERT_TRUE(cursor->SeekNumber(0, static_cast<int64_t>(before))) << cursor->status().message();
  EXPECT_FALSE(cursor->SeekNumber(0, kRows));
  EXPECT_NE(cursor->status().message().find("page " + std::to_string(cut_page)), std::string::npos)
      << cursor->status().message();
}

// A cursor sees what its own process wrote after it read the pages ahead:
// the walk reads its first page alone, then the next two together.
TEST_F(TableSeekTest, SeesRowsWrittenWhileItWalks) {
  Status end;
  const std::vector<Row> walked = WalkedRows(&end);
  const auto first_row_after = [&](size_t row) {
    while (walked[row + 1].place.page == walked[row].place.page) ++row;
    return row + 1;
  };
  const size_t second_page = first_row_after(0);
  const size_t third_page = first_row_after(second_page);
  ASSERT_EQ(walked[third_page].place.page, walked[second_page].place.page + 1);
  const OpenA a = Open(OpenMode::kReadWrite);
  std::unique_ptr<Cursor> cursor = a.table->NewCursor();
  ASSERT_TRUE(cursor->SeekNumber(0, static_cast<int64_t>(second_page) + 1));
  const RowId later = walked[third_page].place;
  ASSERT_TRUE(a.table->Update(later, "id", "99999").ok());
  ASSERT_TRUE(cursor->SeekNumber(0, 99999)) << cursor->status().message();
  EXPECT_EQ(cursor->row_id(), later);
}

}  // namespace
}  // namespace jet
