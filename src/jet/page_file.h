// PageFile: owns the database file and all page I/O. Every page number is
// checked against the file's size, so a bad pointer becomes a Status.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jet/rollback_journal.h"
#include "jet/status.h"

struct iovec;
struct stat;

namespace jet {

enum class OpenMode { kReadOnly, kReadWrite };

class PageFile {
 public:
  // Opens an existing regular file (anything else is refused without
  // waiting on it). kReadWrite opens it for update; writes then take an
  // advisory lock on the whole file for as long as a WriteLock lives. A
  // write that was cut short is rolled back first (see RollBackInterruptedWrite).
  static Status Open(const std::string& path, OpenMode mode, std::unique_ptr<PageFile>* file);
  // Creates a new, empty file; fails if the path exists.
  static Status Create(const std::string& path, std::unique_ptr<PageFile>* file);

  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;
  ~PageFile();

  const std::string& path() const { return path_; }
  uint32_t page_size() const { return page_size_; }
  // Must be called once the version is known (page 0 says which size).
  void set_page_size(uint32_t size) { page_size_ = size; }
  // The pages the file held when last looked at; see HasPage().
  uint32_t page_count() const;
  // Sets *exists to whether page n exists. A page past the size last seen
  // makes the file's size be read again: another process may have grown the
  // file since.
  Status HasPage(uint32_t n, bool* exists) const;

  // Reads page n into *page (resized to page_size()).
  Status ReadPage(uint32_t n, std::vector<uint8_t>* page) const;
  // Reads pages first .. first + count - 1 into (*pages)[0 .. count - 1]
  // (each resized to page_size()) in one read; they must all exist, and
  // count be at most kMaxPagesRead (one buffer each, held on the stack).
  // For scans that would otherwise read a run of pages one at a time.
  static constexpr uint32_t kMaxPagesRead = 64;
  Status ReadPages(uint32_t first, uint32_t count,
                   std::vector<std::vector<uint8_t>>* pages) const;
  // Reads the first `length` bytes of the file, whatever its page size.
  Status ReadHeader(size_t length, std::vector<uint8_t>* bytes) const;
  // Writes page n; n may be page_count() to grow the file by one page.
  Status WritePage(uint32_t n, const std::vector<uint8_t>& page);
  // Counts the pages written through this object, so that what was read
  // from the file can tell whether it may be stale.
  uint64_t write_count() const { return write_count_; }
  // Returns once every written page is on disk.
  Status Sync();

  // Blocks until this process holds the file's exclusive advisory lock,
  // rolls back a write that was cut short, then rereads the file's size
  // (another process may have grown it).
  Status Lock();
  void Unlock();

  // Around the page writes of one change, with the lock held: BeginWrite
  // saves the current contents of `pages` (pages the file holds) in the
  // journal, on disk; EndWrite, once every page is written and synced,
  // removes it.
  Status BeginWrite(const std::vector<uint32_t>& pages);
  Status EndWrite();
  // Puts back the pages a journal holds, when a whole journal of this file
  // lies beside it, and removes the journal; the lock must be held. A file
  // opened only for reading is reopened for update to do so; where it may
  // not be written, the call fails, naming the journal.
  Status RollBackInterruptedWrite();

 private:
  PageFile(std::string path, int fd, OpenMode mode, const struct stat& info);
  // Rereads the file's size into size_.
  Status ReadSize() const;
  // Fills the `count` buffers of `parts` (changed as it goes), back to
  // back, from `offset`; *done tells how many bytes were read when the file
  // ends first (the callers name what was cut off).
  Status ReadAt(off_t offset, iovec* parts, int count, size_t* done) const;
  // Corruption unless pages first .. first + count - 1 exist.
  Status RequirePages(uint32_t first, uint32_t count) const;
  // Corruption for a read of page n that the file's end cut short.
  Status TruncatedAt(uint32_t n) const;

  const std::string path_;
  const int fd_;
  const OpenMode mode_;
  const FileIdentity identity_;
  const uint32_t permissions_;  // the file's mode bits, for its journal
  mutable uint64_t size_;  // a cache of the file's size, refreshed on demand
  uint32_t page_size_ = 0;
  uint64_t write_count_ = 0;
};

}  // namespace jet
