// The records' new texts until they move into the catalogue under these names.
#pragma once

namespace kubrix::pending_texts {

// The user ID holds a bidirectional control or a zero-width character.
inline constexpr const char* RefusedInvisibleUserId =
    "このユーザIDは使えません\n文字の向きを変える文字や幅のない文字を含まないIDにしてください";
// Something else stands at the lock file's name: the lock's name, then what stands there.
inline constexpr const char* LockBlocked =
    "ロックファイル %s の場所に%sがあるため、ログインできません\n"
    "それを取り除いてから、もう一度ログインしてください";
inline constexpr const char* LockBlockerFolder = "フォルダ";
inline constexpr const char* LockBlockerLink = "シンボリックリンク";
inline constexpr const char* LockBlockerDanglingLink = "リンク先のないシンボリックリンク";
inline constexpr const char* LockBlockerFifo = "名前付きパイプ (FIFO)";
inline constexpr const char* LockBlockerOther = "ファイル以外のもの";
// The lock file cannot be made or the file system refuses locks.
inline constexpr const char* PlayingUnlocked =
    "ロックファイルを使えないため、ロックなしで続けます\n"
    "同じユーザIDで同時にほかのウィンドウからログインしないでください";

}  // namespace kubrix::pending_texts
