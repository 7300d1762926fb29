// One running program per player: while a game is logged in, it holds an exclusive flock on
// "<ID>.box.lock" beside the record. The OS drops the lock when the process ends, however it
// ends, so a crashed game never blocks the next login. The lock file itself stays (an empty
// file): removing it would let two programs lock two different files of the same name.
//
// flock is reliable on local file systems. On NFS, Linux emulates it with byte-range locks that
// work between machines only when the server's lock service runs; a mount with "nolock" (or
// "local_lock=flock") keeps the lock on one machine, and a file system without lock support
// refuses it, in which case the game plays unlocked after telling the player so. Something else
// standing at the lock's name (planted, say, by another player of a shared folder) is never
// followed, opened or waited on, and refuses the login: it never turns the lock off.
#pragma once

#include <string>

namespace kubrix {

enum class LockResult {
  Held,   // this object holds the record until it is released or destroyed
  InUse,  // another program (or another lock in this one) holds it
  // Something else stands at the lock's name: the login must be refused.
  BlockedByFolder,
  BlockedByLink,          // a symbolic link, whatever it points to
  BlockedByDanglingLink,  // a symbolic link to nothing
  BlockedByFifo,
  BlockedByOther,  // a device or a socket
  // The lock file cannot be made (no permission, a read-only folder) or the file system cannot
  // lock it (ENOLCK): the game may play unlocked once the player has been told.
  Unlocked,
};

class RecordLock {
 public:
  RecordLock() = default;
  RecordLock(RecordLock&& other) noexcept;
  RecordLock& operator=(RecordLock&& other) noexcept;
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  ~RecordLock();

  // Takes the lock of the record file recordFileName (a name RecordFileName gave) without
  // waiting, after releasing whatever this object held.
  LockResult Acquire(const std::string& recordFileName);
  void Release();

  // True while this object holds the lock of that record file.
  bool Holds(const std::string& recordFileName) const;

 private:
  int fd_ = -1;
  std::string recordFileName_;
};

}  // namespace kubrix
