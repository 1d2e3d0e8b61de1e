// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule on Windows. The Win32 calls stay in this file so that nothing else of
// the program includes <windows.h>.
#include "ui/platform/SingleInstanceWin.h"

#include <windows.h>

#include <string>

namespace ui::win {
namespace {

// Per session, as windows are: another user's instance on the same machine does not count.
std::wstring MutexNameFor(const QString& title) {
  QString name = title;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));  // a backslash would name a namespace
  return L"Local\\" + name.toStdWString();
}

}  // namespace

bool ClaimMutex(const QString& title) {
  // Never closed: the process's end releases it.
  static HANDLE held = nullptr;
  if (held) return true;
  HANDLE mutex = CreateMutexW(nullptr, TRUE, MutexNameFor(title).c_str());
  if (!mutex) return true;  // no place to claim in: the look-up alone decides
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    held = mutex;
    return true;
  }
  // Another start made it. It is ours if that start has let it go, or ended without doing so.
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    held = mutex;
    return true;
  }
  CloseHandle(mutex);
  return false;
}

bool ActivateTitledWindow(const QString& title) {
  const std::wstring key = title.toStdWString();
  HWND window = FindWindowW(nullptr, key.c_str());
  if (!window) return false;
  // No other request is made of the window: it is brought forward as it is.
  SetForegroundWindow(window);
  return true;
}

}  // namespace ui::win
