// Appending one row (with its fsync, on the disk of the build folder) beside its floor, a bare
// append of the same bytes with its fsync on the same disk, reading a full history, and the
// progress window's figures of histories of 10^4, 10^5 and 10^6 rows. The appends are timed by
// the wall clock: the fsync waits for the disk, not on the processor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
BENCHMARK(BM_AppendHistoryRow)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareAppendWithFsync(benchmark::State& state) {
  const std::string name = "bench-bare.history.csv";
  const std::string row = HistoryRowText(kRow);
  unlink(name.c_str());
  for (auto _ : state) {
    const int fd = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool written = fd >= 0 &&
                         write(fd, row.data(), row.size()) == static_cast<ssize_t>(row.size()) &&
                         fsync(fd) == 0;
    benchmark::DoNotOptimize(written);
    if (fd >= 0)
      close(fd);
  }
  unlink(name.c_str());
}
BENCHMARK(BM_BareAppendWithFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
    HistoryRead history;
    const ProgressReport report = ReadProgressReport(name, "2026/12/20 12:00:00", 1.4, history);
    benchmark::DoNotOptimize(report.figures.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  unlink(name.c_str());
}
BENCHMARK(BM_ProgressReport)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kubrix
