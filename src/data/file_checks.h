// File-system questions the stores ask before opening or creating a file.
#pragma once

#include <string>

namespace lexmira {

bool FileExists(const std::string& path);

// What stands at a path where a database file is expected, looked at
// without opening it (a named pipe would wait).
struct PathState {
  enum Kind {
    kRegularFile,  // a file, reached directly or through links
    kMissing,      // nothing at all at the path
    kDanglingLink, // a symbolic link to nothing; `detail` is its target
    kLinkLoop,     // symbolic links that lead round in a circle
    kNotAFile,     // a folder, pipe, socket or device; `detail` says which (Chinese)
    kUnreachable,  // the system refused to look; `detail` is its reason
  };
  Kind kind;
  std::string detail;
};
PathState InspectPath(const std::string& path);

// Whether this process may write to the file or folder at `path`, and it is
// not marked read-only: a file or folder without any write permission is
// treated as read-only even for a user whom the system would let write, as a
// learner who write-protects set.mdb means it.
bool IsWritable(const std::string& path);

// Creates the folder `path` and any missing parents, each readable by its
// owner only, as the learner's own configuration folders are. Throws Error
// naming the folder and the system's reason when one cannot be made.
void CreateFolders(const std::string& path);

}  // namespace lexmira
