#include "data/damaged_file.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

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
  char stamp[sizeof "YYYYMMDD-HHMMSS"];
  std::strftime(stamp, sizeof stamp, kStampFormat, &local);
  return path + kDamagedInfix + stamp;
}

jet::Status SetAsideDamagedFile(const std::string& path, std::string* aside) {
  const std::string base = DamagedFileName(path, std::time(nullptr));
  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
      *aside = name;
      return jet::SyncDirectoryOf(name);
    }
    if (errno != EEXIST) {
      return jet::Status::IOError(path + ": cannot rename it to " + name + ": " +
                                  std::strerror(errno));
    }
  }
  return jet::Status::IOError(path + ": cannot set it aside: every name like " + base +
                              " is taken");
}

}  // namespace lexmira
