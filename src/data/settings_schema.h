// The settings database set.mdb: table "main" with the Text columns "class",
// "time" and "id", and no rows until the first setting is saved.
#pragma once

#include <string>

namespace lexmira {

// Creates set.mdb at `path`, which must not exist. The file appears whole or
// not at all: it is built beside `path` and renamed into place. Throws Error
// naming the file and the reason when it cannot be made.
void CreateSettingsDatabase(const std::string& path);

}  // namespace lexmira
