#pragma once

// The window's system menu, where the platform has one a program may extend
// (Windows). Elsewhere these do nothing and a dialog offers the same
// commands in its context menu.
//
//   AppendSystemMenuEntry(this, kAboutCommand, "&About Quorvel...");
//   // in nativeEvent: if (SystemMenuCommand(message, command)) OnSysCommand(command);

class QString;
class QWidget;

namespace quorvel {

// Appends a separator and an entry with that text and command.
void AppendSystemMenuEntry(QWidget* window, int command, const QString& text);
// True with the command when the native message is a system-menu command.
bool SystemMenuCommand(const void* message, int& command);

}  // namespace quorvel
