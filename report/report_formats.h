// The class report as a plain table, as CSV for spreadsheets and as a printable HTML page. The
// class's own figures come first, then one row per pupil; user IDs are shown as they are, made
// safe for each format.
#pragma once

#include <string>

#include "report/class_report.h"

namespace kubrix {

// The class as one row: totals, the medians of the pupils' medians, the best s/box of all.
PupilReport ClassFigures(const ClassReport& report);

// Columns aligned for a terminal (Japanese characters count two).
std::string ReportTable(const ClassReport& report);
// UTF-8 with a byte-order mark and CRLF line ends; right answers and answers in columns of their
// own, so that no spreadsheet reads "12/15" as a date.
std::string ReportCsv(const ClassReport& report);
// One self-contained page (inline CSS and SVG) that reads without scripts; with them its columns
// sort by a click on their heading. Prints on A4.
std::string ReportHtml(const ClassReport& report);

}  // namespace kubrix
