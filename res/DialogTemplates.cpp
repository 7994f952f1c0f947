// The program's dialog templates.

#include "res/DialogTemplate.h"

#include <array>

#include "model/OptionalFields.h"
#include "res/ResourceIds.h"

namespace quorvel {
namespace {

using K = ControlKind;

constexpr std::uint32_t kLabel = kStyleGroup;
constexpr std::uint32_t kLineEdit = kStyleBorder | kStyleAutoHScroll | kStyleTabStop;

// An icon control's text: the id of its icon in decimal.
template <int id>
constexpr auto kIconText = [] {
  static_assert(id > 0 && id < 100000);
  std::array<char, 6> text{};
  int digits = 0;
  for (int rest = id; rest > 0; rest /= 10) ++digits;
  for (int i = digits - 1, rest = id; i >= 0; --i, rest /= 10) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
  }
  return text;
}();

// The About box; the dialog fills in the version, the licence and the address.
constexpr ControlTemplate kAboutControls[] = {
    {kStaticId, K::Icon, kIconText<kIconProgram>.data(), 7, 7, 21, 20, 0},
    {kStaticId, K::Label, "Quorvel Version %1", 40, 9, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutLicenceLabel, K::Label, "", 40, 21, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutAddressLabel, K::Label, "", 40, 33, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutOkButton, K::PushButton, "OK", 178, 7, 50, 14,
     kStyleDefault | kStyleTabStop | kStyleGroup},
};

// The main dialog. When it grows, the extra width and height go to the
// preview and the extra width to the jump list; the jump table area keeps
// its height at the bottom.
constexpr std::uint32_t kRight = kStyleMoveX;
constexpr std::uint32_t kBottom = kStyleMoveY;
constexpr std::uint32_t kWide = kStyleGrowX;
constexpr ControlTemplate kMainControls[] = {
    {kMainCloseButton, K::PushButton, "&Close", 195, 7, 50, 14,
     kStyleDefault | kStyleTabStop | kRight},
    {kMainSaveButton, K::PushButton, "&Save...", 195, 25, 50, 14, kStyleTabStop | kRight},
    {kStaticId, K::Label, "&Name:", 7, 7, 22, 8, kLabel},
    {kMainNameEdit, K::Edit, "", 7, 17, 62, 14, kLineEdit},
    {kStaticId, K::Label, "&Developer Key:", 78, 7, 50, 8, kLabel},
    {kMainKeyEdit, K::Edit, "", 77, 17, 62, 14, kLineEdit | kStyleUpperCase},
    {kStaticId, K::Label, "&Pages:", 149, 7, 23, 8, kLabel},
    {kMainPagesEdit, K::Edit, "", 149, 17, 32, 14, kLineEdit | kStyleReadOnly},
    {kMainPagesSpin, K::UpDown, "", 179, 17, 10, 14,
     kStyleSetBuddyInt | kStyleAlignRight | kStyleArrowKeys},
    {kStaticId, K::Label, "&Optional Header fields:", 7, 36, 74, 8, kLabel},
    {kMainFieldList, K::DropList, "", 7, 47, 238, 109, kStyleVScroll | kStyleTabStop | kWide},
    {kStaticId, K::Label, "&Value:", 7, 63, 21, 8, kLabel},
    {kMainValueCombo, K::DropDown, "", 7, 73, 202, 112, kStyleVScroll | kStyleTabStop | kWide},
    {kMainFlagCombo, K::DropList, "", 7, 73, 202, 75,
     kStyleHidden | kStyleVScroll | kStyleTabStop | kWide},
    {kMainDateButton, K::PushButton, "&Date", 212, 73, 33, 12,
     kStyleDisabled | kStyleTabStop | kRight},
    {kStaticId, K::GroupBox, " Preview ", 7, 92, 238, 102, kWide | kStyleGrowY},
    {kMainPreviewEdit, K::Edit, "", 15, 105, 220, 72,
     kStyleMultiLine | kStyleReadOnly | kStyleAutoHScroll | kStyleAutoVScroll | kStyleHScroll |
         kStyleVScroll | kStyleBorder | kStyleTabStop | kWide | kStyleGrowY},
    {kMainAsTextCheck, K::CheckBox, "Display as te&xt", 15, 180, 63, 10, kStyleTabStop | kBottom},
    {kMainStatusLabel, K::Label, "", 84, 181, 151, 8, kStyleNoPrefix | kLabel | kWide | kBottom},
    {kStaticId, K::GroupBox, " Jump Table Entries ", 7, 204, 238, 65, kWide | kBottom},
    {kMainJumpList, K::ListView, "", 14, 214, 197, 48,
     kStyleSingleSel | kStyleNoHeader | kStyleBorder | kStyleTabStop | kWide | kBottom},
    {kMainAddButton, K::PushButton, "", 216, 214, 24, 14, kStyleTabStop | kRight | kBottom},
    {kMainDeleteButton, K::PushButton, "", 216, 230, 24, 14, kStyleTabStop | kRight | kBottom},
    {kMainEditButton, K::PushButton, "", 216, 247, 24, 14, kStyleTabStop | kRight | kBottom},
};

// The optional-field list's items: the texts of the optional fields, in the
// order the editor indexes them.
constexpr auto kMainInitItems = [] {
  std::array<InitItem, kOptionalFields.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = {kMainFieldList, kOptionalFields[i].listText};
  }
  return items;
}();

// The Date Creator.
constexpr ControlTemplate kDateControls[] = {
    {kDateOkButton, K::PushButton, "OK", 146, 7, 50, 14, kStyleDefault | kStyleTabStop},
    {kDateCancelButton, K::PushButton, "Cancel", 146, 24, 50, 14, kStyleTabStop},
    {kStaticId, K::Label, "Please select a &date:", 7, 7, 67, 8, kLabel},
    {kDateCalendar, K::MonthCalendar, "", 7, 19, 134, 94,
     kStyleNoToday | kStyleNoTodayCircle | kStyleClientEdge | kStyleTabStop},
    {kStaticId, K::Label,
     "The date field specifies the  number of seconds between 1/1/1997 and the date you select.",
     7, 118, 189, 17, kStyleCentre | kLabel},
};

// The Jump Table Entry dialog. The hint below the other controls says why
// OK is disabled or why the label may not assemble.
constexpr ControlTemplate kJumpEntryControls[] = {
    {kStaticId, K::Label, "&Label:", 7, 7, 20, 8, kLabel},
    {kJumpEntryLabelEdit, K::Edit, "", 7, 17, 87, 14, kLineEdit},
    {kStaticId, K::Label, "&Page (relative):", 9, 36, 51, 8, kLabel},
    {kJumpEntryPageCombo, K::DropList, "", 7, 47, 87, 166, kStyleVScroll | kStyleTabStop},
    {kJumpEntryOkButton, K::PushButton, "OK", 107, 7, 50, 14,
     kStyleDefault | kStyleDisabled | kStyleTabStop},
    {kJumpEntryCancelButton, K::PushButton, "Cancel", 107, 24, 50, 14, kStyleTabStop},
    {kJumpEntryHintLabel, K::Label, "", 7, 65, 150, 24, kStyleNoPrefix | kLabel},
};

// Preferences. The notes below the edits show the file name a format
// gives, or why a value cannot be stored.
constexpr std::uint32_t kNote = kStyleNoPrefix | kLabel;
constexpr ControlTemplate kPreferencesControls[] = {
    {kStaticId, K::Label, "&Include file:", 7, 7, 120, 8, kLabel},
    {kPreferencesIncludeCombo, K::DropDown, "", 7, 17, 216, 40, kStyleVScroll | kStyleTabStop},
    {kPreferencesIncludeNote, K::Label, "", 7, 33, 216, 8, kNote},
    {kStaticId, K::Label, "&Jump table file name:", 7, 45, 120, 8, kLabel},
    {kPreferencesJumpFormatEdit, K::Edit, "", 7, 55, 216, 14, kLineEdit},
    {kPreferencesJumpFormatNote, K::Label, "", 7, 71, 216, 8, kNote},
    {kStaticId, K::Label, "&Page file names:", 7, 83, 120, 8, kLabel},
    {kPreferencesPageFormatEdit, K::Edit, "", 7, 93, 216, 14, kLineEdit},
    {kPreferencesPageFormatNote, K::Label, "", 7, 109, 216, 8, kNote},
    {kStaticId, K::Label,
     "In a file name, %s stands for the application's name and %d for the page number.", 7,
     123, 216, 16, kNote},
    {kPreferencesOkButton, K::PushButton, "OK", 119, 145, 50, 14, kStyleDefault | kStyleTabStop},
    {kPreferencesCancelButton, K::PushButton, "Cancel", 173, 145, 50, 14, kStyleTabStop},
};

constexpr std::uint32_t kModal = kDialogSysMenu | kDialogModalFrame;
constexpr std::uint32_t kMainWindow =
    kDialogSysMenu | kDialogSizable | kDialogMinimizeBox | kDialogMaximizeBox | kDialogAppWindow;

constexpr std::array<DialogTemplate, 5> kTemplates = {{
    {kAboutTemplate, "About Quorvel", 235, 63, kModal, kAboutControls, {}},
    {kMainTemplate, "Quorvel", 252, 276, kMainWindow, kMainControls, kMainInitItems},
    {kDateTemplate, "Date Creator", 203, 142, kModal, kDateControls, {}},
    {kJumpEntryTemplate, "Jump Table Entry", 164, 92, kModal, kJumpEntryControls, {}},
    {kPreferencesTemplate, "Preferences", 230, 166, kModal, kPreferencesControls, {}},
}};

}  // namespace

std::span<const DialogTemplate> DialogTemplates() { return kTemplates; }

const DialogTemplate* FindDialogTemplate(int id) {
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace quorvel
