// lexmira-mdb build-words OUT DIR: words.mdb from one word list per library
// of the catalogue, DIR/<table>.tsv (a header line, then word, meaning and
// class separated by tabs). Each list becomes the library's table, with "id"
// counting its rows from 1 and "mean" stored enciphered (a Memo column: the
// hex text of a long meaning passes the 255 characters of a Text column). The
// file is built beside OUT and renamed over it only when complete.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/columns.h"
#include "data/gbk_text.h"
#include "data/library_catalog.h"
#include "data/meaning_cipher.h"
#include "jet/database.h"
#include "jet/file_replace.h"
#include "jet/regular_file.h"
#include "jet/table.h"

namespace lexmira_mdb {

namespace {

constexpr uint16_t kWordLength = 255;
constexpr char kFieldSeparator = '\t';
constexpr size_t kFieldCount = 3;
constexpr size_t kReadChunk = 64 * 1024;

std::vector<jet::ColumnSpec> WordColumns() {
  return {{lexmira::word_column::kId, jet::ColumnType::kLongInteger},
          {lexmira::word_column::kWord, jet::ColumnType::kText, kWordLength},
          {lexmira::word_column::kMeaning, jet::ColumnType::kMemo},
          {lexmira::word_column::kClass, jet::ColumnType::kText, kWordLength}};
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(kFieldSeparator, start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// The bytes of a regular file; a pipe or device at its name is refused
// rather than waited on or read without end.
jet::Status ReadWholeFile(const std::string& path, std::string* text) {
  int fd;
  struct stat info;
  if (jet::Status s = jet::OpenRegularFile(path, O_RDONLY | O_CLOEXEC, &fd, &info); !s.ok()) {
    return s;
  }
  jet::Status s;
  char buffer[kReadChunk];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) s = jet::Status::IOError(path + ": cannot read: " + std::strerror(errno));
    if (got <= 0) break;
    text->append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return s;
}

// Reads one list into rows of the word table; a failure names the file and
// line.
jet::Status ReadList(const std::string& path, std::vector<jet::RowValues>* rows) {
  std::string text;
  if (jet::Status s = ReadWholeFile(path, &text); !s.ok()) return s;
  std::istringstream in(text);
  std::string line;
  size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 || line.empty()) continue;  // the header line, blank lines
    const std::vector<std::string> fields = Split(line);
    const std::string where = path + ":" + std::to_string(number);
    if (fields.size() != kFieldCount) {
      return jet::Status::InvalidArgument(
          where + ": expected word, meaning and class separated by tabs");
    }
    std::string cp936;
    if (!lexmira::Utf8ToCp936(fields[1], &cp936)) {
      return jet::Status::InvalidArgument(
          where + ": the meaning has characters that code page 936 cannot hold");
    }
    rows->push_back({std::to_string(rows->size() + 1), fields[0],
                     lexmira::EncodeText(cp936, lexmira::MeaningKey), fields[2]});
  }
  return jet::Status::OK();
}

jet::Status BuildInto(const std::string& path, const std::string& dir) {
  std::unique_ptr<jet::Database> db;
  jet::Status s = jet::Database::Create(path, &db);
  for (const lexmira::LibraryEntry& library : lexmira::kLibraryCatalog) {
    if (!s.ok()) break;
    const std::string name(library.table);
    std::vector<jet::RowValues> rows;
    s = ReadList(dir + "/" + name + ".tsv", &rows);
    if (s.ok()) s = db->CreateTable(name, WordColumns());
    std::unique_ptr<jet::Table> table;
    if (s.ok()) s = db->OpenTable(name, &table);
    if (s.ok()) s = table->Insert(rows);
  }
  return s;
}

}  // namespace

int RunBuildWords(const Args& args) {
  const jet::Status s =
      jet::BuildFileIntoPlace(args[0], jet::Existing::kReplace,
                              [&](const std::string& partial) { return BuildInto(partial, args[1]); });
  return s.ok() ? 0 : Fail(s.message());
}

}  // namespace lexmira_mdb
