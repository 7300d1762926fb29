#include "app/script/script_driver.h"

namespace kubrix {

const char* ScriptHelpText() {
  return R"(usage: kubrix-script [--help] < SCRIPT

Runs kubrix from start to finish on the scripted platform. Commands come from standard input,
one a line; every call the program makes to the window system is printed to standard output as
one trace line. Record files are read and written in the current folder. A logged-in game holds
its player's record until it ends (a lock on ID.box.lock), so a second kubrix-script in the same
folder that logs in with the same ID meanwhile gets an error box.

Script lines
  Blank lines and lines whose first non-blank character is # are skipped. Tokens are separated by
  blanks; a token may be double-quoted, with the escapes \" \\ and \n; "" is the empty text.

Commands
  seed N               seed the shared generator with N (0..4294967295); start seeds it with the
                       calendar time, which this also sets to N (default 0)
  draws N N ...        the next draws of the generator return these values (0..32767), then
                       the generator goes on
  clock MS             set the millisecond clock (default 0)
  now TEXT             set the local time, "YYYY/MM/DD HH:MM:SS" (default "2026/12/20 12:00:00")
  window L T R B       set the outer window rectangle that the platform reports
                       (default 0 0 800 600)
  windowmenu 0|1       whether the main window has a window menu (default 1)
  reply login ID PASSWORD       queue a login: type ID and PASSWORD, press OK
  reply login cancel            queue a cancelled login (Escape)
  reply freemode MAXTEXT BUTTONS COMPLEX
                       queue a free-mode answer: type MAXTEXT as the largest count, choose
                       BUTTONS (10, 20, 30 or 40), set the check box to COMPLEX (0 or 1), press OK
  reply freemode cancel         queue a cancelled free-mode dialog
  reply course quantity|speed|cancel   queue a course choice, or a cancel
  reply about ok|cancel         queue the closing of the about box
                       Replies wait in order for the next modal dialog of their kind; one reply
                       is one attempt, so a refused login takes the next login reply. Message
                       boxes need no reply: they are answered with OK.
  start                run the start-up (window menu, icon, login, free-mode dialog, first
                       problem)
  click ID             click the control ID of the main window; a control that is hidden or
                       does not exist is refused
  sys ID               send window-menu command ID (16 about, 32 status, 48 settings); other
                       IDs go to the platform's default handling, which is not modelled
  size CX CY           resize the client area (0 0 is a minimised window); before start it
                       reaches a window whose controls do not exist yet
  paint                paint the main window
  set FIELD VALUE      after start, set a field of the record: level quantitySteps speedSteps
                       mode login game totalBox totalTime bestPractice skipCount errorCount
                       faviTheta faviPhi (integers, the totals and angles reals); or the view
                       angles theta phi
  state                print the state (two lines, below)

Trace lines
  msgbox ICON CAPTION TEXT      a message box; ICON is info, warning, error or none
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
  polygon R G B X1 Y1 X2 Y2 X3 Y3 X4 Y4   a filled, outlined quadrilateral is painted
  icon X Y             the application icon is painted
  exit CODE            the program ends with CODE
  state KEY=VALUE ...  the state: level quantitySteps speedSteps mode login game totalBox
                       totalTime bestPractice skipCount errorCount faviTheta faviPhi theta phi
                       colorScheme freeMode buttonCount minCount maxCount pileSize
                       problemsPerSet levelUpThreshold complexAbove complexTail answer
                       problemsDone setBoxTotal missCount (reals in their shortest exact form)
  cells X,Y,Z ...      the occupied cells of the pile, z outermost, then y, then x
  error no reply for dialog N   a dialog opened with no reply queued for it
  error no template N           a dialog was asked for with a template that does not exist
  error line N: MESSAGE         line N is an unknown command or has bad arguments

  TEXT and CAPTION are quoted as in scripts.

Exit status
  0 at the end of the input; the program's own exit code after "exit CODE" (as the system
  reports it: -1 is 255, -3 is 253); 2 after "error no reply for dialog N", "error no
  template N" and "error line N: ..." (the run stops there).
)";
}

}  // namespace kubrix
