// lexmira-mdb tables/export as a user runs them: the CSV reads as what
// mdb-export prints, and failures exit 1 with one line on stderr.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mdb_fixture.h"
#include "mdbtools_csv.h"
#include "scratch_dir.h"
#include "writer_test_util.h"

namespace {

using jet_test::RunCommand;
using jet_test::ShellQuote;

// Quotes the tool's path so that a build directory containing spaces or shell characters still
// runs as one word in the command lines built below.
std::string Tool() { return ShellQuote(LEXMIRA_MDB_TOOL); }

// The table covers quotes, embedded newlines, commas, a null id, empty text, null text and the
// largest long integer, so every CSV quoting case is compared against mdb-export.
TEST(ExportTool, MatchesMdbExport) {
  test_support::ScratchDir dir;
  const std::string path = dir.File("quotes.mdb");
  ASSERT_NO_FATAL_FAILURE(test_support::CreateDatabase(
      path, {{"notes",
              {{"id", jet::ColumnType::kLongInteger},
               {"title", jet::ColumnType::kText, 100},
               {"body", jet::ColumnType::kMemo}},
              {{"1", "say \"hi\"", "line one\nline two"},
               {"-7", "", std::nullopt},
               {std::nullopt, "逗号, and \"\"", "\"quoted\""},
               {"2147483647", std::nullopt, ""}}}}));
  int ours_code, theirs_code;
  const std::string ours =
      RunCommand(Tool() + " export " + ShellQuote(path) + " notes", &ours_code);
  // Both commands read the same file. mdb-export must succeed (ASSERT) for the comparison to mean
  // anything, while our exit code is only expected.
  const std::string theirs = RunCommand("mdb-export " + ShellQuote(path) + " notes", &theirs_code);
  EXPECT_EQ(ours_code, 0);
  ASSERT_EQ(theirs_code, 0);
  // mdb-export prints empty text like null; we keep them apart.
  EXPECT_NE(ours.find("\n-7,\"\",\n"), std::string::npos) << ours;
  // Before comparing, empty fields in our records become nulls, because mdb-export prints both as
  // nothing. For example, the "" title of row -7 turns into nullopt to match theirs.
  std::vector<jet_test::CsvRecord> our_records = jet_test::ParseCsv(ours);
  for (jet_test::CsvRecord& record : our_records) {
    for (auto& field : record) {
      if (field && field->empty()) field.reset();
    }
  }
  EXPECT_EQ(our_records, jet_test::ParseCsv(theirs));
}

// The fixture's four tables are expected one per line, in this order, each ending in a newline,
// and with nothing else on standard output.
TEST(ExportTool, ListsTables) {
  int code;
  const std::string out = RunCommand(
      Tool() + " tables " + ShellQuote(std::string(LEXMIRA_FIXTURES_DIR) + "/testV1997.mdb"),
      &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "Table1\nTable2\nTable3\nTable4\n");
}

// One bad invocation. name becomes the test name, arguments follow the tool path, and message is
// the whole expected stderr, final newline included.
struct FailureCase {
  const char* name;
  std::string arguments;
  std::string message;
};

const std::string kFixture = std::string(LEXMIRA_FIXTURES_DIR) + "/testV2000.mdb";

// Each path is shell-quoted only inside the arguments; the expected message shows it as given.
const FailureCase kFailures[] = {
    {"missing_table", "export " + ShellQuote(kFixture) + " Nowhere",
     "lexmira-mdb: " + kFixture + ": no table named \"Nowhere\"\n"},
    {"missing_file", "tables /nonexistent/words.mdb",
     "lexmira-mdb: /nonexistent/words.mdb: no such file\n"},
    {"not_a_database", "export " + ShellQuote(std::string(LEXMIRA_FIXTURES_DIR) + "/README.md") +
                           " t",
     "lexmira-mdb: " + std::string(LEXMIRA_FIXTURES_DIR) +
         "/README.md: not a Jet database (Access 97–2003 .mdb) file\n"},
};

class ExportToolFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ExportToolFailure, ExitsOneWithOneLine) {
  int code;
  // "2>&1" first points stderr at the captured pipe, then ">/dev/null" discards stdout, so err
  // holds only stderr. With the redirections swapped, both streams would go to /dev/null.
  const std::string err =
      RunCommand(Tool() + " " + GetParam().arguments + " 2>&1 >/dev/null", &code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err, GetParam().message);
}

// Each instance is named after its case's name field, so a failure reads as, for example,
// Cases/ExportToolFailure.missing_file.
INSTANTIATE_TEST_SUITE_P(Cases, ExportToolFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

// As mdbtools' tools: --help after any command and --version answer on
// standard output and exit 0; after "--" they are file names again.
struct OptionCase {
  const char* name;
  std::string arguments;
  std::string first_line;
};

// The version lines join LEXMIRA_VERSION by literal concatenation. In "set a b c d --version" the
// option still wins, even though set on a file named "a" would otherwise fail.
const OptionCase kOptions[] = {
    {"help_alone", "--help", "usage: lexmira-mdb COMMAND ARGS..."},
    {"help_after_command", "tables --help", "usage: lexmira-mdb COMMAND ARGS..."},
    {"help_after_arguments", "export " + ShellQuote(kFixture) + " -h",
     "usage: lexmira-mdb COMMAND ARGS..."},
    {"version", "--version", "lexmira-mdb " LEXMIRA_VERSION},
    {"version_after_command", "set a b c d --version", "lexmira-mdb " LEXMIRA_VERSION},
};

class ToolOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(ToolOptions, AnswerAndExit) {
  int code;
  // stderr is discarded, so out holds only stdout. Only the first line is compared, which lets the
  // help text below the usage line change freely.
  const std::string out = RunCommand(Tool() + " " + GetParam().arguments + " 2>/dev/null", &code);
  EXPECT_EQ(code, 0);
  // If out has no newline, find returns npos and substr keeps the whole output.
  EXPECT_EQ(out.substr(0, out.find('\n')), GetParam().first_line);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolOptions, testing::ValuesIn(kOptions),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                           return std::string(info.param.name);
                         });

// After "--", "--help" is a plain file name, so the tool fails as it would for any missing file
// instead of printing help.
TEST(ToolOptions, FileNamedLikeAnOptionAfterDoubleDash) {
  int code;
  const std::string err = RunCommand(Tool() + " tables -- --help 2>&1 >/dev/null", &code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err, "lexmira-mdb: --help: no such file\n");
}

}  // namespace
