// The rollback journal found beside a database on opening: a whole journal
// of the file puts back every page it holds and the file's old length; one
// that was cut short, or that belongs to an earlier file of the same name,
// is removed without touching the database.
#include "jet/rollback_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/settings_schema.h"
#include "jet/database.h"
#include "jet/table.h"
#include "mdbtools_csv.h"
#include "scratch_dir.h"
#include "writer_test_util.h"
#include "file_bytes.h"

namespace {

constexpr uint32_t kPageSize = 4096;  // Jet 4
constexpr uint32_t kCatalogPage = 2;

jet::FileIdentity IdentityOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// A settings database with one row.
std::string MakeDatabase(const test_support::ScratchDir& dir) {
  const std::string file = dir.File("set.mdb");
  EXPECT_NO_THROW(lexmira::CreateSettingsDatabase(file));
  std::unique_ptr<jet::Database> db;
  std::unique_ptr<jet::Table> table;
  EXPECT_TRUE(jet::Database::Open(file, jet::OpenMode::kReadWrite, &db).ok());
  EXPECT_TRUE(db->OpenTable("main", &table).ok());
  EXPECT_TRUE(table->Insert({{"GRE词汇", "3000", "12"}}).ok());
  return file;
}

// A journal of `file` holding its pages `pages` as `bytes` has them.
jet::Journal JournalOf(const std::string& file, const std::string& bytes,
                       const std::vector<uint32_t>& pages) {
  jet::Journal journal{IdentityOf(file), kPageSize, bytes.size(), {}};
  for (uint32_t n : pages) {
    const auto* start = reinterpret_cast<const uint8_t*>(bytes.data()) + n * kPageSize;
    journal.pages.push_back({n, std::vector<uint8_t>(start, start + kPageSize)});
  }
  return journal;
}

// Each way of opening the file that must put a journal's pages back.
struct Opener {
  const char* name;
  std::function<bool(const std::string&)> open;
};

const std::vector<Opener>& Openers() {
  static const std::vector<Opener> kOpeners = {
      {"engine, reading",
       [](const std::string& file) {
         std::unique_ptr<jet::Database> db;
         return jet::Database::Open(file, jet::OpenMode::kReadOnly, &db).ok();
       }},
      {"engine, writing",
       [](const std::string& file) {
         std::unique_ptr<jet::Database> db;
         return jet::Database::Open(file, jet::OpenMode::kReadWrite, &db).ok();
       }},
      {"lexmira-mdb tables",
       [](const std::string& file) {
         int code = 0;
         jet_test::RunCommand(std::string(LEXMIRA_MDB_TOOL) + " tables " +
                                  jet_test::ShellQuote(file) + " >/dev/null",
                              &code);
         return code == 0;
       }},
  };
  return kOpeners;
}

TEST(RollbackJournal, WholeJournalPutsBackTornPagesAndTheOldLength) {
  for (const Opener& opener : Openers()) {
    SCOPED_TRACE(opener.name);
    test_support::ScratchDir dir;
    const std::string file = MakeDatabase(dir);
    const std::string before = test_support::ReadFileBytes(file);
    ASSERT_TRUE(
        jet::WriteJournal(file, JournalOf(file, before, {0, kCatalogPage}), 0644).ok());
    // The write it protected tore the catalogue page halfway and had begun
    // a new page past the end.
    std::string torn = before;
    std::fill_n(torn.begin() + kCatalogPage * kPageSize + kPageSize / 2, kPageSize / 2, '\xff');
    torn += std::string(kPageSize / 3, '\x5a');
    {
      std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
      out << torn;
    }

    ASSERT_TRUE(opener.open(file));
    EXPECT_EQ(test_support::ReadFileBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(jet::JournalPath(file)));
    EXPECT_EQ(jet_test::MdbExport(file, "main").size(), 2u);  // header and the row
  }
}

TEST(RollbackJournal, JournalCutShortOrOfAnotherFileIsRemovedUnapplied) {
  test_support::ScratchDir dir;
  const std::string file = MakeDatabase(dir);
  const std::string bytes = test_support::ReadFileBytes(file);
  // Pages that would ruin the file if they were ever put back.
  std::string garbage = bytes;
  std::fill(garbage.begin(), garbage.end(), '\xab');
  ASSERT_TRUE(jet::WriteJournal(file, JournalOf(file, garbage, {0, 1, kCatalogPage}), 0644).ok());
  const std::string whole = test_support::ReadFileBytes(jet::JournalPath(file));

  jet::Journal foreign = JournalOf(file, garbage, {0, kCatalogPage});
  ++foreign.file.inode;
  ASSERT_TRUE(jet::WriteJournal(file, foreign, 0644).ok());
  const std::string of_another_file = test_support::ReadFileBytes(jet::JournalPath(file));

  const std::vector<std::pair<std::string, std::string>> journals = {
      {"empty", ""},
      {"header only", whole.substr(0, 48)},
      {"one sector", whole.substr(0, 512)},
      {"half", whole.substr(0, whole.size() / 2)},
      {"all but the last byte", whole.substr(0, whole.size() - 1)},
      {"a flipped byte", [&] {
         std::string flipped = whole;
         flipped[whole.size() / 3] ^= 1;
         return flipped;
       }()},
      {"of another file", of_another_file},
  };
  for (const auto& [name, journal] : journals) {
    for (const Opener& opener : Openers()) {
      SCOPED_TRACE(name + ", " + opener.name);
      test_support::WriteFileBytes(jet::JournalPath(file), journal);
      ASSERT_TRUE(opener.open(file));
      EXPECT_EQ(test_support::ReadFileBytes(file), bytes);
      EXPECT_FALSE(std::filesystem::exists(jet::JournalPath(file)));
    }
  }
}

// A write leaves no journal behind, and a new file never takes the journal
// an earlier file of its name left.
TEST(RollbackJournal, NewFileDropsAJournalLeftAtItsName) {
  test_support::ScratchDir dir;
  const std::string file = dir.File("set.mdb");
  test_support::WriteFileBytes(jet::JournalPath(file), "left over");
  ASSERT_NO_THROW(lexmira::CreateSettingsDatabase(file));
  std::unique_ptr<jet::Database> db;
  std::unique_ptr<jet::Table> table;
  ASSERT_TRUE(jet::Database::Open(file, jet::OpenMode::kReadWrite, &db).ok());
  ASSERT_TRUE(db->OpenTable("main", &table).ok());
  ASSERT_TRUE(table->SetInFirstRow("time", "1500").ok());
  EXPECT_FALSE(std::filesystem::exists(jet::JournalPath(file)));
  EXPECT_FALSE(std::filesystem::exists(jet::JournalPath(file + ".partial")));
}

}  // namespace
