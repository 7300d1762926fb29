/*
 * Renders a ClassReport as a text table, a CSV file or an HTML page. All three take their columns
 * from Headings and their values from Cells, which must agree in order, and put the row from
 * ClassFigures ahead of the pupils. Cells gives the text to show and a sort key that only the page
 * uses. The CSV splits one column by its fixed index, so a column added before it shifts that
 * index too. Cells hold raw text, and each format escapes or pads it when writing.
 */
#include "report/report_formats.h"

#include <algorithm>
#include <cstdint>

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {
namespace {

struct Cell {
  std::string shown;
  std::string sortKey;  // a number for the page's sorting; empty: sort by the text
};

std::string Real(const std::optional<double>& value) {
  return value ? FormatText("%.3f", *value) : Text(TextId::ReportNoFigure);
}

std::string PerSet(long long count, long long sets) {
  return sets > 0 ? FormatText("%.2f", static_cast<double>(count) / static_cast<double>(sets))
                  : Text(TextId::ReportNoFigure);
}

std::string Level(const PupilReport& pupil) {
  return pupil.record == RecordState::Read ? FormatText("%d", pupil.level)
                                           : Text(TextId::ReportNoFigure);
}

std::string Day(const std::string& day) {
  return day.empty() ? Text(TextId::ReportNoFigure) : day;
}

std::string Count(long long value) {
  return FormatText("%lld", value);
}

// The columns shared by the table and the page; the CSV splits the answers in two.
std::vector<std::string> Headings() {
  return {Text(TextId::ReportColumnUserId),       Text(TextId::ReportColumnSets),
          Text(TextId::ReportColumnProblems),     Text(TextId::ReportColumnFirstDay),
          Text(TextId::ReportColumnLastDay),      Text(TextId::ReportColumnDays),
          Text(TextId::ReportColumnLevel),        Text(TextId::ReportColumnFirstMedian),
          Text(TextId::ReportColumnLastMedian),   Text(TextId::ReportColumnBest),
          Text(TextId::ReportColumnRightAnswers), Text(TextId::ReportColumnMissesPerSet),
          Text(TextId::ReportColumnSkipsPerSet),  Text(TextId::ReportColumnStuck),
          Text(TextId::ReportColumnCode)};
}

// The order must match Headings, as the two are joined by position alone. stuck is passed in
// because the class row shows a count there and a pupil's row a mark.
std::vector<Cell> Cells(const PupilReport& pupil, const std::string& stuck) {
  const auto real = [](const std::optional<double>& value) {
    // The key keeps six decimals where the text shows three, so 1.2341 and 1.2344 both read 1.234
    // yet sort apart. A missing figure gets a huge key and stands last in ascending order.
    return Cell{Real(value), value ? FormatText("%.6f", *value) : "1e300"};
  };
  const auto count = [](long long value) { return Cell{Count(value), Count(value)}; };
  const auto ratio = [&](long long value) {
    return Cell{PerSet(value, pupil.sets),
                pupil.sets > 0 ? FormatText("%.6f", static_cast<double>(value) /
                                                        static_cast<double>(pupil.sets))
                               : "1e300"};
  };
  // The keys for a missing level and for no answers go the other way: -1e300 stands below any int,
  // and -1 below the 0.000000 of a pupil with misses only.
  return {{pupil.userId, ""},
          count(pupil.sets),
          count(pupil.problems),
          {Day(pupil.firstDay), ""},
          {Day(pupil.lastDay), ""},
          count(pupil.days),
          {Level(pupil), pupil.record == RecordState::Read ? Count(pupil.level) : "-1e300"},
          real(pupil.firstMedian),
          real(pupil.lastMedian),
          real(pupil.best),
          {Count(pupil.problems) + "/" + Count(pupil.answers),
           pupil.answers > 0 ? FormatText("%.6f", static_cast<double>(pupil.problems) /
                                                      static_cast<double>(pupil.answers))
                             : "-1"},
          ratio(pupil.misses),
          ratio(pupil.skips),
          {stuck, ""},
          {pupil.code, ""}};
}

std::string StuckMark(const PupilReport& pupil) {
  return pupil.stuck ? Text(TextId::ReportStuckMark) : std::string();
}

std::vector<std::string> Notes(const ClassReport& report) {
  std::vector<std::string> notes;
  // The translated text is itself the format, so each catalogue's wording has to fit these six
  // long long values in this order, the problems passed twice.
  notes.push_back(FormatText(Text(TextId::ReportClassSummary).c_str(), report.PupilCount(),
                             report.Sets(), report.Problems(), report.Problems(), report.Answers(),
                             report.StuckPupils()));
  if (report.skippedRows > 0)
    notes.push_back(FormatText(Text(TextId::ReportSkippedRows).c_str(), report.skippedRows));
  for (const std::string& id : report.unreadableRecords)
    notes.push_back(FormatText(Text(TextId::ReportUnreadableRecord).c_str(), id.c_str()));
  for (const std::string& id : report.unreadableHistories)
    notes.push_back(FormatText(Text(TextId::ReportUnreadableHistory).c_str(), id.c_str()));
  return notes;
}

// Columns a terminal gives the text: two for East Asian wide characters, one otherwise.
std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the UTF-8 sequence. For E3 81 82 it is 3, the mask 0x7F >>
    // 3 keeps 3 of the lead, and the two following bytes make it 0x3042, which counts as wide.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = lead;
    // A sequence cut off by the end of the text is not decoded, as that would read past it: its
    // lead byte stands for the code and counts one column.
    if (length > 1 && i + length <= text.size()) {
      code = lead & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

// Quoted where a field needs it. A player's text that a spreadsheet would run as a formula starts
// with an apostrophe, so that a user ID can never become one.
std::string CsvField(const std::string& field, bool playersText) {
  // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,B becomes
  // "'=A,B".
  std::string value = field;
  if (playersText && !value.empty() &&
      std::string_view("=+-@\t\r").find(value.front()) != std::string::npos)
    value.insert(0, "'");
  if (value.find_first_of(",\"\r\n") == std::string::npos)
    return value;
  // A quote inside the field is doubled: a,"b" becomes "a,""b""".
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Works through the input once, so the ampersands it adds are not escaped again. Both kinds of
// quote are replaced, so the result fits inside a quoted attribute as well as between tags.
std::string HtmlText(const std::string& value) {
  std::string escaped;
  for (char c : value) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string SpeedLineSvg(const std::vector<double>& line) {
  constexpr double kWidth = 120.0;
  constexpr double kHeight = 24.0;
  if (line.empty())
    return "";
  const auto [low, high] = std::minmax_element(line.begin(), line.end());
  // Equal values would make the range zero; 1.0 avoids that division and draws a flat line at the
  // bottom, y = 22.
  const double span = *high - *low > 0.0 ? *high - *low : 1.0;
  std::string points;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const double x = line.size() == 1
                         ? kWidth / 2.0
                         : kWidth * static_cast<double>(i) / static_cast<double>(line.size() - 1);
    // Slower sets stand higher.
    const double y = kHeight - 2.0 - (kHeight - 4.0) * (line[i] - *low) / span;
    // The values 2, 3 and 4 give 0.0,22.0 60.0,12.0 120.0,2.0: y grows downward in SVG, and two
    // units stay free above and below.
    points += FormatText("%s%.1f,%.1f", i == 0 ? "" : " ", x, y);
  }
  return FormatText(
      "<svg width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">"
      "<polyline points=\"%s\" fill=\"none\" stroke=\"#2a6fb0\" "
      "stroke-width=\"1.5\"/></svg>",
      kWidth, kHeight, kWidth, kHeight, points.c_str());
}

// The selectors depend on names set elsewhere: ReportHtml writes the tbody class and the stuck
// rows, and the page script sets sortable, so the headings show a pointer only once sorting works.
constexpr const char kPageStyle[] =
    "body{font-family:\"Noto Sans CJK JP\",\"IPAPGothic\",\"Hiragino Sans\",\"Yu Gothic\","
    "sans-serif;font-size:10pt;margin:1em;color:#111}"
    "h1{font-size:14pt;margin:0 0 .4em}"
    "p{margin:.2em 0}"
    "table{border-collapse:collapse;margin-top:.8em}"
    "th,td{border:1px solid #999;padding:2px 5px;text-align:right;white-space:nowrap}"
    "th{background:#eee;font-weight:normal}"
    "td:first-child,th:first-child{text-align:left}"
    "tbody.class td{font-weight:bold;background:#f6f6f6}"
    "tr.stuck td{background:#fde2e2}"
    "svg{display:block}"
    "html.sortable th{cursor:pointer}"
    "@page{size:A4 landscape;margin:10mm}"
    "@media print{body{margin:0;font-size:8pt}tr{break-inside:avoid}"
    "thead{display:table-header-group}tr.stuck td,tbody.class td,th{"
    "-webkit-print-color-adjust:exact;print-color-adjust:exact}}";

// Sorting only adds to the page: without scripts the rows stand by user ID.
constexpr const char kPageScript[] =
    "(function(){var t=document.getElementById('pupils');if(!t)return;"
    "var h=document.querySelectorAll('#report thead th');"
    "h.forEach(function(th,c){var up=true;th.addEventListener('click',function(){"
    "var r=Array.prototype.slice.call(t.rows);r.sort(function(a,b){"
    "var x=a.cells[c],y=b.cells[c],p=x.getAttribute('data-v'),q=y.getAttribute('data-v');"
    "var d=p!==null&&q!==null?parseFloat(p)-parseFloat(q):"
    "x.textContent<y.textContent?-1:x.textContent>y.textContent?1:0;return up?d:-d;});"
    "r.forEach(function(row){t.appendChild(row);});up=!up;});});"
    "document.documentElement.className='sortable';})();";

}  // namespace

// The class medians are medians of the rows' medians, so a row counts once however many sets it
// has. stuck and speedLine keep their defaults, which leaves the class row uncoloured and without
// a line.
PupilReport ClassFigures(const ClassReport& report) {
  PupilReport figures;
  figures.userId = Text(TextId::ReportClassHeading);
  figures.record = RecordState::Missing;
  std::vector<double> firsts;
  std::vector<double> lasts;
  for (const PupilReport& pupil : report.pupils) {
    figures.sets += pupil.sets;
    figures.problems += pupil.problems;
    figures.answers += pupil.answers;
    figures.misses += pupil.misses;
    figures.skips += pupil.skips;
    // An empty day sorts before any date, so it has to be kept out of the minimum; the maximum
    // below needs no such check.
    if (!pupil.firstDay.empty() && (figures.firstDay.empty() || pupil.firstDay < figures.firstDay))
      figures.firstDay = pupil.firstDay;
    if (pupil.lastDay > figures.lastDay)
      figures.lastDay = pupil.lastDay;
    if (pupil.firstMedian)
      firsts.push_back(*pupil.firstMedian);
    if (pupil.lastMedian)
      lasts.push_back(*pupil.lastMedian);
    if (pupil.best && (!figures.best || *pupil.best < *figures.best))
      figures.best = pupil.best;
    figures.playedDays.insert(figures.playedDays.end(), pupil.playedDays.begin(),
                              pupil.playedDays.end());
  }
  std::sort(figures.playedDays.begin(), figures.playedDays.end());
  figures.playedDays.erase(std::unique(figures.playedDays.begin(), figures.playedDays.end()),
                           figures.playedDays.end());
  figures.days = static_cast<long long>(figures.playedDays.size());
  figures.firstMedian = Median(std::move(firsts));
  figures.lastMedian = Median(std::move(lasts));
  return figures;
}

std::string ReportTable(const ClassReport& report) {
  std::vector<std::vector<std::string>> rows{Headings()};
  const PupilReport figures = ClassFigures(report);
  const auto add = [&](const PupilReport& pupil, const std::string& stuck) {
    std::vector<std::string> row;
    for (Cell& cell : Cells(pupil, stuck))
      row.push_back(std::move(cell.shown));
    rows.push_back(std::move(row));
  };
  add(figures, Count(report.StuckPupils()));
  for (const PupilReport& pupil : report.pupils)
    add(pupil, StuckMark(pupil));
  // Widths are known only once all rows are built, headings and class row included, so the lines
  // are put together in a second pass.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string out = Text(TextId::ReportTitle) + "\n";
  for (const std::string& note : Notes(report))
    out += note + "\n";
  out += "\n";
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Padded by display width, not bytes: a three-byte wide character takes two columns.
      // widths[c] is the maximum of its column, so the difference cannot fall below zero.
      const std::string pad(widths[c] - DisplayWidth(row[c]), ' ');
      // The user ID stands left, the figures right.
      line += c == 0 ? row[c] + pad : "  " + pad + row[c];
    }
    // An empty class code, last and padded on the left, would end the line in blanks. For a line
    // of blanks only, npos + 1 is 0 and all of it goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string ReportCsv(const ClassReport& report) {
  std::vector<std::string> headings = Headings();
  // Index 10 is the heading of right answers over all answers, which the CSV gives as two columns.
  // insert may invalidate the iterator, so the heading is replaced first.
  const auto answers = headings.begin() + 10;
  *answers = Text(TextId::ReportColumnRight);
  headings.insert(answers + 1, Text(TextId::ReportColumnAnswers));
  std::string out = "\xEF\xBB\xBF";
  const auto line = [&](const std::vector<std::string>& fields) {
    // First and last are the user ID and the class code, the two fields marked as the player's
    // text; a column added at either end would move that mark to the wrong field.
    for (std::size_t c = 0; c < fields.size(); ++c)
      out += (c == 0 ? "" : ",") + CsvField(fields[c], c == 0 || c + 1 == fields.size());
    out += "\r\n";
  };
  line(headings);
  const auto add = [&](const PupilReport& pupil, const std::string& stuck) {
    std::vector<std::string> fields;
    for (Cell& cell : Cells(pupil, stuck))
      fields.push_back(std::move(cell.shown));
    // Follows the split of the headings: the cell 12/15 becomes the fields 12 and 15, which turns
    // 15 cells into 16 fields.
    fields[10] = Count(pupil.problems);
    fields.insert(fields.begin() + 11, Count(pupil.answers));
    line(fields);
  };
  add(ClassFigures(report), Count(report.StuckPupils()));
  for (const PupilReport& pupil : report.pupils)
    add(pupil, StuckMark(pupil));
  return out;
}

std::string ReportHtml(const ClassReport& report) {
  // A catalogue's code is a locale's name ("pt_BR"); the page's language is a tag ("pt-BR").
  std::string language(CurrentLanguage());
  std::replace(language.begin(), language.end(), '_', '-');
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"" + language + "\"><head><meta charset=\"utf-8\">\n<title>" +
      HtmlText(Text(TextId::ReportTitle)) + "</title>\n<style>" + kPageStyle +
      "</style></head>\n<body>\n<h1>" + HtmlText(Text(TextId::ReportTitle)) + "</h1>\n";
  for (const std::string& note : Notes(report))
    out += "<p>" + HtmlText(note) + "</p>\n";
  out += "<table id=\"report\"><thead><tr>";
  for (const std::string& heading : Headings())
    out += "<th>" + HtmlText(heading) + "</th>";
  out += "<th>" + HtmlText(Text(TextId::ReportColumnSpeedLine)) + "</th></tr></thead>\n";
  const auto row = [&](const PupilReport& pupil, const std::string& stuck) {
    out += pupil.stuck ? "<tr class=\"stuck\">" : "<tr>";
    for (const Cell& cell : Cells(pupil, stuck)) {
      // The key goes in unescaped, which holds as long as Cells gives only numbers as keys.
      // Without data-v the script compares the cells' text.
      out += cell.sortKey.empty() ? "<td>" : "<td data-v=\"" + cell.sortKey + "\">";
      out += HtmlText(cell.shown) + "</td>";
    }
    out += "<td>" + SpeedLineSvg(pupil.speedLine) + "</td></tr>\n";
  };
  out += "<tbody class=\"class\">";
  row(ClassFigures(report), Count(report.StuckPupils()));
  out += "</tbody>\n<tbody id=\"pupils\">\n";
  for (const PupilReport& pupil : report.pupils)
    row(pupil, StuckMark(pupil));
  // The script looks up the pupils' tbody as soon as it is read, so it has to follow the table. It
  // sorts only that tbody; the class row has its own and stays on top.
  out += "</tbody></table>\n<script>" + std::string(kPageScript) + "</script>\n</body></html>\n";
  return out;
}

}  // namespace kubrix
