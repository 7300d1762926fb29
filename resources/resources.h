// The program's resources as data: the dialog templates, the string table and the icon.
// Every platform implementation builds its dialogs and windows from these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kubrix {

// Control ID of items that are never addressed (labels, the about box's icon).
inline constexpr int kIdStatic = -1;
// Control IDs of the standard dialog buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind { PushButton, Edit, Static, DropDownList, CheckBox, Icon };

// Styles, combined as bit flags. Window styles describe the dialog itself.
enum : unsigned {
  kStyleTabStop = 1u << 0,
  kStyleDefaultButton = 1u << 1,
  kStylePassword = 1u << 2,
  kStyleAutoHScroll = 1u << 3,
  kStyleBorder = 1u << 4,
  kStyleSorted = 1u << 5,
  kStyleVScroll = 1u << 6,
  kStyleAutoCheckBox = 1u << 7,
  kStyleLeft = 1u << 8,
  kStyleCenterVertically = 1u << 9,
  kStyleNoPrefix = 1u << 10,
};
enum : unsigned {
  kWindowPopup = 1u << 0,
  kWindowVisible = 1u << 1,
  kWindowCaption = 1u << 2,
  kWindowSystemMenu = 1u << 3,
  kWindowModalFrame = 1u << 4,
  kWindowResizable = 1u << 5,
  kWindowMinimizeBox = 1u << 6,
  kWindowMaximizeBox = 1u << 7,
  kWindowAppWindow = 1u << 8,  // shown on the taskbar
};

// Positions and sizes are in dialog units.
struct DialogItem {
  int id;
  ControlKind kind;
  std::string_view text;
  int x, y, width, height;
  unsigned style;
  std::vector<std::string_view> listItems;  // initial items of a drop-down list
};

// The face every template names; a platform maps it to a Japanese font of its own.
inline constexpr std::string_view kDialogFontFace = "ＭＳ Ｐゴシック";

struct DialogTemplate {
  int id;
  std::string_view caption;
  int x, y, width, height;
  std::string_view fontFace;
  int fontPoints;
  unsigned windowStyle;
  std::vector<DialogItem> items;  // in tab order
};

// The template with this ID, its texts in the current language, or nullptr. It stays valid for
// the whole run.
const DialogTemplate* FindDialogTemplate(int id);

// String resource by ID; empty when there is none.
std::string_view LoadStringResource(int id);

// One image of the application icon: width × width pixels, 0xAARRGGBB, rows top to bottom.
struct IconImage {
  int width;
  std::vector<std::uint32_t> pixels;
};

// The images of icon 128, largest first (32 × 32 and 16 × 16).
const std::vector<IconImage>& ApplicationIcon();
// The pile of icon 128 drawn at any width, and as a scalable SVG document, for the desktop's
// icon theme.
IconImage DrawApplicationIcon(int width);
std::string ApplicationIconSvg();

// Template and resource IDs.
inline constexpr int kAboutTemplate = 100;
inline constexpr int kAboutMenuString = 101;
inline constexpr int kMainTemplate = 102;
inline constexpr int kIconResource = 128;
inline constexpr int kLoginTemplate = 129;
inline constexpr int kCourseTemplate = 130;
inline constexpr int kFreeModeTemplate = 131;
inline constexpr int kClassCodeTemplate = 132;
inline constexpr int kLanguageTemplate = 133;

// Controls of the main window (kMainTemplate). The answer buttons are consecutive.
inline constexpr int kAnswerButtonCount = 40;
inline constexpr int kFirstAnswerButton = 1001;
inline constexpr int kLastAnswerButton = kFirstAnswerButton + kAnswerButtonCount - 1;
inline constexpr int kRotateLeftButton = 100;
inline constexpr int kRotateRightButton = 101;
inline constexpr int kTiltUpButton = 102;
inline constexpr int kTiltDownButton = 103;
inline constexpr int kResetViewButton = 104;
inline constexpr int kNextProblemButton = 105;
inline constexpr int kNextColorButton = 106;

// Controls of the login dialog (kLoginTemplate).
inline constexpr int kUserIdEdit = 1000;
inline constexpr int kPasswordEdit = 1001;

// Controls of the course dialog (kCourseTemplate).
inline constexpr int kCourseQuantityButton = 1002;
inline constexpr int kCourseSpeedButton = 1003;

// Controls of the free-mode dialog (kFreeModeTemplate).
inline constexpr int kFreeModeMaxEdit = 1003;
inline constexpr int kFreeModeButtonList = 1005;
inline constexpr int kFreeModeComplexCheck = 1006;

// Controls of the class-code dialog (kClassCodeTemplate).
inline constexpr int kClassCodeEdit = 1007;

// Controls of the language dialog (kLanguageTemplate): the list holds every language by its own
// name, in the order of Languages().
inline constexpr int kLanguageList = 1008;

}  // namespace kubrix
