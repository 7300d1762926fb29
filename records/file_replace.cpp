#include "records/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace kubrix {
namespace {

class PosixFileCalls : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override { return open(path, flags, mode); }
  int Fchown(int fd, uid_t owner, gid_t group) override { return fchown(fd, owner, group); }
  int Fchmod(int fd, mode_t mode) override { return fchmod(fd, mode); }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return write(fd, data, size);
  }
  int Fsync(int fd) override { return fsync(fd); }
  int Close(int fd) override { return close(fd); }
  int Rename(const char* from, const char* to) override { return rename(from, to); }
  int Unlink(const char* path) override { return unlink(path); }
};

// The file a replacement writes: fileName itself, or the end of its chain of symbolic links.
struct Target {
  std::string path;
  std::string folder;  // "." or the target's folder, without a trailing "/"
  std::string name;    // the last component of path
  bool exists = false;
  struct stat info {};

  // Beside the target, so that the rename stays within one file system.
  std::string InFolder(const std::string& entry) const {
    if (folder == ".")
      return entry;
    return folder.ends_with('/') ? folder + entry : folder + "/" + entry;
  }
};

// A name with a folder ("out/sheet.pdf") is replaced in that folder, which is synced after the
// rename; a plain name in the current one.
void InFolderOfPath(Target& target, const std::string& fileName) {
  target.path = fileName;
  const std::size_t slash = fileName.rfind('/');
  target.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  target.name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::optional<Target> FindTarget(const std::string& fileName) {
  Target target;
  if (lstat(fileName.c_str(), &target.info) != 0) {
    if (errno != ENOENT)
      return std::nullopt;
    InFolderOfPath(target, fileName);
    return target;
  }
  if (S_ISLNK(target.info.st_mode)) {
    // A dangling link fails the save: writing a file in the link's place would cut it.
    char* resolved = realpath(fileName.c_str(), nullptr);
    if (resolved == nullptr)
      return std::nullopt;
    target.path = resolved;
    std::free(resolved);
    if (stat(target.path.c_str(), &target.info) != 0)
      return std::nullopt;
    const std::size_t slash = target.path.rfind('/');
    target.folder = slash == 0 ? "/" : target.path.substr(0, slash);
    target.name = target.path.substr(slash + 1);
  } else {
    InFolderOfPath(target, fileName);
  }
  target.exists = true;
  return target;
}

// Replacing by rename needs only the folder's permission; the file's own must allow it too,
// and root, whom access() never refuses, still keeps a record whose owner made it read-only.
bool MayOverwrite(const Target& target) {
  return S_ISREG(target.info.st_mode) && (target.info.st_mode & S_IWUSR) != 0 &&
         faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Takes over what the process may of the old file's identity; the mode must succeed, since a
// record kept private must never be replaced by a readable one.
bool KeepIdentity(FileCalls& calls, int fd, const struct stat& old) {
  if (calls.Fchown(fd, old.st_uid, old.st_gid) != 0)
    calls.Fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return calls.Fchmod(fd, old.st_mode & 07777) == 0;
}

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

// "<name>.<digits>.tmp": no other file's name has this form, since record names end in ".box".
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string tail = ".tmp";
  if (entry.size() <= name.size() + 1 + tail.size() || !entry.starts_with(name + ".") ||
      !entry.ends_with(tail))
    return false;
  const std::size_t first = name.size() + 1;
  for (std::size_t i = first; i < entry.size() - tail.size(); ++i) {
    if (entry[i] < '0' || entry[i] > '9')
      return false;
  }
  return true;
}

void RemoveLeftovers(FileCalls& calls, const Target& target) {
  DIR* folder = opendir(target.folder.c_str());
  if (folder == nullptr)
    return;
  while (const dirent* entry = readdir(folder)) {
    if (IsTemporaryOf(entry->d_name, target.name))
      calls.Unlink(target.InFolder(entry->d_name).c_str());
  }
  closedir(folder);
}

}  // namespace

void SyncFolder(FileCalls& calls, const std::string& folder) {
  const int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return;
  calls.Fsync(fd);
  calls.Close(fd);
}

FileCalls& SystemFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

bool ReplaceFile(const std::string& fileName, const std::string& content, FileCalls& calls,
                 bool removeLeftovers) {
  const std::optional<Target> target = FindTarget(fileName);
  if (!target || (target->exists && !MayOverwrite(*target)))
    return false;
  // One name per process, so that games sharing a folder unlocked never write into each other's
  // temporary file.
  const std::string temporary =
      target->InFolder(target->name + "." + std::to_string(getpid()) + ".tmp");
  // A leftover of a crashed save is removed first, so that O_EXCL gets a fresh file of ours and
  // never follows a link planted at that name.
  calls.Unlink(temporary.c_str());
  // Private until it has the old file's mode.
  const int fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            target->exists ? 0600 : 0666);
  if (fd < 0)
    return false;
  const bool written = (!target->exists || KeepIdentity(calls, fd, target->info)) &&
                       WriteAll(calls, fd, content) && calls.Fsync(fd) == 0;
  const bool closed = calls.Close(fd) == 0;
  if (!written || !closed || calls.Rename(temporary.c_str(), target->path.c_str()) != 0) {
    calls.Unlink(temporary.c_str());
    return false;
  }
  SyncFolder(calls, target->folder);
  if (removeLeftovers)
    RemoveLeftovers(calls, *target);
  return true;
}

}  // namespace kubrix
