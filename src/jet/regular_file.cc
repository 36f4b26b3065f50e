#include "jet/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace jet {

namespace {

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// Said the same whether opening failed on something that is not a file or
// opening succeeded and found one.
Status NotARegularFile(const std::string& path, mode_t mode) {
  return Status::InvalidArgument(path + ": not a regular file (" + KindOfFile(mode) + ")");
}

}  // namespace

Status OpenRegularFile(const std::string& path, int flags, int* fd, struct stat* info) {
  // O_NONBLOCK keeps open() from waiting for a pipe's writer; it is taken
  // off again once the file is known to be a regular one.
  const int opened = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) {
    const int error = errno;
    if (error == ENOENT) return Status::NotFound(path + ": no such file");
    if (::stat(path.c_str(), info) == 0 && !S_ISREG(info->st_mode)) {
      return NotARegularFile(path, info->st_mode);
    }
    return Status::IOError(path + ": cannot open: " + std::strerror(error));
  }
  if (::fstat(opened, info) != 0) {
    Status s = Status::IOError(path + ": cannot read the size of: " + std::strerror(errno));
    ::close(opened);
    return s;
  }
  if (!S_ISREG(info->st_mode)) {
    ::close(opened);
    return NotARegularFile(path, info->st_mode);
  }
  ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
  *fd = opened;
  return Status::OK();
}

}  // namespace jet
