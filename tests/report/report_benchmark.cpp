// The class report of 40 pupils with 10 000 sets each: reading the folder and writing the page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "records/history_file.h"
#include "report/class_report.h"
#include "report/report_formats.h"

namespace kubrix {
namespace {

// Relative to the current folder. MakeFolder deletes it with all its contents, so nothing else may
// be kept under this name.
const std::string kFolder = "report_benchmark.class";

void MakeFolder() {
  std::filesystem::remove_all(kFolder);
  std::filesystem::create_directory(kFolder);
  for (int pupil = 0; pupil < 40; ++pupil) {
    std::vector<HistoryRow> rows;
    for (int set = 0; set < 10000; ++set) {
      // Every seventh set is a level-up from 3 to 4, and the other figures vary with different
      // periods, so the rows are not all alike.
      rows.push_back({"2026-12-20T10:00:00", "level", 3, 3 + (set % 7 == 0), 5, 40 + set % 30,
                      30.0 + set % 11, 0.5 + (set % 13) * 0.1, set % 3, set % 2, 100});
      // Index 9 is the last digit of the day, so the sets spread over the 20th to the 29th.
      rows.back().finishedAt[9] = static_cast<char>('0' + set % 10);
    }
    std::ofstream(kFolder + "/pupil" + std::to_string(pupil) + ".history.csv", std::ios::binary)
        << HistoryCsvText(rows);
  }
}

void BM_ReadClassFolder(benchmark::State& state) {
  // Outside the loop, so writing the histories is not part of the measured time.
  MakeFolder();
  for (auto _ : state) {
    const std::optional<ClassReport> report = ReadClassFolder(kFolder);
    benchmark::DoNotOptimize(report->pupils.size());
  }
}
BENCHMARK(BM_ReadClassFolder)->Unit(benchmark::kMillisecond);

void BM_WholeReport(benchmark::State& state) {
  MakeFolder();
  for (auto _ : state) {
    const std::optional<ClassReport> report = ReadClassFolder(kFolder);
    // Using the three sizes keeps the compiler from dropping the formats.
    benchmark::DoNotOptimize(ReportHtml(*report).size() + ReportCsv(*report).size() +
                             ReportTable(*report).size());
  }
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kubrix
