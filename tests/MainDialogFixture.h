#pragma once

// The fixture of the tests that drive the main dialog: every test starts
// with empty settings, opens its dialogs as the program shows them, and
// leaves no modal window open.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QString>
#include <QTest>

#include "model/HeaderModel.h"
#include "output/FileOutput.h"
#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/dialogs/MainMenu.h"
#include "ui/platform/ModelText.h"

namespace quorvel::test {

class MainDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
  void TearDown() override { ModalWatcher<QWidget>::CloseAllModal(); }

  // The disk, which these tests hand their windows as the program hands its own.
  static FileOutput& Disk() {
    static DiskFileOutput disk;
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
