// The window menu on Windows: the About entry that the main dialog appends
// to the system menu of its window, and the command the system sends for it.
// It needs Qt's windows platform, which has real windows, and so a display:
// under CTest the widget tests run offscreen and this one is skipped;
// windows/real-window-check.sh runs it on its X server.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QString>

#include "tests/MainDialogFixture.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/MainDialog.h"

#include <windows.h>

namespace quorvel {
namespace {

using SystemMenuTest = test::MainDialogFixture;

TEST_F(SystemMenuTest, AboutIsTheLastEntryAndOpensTheAboutBox) {
  if (QGuiApplication::platformName() != QLatin1String("windows")) {
    GTEST_SKIP() << "the system menu needs Qt's windows platform and a display; "
                    "windows/real-window-check.sh runs this with them";
  }
  auto dialog = Open();
  const auto window = reinterpret_cast<HWND>(dialog->winId());
  const HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  wchar_t text[64] = {};
  GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
  EXPECT_EQ(QString::fromWCharArray(text), "&About Quorvel...");
  EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(CMainDialog::kAboutCommand));
  MENUITEMINFOW separator{};
  separator.cbSize = sizeof separator;
  separator.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(count - 2), TRUE, &separator));
  EXPECT_NE(separator.fType & MFT_SEPARATOR, 0u) << "a separator before it";

  // The command the system sends when the entry is chosen; the low four bits
  // are the system's own.
  constexpr WPARAM kAbout = CMainDialog::kAboutCommand;
  for (const WPARAM command : {kAbout, kAbout | 0x3}) {
    QString caption;
    test::ModalWatcher<CAboutDialog> about([&](CAboutDialog* box) {
      caption = box->windowTitle();
      box->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    SendMessageW(window, WM_SYSCOMMAND, command, 0);
    EXPECT_TRUE(about.seen()) << command;
    EXPECT_EQ(caption, "About Quorvel");
  }
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace quorvel
