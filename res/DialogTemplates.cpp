// The program's dialog templates.

#include "res/DialogTemplate.h"

#include <array>
#include <iterator>
#include <string_view>

#include <QtGlobal>

#include "model/OptionalFields.h"
#include "res/ResourceIds.h"

namespace quorvel {
namespace {

using K = ControlKind;

// Labels take no tab stop, so Tab passes over them. A label's mnemonic goes to the control after
// it, which is why each captioned label stands directly before its field in the arrays below.
constexpr std::uint32_t kLabel = kStyleGroup;
// The look and tab stop shared by the one-line edits; a field adds its own bits, as the key edit
// does with kStyleUpperCase.
constexpr std::uint32_t kLineEdit = kStyleBorder | kStyleAutoHScroll | kStyleTabStop;

// An icon control's text: the id of its icon in decimal.
template <int id>
constexpr auto kIconText = [] {
  // Five digits and the terminating zero fill the six characters exactly. An id of 0 would count
  // no digits and give an empty text, so it is refused at compile time too.
  static_assert(id > 0 && id < 100000);
  // Zero-filled, so whatever follows the digits ends the string; the array's data() is used as a
  // plain C string.
  std::array<char, 6> text{};
  int digits = 0;
  // Counts the digits first, since the loop below needs to know where the last one goes.
  for (int rest = id; rest > 0; rest /= 10) ++digits;
  // Writes from the last digit to the first, because rest % 10 yields the lowest one. For 128
  // there are 3 digits: '8' goes to index 2, '2' to 1 and '1' to 0, and index 3 stays zero.
  for (int i = digits - 1, rest = id; i >= 0; --i, rest /= 10) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
  }
  return text;
}();

// Texts are marked for translation in their dialog's context; the builder
// translates them where it makes the controls.

// The About box; the dialog fills in the version, the licence and the address.
constexpr ControlTemplate kAboutControls[] = {
    {kStaticId, K::Icon, kIconText<kIconProgram>.data(), 7, 7, 21, 20, 0},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CAboutDialog", "Quorvel Version %1"),
     40, 9, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutLicenceLabel, K::Label, "", 40, 21, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutAddressLabel, K::Label, "", 40, 33, 130, 8, kStyleNoPrefix | kLabel},
    {kAboutOkButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CAboutDialog", "OK"),
     178, 7, 50, 14, kStyleDefault | kStyleTabStop | kStyleGroup},
};

// The main dialog. When it grows, the extra width and height go to the
// preview and the extra width to the jump list; the jump table area keeps
// its height at the bottom.
constexpr std::uint32_t kRight = kStyleMoveX;
// For what lies below the preview. The preview box ends at 194 and the jump table box starts at
// 204; when the window gains 40 units of height, the first then ends at 234 and the second starts
// at 244, so the gap of 10 stays.
constexpr std::uint32_t kBottom = kStyleMoveY;
// Takes the extra width while the left edge stays. The option list spans 7 to 245 in a window 252
// wide; at 352 it spans 7 to 345, with the same margin of 7.
constexpr std::uint32_t kWide = kStyleGrowX;
// The order carries meaning beyond tabbing. The spin control must directly follow the pages edit,
// since its buddy is the control before it, and a group box must come before the controls inside
// it, since it is drawn behind those after it. The value and flag combos share one rectangle, and
// the flag combo starts hidden, so a change to the place or the resize bits of one must be made to
// the other as well.
constexpr ControlTemplate kMainControls[] = {
    {kMainCloseButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Close"),
     195, 7, 50, 14, kStyleDefault | kStyleTabStop | kRight},
    {kMainSaveButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Save..."),
     195, 25, 50, 14, kStyleTabStop | kRight},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Name:"),
     7, 7, 22, 8, kLabel},
    {kMainNameEdit, K::Edit, "", 7, 17, 62, 14, kLineEdit},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Developer Key:"),
     78, 7, 50, 8, kLabel},
    {kMainKeyEdit, K::Edit, "", 77, 17, 62, 14, kLineEdit | kStyleUpperCase},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Pages:"),
     149, 7, 23, 8, kLabel},
    {kMainPagesEdit, K::Edit, "", 149, 17, 32, 14, kLineEdit | kStyleReadOnly},
    {kMainPagesSpin, K::UpDown, "", 179, 17, 10, 14,
     kStyleSetBuddyInt | kStyleAlignRight | kStyleArrowKeys},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Optional Header fields:"),
     7, 36, 74, 8, kLabel},
    {kMainFieldList, K::DropList, "", 7, 47, 238, 109, kStyleVScroll | kStyleTabStop | kWide},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "&Value:"),
     7, 63, 21, 8, kLabel},
    {kMainValueCombo, K::DropDown, "", 7, 73, 202, 112, kStyleVScroll | kStyleTabStop | kWide},
    {kMainFlagCombo, K::DropList, "", 7, 73, 202, 75,
     kStyleHidden | kStyleVScroll | kStyleTabStop | kWide},
    {kMainDateButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "D&ate"),
     212, 73, 33, 12, kStyleDisabled | kStyleTabStop | kRight},
    {kStaticId, K::GroupBox, QT_TRANSLATE_NOOP("quorvel::CMainDialog", " Preview "),
     7, 92, 238, 102, kWide | kStyleGrowY},
    // Its horizontal scroll bar comes only for a line wider than the view.
    {kMainPreviewEdit, K::Edit, "", 15, 105, 220, 72,
     kStyleMultiLine | kStyleReadOnly | kStyleAutoHScroll | kStyleAutoVScroll | kStyleVScroll |
         kStyleBorder | kStyleTabStop | kWide | kStyleGrowY},
    {kMainAsTextCheck, K::CheckBox, QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Display as te&xt"),
     15, 180, 63, 10, kStyleTabStop | kBottom},
    {kMainStatusLabel, K::Label, "", 84, 181, 151, 8, kStyleNoPrefix | kLabel | kWide | kBottom},
    {kStaticId, K::GroupBox, QT_TRANSLATE_NOOP("quorvel::CMainDialog", " Jump Table Entries "),
     7, 204, 238, 65, kWide | kBottom},
    {kMainJumpList, K::ListView, "", 14, 214, 197, 48,
     kStyleSingleSel | kStyleNoHeader | kStyleBorder | kStyleTabStop | kWide | kBottom},
    {kMainAddButton, K::PushButton, "", 216, 214, 24, 14, kStyleTabStop | kRight | kBottom},
    {kMainDeleteButton, K::PushButton, "", 216, 230, 24, 14, kStyleTabStop | kRight | kBottom},
    {kMainEditButton, K::PushButton, "", 216, 247, 24, 14, kStyleTabStop | kRight | kBottom},
};

// The option list's items, marked for translation here: kOptionalFields, in
// the standard-library core, holds the same texts in the order the editor
// indexes them, and the assertion below keeps the two alike.
constexpr const char* kOptionalFieldTexts[] = {
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Program Revision"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Build Number"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Program Expiration Date"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Overuse Count"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Disable Calmora Splash Screen"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Maximum Hardware Revision"),
    QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Lowest Basecode"),
};
// Checked apart from the texts because the loop below runs to the size of kOptionalFields: it
// would not notice surplus texts here, and would index past the end if there were too few.
static_assert(std::size(kOptionalFieldTexts) == kOptionalFields.size());
static_assert(
    [] {
      for (std::size_t i = 0; i < kOptionalFields.size(); ++i) {
        // The string_view compares characters; comparing two pointers would say nothing about the
        // texts.
        if (std::string_view(kOptionalFieldTexts[i]) != kOptionalFields[i].listText) return false;
      }
      return true;
    }(),
    "each option list item is marked for translation, in the order of kOptionalFields");

// Takes its length from kOptionalFields, so a new field needs only its text above to appear in the
// list. Being constexpr at namespace scope, the array can be referred to by the span in
// kTemplates.
constexpr auto kMainInitItems = [] {
  std::array<InitItem, kOptionalFields.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The items are added in this order, so list position i stands for kOptionalFields[i].
    items[i] = {kMainFieldList, kOptionalFieldTexts[i]};
  }
  return items;
}();

// The Date Creator.
constexpr ControlTemplate kDateControls[] = {
    {kDateOkButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CDateDialog", "OK"),
     146, 7, 50, 14, kStyleDefault | kStyleTabStop},
    {kDateCancelButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CDateDialog", "Cancel"),
     146, 24, 50, 14, kStyleTabStop},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CDateDialog", "Please select a &date:"),
     7, 7, 67, 8, kLabel},
    {kDateCalendar, K::MonthCalendar, "", 7, 19, 134, 94,
     kStyleNoToday | kStyleNoTodayCircle | kStyleClientEdge | kStyleTabStop},
    {kStaticId, K::Label,
     QT_TRANSLATE_NOOP("quorvel::CDateDialog",
                       "The date field specifies the  number of seconds between 1/1/1997 and "
                       "the date you select."),
     7, 118, 189, 17, kStyleCentre | kLabel},
};

// The Jump Table Entry dialog. The hint below the other controls says why
// OK is disabled or why the label may not assemble.
constexpr ControlTemplate kJumpEntryControls[] = {
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CJumpEntryDialog", "&Label:"),
     7, 7, 20, 8, kLabel},
    {kJumpEntryLabelEdit, K::Edit, "", 7, 17, 87, 14, kLineEdit},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CJumpEntryDialog", "&Page (relative):"),
     9, 36, 51, 8, kLabel},
    {kJumpEntryPageCombo, K::DropList, "", 7, 47, 87, 166, kStyleVScroll | kStyleTabStop},
    {kJumpEntryOkButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CJumpEntryDialog", "OK"),
     107, 7, 50, 14, kStyleDefault | kStyleDisabled | kStyleTabStop},
    {kJumpEntryCancelButton, K::PushButton,
     QT_TRANSLATE_NOOP("quorvel::CJumpEntryDialog", "Cancel"), 107, 24, 50, 14, kStyleTabStop},
    {kJumpEntryHintLabel, K::Label, "", 7, 65, 150, 24, kStyleNoPrefix | kLabel},
};

// Preferences. The notes below the edits show the file name a format
// gives, or why a value cannot be stored; each has room for two lines, which
// a refusal may take in English and more so in another language.
constexpr std::uint32_t kNote = kStyleNoPrefix | kLabel;
// Three blocks of label, edit and note repeat every 46 units: labels at 7, 53 and 99, edits at 17,
// 63 and 109, notes at 33, 79 and 125. A note's height of 16 is two lines of 8. The include
// combo's height of 40 counts its open list, so it does not push the note at 33 down.
constexpr ControlTemplate kPreferencesControls[] = {
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "&Include file:"),
     7, 7, 120, 8, kLabel},
    {kPreferencesIncludeCombo, K::DropDown, "", 7, 17, 216, 40, kStyleVScroll | kStyleTabStop},
    {kPreferencesIncludeNote, K::Label, "", 7, 33, 216, 16, kNote},
    {kStaticId, K::Label,
     QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "&Jump table file name:"),
     7, 53, 120, 8, kLabel},
    {kPreferencesJumpFormatEdit, K::Edit, "", 7, 63, 216, 14, kLineEdit},
    {kPreferencesJumpFormatNote, K::Label, "", 7, 79, 216, 16, kNote},
    {kStaticId, K::Label, QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "&Page file names:"),
     7, 99, 120, 8, kLabel},
    {kPreferencesPageFormatEdit, K::Edit, "", 7, 109, 216, 14, kLineEdit},
    {kPreferencesPageFormatNote, K::Label, "", 7, 125, 216, 16, kNote},
    {kStaticId, K::Label,
     QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog",
                       "In a file name, %s stands for the application's name and %d for the "
                       "page number."),
     7, 147, 216, 16, kNote},
    {kPreferencesOkButton, K::PushButton, QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "OK"),
     119, 169, 50, 14, kStyleDefault | kStyleTabStop},
    {kPreferencesCancelButton, K::PushButton,
     QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "Cancel"), 173, 169, 50, 14, kStyleTabStop},
};

// For the dialogs of fixed size, whose controls therefore carry no move or grow bits.
constexpr std::uint32_t kModal = kDialogSysMenu | kDialogModalFrame;
// The one sizable frame here, and so the one whose controls need the move and grow bits.
constexpr std::uint32_t kMainWindow =
    kDialogSysMenu | kDialogSizable | kDialogMinimizeBox | kDialogMaximizeBox | kDialogAppWindow;

// Each context must equal the one in the QT_TRANSLATE_NOOP marks of that dialog's texts: the macro
// leaves just the text in the program, and the lookup at run time goes by this field. The spans
// refer to the arrays above without copying them. The count in the type must follow the entries:
// too small does not compile, and too large leaves blank templates with id 0 at the end.
constexpr std::array<DialogTemplate, 5> kTemplates = {{
    {kAboutTemplate, "quorvel::CAboutDialog",
     QT_TRANSLATE_NOOP("quorvel::CAboutDialog", "About Quorvel"), 235, 63, kModal,
     kAboutControls, {}},
    {kMainTemplate, "quorvel::CMainDialog", QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Quorvel"),
     252, 276, kMainWindow, kMainControls, kMainInitItems},
    {kDateTemplate, "quorvel::CDateDialog",
     QT_TRANSLATE_NOOP("quorvel::CDateDialog", "Date Creator"), 203, 142, kModal, kDateControls,
     {}},
    {kJumpEntryTemplate, "quorvel::CJumpEntryDialog",
     QT_TRANSLATE_NOOP("quorvel::CJumpEntryDialog", "Jump Table Entry"), 164, 92, kModal,
     kJumpEntryControls, {}},
    {kPreferencesTemplate, "quorvel::CPreferencesDialog",
     QT_TRANSLATE_NOOP("quorvel::CPreferencesDialog", "Preferences"), 230, 190, kModal,
     kPreferencesControls, {}},
}};

}  // namespace

// The span views static data, so it and the pointers in it stay valid for the whole run.
std::span<const DialogTemplate> DialogTemplates() { return kTemplates; }

// A plain scan suffices for so few entries, and it does not depend on their order. Id 134 gives
// the Jump Table Entry dialog; 101, a string's id, matches no template and gives nullptr.
const DialogTemplate* FindDialogTemplate(int id) {
  // The loop variable has to be a reference: its address is returned, and that of a copy would
  // dangle.
  for (const DialogTemplate& t : kTemplates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace quorvel
