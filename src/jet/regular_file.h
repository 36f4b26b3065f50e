// Opening a path that must be a regular file, without ever waiting on what
// stands there instead: a named pipe with no writer would block open() and
// read() forever, a device could be read without end.
#pragma once

#include <sys/stat.h>

#include <string>

#include "jet/status.h"

namespace jet {

// Opens `path` with `flags` (O_RDONLY or O_RDWR, plus O_CLOEXEC and the
// like) and fills *info. Anything but a regular file is refused with
// InvalidArgument "<path>: not a regular file (a named pipe)" (or a folder,
// a socket, a device); a missing path with NotFound "<path>: no such file".
Status OpenRegularFile(const std::string& path, int flags, int* fd, struct stat* info);

}  // namespace jet
