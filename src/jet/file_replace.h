// Putting a newly built database file in place in one step: readers see the
// old file or the whole new one, never a part, and the change survives a
// power cut.
#pragma once

#include <functional>
#include <string>

#include "jet/status.h"

namespace jet {

enum class Existing { kReplace, kKeep };

// Moves the finished file `from` to `to` (same directory) and syncs the
// directory. With Existing::kKeep an existing `to` is left alone and the
// call fails with InvalidArgument naming it.
Status MoveFileIntoPlace(const std::string& from, const std::string& to, Existing existing);

// Builds a new file for `to` beside it, by calling `build` with the name to
// build it under, then moves it into place as MoveFileIntoPlace does. What an
// unfinished earlier attempt left under that name goes first, and whatever
// was built is removed again when any step fails.
Status BuildFileIntoPlace(const std::string& to, Existing existing,
                          const std::function<Status(const std::string& partial)>& build);

// Makes the creation or removal of names in the folder holding `path`
// survive a power cut.
Status SyncDirectoryOf(const std::string& path);

}  // namespace jet
