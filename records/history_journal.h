// The record and the history agree: a set's row is appended to the history before the record
// that counts the set is saved, so every set the record counts is in the history. Until the save
// is known, "<ID>.box.pending" beside the record notes how to take the row back: when the save
// fails the row goes at once, and when the game is killed in between, the next login keeps the
// row only if the record it reads counts the set.
#pragma once

#include <string>

#include "records/history_file.h"

namespace kubrix {

struct PendingRow {
  HistoryStatus status = HistoryStatus::Failed;  // of the append
  std::string fileName;
  long long sizeBefore = 0;  // the history's size before the row
  std::string rowText;
};

// Notes the row as pending a record whose set count will be gameAfter, then appends it to the
// history fileName (a name HistoryFileName gave) as AppendHistoryRow does.
PendingRow AppendPendingRow(const std::string& fileName, const HistoryRow& row, int gameAfter);

// The record's save is known: saved keeps the row, otherwise an appended row is taken back.
// Either way the note goes.
void SettlePendingRow(const PendingRow& pending, bool saved);

// At login, with the set count of the record as read, while holding its lock: a row that a
// killed game left pending stays only when the record counts its set. The note is outside input:
// it takes back nothing but the history's last row, and only when the row is the one it names.
void SettleLeftPendingRow(const std::string& fileName, int recordGame);

}  // namespace kubrix
