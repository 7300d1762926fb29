// A single string constant mixing Latin letters with Japanese characters.
const char* kSaveFailed = "save失敗";
