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

// Opens the lock file, refusing anything but a regular file: O_NOFOLLOW keeps a planted link
// from creating a file elsewhere, and looking first keeps a device from being opened.
int OpenLockFile(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return -1;
  // Read and write: exclusive flocks over NFS need a file open for writing.
  const int fd =
      open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0)
    return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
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
  const int fd = OpenLockFile(RecordLockName(recordFileName));
  if (fd < 0)
    return LockResult::Unlocked;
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
