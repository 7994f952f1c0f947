/*
 * Gives stdout and stderr a way to the parent process's console on Windows; the version for other
 * platforms is empty.
 */
#include "ui/platform/Console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#endif

namespace quorvel {

#ifdef Q_OS_WIN

namespace {

bool HasDestination(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void AttachToParentConsole() {
  // Both streams are tested before attaching, because AttachConsole can itself change the standard
  // handles.
  const bool output = HasDestination(STD_OUTPUT_HANDLE);
  const bool error = HasDestination(STD_ERROR_HANDLE);
  if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!output) std::freopen("CONOUT$", "w", stdout);
  if (!error) std::freopen("CONOUT$", "w", stderr);
}

#else

void AttachToParentConsole() {}

#endif

}  // namespace quorvel
