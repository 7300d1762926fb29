// A history file of arbitrary bytes: it is read, and its figures and export are made, without
// undefined behaviour; whatever rows it gives back are rows that can be written again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "records/history_file.h"
#include "records/progress_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = "fuzz.history.csv";
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const kubrix::HistoryRead read = kubrix::ReadHistory(name);
  for (const kubrix::HistoryRow& row : read.rows) {
    const std::string text = kubrix::HistoryRowText(row);
    if (!kubrix::ParseHistoryRow(text.substr(0, text.size() - 1)))
      std::abort();
  }
  kubrix::BuildProgressReport(name, read, "2026/12/20 12:00:00", 1.4);
  std::remove(name.c_str());
  return 0;
}
