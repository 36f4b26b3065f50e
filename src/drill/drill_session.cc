#include "drill/drill_session.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "data/columns.h"
#include "data/damaged_file.h"
#include "data/error.h"
#include "data/file_checks.h"
#include "data/library_catalog.h"
#include "data/settings_schema.h"
#include "data/str_to_int.h"
#include "data/text_trim.h"
#include "drill/shown_row.h"
#include "drill/store_messages.h"

namespace lexmira {
namespace {

using store_messages::kChoicesNotRemembered;
constexpr char kChangesNotRemembered[] = "\n在能够写入之前，所做的更改将不会被记住。";

constexpr const char* kSettingColumns[] = {setting_column::kLibrary, setting_column::kInterval,
                                           setting_column::kPosition};

// The remembered interval, when the stored text is one the interval box
// would take (an integer, after trimming) and a timer can tick on (not
// negative).
std::optional<int> RememberedInterval(const std::string& time_text) {
  const std::optional<int32_t> value = TryStrToInt(Trim(time_text));
  if (!value || *value < 0) return std::nullopt;
  return *value;
}

}  // namespace

DrillSession::DrillSession(DrillView& view, DrillTimer& timer, MessageSink& messages)
    : view_(view), timer_(timer), messages_(messages) {}

void DrillSession::OpenWords(const std::string& path) {
  const PathState state = InspectPath(path);
  if (state.kind != PathState::kRegularFile && state.kind != PathState::kUnreachable) {
    throw Error(store_messages::WordsFileUnusable(path, state));
  }
  try {
    words_.SetDatabasePath(path);
    words_.OpenLibrary(kFirstLibraryTable);
  } catch (const Error& error) {
    throw Error("无法打开词库文件“" + path + "”：" + error.what());
  }
}

void DrillSession::OpenSettings(const std::string& path) {
  settings_path_ = path;
  const PathState state = InspectPath(path);
  if (state.kind != PathState::kRegularFile && state.kind != PathState::kMissing &&
      state.kind != PathState::kUnreachable) {
    throw Error(store_messages::SettingsFileUnusable(path, state));
  }
  const bool existed = state.kind == PathState::kRegularFile;
  try {
    if (!existed) CreateSettings(path);
    settings_.Open(path);
  } catch (const DamagedFileError& error) {
    ReplaceDamagedSettings(path, error.what());
  } catch (const Error& error) {
    const std::string problem = existed ? "无法打开设置文件“" : "无法创建设置文件“";
    throw Error(problem + path + "”：" + error.what() + kChoicesNotRemembered);
  }
  if (settings_.read_only()) {
    throw Error("设置文件“" + path + "”是只读的。" + kChoicesNotRemembered);
  }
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
  if (!IsWritable(path)) {
    throw Error(store_messages::DamagedSettingsKept(path, reason, "这个文件是只读的"));
  }
  std::string aside;
  try {
    aside = SetAsideDamagedFile(path);
  } catch (const Error& error) {
    throw Error(store_messages::DamagedSettingsKept(
        path, reason, std::string("无法把它改名保存（") + error.what() + "）"));
  }
  try {
    CreateSettings(path);
    settings_.Open(path);
  } catch (const Error& error) {
    throw Error(store_messages::DamagedSettingsSetAside(path, reason, aside) +
                "\n但无法新建设置文件（" + error.what() + "）。" + kChoicesNotRemembered);
  }
  throw Error(store_messages::DamagedSettingsSetAside(path, reason, aside));
}

// The remembered library is opened for real and a valid remembered interval
// becomes the timer's, so that the boxes never claim what the drill does not
// do.
void DrillSession::RestoreRememberedChoices() {
  if (!settings_.IsOpen()) return;
  // A column that "main" lacks remembers nothing (the learner was told).
  auto remembered = [this](const char* column) {
    return settings_.HasColumn(column) ? settings_.ReadSetting(column) : std::string();
  };
  const std::string library_name = remembered(setting_column::kLibrary);
  if (!library_name.empty()) {
    view_.SetLibraryText(library_name);
    const LibraryEntry* library = FindLibrary(library_name);
    if (library != nullptr && words_.IsOpen()) words_.OpenLibrary(std::string(library->table));
  }
  const std::string time = remembered(setting_column::kInterval);
  if (!time.empty()) {
    view_.SetIntervalText(time);
    if (const std::optional<int> interval = RememberedInterval(time)) timer_.SetInterval(*interval);
  }
  const std::string id = remembered(setting_column::kPosition);
  if (!id.empty() && words_.IsOpen()) words_.LocateId(id);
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
    if (std::exchange(save_failure_told_, true)) return;
    throw SettingNotSaved("无法写入设置文件“" + settings_path_ + "”：" + error.what() +
                          kChangesNotRemembered);
  }
  save_failure_told_ = false;
}

// An empty library has no row, hence no position: the one remembered
// before stays.
void DrillSession::RememberPosition() {
  if (!words_.IsOpen()) return;
  const std::string id = words_.Field(word_column::kId);
  if (!id.empty()) SaveSetting(setting_column::kPosition, id);
}

}  // namespace lexmira
