#include "drill/remembered_choices.h"

#include <cstdint>
#include <optional>
#include <string>

#include "data/columns.h"
#include "data/library_catalog.h"
#include "data/str_to_int.h"
#include "data/text_trim.h"

namespace lexmira {
namespace {

// The remembered interval, when the stored text is one the interval box
// would take (an integer, after trimming) and a timer can tick on (not
// negative).
std::optional<int> RememberedInterval(const std::string& time_text) {
  const std::optional<int32_t> value = TryStrToInt(Trim(time_text));
  if (!value || *value < 0) return std::nullopt;
  return *value;
}

}  // namespace

// The remembered library is opened for real and a valid remembered interval
// becomes the timer's, so that the boxes never claim what the drill does not
// do.
void RestoreRememberedChoices(DrillSession& session, DrillTimer& timer, DrillView& view) {
  const SettingsStore& settings = session.settings();
  if (!settings.IsOpen()) return;
  // A column that "main" lacks remembers nothing (the learner was told).
  auto remembered = [&settings](const char* column) {
    return settings.HasColumn(column) ? settings.ReadSetting(column) : std::string();
  };
  WordStore& words = session.words();
  const std::string library_name = remembered(setting_column::kLibrary);
  if (!library_name.empty()) {
    view.SetLibraryText(library_name);
    const LibraryEntry* library = FindLibrary(library_name);
    if (library != nullptr && words.IsOpen()) words.OpenLibrary(std::string(library->table));
  }
  const std::string time = remembered(setting_column::kInterval);
  if (!time.empty()) {
    view.SetIntervalText(time);
    if (const std::optional<int> interval = RememberedInterval(time)) timer.SetInterval(*interval);
  }
  const std::string id = remembered(setting_column::kPosition);
  if (!id.empty() && words.IsOpen()) words.LocateId(id);
}

}  // namespace lexmira
