#pragma once

// The fixture of the tests that drive the main dialog: every test starts
// with empty settings, opens its dialogs as the program shows them, and
// leaves no modal window open.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QTreeWidget>

#include "model/HeaderModel.h"
#include "output/FileSystem.h"
#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/dialogs/MainMenu.h"
#include "ui/platform/ButtonST.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel::test {

class MainDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
  void TearDown() override { ModalWatcher<QWidget>::CloseAllModal(); }

  // The disk, which these tests hand their windows as the program hands its own.
  static FileSystem& Disk() {
    static DiskFileSystem disk;
    return disk;
  }

  // A main dialog initialised and shown as the program shows it, active but
  // without the modal loop, so that the test can drive it.
  static std::unique_ptr<CMainDialog> Open() {
    auto dialog = std::make_unique<CMainDialog>(Disk());
    EXPECT_TRUE(dialog->Create());
    EXPECT_TRUE(ShowActive(dialog.get()));
    return dialog;
  }

  // The main dialog's controls by their ids.
  static CSpinButtonCtrl* PagesSpin(const CMainDialog& d) {
    return d.Item<CSpinButtonCtrl>(kMainPagesSpin);
  }
  static QTreeWidget* JumpList(const CMainDialog& d) { return d.Item<QTreeWidget>(kMainJumpList); }
  static CButtonST* AddButton(const CMainDialog& d) { return d.Item<CButtonST>(kMainAddButton); }
  static CButtonST* EditButton(const CMainDialog& d) { return d.Item<CButtonST>(kMainEditButton); }
  static CButtonST* DeleteButton(const CMainDialog& d) {
    return d.Item<CButtonST>(kMainDeleteButton);
  }
  static QComboBox* ValueCombo(const CMainDialog& d) { return d.Item<QComboBox>(kMainValueCombo); }
  static QComboBox* FlagCombo(const CMainDialog& d) { return d.Item<QComboBox>(kMainFlagCombo); }
  static QPlainTextEdit* PreviewEdit(const CMainDialog& d) {
    return d.Item<QPlainTextEdit>(kMainPreviewEdit);
  }
  static QLabel* StatusLabel(const CMainDialog& d) { return d.Item<QLabel>(kMainStatusLabel); }

  // The optional field at index of the option list chosen with the keyboard.
  static void ChooseField(CMainDialog& dialog, int index) {
    auto* fields = dialog.Item<QComboBox>(kMainFieldList);
    fields->setFocus();
    QTest::keyClick(fields, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(fields, Qt::Key_Down);
  }

  // "Program Revision" chosen in the option list and text typed into the
  // value field, not yet committed.
  static void TypeRevision(CMainDialog& dialog, const char* text) {
    auto* fields = dialog.Item<QComboBox>(kMainFieldList);
    fields->setFocus();
    QTest::keyClick(fields, Qt::Key_Down);
    auto* value = dialog.Item<QComboBox>(kMainValueCombo);
    value->setFocus();
    value->lineEdit()->selectAll();
    QTest::keyClicks(value, text);
  }

  // The text the preview shows.
  static QString Preview(const CMainDialog& dialog) {
    const auto* preview = dialog.Item<QPlainTextEdit>(kMainPreviewEdit);
    EXPECT_NE(preview, nullptr) << "control " << kMainPreviewEdit;
    return preview ? preview->toPlainText() : QString();
  }

  // What the preview must show for the dialog's model: its header source, or
  // with asText its summary.
  static QString Expected(const CMainDialog& dialog, bool asText) {
    HeaderModel copy = dialog.Model();
    std::string text;
    copy.RenderPreview(text, asText);
    return FromModelText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
};

}  // namespace quorvel::test
