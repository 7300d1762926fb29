// Replacing a file atomically: a reader sees the old content or the new, never a mixture, and a
// failed replacement leaves the old file as it was.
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
  virtual int Fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int Fchmod(int fd, mode_t mode) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
};

// The real calls.
FileCalls& SystemFileCalls();

// How many bytes the name of a temporary file adds to the name of the file it replaces:
// ".<pid>.tmp", with the at most 7 digits of a Linux process ID.
inline constexpr std::size_t kTemporarySuffixBytes = 12;

// Writes content to a temporary file "<name>.<pid>.tmp" beside the file that fileName names,
// syncs it, renames it over that file and syncs its folder. fileName is a name in the current
// folder or a path; when it is a symbolic link, the file it points to is replaced, in that
// file's folder, and the link stays. The new file keeps the old one's mode, and its owner and group
// where the process may set them. Other hard links to the old file keep the old content: the
// rename gives the name a new file.
//
// Returns false, with the old file untouched and the temporary file gone, when any step before
// the folder's sync fails, and without trying when the old file is not a regular file, its mode
// forbids its owner to write it, or this process may not write it. A folder that cannot be
// synced is not a failure: the new content is already in place. With removeLeftovers, a
// successful replacement then removes the temporary files of earlier replacements of the same
// file, which a killed process left behind; the caller must make sure no other process is
// replacing that file at the time.
bool ReplaceFile(const std::string& fileName, const std::string& content, FileCalls& calls,
                 bool removeLeftovers);

// Syncs a folder, so that a file created or renamed in it survives a crash; a folder that cannot
// be synced is left as it is.
void SyncFolder(FileCalls& calls, const std::string& folder);

}  // namespace kubrix
