/*
 * Puts a newly built file under its final name and makes the change survive a power cut.
 * BuildFileIntoPlace first clears a leftover `.partial` file beside the target. It then lets the
 * callback write into that file and hands it to MoveFileIntoPlace. That function either renames it
 * over the target or hard-links and unlinks it so that an existing target is kept. Both paths end
 * with SyncDirectoryOf fsyncing the containing directory. If any step fails, the partial file is
 * removed.
 */
#include "jet/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace jet {

namespace {

// Where a new file is built before it is moved into place.
constexpr char kPartialSuffix[] = ".partial";

}  // namespace

Status SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare name means the current directory and a name directly under the root means "/": "db.mdb"
  // gives "." and "/db.mdb" gives "/".
  const std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Status::IOError(dir + ": cannot open the directory: " + std::strerror(errno));
  const bool synced = ::fsync(fd) == 0;
  // errno is saved before close, which could overwrite it.
  const int error = errno;
  ::close(fd);
  if (!synced) return Status::IOError(dir + ": cannot sync the directory: " + std::strerror(error));
  return Status::OK();
}

Status MoveFileIntoPlace(const std::string& from, const std::string& to, Existing existing) {
  if (existing == Existing::kReplace) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      return Status::IOError(to + ": cannot put the new file in place: " + std::strerror(errno));
    }
  } else {
    // A hard link never replaces an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
      if (errno == EEXIST) return Status::InvalidArgument(to + ": file already exists");
      return Status::IOError(to + ": cannot put the new file in place: " + std::strerror(errno));
    }
    ::unlink(from.c_str());
  }
  return SyncDirectoryOf(to);
}

Status BuildFileIntoPlace(const std::string& to, Existing existing,
                          const std::function<Status(const std::string& partial)>& build) {
  const std::string partial = to + kPartialSuffix;
  ::unlink(partial.c_str());
  Status s = build(partial);
  if (s.ok()) s = MoveFileIntoPlace(partial, to, existing);
  if (!s.ok()) ::unlink(partial.c_str());
  return s;
}

}  // namespace jet
