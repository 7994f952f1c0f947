#pragma once

// The program's resource ids by name: its dialog templates, the controls of
// each dialog, its icons and its strings. The templates in
// res/DialogTemplates.cpp, the dialogs and the tests all use these names.
//
// Each dialog's controls are an enum of their own, every name starting with
// the dialog's, so that a name never means two controls even where two
// dialogs share a number (kMainDeleteButton and kJumpEntryLabelEdit are both
// 1021). A control's object name is its id in decimal ("1021"). The OK and
// Cancel buttons are kIdOk and kIdCancel in every dialog; the enums name them
// once more as what they are there (the main dialog's "&Close" is kIdOk).

#include "res/DialogTemplate.h"

namespace quorvel {

enum TemplateId : int {
  kAboutTemplate = 100,
  kMainTemplate = 102,
  kDateTemplate = 130,
  kJumpEntryTemplate = 134,
  kPreferencesTemplate = 136,
};

// kAboutTemplate: an icon and a version line, both static, the licence and
// the project's address, and OK.
enum AboutControl : int {
  kAboutOkButton = kIdOk,
  kAboutLicenceLabel = 1040,  // the licence, filled in by the dialog
  kAboutAddressLabel = 1041,  // the project's address, a link
};

// kMainTemplate: the program's window.
enum MainControl : int {
  kMainCloseButton = kIdOk,    // "&Close"
  kMainFieldList = 1000,       // "&Optional Header fields:", one of kOptionalFields
  kMainValueCombo = 1003,      // "&Value:", the chosen field's value
  kMainPreviewEdit = 1004,     // the header source or summary, read-only
  kMainSaveButton = 1006,      // "&Save..."
  kMainAsTextCheck = 1009,     // "Display as te&xt"
  kMainNameEdit = 1011,        // "&Name:"
  kMainKeyEdit = 1012,         // "&Developer Key:"
  kMainPagesEdit = 1013,       // "&Pages:", read-only, stepped by kMainPagesSpin
  kMainPagesSpin = 1014,
  kMainFlagCombo = 1016,       // True/False, lying over kMainValueCombo
  kMainDateButton = 1018,      // "D&ate", opens the Date Creator
  kMainJumpList = 1019,        // the jump table entries
  kMainAddButton = 1020,
  kMainDeleteButton = 1021,
  kMainEditButton = 1022,
  kMainStatusLabel = 1025,     // what File > Save did, beside "Display as te&xt"
};

// kDateTemplate: the Date Creator.
enum DateControl : int {
  kDateOkButton = kIdOk,
  kDateCancelButton = kIdCancel,
  kDateCalendar = 1017,
};

// kJumpEntryTemplate: the Jump Table Entry dialog.
enum JumpEntryControl : int {
  kJumpEntryOkButton = kIdOk,
  kJumpEntryCancelButton = kIdCancel,
  kJumpEntryLabelEdit = 1021,  // "&Label:"
  kJumpEntryPageCombo = 1023,  // "&Page (relative):"
  kJumpEntryHintLabel = 1024,  // why OK is disabled or the label may not assemble
};

// kPreferencesTemplate: each value with the note below it, which shows the
// file name a format gives or why the value cannot be stored.
enum PreferencesControl : int {
  kPreferencesOkButton = kIdOk,
  kPreferencesCancelButton = kIdCancel,
  kPreferencesIncludeCombo = 1030,  // "&Include file:", editable
  kPreferencesIncludeNote = 1031,
  kPreferencesJumpFormatEdit = 1032,  // "&Jump table file name:"
  kPreferencesJumpFormatNote = 1033,
  kPreferencesPageFormatEdit = 1034,  // "&Page file names:"
  kPreferencesPageFormatNote = 1035,
};

// The icons, each in the images ":/icons/<id>-<size>.png" (res/icons.qrc).
enum IconId : int {
  kIconProgram = 128,
  kIconAdd = 131,
  kIconDelete = 132,
  kIconEdit = 133,
};

// The string table's texts (res/StringTable.h).
enum StringId : int {
  kIdsAboutBox = 101,  // "&About Quorvel..."
};

}  // namespace quorvel
