/*
 * Gives each test its own program folder in a scratch directory, with paths returned as QStrings
 * decoded from the file system's encoding. Word tables and bare settings tables go through the
 * test database writer, which aborts the run if it fails. WriteSettings creates set.mdb first and
 * then saves each non-empty field through SettingsStore. ReadSettings opens the file afresh on
 * every call, so it sees whatever the program last wrote.
 */
#include "program_dir.h"

#include <QFile>
#include "data/settings_schema.h"
#include "data/settings_store.h"
#include "mdb_fixture.h"

namespace lexmira::testing {
namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A fixture that cannot be written leaves nothing to test.
void Check(const jet::Status& status) {
  if (!status.ok()) qFatal("fixture: %s", status.message().c_str());
}

}  // namespace

QString ProgramDir::path() const { return QFile::decodeName(dir_.path().c_str()); }

QString ProgramDir::FilePath(const char* name) const {
  return QFile::decodeName(dir_.File(name).c_str());
}

DatabaseLocations ProgramDir::databases() const { return DatabasesBeside(dir_.path()); }

void ProgramDir::WriteWords(const std::map<int, std::vector<WordRow>>& tables) {
  Check(test_support::WriteWordsDatabase(Native(FilePath("words.mdb")), tables));
}

void ProgramDir::WriteSettings(const Settings& settings) {
  const std::string path = Native(FilePath("set.mdb"));
  CreateSettingsDatabase(path);
  SettingsStore store;
  store.Open(path);
  const std::pair<const char*, const std::string*> cells[] = {
      {"class", &settings.word_class}, {"time", &settings.time}, {"id", &settings.id}};
  // Each column is saved on its own, and an empty field is skipped so its cell stays null; for
  // example, Settings{"", "", "3"} writes only "id".
  for (const auto& [column, text] : cells) {
    if (!text->empty()) store.SaveSetting(column, *text);
  }
}

void ProgramDir::WriteSettingsTable(const std::vector<std::string>& columns) {
  // The table starts with no columns and no rows and gets only the named text columns, so set.mdb
  // holds an empty settings table that lacks every column left out.
  test_support::TableFixture main{std::string(SettingsStore::kTableName), {}, {}};
  for (const std::string& column : columns) main.columns.push_back(test_support::Text(column));
  Check(test_support::WriteDatabase(Native(FilePath("set.mdb")), {main}));
}

Settings ProgramDir::ReadSettings() const {
  SettingsStore store;
  store.Open(Native(FilePath("set.mdb")));
  return {store.ReadSetting("class"), store.ReadSetting("time"), store.ReadSetting("id")};
}

}  // namespace lexmira::testing
