// Setting a damaged database aside: it is never written over or deleted,
// only renamed beside itself to "<file>.damaged-YYYYMMDD-HHMMSS" (local
// time), so that whatever it still holds can be taken out by hand and a
// fresh file can take its name.
#pragma once

#include <ctime>
#include <string>

namespace lexmira {

// The name the file at `path` gets when set aside at `when`.
std::string DamagedFileName(const std::string& path, std::time_t when);

// Renames the file at `path` to DamagedFileName(path, now), or, when that
// name is taken, to the same with "-2", "-3" … after it; never replaces a
// file. Returns the new path; throws Error with the reason when the file
// cannot be renamed.
std::string SetAsideDamagedFile(const std::string& path);

}  // namespace lexmira
