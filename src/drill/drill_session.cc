/*
 * Opens the word and settings databases for a run, turning each failure into an Error whose text
 * is shown to the learner. OpenSettings creates a missing file. On a DamagedFileError it sets the
 * file aside and builds a fresh one, and that path always ends in a thrown message. Every settings
 * write goes through Save, so a run of failing writes is reported once. RememberPosition saves the
 * current word's id through SaveSetting, which does nothing when choices are not remembered.
 */
#include "drill/drill_session.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "data/columns.h"
#include "data/damaged_file.h"
#include "data/error.h"
#include "data/file_checks.h"
#include "data/settings_schema.h"
#include "drill/shown_row.h"
#include "drill/store_messages.h"

namespace lexmira {
namespace {

// These are the columns OpenSettings requires; when any are absent, one error lists every missing
// name.
constexpr const char* kSettingColumns[] = {setting_column::kLibrary, setting_column::kInterval,
                                           setting_column::kPosition};

}  // namespace

DrillSession::DrillSession(DrillView& view, MessageSink& messages)
    : view_(view), messages_(messages) {}

void DrillSession::OpenWords(const std::string& path) {
  const PathState state = InspectPath(path);
  // Apart from a regular file, only kUnreachable goes on, leaving the open attempt to produce the
  // error.
  if (state.kind != PathState::kRegularFile && state.kind != PathState::kUnreachable) {
    throw Error(store_messages::WordsFileUnusable(path, state));
  }
  try {
    words_.SetDatabasePath(path);
    words_.OpenLibrary(kFirstLibraryTable);
  } catch (const Error& error) {
    throw Error(store_messages::WordsFileNotOpened(path, error.what()));
  }
}

void DrillSession::OpenSettings(const std::string& path) {
  settings_path_ = path;
  const PathState state = InspectPath(path);
  if (state.kind != PathState::kRegularFile && state.kind != PathState::kMissing &&
      state.kind != PathState::kUnreachable) {
    throw Error(store_messages::SettingsFileUnusable(path, state));
  }
  // This is taken before the file is created, so the error text can tell an existing file from a
  // newly created one.
  const bool existed = state.kind == PathState::kRegularFile;
  try {
    if (!existed) CreateSettings(path);
    settings_.Open(path);
  } catch (const DamagedFileError& error) {
    ReplaceDamagedSettings(path, error.what());
  } catch (const Error& error) {
    throw Error(store_messages::SettingsFileNotOpened(path, existed, error.what()));
  }
  // This is reached only when Open succeeded, since ReplaceDamagedSettings always throws.
  if (settings_.read_only()) throw Error(store_messages::SettingsFileReadOnly(path));
  std::vector<std::string> missing;
  for (const char* column : kSettingColumns) {
    if (!settings_.HasColumn(column)) missing.push_back(column);
  }
  if (!missing.empty()) throw Error(store_messages::SettingsColumnsMissing(path, missing));
}

void DrillSession::CreateSettings(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  CreateFolders(folder);
  CreateSettingsDatabase(path);
}

// A damaged set.mdb is never written to: it keeps its name only when it
// cannot be renamed, or when the learner made it read-only.
void DrillSession::ReplaceDamagedSettings(const std::string& path, const std::string& reason) {
  // This is checked before renaming, so a read-only damaged file is left under its name and
  // untouched.
  if (!IsWritable(path)) throw Error(store_messages::DamagedSettingsKeptReadOnly(path, reason));
  std::string aside;
  try {
    aside = SetAsideDamagedFile(path);
  } catch (const Error& error) {
    throw Error(store_messages::DamagedSettingsKeptNotRenamed(path, reason, error.what()));
  }
  try {
    CreateSettings(path);
    settings_.Open(path);
  } catch (const Error& error) {
    throw Error(store_messages::DamagedSettingsNotReplaced(path, reason, aside, error.what()));
  }
  throw Error(store_messages::DamagedSettingsSetAside(path, reason, aside));
}

void DrillSession::ShowCurrentRow() {
  if (words_.IsOpen()) ShowRow(words_, WordForm::kAsStored, view_, messages_);
}

void DrillSession::SaveSetting(const char* column, const std::string& text) {
  if (!remembers_choices() || !settings_.HasColumn(column)) return;
  Save([&] { settings_.SaveSetting(column, text); });
}

void DrillSession::Save(const std::function<void()>& write) {
  try {
    write();
  } catch (const Error& error) {
    // exchange sets the flag and returns its old value: the first failure throws, and later ones
    // return quietly until a successful write clears the flag.
    if (std::exchange(save_failure_told_, true)) return;
    throw SettingNotSaved(store_messages::SettingNotWritten(settings_path_, error.what()));
  }
  save_failure_told_ = false;
}

// An empty library has no row, hence no position: the one remembered
// before stays.
void DrillSession::RememberPosition() {
  if (!words_.IsOpen()) return;
  const std::string id = words_.Field(word_column::kId);
  // An empty id (no row, or a null id) saves nothing, so the previously remembered position stays.
  if (!id.empty()) SaveSetting(setting_column::kPosition, id);
}

}  // namespace lexmira
