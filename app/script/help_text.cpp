/*
 * Builds the usage text of the script runner as one string, which main prints for --help before it
 * creates a driver. Most of it is laid out by hand in raw string literals, with the parts that
 * depend on the game spliced in. FieldNames picks names from the state table, Entry wraps such a
 * list of unknown length into columns, and Text supplies two button captions and a menu entry. The
 * hand-written parts do not follow ScriptDriver by themselves: a command or range changed there
 * needs its words changed here too.
 */
#include "app/script/script_driver.h"

#include <sstream>

#include "app/game_state.h"
#include "catalogue/text.h"

namespace kubrix {
namespace {

// Counted from 0, so 23 characters stand before the text. Hand-laid entries such as "seed N" are
// indented to the same column; a new value here would move only the entries that Entry builds and
// leave the others where they are.
constexpr std::size_t kTextColumn = 23;
// The greatest length of a line that Entry wraps; a line may fill all 98 columns. The hand-laid
// lines are not checked against it.
constexpr std::size_t kLineWidth = 98;

// The names of the table's fields that pass the test, blank-separated.
template <typename Test>
std::string FieldNames(Test test) {
  std::string names;
  // The names keep the order of the table, which is also the order in which StateLines prints the
  // fields, so the help lists them as the trace shows them.
  for (const StateField& field : StateFields()) {
    // The blank goes before every name but the first, so the list has none at either end and can
    // be followed directly by a comma or a bracket. When no field passes, the result is empty.
    if (test(field))
      names += (names.empty() ? "" : " ") + std::string(field.name);
  }
  return names;
}

// One entry of a list: the head, then the text from kTextColumn on, its words wrapped before
// kLineWidth. A head too long for its column stands on its own line.
std::string Entry(const std::string& head, const std::string& text) {
  std::string out = head;
  // The column reached on the current line, kept in step with out by hand: every newline sets it
  // to 0 and every word adds its gap and its length.
  std::size_t column = head.size();
  // One blank must fit between head and text. A head of 22 characters, such as "  fields KEY=VALUE
  // ...", still shares its line with the text; one of 23 would push the text out of its column and
  // so gets a line of its own.
  if (column + 1 > kTextColumn) {
    out += "\n";
    column = 0;
  }
  // Reading by words drops the spacing of the text: runs of blanks and line breaks in it count as
  // a single gap. An empty text leaves just the head and its newline.
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the blank before the word. At column 90 a word of 7 characters ends at 98 and
    // stays, while one of 8 would end at 99 and moves down. The first test holds only once a word
    // stands on the line, so a line's first word is placed there however long it is, rather than
    // leaving the head or an indent alone.
    if (column > kTextColumn && column + 1 + word.size() > kLineWidth) {
      out += "\n";
      // Column 0 makes the gap below come out as 23, which indents the continued line under the
      // text above it.
      column = 0;
    }
    // Fills up to the text column before the first word of a line and is a single blank between
    // words. After "  set FIELD VALUE", 17 characters long, the gap is 6; the word "after" then
    // ends at column 28, and the next gap is 1.
    const std::size_t gap = column < kTextColumn ? kTextColumn - column : 1;
    out.append(gap, ' ');
    out += word;
    column += gap + word.size();
  }
  return out + "\n";
}

}  // namespace

// The field lists come from the state table, so that a new field shows here by itself.
std::string ScriptHelpText() {
  // The same flag that SetField tests before it sets a field, so the help names exactly the fields
  // that the set command accepts.
  const auto settable = FieldNames([](const StateField& f) { return f.settable; });
  // The settable fields that take a real number. They are a part of the list above and are named a
  // second time, as the exceptions to "integers".
  const auto reals =
      FieldNames([](const StateField& f) { return f.settable && !IsIntegerField(f); });
  // This list and the next split the table by one flag, so each field is in exactly one of them.
  // StateLines splits by the same flag: classic fields go to the state line, the others to the
  // fields line that "state all" adds. A change of the split must be made in both places.
  const auto classic = FieldNames([](const StateField& f) { return f.classic; });
  const auto later = FieldNames([](const StateField& f) { return !f.classic; });
  // In these raw literals backslashes and quotes stand for themselves, and a literal ends at the
  // first closing bracket that is directly followed by a double quote. Such a pair therefore
  // cannot be part of the text, and where a caption stands in brackets the closing bracket belongs
  // to the next literal. Line breaks and indents are printed as typed, so the text must stay at
  // the left margin. Entry ends its result with a newline; the literal after it goes straight on
  // with the next line.
  return R"(usage: kubrix-script [--help] [--lang CODE] [--code CODE] < SCRIPT

Runs kubrix from start to finish on the scripted platform. Commands come from standard input,
one a line; every call the program makes to the window system is printed to standard output as
one trace line. The game's language follows the kept "language" setting, else LANGUAGE, LC_ALL,
LC_MESSAGES and LANG as the program reads them (C, POSIX and languages without a catalogue give
Japanese); --lang CODE (a locale name or a language tag) stands for the environment. Record files are read and written in the current folder. A logged-in game holds
its player's record until it ends (a lock on ID.box.lock), so a second kubrix-script in the same
folder that logs in with the same ID meanwhile gets an error box. With --code, the sets are
those of the class code CODE, as with kubrix --code: its piles draw from a generator of the
code's own, which seed and draws do not move; a mistyped code is refused with status 2.

Script lines
  Blank lines and lines whose first non-blank character is # are skipped. Tokens are separated by
  blanks; a token may be double-quoted, with the escapes \" \\ and \n; "" is the empty text.

Commands
  seed N               seed the shared generator with N (0..4294967295); start seeds it with the
                       calendar time, which this also sets to N (default 0)
  draws N N ...        the next draws of the generator return these values (0..32767), then
                       the generator goes on
  clock MS             set the millisecond clock (default 0)
  tick MS              advance the clock by MS, then fire the main window's timer once if it
                       runs (the clock cannot pass 2147483647)
  openfor MS           the next message box, modal dialog or progress window stays open MS
                       milliseconds: the clock advances by MS while it is open
  setting KEY VALUE    a display setting as an earlier run stored it (none by default; the
                       game's are playScreen, shown unless 0, sharpEdges, on when 1, and
                       language, a catalogue's code that start follows); not traced
  now TEXT             set the local time, "YYYY/MM/DD HH:MM:SS" (default "2026/12/20 12:00:00")
  window L T R B       set the outer window rectangle that the platform reports
                       (default 0 0 800 600)
  windowmenu 0|1       whether the main window has a window menu (default 1)
  firststart           before start: start-up shows how to play as the desktop program does,
                       before the login, when no setting howToPlayShown is stored (it stores it)
  reply login ID PASSWORD       queue a login: type ID and PASSWORD, press OK
  reply login cancel            queue a cancelled login (Escape)
  reply freemode MAXTEXT BUTTONS COMPLEX
                       queue a free-mode answer: type MAXTEXT as the largest count, choose
                       BUTTONS (10, 20, 30 or 40), set the check box to COMPLEX (0 or 1), press OK
  reply freemode cancel         queue a cancelled free-mode dialog
  reply course quantity|speed|cancel   queue a course choice, or a cancel
  reply code CODE|cancel        queue the class-code dialog: type CODE and press OK, or cancel
  reply about ok|cancel         queue the closing of the about box
  reply ask yes|no              queue the answer to the next question box
  reply language CODE|cancel    queue a choice in the language dialog (a catalogue's code: ja,
                       en), or a cancel
  reply msgbox paint   the main window paints while the next message box is open (before it
                       is answered with OK), as the window system repaints under a modal box
                       Replies wait in order for the next modal dialog of their kind; one reply
                       is one attempt, so a refused login takes the next login reply. Message
                       boxes need no reply: they are answered with OK.
  start                run the start-up (window menu, icon, login, free-mode dialog, first
                       problem)
  click ID             click the control ID of the main window; a control that is hidden or
                       does not exist is refused
  sys ID               send window-menu command ID (16 about, 32 status, 48 settings, 64 play
                       screen shown or hidden, 80 sharp edges on or off, 96 keys' help, 112
                       progress window, 128 answer explained in free mode, 144 class code, 160
                       language); other IDs go to the platform's default handling, which is not
                       modelled
  size CX CY           resize the client area (0 0 is a minimised window); before start it
                       reaches a window whose controls do not exist yet
  paint                paint the main window
  key NAME             press a key in the main window: a digit 0-9 or a letter, or one of
                       Return BackSpace Escape Left Right Up Down Home End PageUp PageDown
                       Space Tab; the game plays the digits, Return, BackSpace, Escape, the
                       arrows, Home, n ()" +
         Text(TextId::NextButton) + "), c (" + Text(TextId::ColorButton) +
         R"() and, in free mode, k (the answer
                       explained); the others print nothing
)" +
         Entry("  set FIELD VALUE", "after start, set a field of the game: " + settable +
                                        " (integers, but " + reals + " are reals)") +
         Entry("  live",
               "print what screen readers were last told of the play screen (a live "
               "line, below)") +
         Entry("  state", "print the state (two lines, state and cells, below)") +
         Entry("  state all",
               "print the state, then the fields that its state line leaves out "
               "(three lines: state, cells, fields)") +
         R"(
Trace lines
  msgbox ICON CAPTION TEXT      a message box; ICON is info, warning, error or none
  ask CAPTION TEXT     a question box with Yes and No opens
  ask yes | ask no     the answer it got
  keepclear L T R B    the message box of the next line is placed clear of this rectangle
  dialog TEMPLATE open CAPTION ID=VALUE ...
                       a modal dialog opens; the values of its edits and lists (quoted) and
                       check boxes (0 or 1)
  dialog TEMPLATE ok | dialog TEMPLATE cancel   how it ended
  menu separator | menu ID TEXT a window-menu entry is appended
  windowicon           the window's large and small icons are set
  caption ID TEXT      a control's text is set
  show ID 0|1          a control is hidden or shown
  place ID X Y W H     a control is moved and sized (client pixels) and shown
  invalidate           the client area is invalidated
  invalidate L T R B   only this rectangle of the client area is invalidated
  timer start MS | timer stop   the main window's repeating timer starts (every MS) or stops
  setting KEY VALUE    a display setting is stored (VALUE quoted)
  polygon R G B X1 Y1 X2 Y2 X3 Y3 X4 Y4   a filled, outlined quadrilateral is painted
  outlined R G B OR OG OB X1 Y1 X2 Y2 X3 Y3 X4 Y4
                       the same, outlined in colour OR OG OB with antialiasing (")" +
         Text(TextId::MenuSharpEdges) + R"(")
  icon X Y             the application icon is painted
  text X Y SIZE R G B TEXT      a line of text is painted, SIZE pixels high in colour R G B,
                       with the top-left corner of its line box at (X, Y)
  progress open CAPTION         the progress window opens; until "progress close" it shows:
  progress notice TEXT          why there is no chart (no history yet, a file not read)
  progress set FINISHED_AT SPB LEVEL   one set of the chart, oldest first: its time, seconds
                       per box (3 decimals) and the level after it
  progress levelup SPB TEXT     the level-up condition of the current level, a line of the chart
  progress figure LABEL VALUE   a figure of the day or of all time, the streaks of days, the
                       speed by pile size, the mistake named most often
  progress calendar FIRST N ...   sets per day for 183 days from the date FIRST, today last
  progress export NAME BYTES    the export button, proposing the file NAME, saving BYTES bytes
  progress close                the player closes the window
  exit CODE            the program ends with CODE
  live TEXT            the level, the problem and the cue of the play screen in one line, as
                       screen readers are told them (printed by "live" only)
)" +
         Entry("  state KEY=VALUE ...",
               "the state: " + classic + " (reals in their shortest exact form)") +
         R"(  cells X,Y,Z ...      the occupied cells of the pile, z outermost, then y, then x
)" + Entry("  fields KEY=VALUE ...", "the fields that the state line leaves out: " + later) +
         R"(  error no reply for dialog N   a dialog opened with no reply queued for it
  error no reply for question   a question box opened with no answer queued for it
  error no template N           a dialog was asked for with a template that does not exist
  error line N: MESSAGE         line N is an unknown command or has bad arguments

  TEXT and CAPTION are quoted as in scripts.

Exit status
  0 at the end of the input; the program's own exit code after "exit CODE" (as the system
  reports it: -1 is 255, -3 is 253); 2 after "error no reply for dialog N", "error no reply
  for question", "error no template N" and "error line N: ..." (the run stops there).
)";
}

}  // namespace kubrix
