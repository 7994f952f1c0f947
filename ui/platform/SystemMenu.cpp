/*
 * On Windows, adds entries to a window's system menu and picks system commands out of native
 * messages. Elsewhere the same functions do nothing and report no command.
 */
#include "ui/platform/SystemMenu.h"

#include <QString>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quorvel {

#ifdef Q_OS_WIN

void AppendSystemMenuEntry(QWidget* window, int command, const QString& text) {
  // FALSE asks for the window's own copy of the menu, which may be changed.
  HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command),
              reinterpret_cast<LPCWSTR>(text.utf16()));
}

bool SystemMenuCommand(const void* message, int& command) {
  const MSG* msg = static_cast<const MSG*>(message);
  // Windows' own entries, such as Close, send this message too, so the caller must compare command
  // with its own.
  if (msg->message != WM_SYSCOMMAND) return false;
  command = static_cast<int>(msg->wParam);
  return true;
}

#else

void AppendSystemMenuEntry(QWidget*, int, const QString&) {}

bool SystemMenuCommand(const void*, int&) { return false; }

#endif

}  // namespace quorvel
