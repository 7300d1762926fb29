/*
 * Fills a player's record with starting values and tells whether it is the no-record one and
 * whether a text matches its password digest. InitNew goes through Assign and then computes the
 * digest, which CheckPassword recomputes from its own argument and compares.
 */
#include "records/user_record.h"

#include <utility>

#include "scramble/format_constants.h"
#include "scramble/record_hash.h"

namespace kubrix {
namespace {

std::array<std::uint32_t, 4> PasswordDigest(const std::string& text) {
  RecordHash hash;
  hash.w0 = hash.w1 = hash.w2 = hash.w3 = kPasswordDigestInitial;
  // The state carries over from one Update to the next, so the number of passes and the start
  // value both shape the digest; changing either makes stored digests stop matching.
  for (int i = 0; i < 6; ++i)
    hash.Update(text);
  return {hash.w0, hash.w1, hash.w2, hash.w3};
}

}  // namespace

void UserRecord::Assign(std::string userId, std::string passwordText, int login, int game,
                        int totalBox, double totalTime, double bestPractice, int level,
                        int quantitySteps, int speedSteps, std::string lastLogin, double faviTheta,
                        double faviPhi, int skipCount, int errorCount, int mode, int reserve) {
  this->userId = std::move(userId);
  this->passwordText = std::move(passwordText);
  this->login = login;
  this->game = game;
  this->totalBox = totalBox;
  this->totalTime = totalTime;
  this->bestPractice = bestPractice;
  this->level = level;
  this->quantitySteps = quantitySteps;
  this->speedSteps = speedSteps;
  this->lastLogin = std::move(lastLogin);
  this->faviTheta = faviTheta;
  this->faviPhi = faviPhi;
  this->skipCount = skipCount;
  this->errorCount = errorCount;
  this->mode = mode;
  this->reserve = reserve;
}

bool UserRecord::IsNoRecord() const {
  return passwordText == NoRecordMarker;
}

void UserRecord::InitNew(std::string userId, std::string passwordText, std::string localTime) {
  Assign(std::move(userId), std::move(passwordText), 1, 0, 0, 0.0, -1.0, 1, 0, 0,
         std::move(localTime), 45.0, 45.0, 0, 0, 100, 200);
  // Reads the members because the parameters have been moved from by now. CheckPassword hashes its
  // text as given, so a caller must pass the same join: password "abc" and ID "ann" match as
  // "abcann".
  passwordDigest = PasswordDigest(this->passwordText + this->userId);
}

int UserRecord::CheckPassword(const std::string& text) const {
  return PasswordDigest(text) == passwordDigest ? 0 : 1;
}

}  // namespace kubrix
