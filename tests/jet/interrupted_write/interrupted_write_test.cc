// A row move and an insert stopped at each of their writes, as a killed
// process stops them, and torn inside a write as a power cut tears a page
// (one sector of it written, or half): afterwards, and once the next write
// has tidied up, our reader and mdb-export both show every row exactly
// once, with its old or new value.
//
// This binary replaces pwrite() for its own process: a child given a budget
// of writes is stopped at the next one, having written the first bytes of
// it when a tear is asked for. Nothing else here writes.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data/settings_schema.h"
#include "engine_rows.h"
#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/table.h"
#include "mdbtools_csv.h"
#include "repeat.h"
#include "scratch_dir.h"
#include "writer_test_util.h"

namespace {

// How much of the write it is stopped at reaches the disk.
enum class Tear { kNone, kOneSector, kHalf };
constexpr size_t kSectorSize = 512;

long page_writes_left = -1;  // -1: no limit
Tear tear = Tear::kNone;
constexpr int kStoppedExit = 42;

size_t TornLength(size_t count) {
  switch (tear) {
    case Tear::kNone:
      return 0;
    case Tear::kOneSector:
      return std::min(count, kSectorSize);
    case Tear::kHalf:
      return count / 2;
  }
  return 0;
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  if (page_writes_left == 0) {
    if (const size_t torn = TornLength(count); torn > 0) {
      syscall(SYS_pwrite64, fd, buf, torn, offset);
    }
    _exit(kStoppedExit);
  }
  if (page_writes_left > 0) --page_writes_left;
  return syscall(SYS_pwrite64, fd, buf, count, offset);
}

namespace {

constexpr size_t kClass = 0, kTime = 1, kId = 2;
constexpr size_t kFillersPerInsert = 30;  // fill one page and start the next
const std::string kSettingsId = "12";

using test_support::Repeat;

std::unique_ptr<jet::Table> OpenMain(const std::string& file, std::unique_ptr<jet::Database>* db) {
  std::unique_ptr<jet::Table> table;
  if (!jet::Database::Open(file, jet::OpenMode::kReadWrite, db).ok() ||
      !(*db)->OpenTable("main", &table).ok()) {
    return nullptr;
  }
  return table;
}

jet::Status InsertFillers(jet::Table* table) {
  std::vector<jet::RowValues> rows;
  for (size_t i = 0; i < kFillersPerInsert; ++i) {
    const std::string filler = Repeat(std::to_string(i % 10), 60);
    rows.push_back({filler, filler, "f"});
  }
  return table->Insert(rows);
}

struct Change {
  const char* column;
  std::string value;
};

// The move under test; `earlier` changes come first, uninterrupted.
struct Scenario {
  const char* name;
  std::vector<Change> earlier;
  Change interrupted;
};

// The settings row, then rows that fill its page; each earlier change is
// followed by more such rows so that the page it moved the row to is full.
void MakeFile(const std::string& file, const Scenario& scenario) {
  ASSERT_NO_THROW(lexmira::CreateSettingsDatabase(file));
  std::unique_ptr<jet::Database> db;
  std::unique_ptr<jet::Table> table = OpenMain(file, &db);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->Insert({{"GRE词汇", "3000", kSettingsId}}).ok());
  ASSERT_TRUE(InsertFillers(table.get()).ok());
  for (const Change& change : scenario.earlier) {
    ASSERT_TRUE(table->SetInFirstRow(change.column, change.value).ok());
    ASSERT_TRUE(InsertFillers(table.get()).ok());
  }
}

// Copies `pristine` over `file`, then runs `write` on its table "main" in a
// child allowed `budget` writes and torn as `how` at the next; true when it
// finished within them.
bool WriteWithin(const std::string& pristine, const std::string& file, long budget, Tear how,
                 const std::function<jet::Status(jet::Table*)>& write) {
  std::filesystem::copy_file(pristine, file, std::filesystem::copy_options::overwrite_existing);
  const pid_t child = fork();
  if (child == 0) {
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Table> table = OpenMain(file, &db);
    if (table == nullptr) _exit(2);
    page_writes_left = budget;
    tear = how;
    _exit(write(table.get()).ok() ? 0 : 3);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kStoppedExit)
      << "exit " << WEXITSTATUS(status);
  return WEXITSTATUS(status) == 0;
}

// The settings rows (id kSettingsId) of the table as read by each reader.
std::vector<jet::RowValues> OurSettingsRows(const std::string& file, size_t* row_count) {
  const std::vector<jet::RowValues> rows = test_support::ReadRows(file, "main");
  *row_count = rows.size();
  std::vector<jet::RowValues> settings;
  for (const jet::RowValues& row : rows) {
    if (row[kId] == kSettingsId) settings.push_back(row);
  }
  return settings;
}

std::vector<jet_test::CsvRecord> TheirSettingsRows(const std::string& file, size_t* row_count) {
  std::vector<jet_test::CsvRecord> records = jet_test::MdbExport(file, "main");
  records.erase(records.begin());  // the header
  *row_count = records.size();
  std::vector<jet_test::CsvRecord> settings;
  for (const jet_test::CsvRecord& record : records) {
    if (record[kId] == kSettingsId) settings.push_back(record);
  }
  return settings;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const char* TearName(Tear how) {
  switch (how) {
    case Tear::kNone:
      return "Whole";
    case Tear::kOneSector:
      return "OneSector";
    case Tear::kHalf:
      return "Half";
  }
  return "";
}

const Tear kTears[] = {Tear::kNone, Tear::kOneSector, Tear::kHalf};

class InterruptedMove : public testing::TestWithParam<std::tuple<Scenario, Tear>> {};

TEST_P(InterruptedMove, LeavesTheOldOrTheNewRowOnceForEveryReader) {
  const auto& [scenario, how] = GetParam();
  test_support::ScratchDir dir;
  const std::string pristine = dir.File("pristine.mdb");
  MakeFile(pristine, scenario);
  const size_t expected_rows = 1 + kFillersPerInsert * (1 + scenario.earlier.size());
  size_t ignored;
  const jet::RowValues old_row = OurSettingsRows(pristine, &ignored).at(0);
  jet::RowValues new_row = old_row;
  new_row[scenario.interrupted.column == std::string("class") ? kClass : kTime] =
      scenario.interrupted.value;

  bool finished = false;
  long budget = 0;
  for (; !finished; ++budget) {
    SCOPED_TRACE("stopped at write " + std::to_string(budget + 1));
    const std::string file = dir.File("interrupted.mdb");
    finished = WriteWithin(pristine, file, budget, how, [&](jet::Table* table) {
      return table->SetInFirstRow(scenario.interrupted.column, scenario.interrupted.value);
    });

    size_t row_count;
    std::vector<jet::RowValues> ours = OurSettingsRows(file, &row_count);
    ASSERT_EQ(row_count, expected_rows);
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_TRUE(ours[0] == old_row || ours[0] == new_row);

    // The next write to the table deletes whatever the stopped one left.
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Table> table = OpenMain(file, &db);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->SetInFirstRow("id", kSettingsId).ok());
    const jet::RowValues shown = ours[0];
    ours = OurSettingsRows(file, &row_count);
    ASSERT_EQ(row_count, expected_rows);
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0], shown);
    const std::vector<jet_test::CsvRecord> theirs = TheirSettingsRows(file, &row_count);
    EXPECT_EQ(row_count, expected_rows);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0], jet_test::CsvRecord(shown.begin(), shown.end()));
  }
  EXPECT_GE(budget, 3) << "the change took fewer page writes than a move does";
  // Finished, the row did move: its slot points elsewhere.
  std::unique_ptr<jet::Database> db;
  ASSERT_TRUE(jet::Database::Open(dir.File("interrupted.mdb"), jet::OpenMode::kReadOnly, &db).ok());
  std::unique_ptr<jet::Table> table;
  ASSERT_TRUE(db->OpenTable("main", &table).ok());
  std::unique_ptr<jet::Cursor> cursor = table->NewCursor();
  ASSERT_TRUE(cursor->Next());
  EXPECT_TRUE(jet_test::SlotFlags(dir.File("interrupted.mdb"), cursor->row_id()) &
              jet::Format::kRowLookupFlag);
}

const Scenario kScenarios[] = {
    {"FirstMove", {}, {"time", Repeat("時", 255)}},
    {"SecondMove", {{"time", Repeat("時", 255)}}, {"class", Repeat("間", 255)}},
};

INSTANTIATE_TEST_SUITE_P(
    Moves, InterruptedMove, testing::Combine(testing::ValuesIn(kScenarios), testing::ValuesIn(kTears)),
    [](const testing::TestParamInfo<std::tuple<Scenario, Tear>>& info) {
      return std::string(std::get<0>(info.param).name) + TearName(std::get<1>(info.param));
    });

// An insert that fills the settings row's page and starts another, stopped
// or torn at each of its writes: every reader sees all the new rows or
// none, and the settings row as it was.
class InterruptedInsert : public testing::TestWithParam<Tear> {};

TEST_P(InterruptedInsert, LeavesAllOrNoneOfTheRows) {
  test_support::ScratchDir dir;
  const std::string pristine = dir.File("pristine.mdb");
  MakeFile(pristine, Scenario{"Insert", {}, {}});
  size_t before;
  const jet::RowValues settings_row = OurSettingsRows(pristine, &before).at(0);
  const size_t after = before + kFillersPerInsert;

  bool finished = false;
  long budget = 0;
  for (; !finished; ++budget) {
    SCOPED_TRACE("stopped at write " + std::to_string(budget + 1));
    const std::string file = dir.File("interrupted.mdb");
    finished = WriteWithin(pristine, file, budget, GetParam(), InsertFillers);

    size_t ours_count;
    const std::vector<jet::RowValues> ours = OurSettingsRows(file, &ours_count);
    EXPECT_TRUE(ours_count == before || ours_count == after) << ours_count << " rows";
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0], settings_row);
    size_t theirs_count;
    const std::vector<jet_test::CsvRecord> theirs = TheirSettingsRows(file, &theirs_count);
    EXPECT_EQ(theirs_count, ours_count);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0], jet_test::CsvRecord(settings_row.begin(), settings_row.end()));

    // And the file takes the next write.
    std::unique_ptr<jet::Database> db;
    std::unique_ptr<jet::Table> table = OpenMain(file, &db);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->SetInFirstRow("time", "1500").ok());
  }
  EXPECT_GE(budget, 3) << "the insert took fewer writes than a new page needs";
}

INSTANTIATE_TEST_SUITE_P(Tears, InterruptedInsert, testing::ValuesIn(kTears),
                         [](const testing::TestParamInfo<Tear>& info) {
                           return std::string(TearName(info.param));
                         });

}  // namespace
