// Appending one row (with its fsync, on the disk of the build folder), reading a full history,
// and the progress window's figures of histories of 10^4, 10^5 and 10^6 rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "records/history_file.h"
#include "records/progress_report.h"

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

void BM_ProgressReport(benchmark::State& state) {
  const std::string name = "bench-report.history.csv";
  {
    std::ofstream file(name, std::ios::binary);
    file << kHistoryHeader << "\n";
    for (std::int64_t n = 0; n < state.range(0); ++n)
      file << HistoryRowText(kRow);
  }
  for (auto _ : state) {
    const ProgressReport report = ReadProgressReport(name, "2026/12/20 12:00:00", 1.4);
    benchmark::DoNotOptimize(report.figures.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  unlink(name.c_str());
}
BENCHMARK(BM_ProgressReport)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kubrix
