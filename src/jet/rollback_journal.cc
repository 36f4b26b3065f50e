/*
 * Saves the old contents of pages in one file beside the database and reads them back. The file
 * holds a fixed header, one entry per page and a checksum over everything before it. WriteJournal
 * creates the file, syncs it and then syncs its folder. ReadJournal sorts what lies at the
 * journal's name into none, left over or whole; only a journal whose magic, checksum, page size,
 * file identity and entry count all agree is whole. RemoveJournal deletes the file, or empties it
 * where it cannot be deleted. Every open refuses a symbolic link and does not wait on a pipe.
 */
#include "jet/rollback_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "jet/file_replace.h"
#include "jet/format.h"
#include "jet/little_endian.h"

namespace jet {

namespace {

// The journal's layout, all numbers little endian:
//   magic (16 bytes), page size (u32), page count (u32), device (u64),
//   inode (u64), original file size (u64),
//   per page: its number (u32) and its old bytes,
//   a checksum (u64, FNV-1a) of everything before it.
constexpr char kMagic[] = "Lexmira journal\n";
constexpr size_t kMagicSize = sizeof kMagic - 1;
constexpr size_t kPageSizeOffset = kMagicSize;
constexpr size_t kPageCountOffset = kPageSizeOffset + 4;
constexpr size_t kDeviceOffset = kPageCountOffset + 4;
constexpr size_t kInodeOffset = kDeviceOffset + 8;
constexpr size_t kOriginalSizeOffset = kInodeOffset + 8;
// The header is 16 + 4 + 4 + 8 + 8 + 8 = 48 bytes. With 2 pages of 2048 bytes, a journal is 48 + 2
// * (4 + 2048) + 8 = 4160 bytes.
constexpr size_t kHeaderSize = kOriginalSizeOffset + 8;
constexpr size_t kPageNumberSize = 4;
constexpr size_t kChecksumSize = 8;

uint64_t Checksum(const uint8_t* bytes, size_t size) {
  constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t hash = kOffsetBasis;
  // Each byte is xored in, then the value is multiplied, wrapping modulo 2^64. A changed, missing
  // or extra byte therefore changes the result.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

bool IsPageSize(uint32_t size) {
  // Only the two formats' page sizes are accepted, so a damaged page size cannot set a huge entry
  // size in Decode.
  return size == Jet3Format().page_size || size == Jet4Format().page_size;
}

Status ErrnoStatus(const std::string& path, const char* action) {
  return Status::IOError(path + ": cannot " + action + ": " + std::strerror(errno));
}

Status WriteAll(int fd, const std::vector<uint8_t>& bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    // Writes at explicit offsets starting from 0, so the file position does not matter. A short
    // write loops for the rest, and EINTR retries.
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus(path, "write");
    }
    done += static_cast<size_t>(put);
  }
  return Status::OK();
}

Status ReadAll(int fd, size_t size, const std::string& path, std::vector<uint8_t>* bytes) {
  bytes->resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, bytes->data() + done, size - done, done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus(path, "read");
    }
    // Zero bytes means the file ended early, for example because it shrank after fstat. The buffer
    // is cut to what was read, and Decode then rejects it because its length does not match.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes->resize(done);
  return Status::OK();
}

std::vector<uint8_t> Encode(const Journal& journal) {
  const size_t entry_size = kPageNumberSize + journal.page_size;
  // memcpy reads page_size bytes from each page, so every page.bytes must hold at least that many.
  std::vector<uint8_t> bytes(kHeaderSize + journal.pages.size() * entry_size + kChecksumSize);
  std::memcpy(bytes.data(), kMagic, kMagicSize);
  StoreU32(&bytes[kPageSizeOffset], journal.page_size);
  StoreU32(&bytes[kPageCountOffset], static_cast<uint32_t>(journal.pages.size()));
  StoreU64(&bytes[kDeviceOffset], journal.file.device);
  StoreU64(&bytes[kInodeOffset], journal.file.inode);
  StoreU64(&bytes[kOriginalSizeOffset], journal.original_size);
  size_t at = kHeaderSize;
  for (const JournalPage& page : journal.pages) {
    StoreU32(&bytes[at], page.number);
    std::memcpy(&bytes[at + kPageNumberSize], page.bytes.data(), journal.page_size);
    at += entry_size;
  }
  // at now equals the end of the last entry, so the checksum covers the header and all entries and
  // is stored right after them.
  StoreU64(&bytes[at], Checksum(bytes.data(), at));
  return bytes;
}

// Whether `bytes` are a whole journal of `file`; fills *journal when so.
bool Decode(const std::vector<uint8_t>& bytes, const FileIdentity& file, Journal* journal) {
  if (bytes.size() < kHeaderSize + kChecksumSize) return false;
  if (std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) return false;
  const size_t body = bytes.size() - kChecksumSize;
  // The checksum is tested before any field is used, so a journal cut short is rejected before its
  // counts are trusted.
  if (LoadU64(&bytes[body]) != Checksum(bytes.data(), body)) return false;
  journal->page_size = LoadU32(&bytes[kPageSizeOffset]);
  const uint64_t count = LoadU32(&bytes[kPageCountOffset]);
  journal->file = {LoadU64(&bytes[kDeviceOffset]), LoadU64(&bytes[kInodeOffset])};
  journal->original_size = LoadU64(&bytes[kOriginalSizeOffset]);
  // A journal left by an earlier file of the same name fails here and reads as left over.
  if (!IsPageSize(journal->page_size) || !(journal->file == file)) return false;
  const size_t entry_size = kPageNumberSize + journal->page_size;
  // Exact equality rejects both missing entries and trailing bytes. count is 64-bit, so the
  // product does not wrap even for a huge stored count.
  if (body != kHeaderSize + count * entry_size) return false;
  journal->pages.clear();
  for (size_t at = kHeaderSize; at < body; at += entry_size) {
    JournalPage page{LoadU32(&bytes[at]), {}};
    // Only pages the file held before the write are ever saved.
    const uint64_t end = (static_cast<uint64_t>(page.number) + 1) * journal->page_size;
    // With pages of 2048 bytes and an original size of 4096, pages 0 and 1 pass. Page 2 ends at
    // 6144 and rejects the whole journal.
    if (end > journal->original_size) return false;
    const uint8_t* start = &bytes[at + kPageNumberSize];
    page.bytes.assign(start, start + journal->page_size);
    journal->pages.push_back(std::move(page));
  }
  return true;
}

}  // namespace

std::string JournalPath(const std::string& database_path) { return database_path + kJournalSuffix; }

bool JournalExists(const std::string& database_path) {
  struct stat info;
  return ::lstat(JournalPath(database_path).c_str(), &info) == 0;
}

Status WriteJournal(const std::string& database_path, const Journal& journal, uint32_t mode) {
  const std::string path = JournalPath(database_path);
  // Never through a link, and never waiting on a pipe put at its name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK |
                                          O_CLOEXEC,
                        mode & (S_IRWXU | S_IRWXG | S_IRWXO));
  // Only permission bits are kept from mode. O_TRUNC drops whatever an earlier journal held before
  // it is rewritten.
  if (fd < 0) return ErrnoStatus(path, "create the journal that protects a write");
  struct stat info;
  Status s;
  if (::fstat(fd, &info) != 0) {
    s = ErrnoStatus(path, "read the size of");
  } else if (!S_ISREG(info.st_mode)) {
    // A device or pipe at the journal's name is refused rather than written to.
    s = Status::IOError(path + ": not a regular file; it must be removed before writing");
  } else {
    s = WriteAll(fd, Encode(journal), path);
  }
  // fsync is retried on EINTR. Any other error sets s, which ends the loop.
  while (s.ok() && ::fsync(fd) != 0) {
    if (errno != EINTR) s = ErrnoStatus(path, "flush to disk");
  }
  ::close(fd);
  // Syncing the folder makes the journal's name durable as well as its contents, before the caller
  // changes pages.
  if (s.ok()) s = SyncDirectoryOf(path);
  return s;
}

Status ReadJournal(const std::string& database_path, const FileIdentity& file,
                   JournalState* state, Journal* journal) {
  *state = JournalState::kNone;
  const std::string path = JournalPath(database_path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing name, a symbolic link (O_NOFOLLOW gives ELOOP) and ENXIO all count as no journal,
    // leaving the state kNone.
    if (errno == ENOENT || errno == ELOOP || errno == ENXIO) return Status::OK();
    return ErrnoStatus(path, "open the journal of an interrupted write");
  }
  struct stat info;
  Status s;
  std::vector<uint8_t> bytes;
  if (::fstat(fd, &info) != 0) {
    s = ErrnoStatus(path, "read the size of");
  } else if (S_ISREG(info.st_mode)) {
    // A regular file that is read but fails Decode is kLeftOver; anything else that was opened
    // stays kNone.
    s = ReadAll(fd, static_cast<size_t>(info.st_size), path, &bytes);
    if (s.ok()) *state = Decode(bytes, file, journal) ? JournalState::kWhole : JournalState::kLeftOver;
  }
  ::close(fd);
  return s;
}

Status RemoveJournal(const std::string& database_path) {
  const std::string path = JournalPath(database_path);
  // A journal that is already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Status::OK();
  const int unlink_error = errno;
  // An empty journal is never applied.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    const bool emptied = ::ftruncate(fd, 0) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (emptied) return Status::OK();
  }
  // Restores unlink's error so that the message gives the reason removal failed, not the
  // fallback's.
  errno = unlink_error;
  return ErrnoStatus(path, "remove the journal");
}

}  // namespace jet
