// Where the session finds its settings and what it does when they cannot be
// written.
#include "drill/drill_session.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "data/columns.h"
#include "data/settings_store.h"
#include "drill/remembered_choices.h"
#include "drill_rig.h"
#include "file_bytes.h"
#include "mdb_fixture.h"
#include "refused_writes.h"
#include "thrown_text.h"

namespace lexmira::testing {
namespace {

using test_support::ThrownText;

// A write-protected set.mdb (or one on a read-only medium): what it remembers
// is restored, the learner is told once, and later choices are neither
// written nor reported again.
TEST(DrillSessionTest, ReadOnlySettingsRestoreTheChoicesAndTellOnce) {
  DrillRig rig({{5, {{"1", "abase", "贬低", "GRE"}, {"2", "abate", "减轻", "GRE"}}}});
  rig.StartUp();
  rig.session.SaveSetting(setting_column::kLibrary, "GRE词汇");
  rig.session.SaveSetting(setting_column::kInterval, "5000");
  rig.session.SaveSetting(setting_column::kPosition, "2");
  const std::string path = rig.dir.File("set.mdb");
  ASSERT_EQ(::chmod(path.c_str(), S_IRUSR | S_IRGRP | S_IROTH), 0);
  const std::string before = test_support::ReadFileBytes(path);

  DrillSession session(rig.view, rig.messages);
  ASSERT_NO_THROW(session.OpenWords(rig.dir.File("words.mdb")));
  const std::optional<std::string> told = ThrownText([&] { session.OpenSettings(path); });
  ASSERT_TRUE(told.has_value());
  EXPECT_NE(told->find(path), std::string::npos) << *told;
  EXPECT_NE(told->find("只读"), std::string::npos) << *told;
  EXPECT_NE(told->find("不会被记住"), std::string::npos) << *told;
  EXPECT_TRUE(session.settings_available());
  EXPECT_FALSE(session.remembers_choices());

  RestoreRememberedChoices(session, rig.timer, rig.view);
  session.ShowCurrentRow();
  EXPECT_EQ(rig.view.library_texts.back(), "GRE词汇");
  EXPECT_EQ(rig.timer.interval(), 5000);
  EXPECT_EQ(session.words().library(), "5");
  EXPECT_EQ(rig.view.word, "abate");

  session.SaveSetting(setting_column::kLibrary, "初中英语");
  session.RememberPosition();
  EXPECT_EQ(test_support::ReadFileBytes(path), before);
  EXPECT_TRUE(rig.messages.messages.empty());
}

// An installed program's set.mdb lives in a configuration folder that may
// not exist yet: it is made, for its owner only, on the first run.
TEST(DrillSessionTest, SettingsCreatedWithTheirFolders) {
  DrillRig rig({});
  const std::string config = rig.dir.File("home/.config/lexmira");
  DrillSession session(rig.view, rig.messages);
  EXPECT_NO_THROW(session.OpenSettings(config + "/set.mdb"));
  EXPECT_TRUE(session.remembers_choices());
  struct stat info;
  ASSERT_EQ(::stat(config.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, static_cast<mode_t>(S_IRWXU));
  session.SaveSetting(setting_column::kInterval, "3000");
  EXPECT_EQ(session.settings().ReadSetting(setting_column::kInterval), "3000");
}

// A folder that cannot be made (here a file stands in its way) is told once,
// naming the settings file; choices are then not remembered.
TEST(DrillSessionTest, SettingsFolderThatCannotBeMade) {
  DrillRig rig({});
  const std::string path = rig.dir.File("words.mdb/lexmira/set.mdb");
  DrillSession session(rig.view, rig.messages);
  const std::optional<std::string> told = ThrownText([&] { session.OpenSettings(path); });
  ASSERT_TRUE(told.has_value());
  EXPECT_NE(told->find("无法创建设置文件“" + path), std::string::npos) << *told;
  EXPECT_FALSE(session.settings_available());
  session.SaveSetting(setting_column::kInterval, "3000");
}

// Saves that keep failing throw once; the next failure after a save that
// worked throws again, so the learner hears of each spell of failures once.
TEST(DrillSessionTest, FailedSavesAreToldOncePerSpell) {
  DrillRig rig({});
  rig.StartUp();
  const std::string path = rig.dir.File("set.mdb");
  const auto save = [&](const char* text) {
    rig.session.SaveSetting(setting_column::kInterval, text);
  };
  {
    const test_support::RefusedWrites refused;
    try {
      save("1");
      ADD_FAILURE() << "the first failed save was not told";
    } catch (const SettingNotSaved& failure) {
      const std::string told = failure.what();
      EXPECT_NE(told.find(path), std::string::npos) << told;
      EXPECT_NE(told.find("不会被记住"), std::string::npos) << told;
    }
    EXPECT_NO_THROW(save("15"));
    EXPECT_NO_THROW(save("150"));
  }
  save("1500");
  EXPECT_EQ(rig.session.settings().ReadSetting(setting_column::kInterval), "1500");
  const test_support::RefusedWrites refused;
  EXPECT_THROW(save("15000"), SettingNotSaved);
  EXPECT_NO_THROW(rig.session.RememberPosition());
}

// What can stand where a database is expected without being one: the
// learner is told, in Chinese, what it is; nothing waits on it, and nothing
// is made in its place.
struct NotAFile {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* told;  // part of the explanation
};

const std::vector<NotAFile>& NotFiles() {
  static const std::vector<NotAFile> kCases = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "不是普通文件，而是一个命名管道"},
      {"socket",
       [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(p.size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       },
       "而是一个套接字"},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "而是一个文件夹"},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "而是一个设备"},
      {"link to nothing",
       [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
       ".gone”不存在"},
      {"link loop",
       [](const std::string& p) {
         std::filesystem::create_symlink(p + ".other", p);
         std::filesystem::create_symlink(p, p + ".other");
       },
       "链接绕成了一个圈"},
  };
  return kCases;
}

TEST(DrillSessionTest, WordsThatAreNoFileAreToldWhatTheyAre) {
  for (const NotAFile& kind : NotFiles()) {
    SCOPED_TRACE(kind.name);
    DrillRig rig({});
    const std::string path = rig.dir.File("other-words.mdb");
    kind.make(path);
    DrillSession session(rig.view, rig.messages);
    const std::optional<std::string> told = ThrownText([&] { session.OpenWords(path); });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->rfind("无法打开词库文件“" + path + "”", 0), 0u) << *told;
    EXPECT_NE(told->find(kind.told), std::string::npos) << *told;
    EXPECT_FALSE(session.words().IsOpen());
  }
}

TEST(DrillSessionTest, SettingsThatAreNoFileAreToldAndNothingIsMade) {
  for (const NotAFile& kind : NotFiles()) {
    SCOPED_TRACE(kind.name);
    DrillRig rig({});
    const std::string path = rig.dir.File("other-set.mdb");
    kind.make(path);
    const auto entries = [&] {
      return std::distance(std::filesystem::directory_iterator(rig.dir.path()),
                           std::filesystem::directory_iterator());
    };
    const auto before = entries();
    DrillSession session(rig.view, rig.messages);
    const std::optional<std::string> told = ThrownText([&] { session.OpenSettings(path); });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->rfind("无法使用设置文件“" + path + "”", 0), 0u) << *told;
    EXPECT_NE(told->find(kind.told), std::string::npos) << *told;
    EXPECT_NE(told->find("不会被记住"), std::string::npos) << *told;
    EXPECT_FALSE(session.settings_available());
    EXPECT_EQ(entries(), before);
  }
}

// A set.mdb whose bytes cannot be read is never written to: it is renamed
// aside, a fresh one is made and used, and the learner is told where the
// old one is.
TEST(DrillSessionTest, DamagedSettingsAreSetAsideAndReplaced) {
  const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>>
      kDamages = {
          {"not a database", [](const std::string&) { return std::string(5000, 'x'); }},
          {"cut short", [](const std::string& good) { return good.substr(0, 4096 + 100); }},
          {"catalogue overwritten",
           [](const std::string& good) {
             std::string bad = good;
             std::fill_n(bad.begin() + 2 * 4096, 4096, '\xff');
             return bad;
           }},
      };
  for (const auto& [name, damage] : kDamages) {
    SCOPED_TRACE(name);
    DrillRig rig({});
    const std::string path = rig.dir.File("set.mdb");
    const std::string damaged = damage(test_support::ReadFileBytes(path));
    test_support::WriteFileBytes(path, damaged);

    const std::optional<std::string> told = ThrownText([&] { rig.session.OpenSettings(path); });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->rfind("设置文件“" + path + "”已损坏", 0), 0u) << *told;
    const size_t quoted = told->find("“" + path + ".damaged-");
    ASSERT_NE(quoted, std::string::npos) << *told;
    const size_t start = quoted + std::strlen("“");
    const std::string aside = told->substr(start, told->find("”", start) - start);
    EXPECT_EQ(test_support::ReadFileBytes(aside), damaged);
    EXPECT_TRUE(rig.session.remembers_choices());
    rig.session.SaveSetting(setting_column::kInterval, "3000");
    EXPECT_EQ(rig.Saved(setting_column::kInterval), "3000");
  }
}

// A "main" table without some of the columns: the learner is told once
// which choices will not be remembered; the others still are, and neither
// start-up nor closing raises the missing field's error.
TEST(DrillSessionTest, SettingsWithoutAColumnSayWhatIsNotRemembered) {
  DrillRig rig({{0, {{"1", "apple", "苹果", "n."}, {"2", "bird", "鸟", "n."}}}});
  const std::string path = rig.dir.File("partial-set.mdb");
  ASSERT_NO_FATAL_FAILURE(
      test_support::CreateDatabase(path, {{"main", {test_support::Text("time")}, {{"5000"}}}}));
  ASSERT_NO_THROW(rig.session.OpenWords(rig.dir.File("words.mdb")));
  const std::optional<std::string> told = ThrownText([&] { rig.session.OpenSettings(path); });
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->rfind("设置文件“" + path + "”的“main”表缺少“class”、“id”列", 0), 0u) << *told;
  EXPECT_NE(told->find("ADOTable2: Field 'class' not found"), std::string::npos) << *told;
  EXPECT_NE(told->find("所选的词库和学习位置将不会被记住"), std::string::npos) << *told;

  RestoreRememberedChoices(rig.session, rig.timer, rig.view);
  EXPECT_EQ(rig.timer.interval(), 5000);
  rig.session.SaveSetting(setting_column::kLibrary, "初中英语");
  rig.session.SaveSetting(setting_column::kInterval, "3000");
  rig.session.RememberPosition();
  EXPECT_EQ(rig.session.settings().ReadSetting(setting_column::kInterval), "3000");
}

// Closing on a library without rows keeps the position remembered before.
TEST(DrillSessionTest, EmptyLibraryLeavesTheRememberedPosition) {
  DrillRig rig({{0, std::vector<Word>()}});
  rig.StartUp();
  rig.session.SaveSetting(setting_column::kPosition, "7");
  rig.session.RememberPosition();
  EXPECT_EQ(rig.Saved(setting_column::kPosition), "7");
}

}  // namespace
}  // namespace lexmira::testing
