// Replacing a file of the current folder atomically: a reader sees the old content or the new,
// never a mixture, and a failed replacement leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kubrix {

// The system calls of a replacement, so that a test can make any one of them fail. Each has the
// meaning and the result convention of its POSIX namesake.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
};

// The real calls.
FileCalls& SystemFileCalls();

// Writes content to a temporary file of the current folder, syncs it, renames it over fileName
// (a plain name in the current folder) and syncs the folder. Returns false when any step before
// the folder's sync fails; then fileName is untouched and the temporary file is gone. A folder
// that cannot be synced is not a failure: the new content is already in place.
bool ReplaceFile(const std::string& fileName, const std::string& content, FileCalls& calls);

// Syncs the current folder, so that a file created or renamed in it survives a crash; a folder
// that cannot be synced is left as it is.
void SyncFolder(FileCalls& calls);

}  // namespace kubrix
