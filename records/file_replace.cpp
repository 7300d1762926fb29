#include "records/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kubrix {
namespace {

class PosixFileCalls : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return open(path, flags, mode); }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return write(fd, data, size);
  }
  int Fsync(int fd) override { return fsync(fd); }
  int Close(int fd) override { return close(fd); }
  int Rename(const char* from, const char* to) override { return rename(from, to); }
  int Unlink(const char* path) override { return unlink(path); }
};

bool WriteAll(FileCalls& calls, int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = calls.Write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Ends in ".tmp", so it never collides with a "<id>.box" record; one per process, so that two
// games sharing a folder never write into each other's temporary file.
std::string TemporaryName() {
  return ".kubrix-" + std::to_string(getpid()) + ".tmp";
}

}  // namespace

void SyncFolder(FileCalls& calls) {
  const int fd = calls.Open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return;
  calls.Fsync(fd);
  calls.Close(fd);
}

FileCalls& SystemFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

bool ReplaceFile(const std::string& fileName, const std::string& content, FileCalls& calls) {
  const std::string temporary = TemporaryName();
  // A leftover of a crashed save is removed first, so that O_EXCL gets a fresh file of ours and
  // never follows a link planted at that name.
  calls.Unlink(temporary.c_str());
  const int fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0)
    return false;
  const bool written = WriteAll(calls, fd, content) && calls.Fsync(fd) == 0;
  const bool closed = calls.Close(fd) == 0;
  if (!written || !closed || calls.Rename(temporary.c_str(), fileName.c_str()) != 0) {
    calls.Unlink(temporary.c_str());
    return false;
  }
  SyncFolder(calls);
  return true;
}

}  // namespace kubrix
