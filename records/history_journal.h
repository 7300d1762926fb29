// The record and the history agree: a set's row is appended to the history before the record
// that counts the set is saved, so every set the record counts is in the history. Until the save
// is known, "<ID>.box.pending" beside the record notes how to take the rows back: when the save
// fails they go at once (and wait for the next save that counts their sets), and when the game
// is killed in between, the next login keeps them only if the record it reads counts the sets.
#pragma once

#include <string>
#include <vector>

#include "records/history_file.h"

namespace kubrix {

struct PendingRows {
  HistoryStatus status = HistoryStatus::Failed;  // of the appends: the first that failed, or Ok
  std::string fileName;
  long long sizeBefore = 0;  // the history's size before the rows
  std::string appendedText;  // the rows that went in
};

// Notes the rows as pending a record whose set count will be gameAfter, then appends them, oldest
// first, to the history fileName (a name HistoryFileName gave) as AppendHistoryRow does, up to
// the first that fails.
PendingRows AppendPendingRows(const std::string& fileName, const std::vector<HistoryRow>& rows,
                              int gameAfter);

// The record's save is known: saved keeps the rows, otherwise the appended ones are taken back.
// Either way the note goes.
void SettlePendingRows(const PendingRows& pending, bool saved);

// At login, with the set count of the record as read, while holding its lock: rows that a killed
// game left pending stay only when the record counts their sets. The note is outside input: it
// takes back nothing but the history's last rows, and only when they are the ones it names.
void SettleLeftPendingRows(const std::string& fileName, int recordGame);

}  // namespace kubrix
