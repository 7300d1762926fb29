/*
 * Holds the fixed layout data of the dialogs and the main window, and answers lookups by ID. The
 * table is built once, on the first lookup, and then shared read-only by every caller. The main
 * window's items come from a helper because its answer buttons form a regular grid; the other
 * dialogs are written out item by item. Texts are views of string literals, so nothing here owns
 * or frees them.
 */
#include "resources/resources.h"

namespace kubrix {
namespace {

// Has no kWindowVisible, unlike the main window's style, which lists that flag itself.
constexpr unsigned kModalDialog =
    kWindowPopup | kWindowCaption | kWindowSystemMenu | kWindowModalFrame;
constexpr unsigned kMainButton = kStyleTabStop | kStyleDefaultButton;

// Builds the grid of answer buttons first and the view and next buttons after it. This order is
// the tab order, so the answers hold indices 0 to 39 and the other seven buttons 40 to 46.
std::vector<DialogItem> MainWindowItems() {
  static constexpr int kColumns[10] = {7, 34, 61, 88, 115, 142, 169, 196, 223, 249};
  static constexpr int kRows[4] = {176, 193, 211, 229};
  // The labels, the 10 columns and the 4 rows together fix the grid at 40 cells. A larger
  // kAnswerButtonCount needs more rows and labels too, or the loop reads past these arrays.
  static constexpr std::string_view kNumbers[40] = {
      "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
      "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28",
      "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40"};
  std::vector<DialogItem> items;
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    // The column is the remainder and the row the quotient by 10. For k = 12 the button has ID
    // 1013, the label "13", x = kColumns[2] = 61 and y = kRows[1] = 193.
    items.push_back({kFirstAnswerButton + k,
                     ControlKind::PushButton,
                     kNumbers[k],
                     kColumns[k % 10],
                     kRows[k / 10],
                     23,
                     14,
                     kMainButton,
                     {}});
  }
  // The first five form a cross around the button at (29, 21); the last two stand at the right
  // edge, above the grid's last column.
  const DialogItem view[] = {
      {kRotateLeftButton, ControlKind::PushButton, "左", 7, 21, 23, 14, kMainButton, {}},
      {kRotateRightButton, ControlKind::PushButton, "右", 52, 21, 23, 14, kMainButton, {}},
      {kTiltUpButton, ControlKind::PushButton, "上", 29, 7, 23, 14, kMainButton, {}},
      {kTiltDownButton, ControlKind::PushButton, "下", 29, 35, 23, 14, kMainButton, {}},
      {kResetViewButton, ControlKind::PushButton, "・", 29, 21, 23, 14, kMainButton, {}},
      {kNextProblemButton, ControlKind::PushButton, "次", 249, 7, 23, 14, kMainButton, {}},
      {kNextColorButton, ControlKind::PushButton, "色", 249, 21, 23, 14, kMainButton, {}},
  };
  items.insert(items.end(), std::begin(view), std::end(view));
  return items;
}

// Control IDs are unique only within one template: 1001 is both the password field and the first
// answer button, so a control must be looked up together with its dialog.
const std::vector<DialogTemplate>& Templates() {
  // Being static and const, the vector never reallocates, which keeps pointers to its elements
  // valid. Text placed here must live as long, as literals do. The free-mode list is marked
  // sorted: its two-digit entries keep their order when compared as text, but a "5" would land
  // after "40".
  static const std::vector<DialogTemplate> templates = {
      {kAboutTemplate,
       "kubrixのバージョン情報",
       0,
       0,
       163,
       55,
       kDialogFontFace,
       9,
       kModalDialog,
       {
           {kIdStatic, ControlKind::Icon, "", 12, 14, 20, 20, 0, {}},
           {kIdStatic,
            ControlKind::Static,
            "kubrix Version 1.01",
            40,
            14,
            103,
            8,
            kStyleLeft | kStyleNoPrefix,
            {}},
           {kIdStatic,
            ControlKind::Static,
            "(C) 2026 kubrix developers",
            48,
            25,
            83,
            8,
            kStyleLeft,
            {}},
           {kIdOk, ControlKind::PushButton, "OK", 135, 35, 21, 13, kStyleDefaultButton, {}},
       }},
      {kMainTemplate, "kubrix", 0, 0, 278, 249, kDialogFontFace, 9,
       kWindowPopup | kWindowVisible | kWindowCaption | kWindowSystemMenu | kWindowResizable |
           kWindowMinimizeBox | kWindowMaximizeBox | kWindowAppWindow,
       MainWindowItems()},
      {kLoginTemplate,
       "kubrix LOGIN",
       0,
       0,
       173,
       81,
       kDialogFontFace,
       9,
       kModalDialog,
       {
           {kUserIdEdit,
            ControlKind::Edit,
            "",
            59,
            18,
            66,
            14,
            kStyleBorder | kStyleTabStop | kStyleAutoHScroll,
            {}},
           {kPasswordEdit,
            ControlKind::Edit,
            "",
            59,
            44,
            66,
            14,
            kStyleBorder | kStyleTabStop | kStyleAutoHScroll | kStylePassword,
            {}},
           {kIdOk,
            ControlKind::PushButton,
            "OK",
            142,
            7,
            24,
            14,
            kStyleDefaultButton | kStyleTabStop,
            {}},
           {kIdStatic,
            ControlKind::Static,
            "USER ID",
            16,
            18,
            33,
            12,
            kStyleLeft | kStyleCenterVertically,
            {}},
           {kIdStatic,
            ControlKind::Static,
            "PASSWORD",
            16,
            44,
            39,
            12,
            kStyleLeft | kStyleCenterVertically,
            {}},
       }},
      {kCourseTemplate,
       "コース選択",
       0,
       0,
       170,
       80,
       kDialogFontFace,
       9,
       kModalDialog,
       {
           {kCourseQuantityButton,
            ControlKind::PushButton,
            "量",
            31,
            30,
            46,
            19,
            kStyleTabStop,
            {}},
           {kCourseSpeedButton, ControlKind::PushButton, "速", 93, 30, 46, 19, kStyleTabStop, {}},
       }},
      {kFreeModeTemplate,
       "フリーモードで起動します",
       0,
       0,
       135,
       98,
       kDialogFontFace,
       9,
       kModalDialog,
       {
           {kIdOk,
            ControlKind::PushButton,
            "OK",
            105,
            77,
            23,
            14,
            kStyleDefaultButton | kStyleTabStop,
            {}},
           {kIdStatic,
            ControlKind::Static,
            "最大数",
            13,
            12,
            30,
            16,
            kStyleLeft | kStyleCenterVertically,
            {}},
           {kFreeModeMaxEdit,
            ControlKind::Edit,
            "",
            49,
            12,
            38,
            14,
            kStyleBorder | kStyleTabStop | kStyleAutoHScroll,
            {}},
           {kIdStatic,
            ControlKind::Static,
            "ボタン数",
            13,
            35,
            30,
            16,
            kStyleLeft | kStyleCenterVertically,
            {}},
           {kFreeModeButtonList,
            ControlKind::DropDownList,
            "",
            50,
            35,
            39,
            54,
            kStyleSorted | kStyleVScroll | kStyleTabStop,
            {"10", "20", "30", "40"}},
           {kFreeModeComplexCheck,
            ControlKind::CheckBox,
            "ちょっと複雑",
            14,
            58,
            55,
            15,
            kStyleAutoCheckBox | kStyleTabStop,
            {}},
       }},
  };
  return templates;
}

}  // namespace

// Searches the few templates in turn; an ID that none of them has, such as kIconResource, gives
// nullptr, so callers must check.
const DialogTemplate* FindDialogTemplate(int id) {
  // Iterates by reference, because the address returned must be that of the stored element and not
  // of a loop copy.
  for (const DialogTemplate& t : Templates()) {
    if (t.id == id)
      return &t;
  }
  return nullptr;
}

std::string_view LoadStringResource(int id) {
  // The "&" before the A marks the menu's access key in the Windows convention.
  if (id == kAboutMenuString)
    return "kubrix のバージョン情報(&A)...";
  return {};
}

}  // namespace kubrix
