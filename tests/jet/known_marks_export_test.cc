// The known-word marks in set.mdb as other readers see them: a set.mdb made
// before marks existed gains their tables on the first change, "main" keeps
// its row, and mdb-export and lexmira-mdb export read the marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/columns.h"
#include "data/known_word_store.h"
#include "data/settings_schema.h"
#include "data/settings_store.h"
#include "mdbtools_csv.h"
#include "scratch_dir.h"
#include "writer_test_util.h"

namespace {

using jet_test::CsvRecord;
using jet_test::RunCommand;
using jet_test::ShellQuote;

// The first block writes settings through SettingsStore only, leaving a file whose sole table is
// "main", as a file made before marks existed would be.
TEST(KnownMarksExport, OlderSettingsFileGainsTheMarksTable) {
  test_support::ScratchDir dir;
  const std::string path = dir.File("set.mdb");
  ASSERT_NO_THROW(lexmira::CreateSettingsDatabase(path));
  {
    lexmira::SettingsStore settings;
    settings.Open(path);
    settings.SaveSetting(lexmira::setting_column::kLibrary, "托福词汇");
    settings.SaveSetting(lexmira::setting_column::kPosition, "42");
  }
  ASSERT_EQ(jet_test::MdbTables(path), (std::vector<std::string>{"main"}));
  {
    lexmira::SettingsStore settings;
    settings.Open(path);
    lexmira::KnownWordStore marks;
    marks.Load(settings.database(), true);
    EXPECT_EQ(jet_test::MdbTables(path), (std::vector<std::string>{"main"}))
        << "reading creates nothing";
    marks.SetKnown("托福词汇", "42", true);
    marks.SetKnown("托福词汇", "7", true);
    marks.SetKnown("GRE词汇", "42", true);
    // Clearing the mark for "7" leaves two marks, which the export below lists in the order they
    // were set.
    marks.SetKnown("托福词汇", "7", false);
    marks.SetSkipKnown(true);
  }
  EXPECT_EQ(jet_test::MdbTables(path), (std::vector<std::string>{"main", "known", "knownskip"}));
  const std::vector<CsvRecord> marks = {
      {"class", "id"}, {"托福词汇", "42"}, {"GRE词汇", "42"}};
  EXPECT_EQ(jet_test::MdbExport(path, "known"), marks);
  int code = 0;
  const std::string ours =
      RunCommand(ShellQuote(LEXMIRA_MDB_TOOL) + " export " + ShellQuote(path) + " known", &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(jet_test::ParseCsv(ours), marks);
  EXPECT_EQ(jet_test::MdbExport(path, "knownskip"), (std::vector<CsvRecord>{{"skip"}, {"1"}}));
  // "main" keeps the one row saved before the marks: the library in class, 42 in id, and time
  // never set, so it stays null.
  EXPECT_EQ(jet_test::MdbExport(path, "main"),
            (std::vector<CsvRecord>{{"class", "time", "id"}, {"托福词汇", std::nullopt, "42"}}));
}

}  // namespace
