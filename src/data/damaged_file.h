// Setting a damaged database aside: it is never written over or deleted,
// only renamed beside itself to "<file>.damaged-YYYYMMDD-HHMMSS" (local
// time), so that whatever it still holds can be taken out by hand and a
// fresh file can take its name.
#pragma once

#include <ctime>
#include <string>

#include "jet/status.h"

namespace lexmira {

// The name the file at `path` gets when set aside at `when`.
std::string DamagedFileName(const std::string& path, std::time_t when);

// Renames the file at `path` to DamagedFileName(path, now), or, when that
// name is taken, to the same with "-2", "-3" … after it; never replaces a
// file. *aside receives the new path.
jet::Status SetAsideDamagedFile(const std::string& path, std::string* aside);

}  // namespace lexmira
