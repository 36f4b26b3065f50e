// Known words: marking the shown word, skipping known rows on a tick, and
// both kept in set.mdb across runs.
#include "drill/known_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "data/columns.h"
#include "data/error.h"
#include "data/settings_store.h"
#include "drill/remembered_choices.h"
#include "drill_rig.h"
#include "file_bytes.h"
#include "jet/database.h"
#include "refused_writes.h"
#include "thrown_text.h"

namespace lexmira::testing {
namespace {

std::vector<Word> Numbered(int count) {
  std::vector<Word> words;
  for (int i = 1; i <= count; ++i) {
    const std::string id = std::to_string(i);
    words.push_back({id, "w" + id, "词", "类"});
  }
  return words;
}

// One run of the program over the rig's files: its own session, cycle and
// marks, started up as the window does.
struct ProgramRun : DrillParts {
  explicit ProgramRun(const DrillRig& rig) {
    EXPECT_NO_THROW(session.OpenWords(rig.dir.File("words.mdb")));
    settings_problem =
        test_support::ThrownText([&] { session.OpenSettings(rig.dir.File("set.mdb")); });
    EXPECT_NO_THROW(known.Load());
    RestoreRememberedChoices(session, timer, view);
    session.ShowCurrentRow();
    cycle.MoveWith(known);
  }
  // The words the next `ticks` ticks show.
  std::vector<std::string> Ticks(int ticks) {
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) shown.push_back(cycle.Tick());
    return shown;
  }
  // Marks the rows of the open library whose ids are in `ids`, then stands
  // on its first row again.
  void MarkIds(const std::set<std::string>& ids) {
    const std::string library = session.words().library();
    session.words().OpenLibrary(library);
    for (;;) {
      const std::string id = session.words().Field(word_column::kId);
      if (ids.count(id)) known.SetCurrentKnown(true);
      session.words().Next();
      if (session.words().Field(word_column::kId) == id) break;  // the last row
    }
    session.words().OpenLibrary(library);
  }

  KnownWords known{session};
  std::optional<std::string> settings_problem;
};

TEST(KnownWordsTest, MarkAndUnmarkTheShownWordLastAcrossRuns) {
  DrillRig rig({{0, Numbered(3)}});
  {
    ProgramRun run(rig);
    EXPECT_FALSE(run.known.CurrentIsKnown());
    run.known.SetCurrentKnown(true);
    EXPECT_TRUE(run.known.CurrentIsKnown());
    run.cycle.Tick();
    EXPECT_FALSE(run.known.CurrentIsKnown()) << "the mark is the word's, not the position's";
    run.known.SetCurrentKnown(true);
    run.known.SetCurrentKnown(true);  // marking twice keeps one mark
  }
  {
    ProgramRun run(rig);
    EXPECT_TRUE(run.known.CurrentIsKnown());
    run.known.SetCurrentKnown(false);
    EXPECT_FALSE(run.known.CurrentIsKnown());
    run.cycle.Tick();
    EXPECT_TRUE(run.known.CurrentIsKnown());
  }
  ProgramRun run(rig);
  EXPECT_FALSE(run.known.CurrentIsKnown()) << "the unmark was saved";
  run.cycle.Tick();
  EXPECT_TRUE(run.known.CurrentIsKnown());
  EXPECT_EQ(rig.Saved(setting_column::kPosition), "") << "\"main\" is not touched";
}

// Library "0" holds w1 … w8; the run starts on w1 and ticks five times.
TEST(KnownWordsTest, TicksWhileSkipping) {
  struct Case {
    const char* what;
    std::set<std::string> marked;
    bool skip;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"nothing marked", {}, true, {"w2", "w3", "w4", "w5", "w6"}},
      {"option off", {"2", "3"}, false, {"w2", "w3", "w4", "w5", "w6"}},
      {"a run in the middle", {"2", "3", "5"}, true, {"w4", "w6", "w7", "w8", "w8"}},
      {"a run at the end", {"6", "7", "8"}, true, {"w2", "w3", "w4", "w5", "w8"}},
      {"all after the first", {"2", "3", "4", "5", "6", "7", "8"}, true,
       {"w8", "w8", "w8", "w8", "w8"}},
      {"the shown word itself", {"1", "3"}, true, {"w2", "w4", "w5", "w6", "w7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrillRig rig({{0, Numbered(8)}});
    ProgramRun run(rig);
    run.MarkIds(c.marked);
    run.known.SetSkipKnown(c.skip);
    EXPECT_EQ(run.Ticks(5), c.shown);
    EXPECT_EQ(run.view.Fields(), (std::vector<std::string>{c.shown.back(), "词", "类"}));
  }
}

TEST(KnownWordsTest, MarksBelongToTheirLibrary) {
  DrillRig rig({{0, Numbered(4)}, {1, Numbered(4)}});
  ProgramRun run(rig);
  run.session.words().OpenLibrary("1");
  run.MarkIds({"2", "3"});
  run.known.SetSkipKnown(true);
  run.session.words().OpenLibrary("0");
  EXPECT_EQ(run.Ticks(2), (std::vector<std::string>{"w2", "w3"})) << "the same ids in 小学英语";
  run.session.words().OpenLibrary("1");
  EXPECT_EQ(run.Ticks(1), (std::vector<std::string>{"w4"}));
}

TEST(KnownWordsTest, SkipChoiceLastsAcrossRuns) {
  DrillRig rig({{0, Numbered(4)}});
  {
    ProgramRun run(rig);
    EXPECT_FALSE(run.known.skip_known()) << "off until chosen";
    run.MarkIds({"2"});
    run.known.SetSkipKnown(true);
  }
  {
    ProgramRun run(rig);
    EXPECT_TRUE(run.known.skip_known());
    EXPECT_EQ(run.Ticks(1), (std::vector<std::string>{"w3"}));
    run.known.SetSkipKnown(false);
  }
  ProgramRun run(rig);
  EXPECT_FALSE(run.known.skip_known());
  EXPECT_EQ(run.Ticks(1), (std::vector<std::string>{"w2"}));
}

// A read-only set.mdb still gives its marks; new ones last for the run only.
TEST(KnownWordsTest, ReadOnlySettingsKeepMarksForTheRun) {
  DrillRig rig({{0, Numbered(3)}});
  {
    ProgramRun run(rig);
    run.known.SetCurrentKnown(true);
  }
  ASSERT_EQ(::chmod(rig.dir.File("set.mdb").c_str(), 0444), 0);
  {
    ProgramRun run(rig);
    ASSERT_TRUE(run.settings_problem.has_value());
    EXPECT_TRUE(run.known.CurrentIsKnown());
    run.known.SetCurrentKnown(false);
    run.known.SetSkipKnown(true);
    EXPECT_FALSE(run.known.CurrentIsKnown());
    EXPECT_NO_THROW(run.known.Load());
    EXPECT_FALSE(run.known.CurrentIsKnown()) << "a later load forgot the run's own marks";
    EXPECT_TRUE(run.known.skip_known());
  }
  ProgramRun run(rig);
  EXPECT_TRUE(run.known.CurrentIsKnown());
  EXPECT_FALSE(run.known.skip_known());
}

// A "known" table that cannot be read is told once and left as it is; the
// drill starts without marks, and new ones last for the run only.
TEST(KnownWordsTest, UnreadableMarksAreToldAndKeptForTheRunOnly) {
  DrillRig rig({{0, Numbered(3)}});
  {
    std::unique_ptr<jet::Database> db;
    ASSERT_TRUE(jet::Database::Open(rig.dir.File("set.mdb"), jet::OpenMode::kReadWrite, &db).ok());
    ASSERT_TRUE(db->CreateTable(kKnownWordsTable, {{known_column::kLibrary, jet::ColumnType::kText}}).ok());
  }
  const std::string before = test_support::ReadFileBytes(rig.dir.File("set.mdb"));
  rig.StartUp();
  KnownWords known(rig.session);
  const std::optional<std::string> told = test_support::ThrownText<Error>([&] { known.Load(); });
  ASSERT_TRUE(told.has_value());
  EXPECT_NE(told->find("ADOTable3: Field 'id' not found"), std::string::npos) << *told;
  EXPECT_NE(told->find("熟词标记无法读取"), std::string::npos) << *told;
  EXPECT_NO_THROW(known.SetCurrentKnown(true));
  EXPECT_TRUE(known.CurrentIsKnown());
  EXPECT_EQ(test_support::ReadFileBytes(rig.dir.File("set.mdb")), before);
}

// Marks that cannot be written are told once, as every settings write is,
// and hold for the run; a later write that works tells the next failure.
TEST(KnownWordsTest, FailedWritesAreToldOnceAndHoldForTheRun) {
  DrillRig rig({{0, Numbered(4)}});
  ProgramRun run(rig);
  {
    const test_support::RefusedWrites refused;
    EXPECT_THROW(run.known.SetCurrentKnown(true), SettingNotSaved);
    EXPECT_TRUE(run.known.CurrentIsKnown());
    EXPECT_NO_THROW(run.known.SetSkipKnown(true));
    EXPECT_TRUE(run.known.skip_known());
    EXPECT_EQ(run.Ticks(1), (std::vector<std::string>{"w2"}));
  }
  run.known.SetCurrentKnown(true);
  {
    const test_support::RefusedWrites refused;
    EXPECT_THROW(run.known.SetCurrentKnown(false), SettingNotSaved);
  }
  ProgramRun next(rig);
  EXPECT_FALSE(next.known.skip_known());
  next.cycle.Tick();
  EXPECT_TRUE(next.known.CurrentIsKnown()) << "w2's mark was written";
}

// Without a word there is nothing to mark, and a closed word table still
// ticks into its usual error.
TEST(KnownWordsTest, NoWordNoMark) {
  DrillRig rig({{0, std::vector<Word>{}}});
  ProgramRun run(rig);
  run.known.SetCurrentKnown(true);
  EXPECT_FALSE(run.known.CurrentIsKnown());
  run.known.SetSkipKnown(true);
  EXPECT_EQ(run.Ticks(1), (std::vector<std::string>{""}));
  run.session.words().Close();
  EXPECT_FALSE(run.known.CurrentIsKnown());
  EXPECT_THROW(run.cycle.Tick(), Error);
}

}  // namespace
}  // namespace lexmira::testing
