#pragma once

// Dialog templates as data: every dialog of the program is described by one
// DialogTemplate (caption, size, controls in tab order, initial list items),
// looked up by its template id and turned into widgets by the builder in
// ui/platform/DialogBuilder.h. Positions and sizes are dialog units of the
// font the dialog is shown in, the desktop's: a horizontal unit is a quarter
// of the font's average character width, a vertical unit an eighth of its
// height, so the whole layout grows with the font.
//
// The texts a user reads (captions, list items) are English, marked with
// QT_TRANSLATE_NOOP in the template's translation context, and shown
// translated: the builder looks each up when it makes the control.
//
// A control's id is its object name in decimal ("1011"); the ids have names
// in res/ResourceIds.h. kStaticId marks labels, group boxes and icons that
// nothing refers to. Ids 1 and 2 are the dialog's OK and Cancel commands.

#include <cstdint>
#include <span>

namespace quorvel {

inline constexpr int kStaticId = -1;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind {
  PushButton,     // QPushButton; kStyleDefault makes it the default button
  Label,          // QLabel; a '&' mnemonic focuses the next control
  Edit,           // QLineEdit, or a read-only QPlainTextEdit with kStyleMultiLine
  DropList,       // QComboBox, not editable; cy is the height with the list open
  DropDown,       // QComboBox, editable; cy is the height with the list open
  UpDown,         // CSpinButtonCtrl; its buddy is the control before it
  GroupBox,       // QGroupBox drawn behind the controls after it
  CheckBox,       // QCheckBox, ticked by a click
  ListView,       // QTreeWidget in report view
  MonthCalendar,  // CMonthCalCtrl, a QCalendarWidget
  Icon,           // QLabel with an icon; text is the icon id in decimal
};

// Control style bits. The builder ignores kStyleGroup, kStyleAutoVScroll,
// kStyleNoToday and kStyleNoTodayCircle, which the templates keep for the record.
enum ControlStyle : std::uint32_t {
  kStyleTabStop = 1u << 0,
  kStyleGroup = 1u << 1,          // starts a group
  kStyleDisabled = 1u << 2,
  kStyleHidden = 1u << 3,
  kStyleDefault = 1u << 4,        // default push button
  kStyleBorder = 1u << 5,
  kStyleReadOnly = 1u << 6,
  kStyleUpperCase = 1u << 7,      // letters typed become upper case
  kStyleMultiLine = 1u << 8,
  kStyleAutoHScroll = 1u << 9,
  kStyleAutoVScroll = 1u << 10,
  kStyleHScroll = 1u << 11,       // horizontal scroll bar always shown
  kStyleVScroll = 1u << 12,       // vertical scroll bar always shown
  kStyleNoPrefix = 1u << 13,      // '&' is shown as it is
  kStyleCentre = 1u << 14,        // centred text
  kStyleSingleSel = 1u << 15,     // list view: one row at a time
  kStyleNoHeader = 1u << 16,      // list view: no column header
  kStyleSetBuddyInt = 1u << 17,   // up-down writes its position into the buddy
  kStyleAlignRight = 1u << 18,    // up-down sits at the buddy's right edge
  kStyleArrowKeys = 1u << 19,     // up-down steps on the Up and Down keys
  kStyleNoToday = 1u << 20,       // calendar: no today line
  kStyleNoTodayCircle = 1u << 21, // calendar: today not marked
  kStyleClientEdge = 1u << 22,    // sunken frame
  // How a control of a sizable dialog takes the room beyond the template's
  // size; a control with none of these keeps its template position and size.
  kStyleMoveX = 1u << 23,         // keeps its distance to the right edge
  kStyleGrowX = 1u << 24,         // keeps both distances: takes the extra width
  kStyleMoveY = 1u << 25,         // keeps its distance to the bottom edge
  kStyleGrowY = 1u << 26,         // keeps both distances: takes the extra height
};

// Dialog frame bits.
enum DialogStyle : std::uint32_t {
  kDialogSysMenu = 1u << 0,     // title bar with close box
  kDialogModalFrame = 1u << 1,  // fixed size
  kDialogAppWindow = 1u << 2,   // a window of its own: normal window type, taskbar button
  kDialogSizable = 1u << 3,     // may grow beyond the template's size, never below it
  kDialogMinimizeBox = 1u << 4,
  kDialogMaximizeBox = 1u << 5,
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  const char* text;  // caption, or "" for none; ASCII, translated when shown
  int x, y, cx, cy;  // dialog units
  std::uint32_t style;
};

// One string item that the dialog's initialisation adds to a list control.
struct InitItem {
  int controlId;
  const char* text;  // ASCII, translated when shown
};

struct DialogTemplate {
  int id;
  const char* context;  // translation context of its texts: its dialog class's
  const char* caption;
  int cx, cy;  // client size in dialog units
  std::uint32_t style;
  std::span<const ControlTemplate> controls;  // in tab order
  std::span<const InitItem> initItems;        // in the order they are added
};

// Every template of the program, in the order of their ids.
std::span<const DialogTemplate> DialogTemplates();

// The template with that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace quorvel
