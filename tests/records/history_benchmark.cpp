// Appending one row (with its fsync, on the disk of the build folder) and reading a full history.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "records/history_file.h"

namespace kubrix {
namespace {

const HistoryRow kRow{"2026-12-20T12:00:00", "level", 12, 14, 5, 17, 12.345, 0.726, 2, 1, 100};

void BM_AppendHistoryRow(benchmark::State& state) {
  const std::string name = "bench-append.history.csv";
  unlink(name.c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(AppendHistoryRow(name, kRow));
  unlink(name.c_str());
}
BENCHMARK(BM_AppendHistoryRow)->Unit(benchmark::kMicrosecond);

void BM_ReadFullHistory(benchmark::State& state) {
  const std::string name = "bench-read.history.csv";
  {
    std::ofstream file(name, std::ios::binary);
    file << kHistoryHeader << "\n";
    for (std::size_t n = 0; n < kHistoryRowsRead; ++n)
      file << HistoryRowText(kRow);
  }
  for (auto _ : state) {
    const HistoryRead read = ReadHistory(name);
    benchmark::DoNotOptimize(read.rows.data());
  }
  unlink(name.c_str());
}
BENCHMARK(BM_ReadFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kubrix
