#include "data/word_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jet/cursor.h"
#include "jet/database.h"
#include "jet/format.h"
#include "jet/little_endian.h"

#include "data/error.h"
#include "data/id_set.h"
#include "engine_rows.h"
#include "mdb_fixture.h"
#include "scratch_dir.h"

namespace lexmira {
namespace {

using test_support::Number;
using test_support::TableFixture;
using test_support::Text;

// Table "0" has a number id, table "1" a text id; in both, the id that is a
// prefix of another ("12" of "123") comes after it in table order.
class WordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<jet::ColumnSpec> number_id = {Number("id"), Text("word"), Text("mean"),
                                                    Text("class")};
    const std::vector<jet::ColumnSpec> text_id = {Text("id"), Text("word"), Text("mean"),
                                                  Text("class")};
    test_support::CreateDatabase(
        path_, {
                   TableFixture{"0",
                                number_id,
                                {{"123", "apple", "1D", "n."},
                                 {"12", "bee", "", "n."},
                                 {"7", "  cat ", "ACEC", std::nullopt}}},
                   TableFixture{"1", text_id, {{"123", "x", "", "a"}, {"12", "y", "", "b"},
                                               {"1", "z", "", "c"}}},
                   TableFixture{"2", text_id, {}},
               });
    store_.SetDatabasePath(path_);
  }

  std::string Word() const { return store_.Field("word"); }

  test_support::ScratchDir dir_;
  const std::string path_ = dir_.File("words.mdb");
  WordStore store_;
};

TEST_F(WordStoreTest, ReadsRowsForwardAndStaysOnTheLastRow) {
  store_.OpenLibrary("0");
  EXPECT_TRUE(store_.IsOpen());
  EXPECT_EQ(store_.library(), "0");
  EXPECT_EQ(store_.Field("id"), "123");
  EXPECT_EQ(store_.Field("WORD"), "apple");
  store_.Next();
  EXPECT_EQ(Word(), "bee");
  EXPECT_EQ(store_.Field("mean"), "");
  store_.Next();
  EXPECT_EQ(Word(), "  cat ") << "values are read untrimmed";
  EXPECT_EQ(store_.Field("class"), "") << "null reads as empty text";
  EXPECT_EQ(store_.Field("id"), "7");
  for (int i = 0; i < 3; ++i) {
    store_.Next();
    EXPECT_EQ(Word(), "  cat ");
  }
}

// Rows whose id is in the set are passed, number or text id alike; with
// nothing left to stop on the store ends on the last row.
TEST_F(WordStoreTest, NextSkippingStopsOnTheFirstRowNotSkipped) {
  for (const char* library : {"0", "1"}) {
    SCOPED_TRACE(library);
    const bool numbers = library == std::string("0");
    const std::string last_id = numbers ? "7" : "1";
    IdSet skip;
    skip.Insert("12");
    store_.OpenLibrary(library);
    store_.NextSkipping(skip);
    EXPECT_EQ(store_.Field("id"), last_id);
    EXPECT_EQ(Word(), numbers ? "  cat " : "z") << "the whole row is read";

    skip.Insert(last_id);
    store_.OpenLibrary(library);
    store_.NextSkipping(skip);
    EXPECT_EQ(store_.Field("id"), last_id) << "all passed: the last row is shown";
    EXPECT_EQ(store_.Field("class"), numbers ? "" : "c");
    store_.NextSkipping(skip);
    store_.Next();
    EXPECT_EQ(store_.Field("id"), last_id) << "and stays";
  }
}

// "012" is text, never the number 12; numbers far apart and negative work.
TEST(IdSetTest, NumbersAndTextsKeptApart) {
  IdSet ids;
  for (const char* id : {"12", "012", "-5", "9000000000", "abc", ""}) ids.Insert(id);
  EXPECT_TRUE(ids.ContainsNumber(12));
  EXPECT_TRUE(ids.Contains("012"));
  EXPECT_TRUE(ids.ContainsNumber(-5));
  EXPECT_TRUE(ids.ContainsNumber(9000000000));
  EXPECT_TRUE(ids.Contains("abc"));
  EXPECT_TRUE(ids.Contains(""));
  EXPECT_FALSE(ids.ContainsNumber(13));
  EXPECT_FALSE(ids.Contains("+12"));
  ids.Erase("12");
  EXPECT_FALSE(ids.Contains("12"));
  EXPECT_TRUE(ids.Contains("012"));
  for (const char* id : {"012", "-5", "9000000000", "abc", ""}) ids.Erase(id);
  EXPECT_TRUE(ids.empty());
}

TEST_F(WordStoreTest, OpeningTheOpenLibraryStartsAgainAtItsFirstRow) {
  store_.OpenLibrary("1");
  store_.Next();
  store_.Next();
  store_.OpenLibrary("1");
  EXPECT_EQ(Word(), "x");
  store_.Next();
  EXPECT_EQ(Word(), "y");
}

TEST_F(WordStoreTest, LocateIdFindsTheWholeIdOnly) {
  struct Case {
    std::string table;
    std::string id;
    std::string word;  // "" when nothing matches and the second row stays
  };
  const Case cases[] = {
      {"0", "12", "bee"},  {"0", "123", "apple"}, {"0", "7", "  cat "}, {"0", "012", "bee"},
      {"0", "1", ""},      {"0", "99", ""},       {"0", "", ""},        {"0", "abc", ""},
      {"1", "12", "y"},    {"1", "1", "z"},       {"1", "123", "x"},    {"1", "012", ""},
      {"1", "1 ", ""},     {"1", "", ""},
  };
  for (const Case& c : cases) {
    store_.OpenLibrary(c.table);
    store_.Next();
    const std::string second_row = Word();
    store_.LocateId(c.id);
    EXPECT_EQ(Word(), c.word.empty() ? second_row : c.word)
        << "table " << c.table << ", id '" << c.id << "'";
  }
}

TEST_F(WordStoreTest, NextGoesOnFromTheLocatedRow) {
  store_.OpenLibrary("0");
  store_.LocateId("12");
  store_.Next();
  EXPECT_EQ(Word(), "  cat ");
  store_.Next();
  EXPECT_EQ(Word(), "  cat ");
  store_.LocateId("123");
  store_.Next();
  EXPECT_EQ(Word(), "bee") << "a located row restarts the walk there, even after the end";
}

TEST_F(WordStoreTest, EmptyTableReadsEmptyFields) {
  store_.OpenLibrary("2");
  store_.Next();
  store_.LocateId("1");
  for (const char* column : {"id", "word", "mean", "class"}) EXPECT_EQ(store_.Field(column), "");
}

TEST_F(WordStoreTest, FailuresNameTheComponent) {
  const std::string closed = "ADOTable1: Cannot perform this operation on a closed dataset";
  struct Case {
    std::string what;
    std::function<void()> call;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Field closed", [&] { store_.Field("word"); }, "ADOTable1: Field 'word' not found"},
      {"Next closed", [&] { store_.Next(); }, closed},
      {"LocateId closed", [&] { store_.LocateId("1"); }, closed},
      {"missing column",
       [&] {
         store_.OpenLibrary("0");
         store_.Field("meaning");
       },
       "ADOTable1: Field 'meaning' not found"},
  };
  for (const Case& c : cases) {
    store_.Close();
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.what;
    }
  }
}

TEST_F(WordStoreTest, UnopenableLibraryNamesTheFileAndLeavesTheStoreClosed) {
  const std::string missing_file = dir_.File("none.mdb");
  struct Case {
    std::string path;
    std::string table;
  };
  for (const Case& c : {Case{path_, "8"}, Case{missing_file, "0"}}) {
    store_.SetDatabasePath(c.path);
    if (c.path == path_) store_.OpenLibrary("0");  // a failed open closes an open store too
    try {
      store_.OpenLibrary(c.table);
      ADD_FAILURE() << "no error for table " << c.table << " of " << c.path;
    } catch (const Error& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("ADOTable1: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.path), std::string::npos) << text;
    }
    EXPECT_FALSE(store_.IsOpen());
    EXPECT_THROW(store_.Next(), Error);
  }
}

// A number-id library spanning many pages, as the shipped ones do, where the
// rows before the one sought are passed over by their id alone: the first
// row in table order still wins, a moved row is found in its place, and a
// deleted row is never found.
class LongLibraryTest : public ::testing::Test {
 protected:
  static constexpr int kRows = 900;
  static constexpr int kDuplicate = 1777;  // the id of row 10 and of row 700
  static constexpr int kMoved = 500;      // its row outgrows its page and moves
  static constexpr int kDeleted = 650;    // its row is marked deleted
  static constexpr int kDeletedTwin = 1333;  // rows 300 (deleted) and 800 hold it

  void SetUp() override {
    std::vector<jet::RowValues> rows;
    for (int i = 0; i < kRows; ++i) {
      int id = i + 1;
      if (i == 10 || i == 700) id = kDuplicate;
      if (i == 300 || i == 800) id = kDeletedTwin;
      if (i == 899) id = -5;
      rows.push_back({std::to_string(id), "word" + std::to_string(i), std::string(60, 'A'), "n."});
    }
    rows[450][0] = std::nullopt;
    test_support::CreateDatabase(path_, {TableFixture{"7",
                                                 {Number("id"), Text("word"), Text("mean"),
                                                  Text("class")},
                                                 rows}});
    std::unique_ptr<jet::Database> db;
    ASSERT_TRUE(jet::Database::Open(path_, jet::OpenMode::kReadWrite, &db).ok());
    std::unique_ptr<jet::Table> table;
    ASSERT_TRUE(db->OpenTable("7", &table).ok());
    std::vector<jet::RowId> ids;
    for (auto cursor = table->NewCursor(); cursor->Next();) ids.push_back(cursor->row_id());
    ASSERT_EQ(ids.size(), size_t{kRows});
    ASSERT_GT(ids.back().page, ids.front().page + 10) << "the table should span many pages";
    const jet::Status moved = table->Update(ids[kMoved - 1], "word", std::string(250, 'm'));
    ASSERT_TRUE(moved.ok()) << moved.message();
    const jet::Format& format = db->format();
    db.reset();
    for (const jet::RowId& id : {ids[kDeleted - 1], ids[300]}) MarkDeleted(format, id);
  }

  // Sets the deleted flag of a row's slot, as Access leaves a deleted row.
  void MarkDeleted(const jet::Format& format, const jet::RowId& row) const {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    const std::streamoff at = std::streamoff{row.page} * format.page_size +
                              static_cast<std::streamoff>(format.data_row_table_offset) +
                              std::streamoff{row.slot} * jet::Format::kRowSlotSize;
    uint8_t slot[2];
    file.seekg(at);
    file.read(reinterpret_cast<char*>(slot), 2);
    jet::StoreU16(slot, jet::LoadU16(slot) | jet::Format::kRowDeletedFlag);
    file.seekp(at);
    file.write(reinterpret_cast<const char*>(slot), 2);
    ASSERT_TRUE(file.good());
  }

  test_support::ScratchDir dir_;
  const std::string path_ = dir_.File("words.mdb");
};

TEST_F(LongLibraryTest, LocateIdStopsOnTheFirstLiveRowHoldingTheNumber) {
  struct Case {
    std::string id;
    std::string word;  // "" when nothing matches and the second row stays
    std::string next;  // the word after it
  };
  const Case cases[] = {
      {"1", "word0", "word1"},
      {"1777", "word10", "word11"},    // row 700 holds it too
      {"01777", "word10", "word11"},   // compared as numbers
      {"500", std::string(250, 'm'), "word500"},  // moved, found in its place
      {"650", "", ""},                 // deleted
      {"1333", "word800", "word801"},  // the earlier row holding it is deleted
      {"451", "", ""},                 // its row's id is null
      {"900", "", ""},                 // the last row holds -5 instead
      {"-5", "word899", "word899"},    // the last row, and Next stays there
      {"899", "word898", "word899"},
      {"4294967297", "", ""},          // beyond what the column holds
      {"", "", ""},
      {"12a", "", ""},
  };
  WordStore store;
  store.SetDatabasePath(path_);
  for (const Case& c : cases) {
    store.OpenLibrary("7");
    store.Next();
    store.LocateId(c.id);
    if (c.word.empty()) {
      EXPECT_EQ(store.Field("word"), "word1") << "id '" << c.id << "' moved the cursor";
      continue;
    }
    EXPECT_EQ(store.Field("word"), c.word) << "id '" << c.id << "'";
    EXPECT_EQ(store.Field("mean"), std::string(60, 'A')) << "the whole row is read";
    store.Next();
    EXPECT_EQ(store.Field("word"), c.next) << "after id '" << c.id << "'";
  }
}

// A tick that skips passes runs of marked rows across pages, by their ids
// as Field reads them: the moved row by its place, the null id as "", the
// deleted row never; with nothing left it shows the last row, and stays.
TEST_F(LongLibraryTest, NextSkippingPassesMarkedRowsAcrossPages) {
  const auto ids = [](int first, int last) {
    std::vector<std::string> run;
    for (int id = first; id <= last; ++id) run.push_back(std::to_string(id));
    return run;
  };
  struct Case {
    std::string what;
    std::string from;                // the id located first
    std::vector<std::string> skip;   // the marked ids
    std::vector<std::string> words;  // shown by the ticks in turn
  };
  const std::vector<Case> cases = {
      {"a long run", "1", [&] {
         std::vector<std::string> run = ids(2, 400);
         run.push_back("1777");  // row 10's
         return run;
       }(), {"word400", "word401"}},
      {"the moved row marked", "499", ids(500, 500), {"word500", "word501"}},
      {"the moved row unmarked", "498", ids(499, 499), {std::string(250, 'm'), "word500"}},
      {"the deleted row is never shown", "640", ids(641, 649), {"word650", "word651"}},
      {"the null id marked as \"\"", "450", {"", "452"}, {"word452", "word453"}},
      {"the null id unmarked", "450", {}, {"word450", "word451"}},
      {"the repeated id marks both rows", "699", {"700", "1777"}, {"word701", "word702"}},
      {"all the rest marked", "800", [&] {
         std::vector<std::string> rest = ids(801, 899);
         rest.push_back("1333");  // row 800's
         rest.push_back("-5");
         return rest;
       }(), {"word899", "word899"}},
      {"nothing after it", "-5", ids(1, 3), {"word899", "word899"}},
  };
  WordStore store;
  store.SetDatabasePath(path_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdSet skip;
    for (const std::string& id : c.skip) skip.Insert(id);
    store.OpenLibrary("7");
    store.LocateId(c.from);
    for (const std::string& word : c.words) {
      store.NextSkipping(skip);
      EXPECT_EQ(store.Field("word"), word);
      EXPECT_EQ(store.Field("mean"), std::string(60, 'A')) << "the whole row is read";
    }
  }
}

}  // namespace
}  // namespace lexmira
