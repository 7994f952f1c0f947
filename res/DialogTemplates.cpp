// The program's dialog templates.

#include "res/DialogTemplate.h"

#include <array>

#include "model/OptionalFields.h"

namespace quorvel {
namespace {

using K = ControlKind;

constexpr std::uint32_t kLabel = kStyleGroup;
constexpr std::uint32_t kLineEdit = kStyleBorder | kStyleAutoHScroll | kStyleTabStop;

// 100: the About box.
constexpr ControlTemplate kAboutControls[] = {
    {kStaticId, K::Icon, "128", 7, 7, 21, 20, 0},
    {kStaticId, K::Label, "Quorvel Version %1", 40, 9, 130, 8, kStyleNoPrefix | kLabel},
    {kIdOk, K::PushButton, "OK", 178, 7, 50, 14, kStyleDefault | kStyleTabStop | kStyleGroup},
};

// 102: the main dialog. When it grows, the extra width and height go to the
// preview and the extra width to the jump list; the jump table area keeps
// its height at the bottom.
constexpr std::uint32_t kRight = kStyleMoveX;
constexpr std::uint32_t kBottom = kStyleMoveY;
constexpr std::uint32_t kWide = kStyleGrowX;
constexpr ControlTemplate kMainControls[] = {
    {kIdOk, K::PushButton, "&Close", 195, 7, 50, 14, kStyleDefault | kStyleTabStop | kRight},
    {1006, K::PushButton, "&Save...", 195, 25, 50, 14, kStyleTabStop | kRight},
    {kStaticId, K::Label, "&Name:", 7, 7, 22, 8, kLabel},
    {1011, K::Edit, "", 7, 17, 62, 14, kLineEdit},
    {kStaticId, K::Label, "&Developer Key:", 78, 7, 50, 8, kLabel},
    {1012, K::Edit, "", 77, 17, 62, 14, kLineEdit | kStyleUpperCase},
    {kStaticId, K::Label, "&Pages:", 149, 7, 23, 8, kLabel},
    {1013, K::Edit, "", 149, 17, 32, 14, kLineEdit | kStyleReadOnly},
    {1014, K::UpDown, "", 179, 17, 10, 14, kStyleSetBuddyInt | kStyleAlignRight | kStyleArrowKeys},
    {kStaticId, K::Label, "&Optional Header fields:", 7, 36, 74, 8, kLabel},
    {1000, K::DropList, "", 7, 47, 238, 109, kStyleVScroll | kStyleTabStop | kWide},
    {kStaticId, K::Label, "&Value:", 7, 63, 21, 8, kLabel},
    {1003, K::DropDown, "", 7, 73, 202, 112, kStyleVScroll | kStyleTabStop | kWide},
    {1016, K::DropList, "", 7, 73, 202, 75, kStyleHidden | kStyleVScroll | kStyleTabStop | kWide},
    {1018, K::PushButton, "&Date", 212, 73, 33, 12, kStyleDisabled | kStyleTabStop | kRight},
    {kStaticId, K::GroupBox, " Preview ", 7, 92, 238, 102, kWide | kStyleGrowY},
    {1004, K::Edit, "", 15, 105, 220, 72,
     kStyleMultiLine | kStyleReadOnly | kStyleAutoHScroll | kStyleAutoVScroll | kStyleHScroll |
         kStyleVScroll | kStyleBorder | kStyleTabStop | kWide | kStyleGrowY},
    {1009, K::CheckBox, "Display as te&xt", 15, 180, 63, 10, kStyleTabStop | kBottom},
    {kStaticId, K::GroupBox, " Jump Table Entries ", 7, 204, 238, 65, kWide | kBottom},
    {1019, K::ListView, "", 14, 214, 197, 48,
     kStyleSingleSel | kStyleNoHeader | kStyleBorder | kStyleTabStop | kWide | kBottom},
    {1020, K::PushButton, "", 216, 214, 24, 14, kStyleTabStop | kRight | kBottom},
    {1021, K::PushButton, "", 216, 230, 24, 14, kStyleTabStop | kRight | kBottom},
    {1022, K::PushButton, "", 216, 247, 24, 14, kStyleTabStop | kRight | kBottom},
};

// The optional-field list's items: the texts of the optional fields, in the
// order the editor indexes them.
constexpr auto kMainInitItems = [] {
  std::array<InitItem, kOptionalFields.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = {1000, kOptionalFields[i].listText};
  return items;
}();

// 130: the Date Creator.
constexpr ControlTemplate kDateControls[] = {
    {kIdOk, K::PushButton, "OK", 146, 7, 50, 14, kStyleDefault | kStyleTabStop},
    {kIdCancel, K::PushButton, "Cancel", 146, 24, 50, 14, kStyleTabStop},
    {kStaticId, K::Label, "Please select a &date:", 7, 7, 67, 8, kLabel},
    {1017, K::MonthCalendar, "", 7, 19, 134, 94,
     kStyleNoToday | kStyleNoTodayCircle | kStyleClientEdge | kStyleTabStop},
    {kStaticId, K::Label,
     "The date field specifies the  number of seconds between 1/1/1997 and the date you select.",
     7, 118, 189, 17, kStyleCentre | kLabel},
};

// 134: the Jump Table Entry dialog. The hint 1024 below the other controls
// says why OK is disabled or why the label may not assemble.
constexpr ControlTemplate kJumpEntryControls[] = {
    {kStaticId, K::Label, "&Label:", 7, 7, 20, 8, kLabel},
    {1021, K::Edit, "", 7, 17, 87, 14, kLineEdit},
    {kStaticId, K::Label, "&Page (relative):", 9, 36, 51, 8, kLabel},
    {1023, K::DropList, "", 7, 47, 87, 166, kStyleVScroll | kStyleTabStop},
    {kIdOk, K::PushButton, "OK", 107, 7, 50, 14, kStyleDefault | kStyleDisabled | kStyleTabStop},
    {kIdCancel, K::PushButton, "Cancel", 107, 24, 50, 14, kStyleTabStop},
    {1024, K::Label, "", 7, 65, 150, 24, kStyleNoPrefix | kLabel},
};

// 136: Preferences. The labels below the edits (1031, 1033, 1035) show the
// file name a format gives, or why a value cannot be stored.
constexpr std::uint32_t kNote = kStyleNoPrefix | kLabel;
constexpr ControlTemplate kPreferencesControls[] = {
    {kStaticId, K::Label, "&Include file:", 7, 7, 120, 8, kLabel},
    {1030, K::DropDown, "", 7, 17, 216, 40, kStyleVScroll | kStyleTabStop},
    {1031, K::Label, "", 7, 33, 216, 8, kNote},
    {kStaticId, K::Label, "&Jump table file name:", 7, 45, 120, 8, kLabel},
    {1032, K::Edit, "", 7, 55, 216, 14, kLineEdit},
    {1033, K::Label, "", 7, 71, 216, 8, kNote},
    {kStaticId, K::Label, "&Page file names:", 7, 83, 120, 8, kLabel},
    {1034, K::Edit, "", 7, 93, 216, 14, kLineEdit},
    {1035, K::Label, "", 7, 109, 216, 8, kNote},
    {kStaticId, K::Label,
     "In a file name, %s stands for the application's name and %d for the page number.", 7,
     123, 216, 16, kNote},
    {kIdOk, K::PushButton, "OK", 119, 145, 50, 14, kStyleDefault | kStyleTabStop},
    {kIdCancel, K::PushButton, "Cancel", 173, 145, 50, 14, kStyleTabStop},
};

constexpr std::uint32_t kModal = kDialogSysMenu | kDialogModalFrame;
constexpr std::uint32_t kMainWindow =
    kDialogSysMenu | kDialogSizable | kDialogMinimizeBox | kDialogMaximizeBox | kDialogAppWindow;

constexpr std::array<DialogTemplate, 5> kTemplates = {{
    {100, "About Quorvel", 235, 63, kModal, kAboutControls, {}},
    {102, "Quorvel", 252, 276, kMainWindow, kMainControls, kMainInitItems},
    {130, "Date Creator", 203, 142, kModal, kDateControls, {}},
    {134, "Jump Table Entry", 164, 92, kModal, kJumpEntryControls, {}},
    {136, "Preferences", 230, 166, kModal, kPreferencesControls, {}},
}};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace quorvel
