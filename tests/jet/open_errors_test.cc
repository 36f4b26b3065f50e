// Files that are not sound Jet 3 / Jet 4 databases are refused with an error
// that names the file and the reason, never a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine_exercise.h"
#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/table.h"
#include "scratch_dir.h"
#include "file_bytes.h"

namespace {

using Bytes = std::string;

// Reads a file from LEXMIRA_FIXTURES_DIR whole, so the cases below can change or cut its bytes
// before writing them out again.
Bytes Fixture(const std::string& name) {
  return test_support::ReadFileBytes(std::string(LEXMIRA_FIXTURES_DIR) + "/" + name);
}

// Opens the file and reads every value of every table; returns the first
// error met.
jet::Status OpenAndReadAll(const std::string& path) {
  std::unique_ptr<jet::Database> db;
  // A failed open is returned as it is; only a file that opens goes on to have every table and
  // value read, so errors found late in reading are caught too.
  jet::Status s = jet::Database::Open(path, jet::OpenMode::kReadOnly, &db);
  if (!s.ok()) return s;
  return engine_exercise::ReadEverything(db.get());
}

// One row of kBadFiles: how to make the file, the status code it must fail with, and a piece of
// text its message must contain.
struct BadFileCase {
  const char* name;
  // Makes the file's bytes; nullopt leaves no file at all.
  std::function<std::optional<Bytes>()> make;
  jet::Status::Code code;
  const char* reason;  // part of the message
};

// Writes `bytes` over the fixture starting at `offset`; the offset plus the patch's length must
// lie within the fixture. For example, offset 0x14 with "\x02" replaces the single byte at offset
// 20.
Bytes Patched(const char* fixture, size_t offset, const std::string& bytes) {
  Bytes b = Fixture(fixture);
  std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
  return b;
}

// Keeps the first `size` bytes; for example, 2 * 4096 + 100 = 8292 bytes ends 100 bytes into the
// third page.
Bytes Truncated(const char* fixture, size_t size) {
  Bytes b = Fixture(fixture);
  b.resize(size);
  return b;
}

// The page size used to place offsets and cuts in testV2000.mdb.
constexpr size_t kJet4Page = 4096;

// The names become the test names, so each must be unique and usable as a test name. Cutting to 12
// pages (49152 bytes) leaves the start of the file whole, so this failure is expected only later,
// from a read past the end of the file.
const BadFileCase kBadFiles[] = {
    {"missing", [] { return std::optional<Bytes>(); }, jet::Status::Code::kNotFound,
     "no such file"},
    {"empty", [] { return std::optional<Bytes>(Bytes()); }, jet::Status::Code::kNotSupported,
     "not a Jet database (Access 97–2003 .mdb) file"},
    {"random_bytes",
     [] {
       // The fixed seed gives the same 32768 bytes on every run; each char keeps the low byte of
       // one draw.
       std::mt19937 random(7);
       Bytes b(8 * kJet4Page, '\0');
       for (char& c : b) c = static_cast<char>(random());
       return std::optional<Bytes>(b);
     },
     jet::Status::Code::kNotSupported, "not a Jet database"},
    {"zeroed_first_page",
     [] { return std::optional<Bytes>(Patched("testV2000.mdb", 0, std::string(kJet4Page, '\0'))); },
     jet::Status::Code::kNotSupported, "not a Jet database"},
    {"ace_magic",
     [] { return std::optional<Bytes>(Patched("testV2000.mdb", 4, "Standard ACE DB")); },
     jet::Status::Code::kNotSupported, "Access 2007 or later (.accdb)"},
    {"ace_version",
     [] { return std::optional<Bytes>(Patched("testV2000.mdb", 0x14, "\x02")); },
     jet::Status::Code::kNotSupported, "Access 2007 or later (.accdb)"},
    {"truncated_to_two_pages",
     [] { return std::optional<Bytes>(Truncated("testV2000.mdb", 2 * kJet4Page)); },
     jet::Status::Code::kCorruption, "file is truncated"},
    {"truncated_mid_page",
     [] { return std::optional<Bytes>(Truncated("testV2000.mdb", 2 * kJet4Page + 100)); },
     jet::Status::Code::kCorruption, "file is truncated"},
    {"truncated_after_catalogue",
     [] { return std::optional<Bytes>(Truncated("testV2000.mdb", 12 * kJet4Page)); },
     jet::Status::Code::kCorruption, "past the end of the file"},
    {"catalogue_page_not_a_definition",
     [] { return std::optional<Bytes>(Patched("testV2000.mdb", 2 * kJet4Page, "\x01")); },
     jet::Status::Code::kCorruption, "page 2 is not a table definition page"},
};

// Each parameter gets its own scratch directory, and the file there is named after the case, for
// example "bad_missing.mdb".
class BadFileTest : public testing::TestWithParam<BadFileCase> {
 protected:
  std::string Path() const { return dir_.File(std::string("bad_") + GetParam().name + ".mdb"); }

 private:
  test_support::ScratchDir dir_;
};

TEST_P(BadFileTest, IsRefusedWithItsReason) {
  const BadFileCase& c = GetParam();
  // When make() returns nullopt, nothing is written, so Path() does not exist; this is how the
  // "missing" case is built.
  if (std::optional<Bytes> bytes = c.make()) test_support::WriteFileBytes(Path(), *bytes);
  const jet::Status s = OpenAndReadAll(Path());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.code(), c.code) << s.message();
  EXPECT_NE(s.message().find(c.reason), std::string::npos) << s.message();
  // rfind with position 0 can only match at the start, so this checks that the message begins with
  // the path.
  EXPECT_EQ(s.message().rfind(Path(), 0), 0u) << "names the file: " << s.message();
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info) {
                           return std::string(info.param.name);
                         });

// Inputs the fuzzer kept (crashes it found once, and its seeds) must read to
// the end, and take the fuzzer's writes, or fail with a message, in the
// ordinary build too.
TEST(FuzzRegressions, ReadAndWriteWithoutCrashing) {
  // The regressions folder is a sibling of the fixtures folder, under "fuzz".
  const std::filesystem::path dir =
      std::filesystem::path(LEXMIRA_FIXTURES_DIR).parent_path() / "fuzz" / "regressions";
  test_support::ScratchDir scratch;
  size_t inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    jet::Status s = OpenAndReadAll(entry.path().string());
    // Either outcome passes; the test only requires that no input crashes and that every failure
    // comes with a message.
    EXPECT_TRUE(s.ok() || !s.message().empty()) << entry.path();
    const std::string copy = scratch.File(entry.path().filename().string());
    // Writes go to a copy, so the kept inputs stay unchanged for later runs.
    std::filesystem::copy_file(entry.path(), copy);
    std::unique_ptr<jet::Database> db;
    if (jet::Database::Open(copy, jet::OpenMode::kReadWrite, &db).ok()) {
      s = engine_exercise::WriteEachTable(db.get());
      EXPECT_TRUE(s.ok() || !s.message().empty()) << entry.path();
      s = engine_exercise::ReadEverything(db.get());
      EXPECT_TRUE(s.ok() || !s.message().empty()) << entry.path();
    }
    ++inputs;
  }
  // Fails if the folder is empty, which would otherwise pass without checking anything.
  EXPECT_GT(inputs, 0u);
}

// A fixture opened for reading.
std::unique_ptr<jet::Database> OpenFixture(const std::string& name) {
  std::unique_ptr<jet::Database> db;
  const jet::Status s = jet::Database::Open(std::string(LEXMIRA_FIXTURES_DIR) + "/" + name,
                                            jet::OpenMode::kReadOnly, &db);
  // EXPECT rather than ASSERT, so a failed open returns a null database; callers check for it with
  // ASSERT_NE.
  EXPECT_TRUE(s.ok()) << s.message();
  return db;
}

TEST(OpenTable, UnknownTableIsNotFound) {
  std::unique_ptr<jet::Database> db = OpenFixture("testV2000.mdb");
  ASSERT_NE(db, nullptr);
  std::unique_ptr<jet::Table> table;
  const jet::Status s = db->OpenTable("Table9", &table);
  EXPECT_EQ(s.code(), jet::Status::Code::kNotFound);
  // The message names the missing table in double quotes.
  EXPECT_NE(s.message().find("\"Table9\""), std::string::npos) << s.message();
}

TEST(OpenTable, NamesCompareWithoutCase) {
  std::unique_ptr<jet::Database> db = OpenFixture("testV1997.mdb");
  ASSERT_NE(db, nullptr);
  std::unique_ptr<jet::Table> table;
  // The name is matched without regard to case, but def().name keeps the case stored in the file.
  ASSERT_TRUE(db->OpenTable("tABLE3", &table).ok());
  EXPECT_EQ(table->def().name, "Table3");
}

}  // namespace
