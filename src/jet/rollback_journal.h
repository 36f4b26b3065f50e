// The rollback journal: before a write changes pages a database file
// already holds, their old contents are saved beside it ("<file>.journal")
// and synced; only then are the pages written, and the journal is removed
// once they are on disk. A write cut short anywhere, even in the middle of
// a page, leaves a whole journal, and putting its pages back restores the
// file as it was before the write. A journal that was itself cut short
// never passes its checksum; the database was not touched yet, so it is
// simply removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jet/status.h"

namespace jet {

inline constexpr char kJournalSuffix[] = ".journal";

// Which file a journal belongs to: a journal left beside a file that has
// since been replaced must not be applied to the new one.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct JournalPage {
  uint32_t number;
  std::vector<uint8_t> bytes;  // the page as it was before the write
};

struct Journal {
  FileIdentity file;
  uint32_t page_size = 0;
  uint64_t original_size = 0;  // the file's length before the write, in bytes
  std::vector<JournalPage> pages;
};

std::string JournalPath(const std::string& database_path);

// Whether anything lies at the journal's name (a cheap test; see ReadJournal).
bool JournalExists(const std::string& database_path);

// Writes `journal` for the database at `database_path`, with the same
// permissions as `mode` gives, and syncs it and its folder.
Status WriteJournal(const std::string& database_path, const Journal& journal, uint32_t mode);

enum class JournalState {
  kNone,      // no journal
  kLeftOver,  // one with nothing to put back: cut short, damaged, or left
              // beside an earlier file of the same name; to be removed
  kWhole,     // a whole journal of this file: its pages must be put back
};

// Reads the journal of the database at `database_path`, the file `file`.
// Anything at the journal's name that is not a regular file is no journal.
Status ReadJournal(const std::string& database_path, const FileIdentity& file,
                   JournalState* state, Journal* journal);

// Removes the journal. Where the folder may not be written, empties it
// instead, which makes it as good as gone.
Status RemoveJournal(const std::string& database_path);

}  // namespace jet
