// The class report of a records folder played by the script driver: three pupils (one stuck,
// one with a damaged history row) and a record that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/script/script_driver.h"
#include "base/number_text.h"
#include "game/class_code.h"
#include "report/report_command.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/first_cjk.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

// Reads in binary so that the BOM and the \r\n ends reach the checks unchanged. A file that cannot
// be opened gives "", so a missing output shows up as a failed comparison.
std::string FileText(const fs::path& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Empty fields included, the last one too.
Fields Split(const std::string& line, char separator) {
  // "a,,b," gives "a", "", "b" and "", and an empty line gives one empty field, so column numbers
  // stay right when a figure is blank.
  Fields fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(separator, start);
    // Without a further separator end is npos, and substr cuts the huge length down to the rest of
    // the line.
    fields.push_back(line.substr(start, end - start));
    if (end == std::string::npos)
      return fields;
    start = end + 1;
  }
}

// Every name in the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // The map sorts by name, so the order in which the directory is listed does not matter.
  // Comparing two snapshots finds added, removed and changed files. Subfolders are not entered.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = FileText(entry.path());
  return files;
}

// What a history says of its pupil, read independently of the report.
struct Expected {
  // The sums leave out damaged rows and the rows of other codes. perBox keeps the order of the
  // file, which the first and last medians depend on.
  long long sets = 0, problems = 0, misses = 0;
  std::string firstDay, lastDay;
  // Larger than any real time, so the first row replaces it in std::min. It stays as it is when no
  // row matches.
  double best = 1e300;
  std::vector<double> perBox;
};

// Only ken's second run is played with this code, so one history holds rows with and without it.
const ClassCode kCode{30, 10, false, 31337};

// The rows of that code (none: "").
Expected FromHistory(const fs::path& file, const std::string& code = "") {
  // Parses the columns by hand instead of calling the program's own reader, so a mistake there
  // cannot hide by appearing on both sides of a comparison.
  Expected expected;
  std::istringstream in(FileText(file));
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const Fields f = Split(line, ',');
    if (f.size() < 11 || f[2] == "x")  // the damaged row of the fixture
      continue;
    // The code is the twelfth column. A row of eleven fields counts as played without a code, so
    // the default "" picks it and leaves out ken's three sets with kCode.
    if ((f.size() == 12 ? f[11] : "") != code)
      continue;
    ++expected.sets;
    expected.problems += std::atoi(f[4].c_str());
    expected.misses += std::atoi(f[8].c_str());
    // The first ten characters of the time are the day: "2026-12-03T09:30:00" gives "2026-12-03".
    const std::string day = f[0].substr(0, 10);
    if (expected.firstDay.empty())
      expected.firstDay = day;
    // Overwritten by each accepted row, so it ends as the day of the last one. This relies on the
    // rows standing in the order of play.
    expected.lastDay = day;
    expected.perBox.push_back(std::atof(f[7].c_str()));
    expected.best = std::min(expected.best, expected.perBox.back());
  }
  return expected;
}

// The median of the first (or last) five values, or of all when there are fewer.
double MedianOfFive(const std::vector<double>& all, bool last) {
  // Needs at least one value: with n = 0 the even branch would index before the start.
  const std::size_t n = std::min<std::size_t>(all.size(), 5);
  std::vector<double> values(last ? all.end() - n : all.begin(),
                             last ? all.end() : all.begin() + n);
  std::sort(values.begin(), values.end());
  // The four sets of 佐藤 give n = 4 and the mean of the sorted values 1 and 2. With twelve sets n
  // is 5 and the middle value is index 2.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// From 2.5 s/box in set 0 to 3.6 in set 11, so the last five sets have a worse median than the
// first five.
double Slower(int set) {
  return 2.5 + 0.1 * set;
}
// From 3.0 s/box down to 0.8 in set 11. It reaches zero at set 15, so a longer run needs a smaller
// step or the clock would stand still.
double Faster(int set) {
  return 3.0 - 0.2 * set;
}
double Even(int) {
  return 1.8;
}

// SetUp plays real runs into "class" below the fresh folder and damages some of the files. Each
// test then calls the report from the fresh folder, so outputs land beside the records, and
// compares the records with before_ at the end.
class ClassFolderTest : public FreshFolder {
 protected:
  // One pupil's run of the program: `sets` sets, each problem taking secondsPerBox(set) for
  // each of its boxes, one miss in every set.
  void Play(const std::string& id, int sets, double (*secondsPerBox)(int), int day,
            std::optional<ClassCode> code = std::nullopt) {
    // The driver's records go to the current folder, so the run has to take place inside "class".
    // The old place is restored at the end because SetUp and the tests use paths relative to
    // folder_.
    fs::current_path(folder_ / "class");
    std::vector<std::string> trace;
    // The callback holds a reference to trace, so trace is declared first and outlives the driver.
    ScriptDriver driver([&](const std::string& line) { trace.push_back(line); });
    if (code)
      driver.Window().PlayClassCode(*code);
    // ASSERT_EQ leaves only this lambda, not Play. A refused line is reported together with the
    // last line of the trace.
    const auto run = [&](const std::string& line) {
      ASSERT_EQ(driver.RunLine(line), std::nullopt) << line << "\n" << trace.back();
    };
    // A fixed seed makes each run repeatable. The size counts bytes: aiko on day 3 gives 4 * 31 +
    // 3 = 127, 佐藤 on day 7 gives 6 * 31 + 7 = 193.
    run("seed " + std::to_string(id.size() * 31 + day));
    run(FormatText("now \"2026/12/%02d 09:30:00\"", day));
    run("reply login " + id + " secret");
    run("start");
    // Milliseconds since the start of the run. It is carried on from set to set, so the times sent
    // to the driver do not go backwards.
    long long clock = 0;
    for (int set = 0; set < sets; ++set) {
      // The second half is played on the next day, so every run here covers two days: with 3 sets,
      // set 0 falls on day 9 and sets 1 and 2 on day 10.
      if (set == sets / 2)
        run(FormatText("now \"2026/12/%02d 10:00:00\"", day + 1));
      // The one miss of the set: false asks for buttons that do not hold the answer, and the first
      // of them is clicked before the problems are solved.
      run("click " +
          std::to_string(
              AnswerButtons(driver.Platform(), driver.Window().state.answer, false).front()));
      while (true) {
        const MainDialog& window = driver.Window();
        // Worked out before the right answer is clicked, because that click moves problemsDone on.
        // With 5 problems a set it is true once 4 are done.
        const bool last = window.state.problemsDone + 1 == window.state.settings.problemsPerSet;
        // The answer is the number of boxes: 12 boxes at 2.5 s/box add 30000. The clock must be
        // set before the click, which ends the time of the problem.
        clock += static_cast<long long>(window.state.answer * secondsPerBox(set) * 1000.0);
        run("clock " + std::to_string(clock));
        run("click " +
            std::to_string(AnswerButtons(driver.Platform(), window.state.answer, true).front()));
        if (last)
          break;
      }
    }
    fs::current_path(folder_);
  }

  void SetUp() override {
    // Must come first, since folder_ is used from here on.
    FreshFolder::SetUp();
    fs::create_directory("class");
    // Slower set after set: no level-up, no better median.
    Play("aiko", 12, Slower, 3);
    // Faster set after set.
    Play("ken", 12, Faster, 5);
    // An ID outside ASCII with fewer than five sets, so both medians are taken over the same four
    // values.
    Play("佐藤", 4, Even, 7);
    // The same pupil again, now with a code. The sets join ken's history but must get a row of
    // their own in the report.
    Play("ken", 3, Even, 9, kCode);
    // A row damaged in the middle of a history.
    std::string history = FileText("class/佐藤.history.csv");
    // The inner find ends the header and the outer one the first set, so second is the start of
    // the third line and the damaged row has good rows on both sides.
    const std::size_t second = history.find('\n', history.find('\n') + 1) + 1;
    history.insert(second, "2026-12-07T09:31:00,level,x,1,5,20,9.000,0.450,0,0,100\n");
    // The history was read in full above, so truncating the file here loses nothing. The temporary
    // stream closes at the end of the statement, which puts the bytes on disk before the snapshot.
    std::ofstream("class/佐藤.history.csv", std::ios::binary) << history;
    std::ofstream("class/torn.box", std::ios::binary) << "not a record\n";
    // Taken last, so the damage belongs to the state that the report has to leave alone.
    before_ = Snapshot("class");
  }

  // Keeps both streams in members, so a test can check the table in out_ and show err_ when the
  // status is wrong.
  int Report(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunReportCommand(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  std::map<std::string, std::string> before_;
  std::string out_, err_;
};

TEST_F(ClassFolderTest, CsvFiguresAgreeWithTheHistories) {
  ASSERT_EQ(Report({"class", "--csv", "class.csv"}), kReportOk) << err_;
  const std::string csv = FileText("class.csv");
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
  std::map<std::string, Fields> rows;
  // Drops the three bytes of the BOM and the final \n. With that \n left in, Split would add an
  // empty last line, which has no \r.
  for (const std::string& line : Split(csv.substr(3, csv.size() - 4), '\n')) {
    ASSERT_TRUE(line.ends_with('\r')) << line;
    // A plain split is enough because no ID or text of this fixture contains a comma or a quote.
    const Fields fields = Split(line.substr(0, line.size() - 1), ',');
    ASSERT_EQ(fields.size(), 16u) << line;
    // Rows with a code are stored as "ID code", so ken's two rows do not overwrite each other. The
    // heading has text in column 15 too and is kept under its first field alone.
    rows[fields[15].empty() || fields[0] == "ユーザID" ? fields[0] : fields[0] + " " + fields[15]] =
        fields;
  }
  // The heading, the class, three pupils, the code's sets of one, the unreadable record.
  ASSERT_EQ(rows.size(), 7u);
  const std::string kenOfCode = "ken " + ClassCodeText(kCode);
  EXPECT_EQ(rows[kenOfCode][1], "3");
  // The expected number comes from those rows of the same history that carry the code.
  EXPECT_EQ(rows[kenOfCode][2],
            std::to_string(FromHistory("class/ken.history.csv", ClassCodeText(kCode)).problems));
  EXPECT_EQ(rows[kenOfCode][5], "2");
  EXPECT_EQ(rows["ユーザID"][15], "課題コード");
  EXPECT_EQ(rows["ユーザID"][12], "ミス/セット");
  // A record that cannot be read still gets a row, with no sets and a dash in this column.
  EXPECT_EQ(rows["torn"][6], "-");
  EXPECT_EQ(rows["torn"][1], "0");

  long long sets = 0;
  for (const std::string id : {"aiko", "ken", "佐藤"}) {
    SCOPED_TRACE(id);
    const Expected expected = FromHistory(fs::path("class") / (id + ".history.csv"));
    const Fields& row = rows[id];
    ASSERT_EQ(row.size(), 16u);
    // Sums the sets without a code: 12 + 12 + 4 = 28.
    sets += expected.sets;
    EXPECT_EQ(row[1], std::to_string(expected.sets));
    EXPECT_EQ(row[2], std::to_string(expected.problems));
    EXPECT_EQ(row[3], expected.firstDay);
    EXPECT_EQ(row[4], expected.lastDay);
    EXPECT_EQ(row[5], "2");
    EXPECT_EQ(row[7], FormatText("%.3f", MedianOfFive(expected.perBox, false))) << "first five";
    EXPECT_EQ(row[8], FormatText("%.3f", MedianOfFive(expected.perBox, true))) << "last five";
    EXPECT_EQ(row[9], FormatText("%.3f", expected.best));
    EXPECT_EQ(row[10], std::to_string(expected.problems));
    // Each miss is one more try on top of the one that solved the problem.
    EXPECT_EQ(row[11], std::to_string(expected.problems + expected.misses));
    EXPECT_EQ(row[12], FormatText("%.2f", 1.0));  // one miss a set
    // ken gets faster and 佐藤 has fewer than ten sets, so aiko alone is marked.
    EXPECT_EQ(row[14], id == std::string("aiko") ? "停滞" : "");
  }
  EXPECT_EQ(rows["佐藤"][1], "4");  // the damaged row is not a set
  // The 3 are ken's sets with the code, which makes 31 for the class.
  EXPECT_EQ(rows["クラス全体"][1], std::to_string(sets + 3));
  // The runs start on days 3, 5, 7 and 9 and take two days each, so days 3 to 10 are covered
  // without overlap.
  EXPECT_EQ(rows["クラス全体"][5], "8");   // days on which anyone played
  EXPECT_EQ(rows["クラス全体"][14], "1");  // stuck pupils
  EXPECT_EQ(Snapshot("class"), before_);
}

TEST_F(ClassFolderTest, TableCountsTheDamagedRowAndListsTheUnreadableRecord) {
  ASSERT_EQ(Report({"class"}), kReportOk) << err_;
  EXPECT_NE(out_.find("壊れた行 1 行を飛ばしました\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("読めない記録: torn\n"), std::string::npos) << out_;
  // The sets are 12 + 12 + 4 + 3; the damaged row adds none.
  EXPECT_NE(out_.find("生徒 4 人 / セット 31 /"), std::string::npos) << out_;
  // The rows of a code come after those without, so that a code's pupils stand together.
  const std::size_t code = out_.find(ClassCodeText(kCode));
  ASSERT_NE(code, std::string::npos);
  // If 佐藤 were missing, find would give npos and this check would fail as well.
  EXPECT_GT(code, out_.find("佐藤"));
  // Goes back from the code to the start of its line, which must begin with ken's ID and its
  // padding.
  EXPECT_EQ(out_.substr(out_.rfind('\n', code) + 1, 5), "ken  ");
  EXPECT_EQ(Snapshot("class"), before_);
}

TEST_F(ClassFolderTest, HtmlHoldsTheSameFiguresAndOpensInABrowser) {
  ASSERT_EQ(Report({"class", "--html", "class.html"}), kReportOk) << err_;
  const std::string html = FileText("class.html");
  const Expected ken = FromHistory("class/ken.history.csv");
  // The first row with exactly this ID is the one without a code. A missing row makes substr
  // throw, which fails the test.
  const std::string kenRow = html.substr(html.find("<tr><td>ken</td>"));
  // Each figure stands twice, in the data-v attribute and as the text of the cell, and the two
  // must agree.
  EXPECT_TRUE(kenRow.starts_with(
      FormatText("<tr><td>ken</td><td data-v=\"%lld\">%lld</td><td data-v=\"%lld\">%lld</td>",
                 ken.sets, ken.sets, ken.problems, ken.problems)))
      << kenRow.substr(0, 200);
  EXPECT_NE(html.find("<tr class=\"stuck\"><td>aiko</td>"), std::string::npos);
  // The page may load neither a script nor a style sheet from elsewhere, so that it works as a
  // single file.
  EXPECT_EQ(html.find("<script src"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  EXPECT_NE(html.find("@page{size:A4"), std::string::npos);
  EXPECT_EQ(Snapshot("class"), before_);

  const char* chromium = "/usr/bin/chromium";
  // The checks above have already run on a machine without the browser; only the rest of the test
  // is skipped.
  if (!fs::exists(chromium))
    GTEST_SKIP() << "no " << chromium;
  // The page's script marks the page sortable when it ran to its end without an error.
  const std::string command = std::string(chromium) +
                              " --headless --no-sandbox --disable-gpu --dump-dom "
                              "file://" +
                              (folder_ / "class.html").string() + " > dom.html 2> chromium.log";
  // --dump-dom prints the page as it stands after its script has run, so the class looked for
  // below cannot come from the file alone.
  ASSERT_EQ(std::system(command.c_str()), 0) << FileText("chromium.log");
  const std::string dom = FileText("dom.html");
  EXPECT_NE(dom.find("<html lang=\"ja\" class=\"sortable\">"), std::string::npos)
      << dom.substr(0, 300);
  EXPECT_NE(dom.find("<td>佐藤</td>"), std::string::npos);
}

// The table, the CSV and the HTML page of one run each, in one text.
std::string AllFormats(const std::vector<std::string>& lang,
                       const std::vector<std::string>& wanted) {
  std::string shown;
  for (std::vector<std::string> args : {std::vector<std::string>{"class"},
                                        {"class", "--csv", "class.csv", "--html", "class.html"}}) {
    // The language goes in front of the folder. args is a copy, so the insertion leaves the list
    // of the loop untouched.
    args.insert(args.begin(), lang.begin(), lang.end());
    std::ostringstream out, err;
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_EQ(RunReportCommand(args, out, err, wanted), kReportOk) << err.str();
    shown += out.str();
  }
  // Both files are overwritten by every call, so they are read here, before another language
  // replaces them.
  return shown + FileText("class.csv") + FileText("class.html");
}

// The pupils' IDs are theirs; every other text of an English report is English.
TEST_F(ClassFolderTest, AnEnglishReportShowsNoJapaneseButThePupilsIds) {
  // The cases cover the option alone, a wanted language alone, a second choice after one without a
  // catalogue, and the option winning over the wanted language.
  for (const auto& [lang, wanted] : {std::pair<std::vector<std::string>, std::vector<std::string>>{
                                         {"--lang", "en_US.UTF-8"}, {}},
                                     {{}, {"en_GB.UTF-8"}},
                                     {{}, {"de_DE.UTF-8", "en"}},
                                     {{"--lang", "en"}, {"ja_JP.UTF-8"}}}) {
    SCOPED_TRACE((lang.empty() ? "" : lang[1]) + " " + (wanted.empty() ? "" : wanted.front()));
    std::string shown = AllFormats(lang, wanted);
    const std::string csv = FileText("class.csv");
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.substr(3).starts_with("User ID,Sets,Problems,First day,")) << csv;
    EXPECT_NE(csv.find("\r\n佐藤,4,"), std::string::npos);
    EXPECT_TRUE(shown.starts_with("kubrix class records\nPupils: 4 / Sets: 31 /")) << shown;
    EXPECT_NE(shown.find("\nUser ID "), std::string::npos);
    EXPECT_NE(shown.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(shown.find("<p>Damaged rows skipped: 1</p>"), std::string::npos);
    EXPECT_NE(shown.find("<p>Unreadable record: torn</p>"), std::string::npos);
    // Removes the only Japanese that is allowed, so that any character FirstCjk still finds is an
    // untranslated text. A result of 0 means none was found.
    for (std::size_t at; (at = shown.find("佐藤")) != std::string::npos;)
      shown.erase(at, std::string("佐藤").size());
    EXPECT_EQ(FirstCjk(shown), 0u) << shown;
  }
  EXPECT_EQ(Snapshot("class"), before_);
}

// Japanese, C, a language without a catalogue and no locale at all give the report as it
// always was, also after an English run.
TEST_F(ClassFolderTest, AJapaneseReportIsTheSameWhateverAsksForIt) {
  // Neither an option nor a wanted language: this text is the measure for all the cases below.
  const std::string japanese = AllFormats({}, {});
  ASSERT_TRUE(japanese.starts_with("kubrix クラスの記録\n")) << japanese.substr(0, 100);
  EXPECT_NE(japanese.find("<html lang=\"ja\">"), std::string::npos);
  for (const auto& [lang, wanted] :
       {std::pair<std::vector<std::string>, std::vector<std::string>>{{}, {"ja_JP.UTF-8"}},
        {{}, {"de_DE.UTF-8", "fr"}},
        {{"--lang", "ja"}, {"en_US.UTF-8"}},
        {{"--lang", "C"}, {"en_US.UTF-8"}}}) {
    SCOPED_TRACE((lang.empty() ? "" : lang[1]) + " " + (wanted.empty() ? "" : wanted.front()));
    // Would show up in the next comparison if the language of one call were kept for the following
    // one.
    AllFormats({"--lang", "en"}, {});
    EXPECT_EQ(AllFormats(lang, wanted), japanese);
  }
  EXPECT_EQ(Snapshot("class"), before_);
}

TEST_F(ClassFolderTest, OutputsAreNeverWrittenIntoTheRecordsFolder) {
  // The same folder is spelt directly, by way of "..", and with a trailing slash. The last case
  // would also overwrite an existing history.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"class", "--html", "class/report.html"},
        {"class", "--csv", "./class/../class/r.csv"},
        {"./class/", "--csv", "class/aiko.history.csv"}}) {
    EXPECT_EQ(Report(args), kReportUsage) << args[2];
    EXPECT_NE(err_.find("is in the records folder"), std::string::npos) << err_;
  }
  // Here neither path names the folder, so both must be resolved before they are compared.
  fs::current_path("class");
  EXPECT_EQ(Report({".", "--csv", "x.csv"}), kReportUsage);
  // Back to the fresh folder, or "class" would not be found below.
  fs::current_path(folder_);
  EXPECT_EQ(Snapshot("class"), before_);
}

TEST(ReportCommand, RefusesWhatItCannotDo) {
  std::ostringstream out, err;
  // Arguments that make no sense give kReportUsage: no folder, two folders, an option without its
  // value, an empty language or an unknown option. A folder that does not exist gives
  // kReportFailed.
  EXPECT_EQ(RunReportCommand({}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"a", "b"}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"a", "--html"}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"a", "--lang"}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"--lang", "", "a"}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"a", "--pdf", "x"}, out, err), kReportUsage);
  EXPECT_EQ(RunReportCommand({"no such folder"}, out, err), kReportFailed);
  EXPECT_EQ(RunReportCommand({"--help"}, out, err), kReportOk);
  // out is shared by all the calls, so this also shows that the refused ones printed nothing to
  // it.
  EXPECT_TRUE(out.str().starts_with("Usage: kubrix-report DIR"));
}

TEST(ReportCommand, NewCodeStandsForTheSettingsGiven) {
  std::ostringstream out, err;
  ASSERT_EQ(
      RunReportCommand({"--new-code", "--buttons", "30", "--max", "120", "--complex"}, out, err),
      kReportOk)
      << err.str();
  ASSERT_TRUE(out.str().ends_with("\n"));
  // Cuts off the newline, which is not part of the code.
  const ClassCodeRead read = ReadClassCode(out.str().substr(0, out.str().size() - 1));
  ASSERT_TRUE(read.code) << out.str();
  EXPECT_EQ(read.code->maxCount, 120);
  EXPECT_EQ(read.code->buttonCount, 30);
  EXPECT_TRUE(read.code->complex);
  // Refused are a missing setting, a maximum of 301 or 4, 25 buttons, a number with a letter
  // behind it, an option without its value, and a folder beside --new-code.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--new-code"},
        {"--new-code", "--max", "301", "--buttons", "10"},
        {"--new-code", "--max", "4", "--buttons", "10"},
        {"--new-code", "--max", "50", "--buttons", "25"},
        {"--new-code", "--max", "50x", "--buttons", "10"},
        {"--new-code", "--max", "50", "--buttons"},
        {"--new-code", "--max", "50", "--buttons", "10", "class"}}) {
    EXPECT_EQ(RunReportCommand(args, out, err), kReportUsage) << args.size();
  }
}

}  // namespace
}  // namespace kubrix
