// What the learner is told, in Chinese first, when one of the two database
// files cannot serve: each text names the file, says what happened and
// what the learner can do about it.
#pragma once

#include <string>
#include <vector>

#include "data/file_checks.h"

namespace lexmira::store_messages {

// Said after every text about set.mdb that leaves choices unremembered.
inline constexpr char kChoicesNotRemembered[] = "\n所选的词库、时间间隔和学习位置将不会被记住。";

// words.mdb is absent, a broken or looping link, or not a file at all.
std::string WordsFileUnusable(const std::string& path, const PathState& state);
// words.mdb is a file, but the store could not open it (`reason`).
std::string WordsFileNotOpened(const std::string& path, const std::string& reason);
// The same for set.mdb, which then can be neither read nor created.
std::string SettingsFileUnusable(const std::string& path, const PathState& state);

// set.mdb could not be opened when it `existed`, or else not created
// (`reason`: the store's error).
std::string SettingsFileNotOpened(const std::string& path, bool existed,
                                  const std::string& reason);
// set.mdb is read-only: its choices are restored but no new ones saved.
std::string SettingsFileReadOnly(const std::string& path);
// A choice could not be written to set.mdb (`reason`).
std::string SettingNotWritten(const std::string& path, const std::string& reason);

// set.mdb could not be read (`reason`) and was renamed to `aside`; a fresh
// one took its place.
std::string DamagedSettingsSetAside(const std::string& path, const std::string& reason,
                                    const std::string& aside);
// The same, but no fresh one could be made (`problem`).
std::string DamagedSettingsNotReplaced(const std::string& path, const std::string& reason,
                                       const std::string& aside, const std::string& problem);
// set.mdb could not be read and was left where it is because it is
// read-only, or because renaming it failed (`problem`).
std::string DamagedSettingsKeptReadOnly(const std::string& path, const std::string& reason);
std::string DamagedSettingsKeptNotRenamed(const std::string& path, const std::string& reason,
                                          const std::string& problem);

// The known-word marks in set.mdb could not be read (`reason`: the store's
// error); marks made now last for the run only.
std::string KnownMarksNotRead(const std::string& reason);

// Table "main" of set.mdb lacks these columns (names as in set.mdb).
std::string SettingsColumnsMissing(const std::string& path,
                                   const std::vector<std::string>& columns);

}  // namespace lexmira::store_messages
