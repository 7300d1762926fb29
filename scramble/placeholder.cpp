// Placeholder until the scramble module lands.
#include "scramble/line_codec.h"
#include "scramble/record_hash.h"
#include "scramble/shared_random.h"

namespace kubrix {

void RecordHash::Update(std::string) {}
std::string HexBytes(std::string) {
  return {};
}
std::string TagDigest(std::string, int) {
  return {};
}
// Hands the line back unchanged; DecodeLine below does the same, so a round trip keeps it.
std::string EncodeLine(std::string line) {
  return line;
}
std::string DecodeLine(std::string line) {
  return line;
}
void SeedSharedRandom(unsigned) {}
// 0 whatever was seeded or queued, since both of those functions drop their arguments.
int NextSharedRandom() {
  return 0;
}
void QueueSharedRandom(const std::vector<int>&) {}

}  // namespace kubrix
