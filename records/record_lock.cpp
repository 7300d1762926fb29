#include "records/record_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "records/record_file.h"

namespace kubrix {
namespace {

LockResult Blocker(const std::string& name, const struct stat& info) {
  if (S_ISDIR(info.st_mode))
    return LockResult::BlockedByFolder;
  if (S_ISLNK(info.st_mode)) {
    struct stat target {};
    return stat(name.c_str(), &target) == 0 ? LockResult::BlockedByLink
                                            : LockResult::BlockedByDanglingLink;
  }
  if (S_ISFIFO(info.st_mode))
    return LockResult::BlockedByFifo;
  return LockResult::BlockedByOther;
}

// Opens the lock file into fd, refusing anything but a regular file: O_NOFOLLOW keeps a planted
// link from creating a file elsewhere, and looking first keeps a device from being opened. Held
// when fd is open.
LockResult OpenLockFile(const std::string& name, int& fd) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return Blocker(name, info);
  // Read and write: exclusive flocks over NFS need a file open for writing.
  fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Planted between the look and the open.
    if ((errno == ELOOP || errno == EISDIR || errno == ENXIO) && lstat(name.c_str(), &info) == 0 &&
        !S_ISREG(info.st_mode))
      return Blocker(name, info);
    return LockResult::Unlocked;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    fd = -1;
    return LockResult::BlockedByOther;
  }
  return LockResult::Held;
}

}  // namespace

RecordLock::RecordLock(RecordLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), recordFileName_(std::move(other.recordFileName_)) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    recordFileName_ = std::move(other.recordFileName_);
  }
  return *this;
}

RecordLock::~RecordLock() {
  Release();
}

LockResult RecordLock::Acquire(const std::string& recordFileName) {
  Release();
  int fd = -1;
  const LockResult opened = OpenLockFile(RecordLockName(recordFileName), fd);
  if (opened != LockResult::Held)
    return opened;
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool inUse = errno == EWOULDBLOCK;
    close(fd);
    return inUse ? LockResult::InUse : LockResult::Unlocked;
  }
  fd_ = fd;
  recordFileName_ = recordFileName;
  return LockResult::Held;
}

void RecordLock::Release() {
  if (fd_ >= 0)
    close(fd_);  // closing the last descriptor of the file drops its flock
  fd_ = -1;
  recordFileName_.clear();
}

bool RecordLock::Holds(const std::string& recordFileName) const {
  return fd_ >= 0 && recordFileName_ == recordFileName;
}

}  // namespace kubrix
