/*
 * Builds a set-aside name from a local-time stamp and renames a damaged database to it. When that
 * name is taken, it tries numbered names, and it never replaces a file. After a successful rename,
 * the folder holding the new name is synced before the name is returned.
 */
#include "data/damaged_file.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "data/error.h"
#include "data/status_error.h"
#include "jet/file_replace.h"

namespace lexmira {

namespace {

constexpr char kDamagedInfix[] = ".damaged-";
constexpr char kStampFormat[] = "%Y%m%d-%H%M%S";
constexpr int kMaxTries = 100;

}  // namespace

std::string DamagedFileName(const std::string& path, std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  // With a four-digit year the stamp is 8 digits, a dash and 6 digits: 15 characters plus the
  // terminator, exactly the size of this pattern literal.
  char stamp[sizeof "YYYYMMDD-HHMMSS"];
  std::strftime(stamp, sizeof stamp, kStampFormat, &local);
  return path + kDamagedInfix + stamp;
}

std::string SetAsideDamagedFile(const std::string& path) {
  const std::string base = DamagedFileName(path, std::time(nullptr));
  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // RENAME_NOREPLACE makes the kernel check and rename in one step, failing with EEXIST rather
    // than overwriting, so a file that appears between tries is not lost.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
      ThrowIfFailed(jet::SyncDirectoryOf(name));
      return name;
    }
    // Only a taken name moves on to the next try; any other errno ends the attempt with the
    // system's reason.
    if (errno != EEXIST) {
      throw Error(path + ": cannot rename it to " + name + ": " + std::strerror(errno));
    }
  }
  // Reached after base, base-2 … base-100 have all been taken.
  throw Error(path + ": cannot set it aside: every name like " + base + " is taken");
}

}  // namespace lexmira
