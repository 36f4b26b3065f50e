// Something that is not a regular file where a database or a word list is
// expected (a named pipe, a socket, a folder, a device) is refused at once
// with a message naming it, by the engine and by every lexmira-mdb command.
// A named pipe once made both wait forever; the TIMEOUT of this test binary
// is the guard against that.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "jet/database.h"
#include "mdbtools_csv.h"
#include "scratch_dir.h"
#include "writer_test_util.h"
#include "file_bytes.h"

namespace {

using jet_test::ShellQuote;

enum class Kind { kPipe, kSocket, kFolder, kDevice };

struct Case {
  const char* name;
  Kind kind;
  const char* described;  // what the message calls it
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Makes the special file `kind` at `path` (a device is linked to /dev/null).
void Make(Kind kind, const std::string& path) {
  switch (kind) {
    case Kind::kPipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
      break;
    case Kind::kSocket: {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, path.c_str());
      ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
          << std::strerror(errno);
      ::close(fd);
      break;
    }
    case Kind::kFolder:
      ASSERT_TRUE(std::filesystem::create_directory(path));
      break;
    case Kind::kDevice:
      std::filesystem::create_symlink("/dev/null", path);
      break;
  }
}

class SpecialFile : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { Make(GetParam().kind, path_); }

  void ExpectNamed(const std::string& message) const {
    EXPECT_NE(message.find(path_), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("not a regular file (") + GetParam().described + ")"),
              std::string::npos)
        << message;
  }

  test_support::ScratchDir dir_;
  const std::string path_ = dir_.File("x.mdb");
};

TEST_P(SpecialFile, EngineRefusesItForReadingAndWriting) {
  for (jet::OpenMode mode : {jet::OpenMode::kReadOnly, jet::OpenMode::kReadWrite}) {
    std::unique_ptr<jet::Database> db;
    const jet::Status s = jet::Database::Open(path_, mode, &db);
    EXPECT_EQ(s.code(), jet::Status::Code::kInvalidArgument);
    ExpectNamed(s.message());
  }
}

TEST_P(SpecialFile, EveryToolCommandRefusesIt) {
  const std::string file = ShellQuote(path_);
  for (const std::string& arguments :
       {"tables " + file, "export " + file + " main", "set " + file + " main time 1500"}) {
    SCOPED_TRACE(arguments);
    const std::string err_file = dir_.File("stderr.txt");
    int code = 0;
    jet_test::RunCommand(std::string(LEXMIRA_MDB_TOOL) + " " + arguments + " 2>" +
                             ShellQuote(err_file) + " </dev/null",
                         &code);
    EXPECT_EQ(code, 1);
    ExpectNamed(test_support::ReadFileBytes(err_file));
  }
}

// A word list given to build-words that is no file: nothing is built.
TEST_P(SpecialFile, BuildWordsRefusesItAsAWordList) {
  const std::string lists = dir_.File("lists");
  std::filesystem::create_directory(lists);
  std::filesystem::rename(path_, lists + "/0.tsv");
  const std::string out = dir_.File("words.mdb");
  const std::string err_file = dir_.File("stderr.txt");
  int code = 0;
  jet_test::RunCommand(std::string(LEXMIRA_MDB_TOOL) + " build-words " + ShellQuote(out) + " " +
                           ShellQuote(lists) + " 2>" + ShellQuote(err_file),
                       &code);
  EXPECT_EQ(code, 1);
  const std::string message = test_support::ReadFileBytes(err_file);
  EXPECT_NE(message.find(lists + "/0.tsv: not a regular file"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(out));
}

const Case kCases[] = {
    {"NamedPipe", Kind::kPipe, "a named pipe"},
    {"Socket", Kind::kSocket, "a socket"},
    {"Folder", Kind::kFolder, "a folder"},
    {"Device", Kind::kDevice, "a device"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
