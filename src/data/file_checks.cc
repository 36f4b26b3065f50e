/*
 * Answers file-system questions with stat, lstat and access, never opening the file. It checks
 * whether a path exists, what kind of thing stands there and whether it may be written, and it
 * creates a chain of folders.
 */
#include "data/file_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "data/error.h"

namespace lexmira {
namespace {

// If none of these three bits is set, IsWritable reports false even when access() would allow the
// write.
constexpr mode_t kAnyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

PathState InspectPath(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return {PathState::kRegularFile, ""};
    if (S_ISDIR(info.st_mode)) return {PathState::kNotAFile, "文件夹"};
    if (S_ISFIFO(info.st_mode)) return {PathState::kNotAFile, "命名管道"};
    if (S_ISSOCK(info.st_mode)) return {PathState::kNotAFile, "套接字"};
    return {PathState::kNotAFile, "设备"};
  }
  // errno is saved here because the lstat and strerror calls below may change it.
  const int error = errno;
  if (error == ELOOP) return {PathState::kLinkLoop, ""};
  // stat follows links, so ENOENT together with an lstat that finds a link means the link's target
  // is missing; if read_symlink fails, the detail is left empty.
  if (error == ENOENT && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::error_code ignored;
    return {PathState::kDanglingLink, std::filesystem::read_symlink(path, ignored).string()};
  }
  if (error == ENOENT) return {PathState::kMissing, ""};
  // Any other errno, such as a permission refusal, is reported with strerror's text.
  return {PathState::kUnreachable, std::strerror(error)};
}

bool IsWritable(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  // Both tests must pass: at least one write bit set, and the process actually allowed to write.
  return (info.st_mode & kAnyWritePermission) != 0 && ::access(path.c_str(), W_OK) == 0;
}

void CreateFolders(const std::string& path) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    folder /= part;
    // Iterating "/a/b" gives "/", "a", "b", so the prefixes "/", "/a" and "/a/b" are each checked
    // in turn. Parts that already exist are skipped, and an empty trailing part from a final slash
    // is skipped too.
    if (part.empty() || FileExists(folder.string())) continue;
    // EEXIST is tolerated because another process may create the same folder between the check and
    // mkdir.
    if (::mkdir(folder.c_str(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
      throw Error(folder.string() + ": " + std::strerror(errno));
    }
  }
}

}  // namespace lexmira
