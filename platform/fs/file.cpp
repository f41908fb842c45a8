// POSIX files with the handheld's dispositions and its share modes kept in an in-process registry.
#include "platform/fs/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs/device_path.h"

namespace orv::plat {
namespace {

// One live open: which file, what it does and what it lets others do.
struct ShareEntry {
  // Device and inode together identify the file, so opens through different paths or hard links
  // meet in the same check.
  dev_t device = 0;
  ino_t inode = 0;
  Access access = Access::Read;
  Share share = Share::None;
  bool alive = false;
};

// A File holds an index into this list, so entries are never erased or shifted: close() marks one
// dead and claimShare reuses it. Only File::open registers here; openHost does not.
std::vector<ShareEntry> shareRegistry;

// ReadWrite passes both this test and writes(), so it is checked against both kinds of sharing.
bool reads(Access access) {
  return access != Access::Write;
}
bool writes(Access access) {
  return access != Access::Read;
}
bool sharesRead(Share share) {
  return share == Share::Read || share == Share::ReadWrite;
}
bool sharesWrite(Share share) {
  return share == Share::Write || share == Share::ReadWrite;
}

// Either side's access must be tolerated by the other side's share mode.
bool conflicts(const ShareEntry& open, Access access, Share share) {
  // For example, a live Read open that shares only Read refuses a new Write open by the second
  // test, whatever the newcomer shares. Two readers that both share None refuse each other too.
  return (reads(access) && !sharesRead(open.share)) || (writes(access) && !sharesWrite(open.share)) ||
         (reads(open.access) && !sharesRead(share)) || (writes(open.access) && !sharesWrite(share));
}

// Registers the open, or gives −1 when a live open of the same file forbids it.
int claimShare(const struct stat& info, Access access, Share share) {
  int freeSlot = -1;
  for (size_t i = 0; i < shareRegistry.size(); ++i) {
    const ShareEntry& entry = shareRegistry[i];
    if (!entry.alive) {
      // The first free slot is only remembered; the scan goes on, because a conflicting open may
      // sit further along.
      if (freeSlot < 0) freeSlot = static_cast<int>(i);
    } else if (entry.device == info.st_dev && entry.inode == info.st_ino && conflicts(entry, access, share)) {
      return -1;
    }
  }
  if (freeSlot < 0) {
    freeSlot = static_cast<int>(shareRegistry.size());
    shareRegistry.emplace_back();
  }
  // Written only after the whole scan, so a refused open leaves the registry as it was.
  shareRegistry[freeSlot] = {info.st_dev, info.st_ino, access, share, true};
  return freeSlot;
}

// O_TRUNC is never among the flags: File::open empties the file itself, once the share check has
// passed.
int openFlags(Access access, Disposition disposition) {
  const bool truncates =
      disposition == Disposition::CreateAlways || disposition == Disposition::TruncateExisting;
  // Truncation needs a writable descriptor even for an open that only reads.
  int flags = access == Access::Read && !truncates ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
  // Keeps the descriptor from being inherited by a program started through exec.
  flags |= O_CLOEXEC;
  switch (disposition) {
    case Disposition::CreateNew:
      // O_EXCL lets the host do the test and the creation as one step, so an existing file makes
      // the open fail.
      return flags | O_CREAT | O_EXCL;
    case Disposition::CreateAlways:
    case Disposition::OpenAlways:
      return flags | O_CREAT;
    case Disposition::OpenExisting:
    case Disposition::TruncateExisting:
      return flags;
  }
  return flags;
}

}  // namespace

File::~File() {
  close();
}

// The source is left without descriptor or slot, so its destructor does not release what now
// belongs here.
File::File(File&& other) noexcept : fd_(other.fd_), shareSlot_(other.shareSlot_) {
  other.fd_ = -1;
  other.shareSlot_ = -1;
}

File& File::operator=(File&& other) noexcept {
  // Without this test, assigning a File to itself would close it and lose the descriptor.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    shareSlot_ = other.shareSlot_;
    other.fd_ = -1;
    other.shareSlot_ = -1;
  }
  return *this;
}

// A failure at any step returns a closed File instead of throwing. The order is fixed: open,
// identify, claim the share, then truncate.
File File::open(std::string_view devicePath, Access access, Share share, Disposition disposition) {
  File file;
  const std::string hostPath = toHostPath(devicePath);
  const int fd = ::open(hostPath.c_str(), openFlags(access, disposition), 0666);
  if (fd < 0) return file;
  file.fd_ = fd;
  struct stat info;
  // The host lets a directory be opened for reading, so it is turned away here. Asking the
  // descriptor and not the path makes sure the share is claimed for the file really opened.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    file.close();
    return file;
  }
  // The share check comes before truncation, so a refused open loses no data.
  file.shareSlot_ = claimShare(info, access, share);
  const bool truncates =
      disposition == Disposition::CreateAlways || disposition == Disposition::TruncateExisting;
  // If truncation fails after the claim, close() gives the slot back along with the descriptor.
  if (file.shareSlot_ < 0 || (truncates && ftruncate(fd, 0) != 0)) file.close();
  return file;
}

// Takes the host path as it is, without toHostPath, and claims no share, so it neither blocks
// other opens nor is blocked by them.
File File::openHost(const std::string& hostPath) {
  File file;
  file.fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (file.fd_ >= 0 && (fstat(file.fd_, &info) != 0 || S_ISDIR(info.st_mode))) file.close();
  return file;
}

// May give fewer bytes than asked for; 0 means the end and -1 a failure. A read that a signal
// interrupts is started again.
int64_t File::read(void* destination, size_t count) {
  if (fd_ < 0) return -1;
  ssize_t got;
  do {
    got = ::read(fd_, destination, count);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool File::write(const void* source, size_t count) {
  if (fd_ < 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(source);
  // The host may accept only part of the bytes, so the rest is offered again. A failure can
  // therefore leave the first part written, and a count of zero succeeds on an open file.
  while (count > 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

bool File::seek(int64_t offset) {
  // An offset beyond the end is accepted, as lseek does not change the file's size.
  return fd_ >= 0 && offset >= 0 && lseek(fd_, offset, SEEK_SET) >= 0;
}

int64_t File::seekEnd() {
  // Returns the new position, which is the file's length; unlike size(), it moves where the next
  // read or write happens.
  return fd_ >= 0 ? lseek(fd_, 0, SEEK_END) : -1;
}

int64_t File::size() const {
  struct stat info;
  if (fd_ < 0 || fstat(fd_, &info) != 0) return -1;
  return info.st_size;
}

void File::close() {
  // Both members end at -1, so a second call, such as the destructor's after an explicit close,
  // does nothing. Skipping the slot would leave the file claimed for the rest of the run.
  if (shareSlot_ >= 0) shareRegistry[shareSlot_].alive = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  shareSlot_ = -1;
}

namespace {

// tooLarge may be null and is only ever set to true, so the caller has to clear it first.
std::optional<std::vector<uint8_t>> readToEnd(File& file, size_t limit, bool* tooLarge) {
  if (!file.valid()) return std::nullopt;
  // The size is just a first guess for the buffer; a failed query (-1) counts as 0, and the loop
  // finds the real end.
  const size_t size = static_cast<size_t>(std::max<int64_t>(file.size(), 0));
  std::vector<uint8_t> bytes(std::min(size, limit));
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {  // the file may have grown, or be a device without a size
      if (filled == limit) {
        uint8_t probe;
        // With the buffer at the limit, one more byte is asked for, which tells a file of exactly
        // `limit` bytes from a longer one.
        if (file.read(&probe, 1) == 0) break;
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
      }
      // Doubles the buffer, with at least 4096 bytes and at most the limit: from size 0 with a
      // limit of 10000 it goes 4096, 8192, 10000.
      bytes.resize(std::min(limit, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const int64_t got = file.read(bytes.data() + filled, bytes.size() - filled);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  // Cuts off the unused tail, left when the buffer grew or the file turned out shorter than its
  // size said.
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(std::string_view devicePath, size_t limit, bool* tooLarge) {
  // Share::None conflicts with each live open made through File::open, so a file still open that
  // way, even for reading, gives no result. The claim ends when `file` goes out of scope.
  File file = File::open(devicePath, Access::Read, Share::None, Disposition::OpenExisting);
  return readToEnd(file, limit, tooLarge);
}

std::optional<std::vector<uint8_t>> readWholeHostFile(const std::string& hostPath, size_t limit, bool* tooLarge) {
  File file = File::openHost(hostPath);
  return readToEnd(file, limit, tooLarge);
}

}  // namespace orv::plat
