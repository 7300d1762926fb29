// The rules of answering and of completing a set.
#pragma once

#include <string>

namespace kubrix {

// a + b held within the int range: counters from a damaged record may already be at the top.
int AddCount(int a, int b);

// Seconds between two readings of the millisecond clock.
double SetSeconds(int startMs, int nowMs);

// The first line of the result message, with its line feed.
std::string SetResultText(int problemsPerSet, double seconds, int boxes);

// The best seconds per box after a set: the first set's value replaces the -1.0 of no set yet,
// later only a strictly smaller one replaces the best.
double BestPractice(double best, double secondsPerBox);

}  // namespace kubrix
