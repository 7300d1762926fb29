// A record file that the player brings in from elsewhere (the web page's "load" item): outside
// input, stored under its own name only when this build can read it.
#pragma once

#include <string>

namespace kubrix {

class Platform;

// Stores content as its file name ("<user ID>.box") in the records folder when the name is one the
// login accepts and the content is a whole record of this build (it decodes and its check code
// matches). Otherwise it tells why with the login's messages and changes nothing. A stored file
// replaces one of the same name atomically and is persisted like a save ("save失敗" if not).
// The password is not asked: the record keeps its own digest, checked at the next login.
// Returns true when the file was stored.
// A browser saves a second download of "hanako.box" as "hanako (1).box": such a file is stored
// as "hanako.box", the record of its player (whose password its digest keeps), and the message
// names both; a record here under the whole name keeps it.
bool ImportRecordFile(Platform& platform, const std::string& loadedName,
                      const std::string& content);

// The name a loaded file is stored under: fileName without a trailing " (N)" before ".box",
// unless nameIsHere (a record of the whole name is in the folder already).
std::string StoredRecordName(const std::string& fileName, bool nameIsHere);

}  // namespace kubrix
