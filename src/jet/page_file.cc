/*
 * Gives page-sized access to one open database file, along with the journal protocol that makes
 * writes undoable. Reads use preadv and are checked against a cached file size, which is refreshed
 * by fstat when a page past it is asked for or when the lock is taken. A writer holds Lock, calls
 * BeginWrite with the pages it will overwrite so their old bytes are journaled, then calls
 * WritePage and Sync, and finally EndWrite to drop the journal. Open and Lock first run
 * RollBackInterruptedWrite, which restores the journaled pages and the old length.
 */
#include "jet/page_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "jet/file_replace.h"
#include "jet/regular_file.h"

namespace jet {

namespace {

// Reads errno when called, so it must be built before anything else can change errno.
Status ErrnoStatus(const std::string& path, const char* action) {
  return Status::IOError(path + ": cannot " + action + ": " + std::strerror(errno));
}

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// pwrite may write fewer bytes than asked. The loop goes on from where it stopped and retries on
// EINTR, so OK means all `size` bytes were written.
Status WriteAt(int fd, const uint8_t* bytes, size_t size, off_t offset, const std::string& path) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus(path, "write");
    }
    done += static_cast<size_t>(put);
  }
  return Status::OK();
}

Status SyncFd(int fd, const std::string& path) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return ErrnoStatus(path, "flush to disk");
  }
  return Status::OK();
}

}  // namespace

PageFile::PageFile(std::string path, int fd, OpenMode mode, const struct stat& info)
    : path_(std::move(path)),
      fd_(fd),
      mode_(mode),
      identity_(IdentityOf(info)),
      permissions_(info.st_mode),
      size_(static_cast<uint64_t>(info.st_size)) {}

PageFile::~PageFile() { ::close(fd_); }

Status PageFile::Open(const std::string& path, OpenMode mode, std::unique_ptr<PageFile>* file) {
  const int flags = (mode == OpenMode::kReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  int fd;
  struct stat info;
  if (Status s = OpenRegularFile(path, flags, &fd, &info); !s.ok()) return s;
  std::unique_ptr<PageFile> opened(new PageFile(path, fd, mode, info));
  // A write cut short here or in another process left its journal: the old
  // pages go back before anything is read.
  if (JournalExists(path)) {
    if (Status s = opened->Lock(); !s.ok()) return s;
    opened->Unlock();
  }
  *file = std::move(opened);
  return Status::OK();
}

Status PageFile::Create(const std::string& path, std::unique_ptr<PageFile>* file) {
  // O_EXCL makes creation fail when the name exists, which is reported as InvalidArgument, so an
  // existing database is never truncated.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return Status::InvalidArgument(path + ": file already exists");
    return ErrnoStatus(path, "create");
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    Status s = ErrnoStatus(path, "read the size of");
    ::close(fd);
    return s;
  }
  // The file is new: a journal at its name was left beside an earlier one.
  (void)RemoveJournal(path);
  file->reset(new PageFile(path, fd, OpenMode::kReadWrite, info));
  return Status::OK();
}

uint32_t PageFile::page_count() const {
  // Trailing bytes short of a page are not counted: 10000 bytes at 4096 bytes a page gives 2
  // pages. Counts beyond the 32-bit range are clamped to UINT32_MAX.
  if (page_size_ == 0) return 0;
  const uint64_t pages = size_ / page_size_;
  return pages > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(pages);
}

// The cached size is used when it already covers n. Only a miss costs an fstat, since the file may
// have grown. If fstat fails, the error is returned with *exists based on the old size.
Status PageFile::HasPage(uint32_t n, bool* exists) const {
  *exists = n < page_count();
  if (*exists) return Status::OK();
  Status s = ReadSize();
  *exists = n < page_count();
  return s;
}

Status PageFile::ReadSize() const {
  struct stat info;
  if (::fstat(fd_, &info) != 0) return ErrnoStatus(path_, "read the size of");
  size_ = static_cast<uint64_t>(info.st_size);
  return Status::OK();
}

// If the read ends early because the file shrank after the check, truncation is reported at this
// page instead of returning a partly filled page.
Status PageFile::ReadPage(uint32_t n, std::vector<uint8_t>* page) const {
  if (Status s = RequirePages(n, 1); !s.ok()) return s;
  page->resize(page_size_);
  iovec whole = {page->data(), page->size()};
  size_t done;
  Status s = ReadAt(static_cast<off_t>(n) * page_size_, &whole, 1, &done);
  if (s.ok() && done < page->size()) return TruncatedAt(n);
  return s;
}

Status PageFile::ReadPages(uint32_t first, uint32_t count,
                           std::vector<std::vector<uint8_t>>* pages) const {
  // kMaxPagesRead bounds the fixed-size iovec array below.
  if (count == 0 || count > kMaxPagesRead) {
    return Status::InvalidArgument(path_ + ": cannot read " + std::to_string(count) +
                                   " pages at once");
  }
  if (Status s = RequirePages(first, count); !s.ok()) return s;
  // *pages is grown but never shrunk, and only its first `count` entries are filled.
  if (pages->size() < count) pages->resize(count);
  std::array<iovec, kMaxPagesRead> parts;
  for (uint32_t i = 0; i < count; ++i) {
    (*pages)[i].resize(page_size_);
    parts[i] = {(*pages)[i].data(), page_size_};
  }
  size_t done;
  Status s = ReadAt(static_cast<off_t>(first) * page_size_, parts.data(), static_cast<int>(count),
                    &done);
  if (s.ok() && done < size_t{count} * page_size_) {
    // Names the first page not fully read: with 4096-byte pages, done = 5000 points at first + 1.
    return TruncatedAt(first + static_cast<uint32_t>(done / page_size_));
  }
  return s;
}

Status PageFile::RequirePages(uint32_t first, uint32_t count) const {
  // Computed in 64 bits so first + count - 1 cannot wrap. A last page beyond the 32-bit range is
  // reported as past the end without asking the file.
  const uint64_t last = uint64_t{first} + count - 1;
  bool exists = last <= UINT32_MAX;
  if (exists) {
    if (Status s = HasPage(static_cast<uint32_t>(last), &exists); !s.ok()) return s;
  }
  if (exists) return Status::OK();
  return Status::Corruption(path_ + ": page " + std::to_string(last) +
                            " lies past the end of the file (" + std::to_string(page_count()) +
                            " pages): the file is truncated or damaged");
}

Status PageFile::TruncatedAt(uint32_t n) const {
  return Status::Corruption(path_ + ": file is truncated at page " + std::to_string(n));
}

Status PageFile::ReadHeader(size_t length, std::vector<uint8_t>* bytes) const {
  // Uses the cached size without refreshing it.
  if (size_ < length) {
    return Status::Corruption(path_ + ": file is too short (" + std::to_string(size_) +
                              " bytes) to be a database");
  }
  bytes->resize(length);
  iovec whole = {bytes->data(), length};
  size_t done;
  Status s = ReadAt(0, &whole, 1, &done);
  if (s.ok() && done < length) return Status::Corruption(path_ + ": file is truncated");
  return s;
}

// Fills the buffers in order from `offset`, tolerating short reads, and adjusts the entries of
// `parts` in place. End of file still returns OK, with *done telling how much was read, so each
// caller decides what a short total means.
Status PageFile::ReadAt(off_t offset, iovec* parts, int count, size_t* done) const {
  *done = 0;
  while (count > 0) {
    const ssize_t got = ::preadv(fd_, parts, count, offset + static_cast<off_t>(*done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus(path_, "read");
    }
    if (got == 0) break;
    *done += static_cast<size_t>(got);
    // A short read goes on where it stopped: past the buffers it filled,
    // and into the one it filled in part.
    size_t left = static_cast<size_t>(got);
    // Example: two 4096-byte buffers and got = 5000. The first buffer is skipped, leaving 904, and
    // the second now starts 904 bytes in with 3192 bytes left.
    while (count > 0 && left >= parts->iov_len) {
      left -= parts->iov_len;
      ++parts;
      --count;
    }
    if (count > 0) {
      parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + left;
      parts->iov_len -= left;
    }
  }
  return Status::OK();
}

Status PageFile::WritePage(uint32_t n, const std::vector<uint8_t>& page) {
  if (mode_ != OpenMode::kReadWrite) {
    return Status::InvalidArgument(path_ + ": opened read-only");
  }
  if (page_size_ == 0 || page.size() != page_size_) {
    return Status::InvalidArgument(path_ + ": page " + std::to_string(n) + " has the wrong size");
  }
  // n may equal page_count() to append one page but may not go beyond it, so the file never gets a
  // gap. New pages must come in ascending order, which PageBatch's sorted map gives.
  if (n > page_count()) {
    return Status::InvalidArgument(path_ + ": page " + std::to_string(n) +
                                   " would leave a gap after the end of the file");
  }
  const off_t offset = static_cast<off_t>(n) * page_size_;
  if (Status s = WriteAt(fd_, page.data(), page_size_, offset, path_); !s.ok()) return s;
  const uint64_t end = static_cast<uint64_t>(offset) + page_size_;
  // The cached size only grows here.
  if (end > size_) size_ = end;
  ++write_count_;
  return Status::OK();
}

Status PageFile::Sync() { return SyncFd(fd_, path_); }

Status PageFile::Lock() {
  // flock locks belong to the open file, so two processes (or two PageFiles
  // of one process) exclude each other.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) return ErrnoStatus(path_, "lock");
  }
  // Whoever held the lock may have been stopped in the middle of a write;
  // another process may have grown the file while we waited.
  Status s = RollBackInterruptedWrite();
  // The size is read again after a rollback, since a rollback can truncate the file.
  if (s.ok()) s = ReadSize();
  // On failure the lock is released, so a failed Lock leaves nothing held.
  if (!s.ok()) Unlock();
  return s;
}

void PageFile::Unlock() { ::flock(fd_, LOCK_UN); }

Status PageFile::BeginWrite(const std::vector<uint32_t>& pages) {
  // The journal records the file's identity, page size and current length. Rollback can then cut
  // the file back to this length and tell apart a journal meant for some other file at this path.
  Journal journal{identity_, page_size_, size_, {}};
  for (uint32_t n : pages) {
    JournalPage saved{n, {}};
    // Old contents are read from the file, not from the batch, so the journal holds what is on
    // disk now.
    if (Status s = ReadPage(n, &saved.bytes); !s.ok()) return s;
    journal.pages.push_back(std::move(saved));
  }
  // PageBatch::Commit calls this before any WritePage, and a failure here stops the commit before
  // the file is touched.
  return WriteJournal(path_, journal, permissions_);
}

// Removing the journal marks the write complete. While it exists, a later Lock or Open puts the
// old pages back.
Status PageFile::EndWrite() { return RemoveJournal(path_); }

Status PageFile::RollBackInterruptedWrite() {
  if (!JournalExists(path_)) return Status::OK();
  JournalState state;
  Journal journal;
  if (Status s = ReadJournal(path_, identity_, &state, &journal); !s.ok()) return s;
  if (state == JournalState::kNone) return Status::OK();
  if (state == JournalState::kLeftOver) {
    // The write it belonged to never touched this file. Where it cannot be
    // removed it does no harm.
    (void)RemoveJournal(path_);
    return Status::OK();
  }
  int fd = fd_;
  // fd_ of a read-only PageFile cannot be written, so a second read-write descriptor is opened for
  // the restore.
  if (mode_ != OpenMode::kReadWrite) {
    // A reader puts the old pages back too, when it may write the file.
    fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    // If the path now names a different file from the one opened, nothing is written and ESTALE is
    // reported.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !(IdentityOf(info) == identity_))) {
      ::close(fd);
      fd = -1;
      errno = ESTALE;
    }
    if (fd < 0) {
      return Status::IOError(path_ + ": a write to this file was cut short, and only someone "
                             "who may write the file can put back its old pages (kept in " +
                             JournalPath(path_) + "): " + std::strerror(errno));
    }
  }
  Status s;
  for (const JournalPage& page : journal.pages) {
    // Offsets use the journal's page size rather than page_size_.
    const off_t offset = static_cast<off_t>(page.number) * journal.page_size;
    s = WriteAt(fd, page.bytes.data(), page.bytes.size(), offset, path_);
    if (!s.ok()) break;
  }
  // Cutting the file back to the saved length drops pages the interrupted write appended.
  if (s.ok() && ::ftruncate(fd, static_cast<off_t>(journal.original_size)) != 0) {
    s = ErrnoStatus(path_, "cut back to its length before an interrupted write");
  }
  // The restored pages are synced before the journal is removed. A crash before removal leaves the
  // journal in place, and the rollback runs again.
  if (s.ok()) s = SyncFd(fd, path_);
  if (fd != fd_) ::close(fd);
  // Gone for good before any later write, or it would undo that write too.
  if (s.ok()) s = RemoveJournal(path_);
  // The directory sync makes the journal's removal itself survive a power cut.
  if (s.ok()) s = SyncDirectoryOf(path_);
  if (s.ok()) s = ReadSize();
  return s.WithContext(path_ + ": putting back the pages of an interrupted write failed");
}

}  // namespace jet
