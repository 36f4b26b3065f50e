// What the data layer's file operations do when they cannot: each failure
// reaches the caller as an Error naming the file, and nothing in the way is
// overwritten.
#include "data/damaged_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/error.h"
#include "data/file_checks.h"
#include "data/settings_schema.h"
#include "file_bytes.h"
#include "scratch_dir.h"
#include "thrown_text.h"

namespace lexmira {
namespace {

using ::testing::HasSubstr;
using ::testing::Optional;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// The text of the Error that `action` throws.
std::optional<std::string> ErrorText(const std::function<void()>& action) {
  return test_support::ThrownText<Error>(action);
}

// Each call moves the file to a new name starting with path + ".damaged-". Rewriting the path
// between the two calls shows the second copy does not overwrite the first.
TEST(DamagedFileTest, SetAsideKeepsEveryEarlierCopy) {
  ScratchDir dir;
  const std::string path = dir.File("set.mdb");
  WriteFileBytes(path, "first");
  const std::string first = SetAsideDamagedFile(path);
  WriteFileBytes(path, "second");
  const std::string second = SetAsideDamagedFile(path);

  EXPECT_THAT(first, ::testing::StartsWith(path + ".damaged-"));
  EXPECT_THAT(second, ::testing::StartsWith(path + ".damaged-"));
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFileBytes(first), "first");
  EXPECT_EQ(ReadFileBytes(second), "second");
  // After the second move nothing is left at the path; the data lives only in the two set-aside
  // copies.
  EXPECT_FALSE(FileExists(path));
}

TEST(DamagedFileTest, FailuresAreErrorsNamingTheFile) {
  ScratchDir dir;
  const std::string missing = dir.File("gone.mdb");
  const std::string existing = dir.File("set.mdb");
  WriteFileBytes(existing, "not a database");
  // A plain file named "plain" stands where a folder is needed, so no folder can be created under
  // it.
  const std::string blocked = dir.File("plain") + "/config";
  WriteFileBytes(dir.File("plain"), "a file where a folder should be");

  EXPECT_THAT(ErrorText([&] { SetAsideDamagedFile(missing); }),
              Optional(HasSubstr(missing + ": cannot rename it to ")));
  EXPECT_EQ(ErrorText([&] { CreateSettingsDatabase(existing); }),
            existing + ": file already exists");
  // The refused create left the existing bytes as they were.
  EXPECT_EQ(ReadFileBytes(existing), "not a database");
  // Only the blocked path and its colon are checked, not the reason text that follows them.
  EXPECT_THAT(ErrorText([&] { CreateFolders(blocked + "/deeper"); }),
              Optional(HasSubstr(blocked + ": ")));
}

}  // namespace
}  // namespace lexmira
