// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule on Windows. The Win32 calls stay in this file so that nothing else of
// the program includes <windows.h>.
#include "ui/platform/SingleInstanceWin.h"

#include <windows.h>

#include <string>

namespace ui::win {
namespace {

// Between its look-up and its title the first start shows no window, so two starts made at once
// would both find none and both go on: the mutex lets only one of them through. A later start
// waits this long for the first one's window; a first start still loading Qt's DLLs from a slow
// disk takes a few seconds.
constexpr DWORD kWaitForWindowMs = 20000;
constexpr DWORD kPollMs = 50;

// Per session, as windows are: another user's instance on the same machine does not count.
std::wstring MutexNameFor(const QString& title) {
  QString name = title;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));  // a backslash would name a namespace
  return L"Local\\" + name.toStdWString();
}

bool BringForward(const std::wstring& title) {
  HWND window = FindWindowW(nullptr, title.c_str());
  if (!window) return false;
  // No other request is made of the window: it is brought forward as it is.
  SetForegroundWindow(window);
  return true;
}

}  // namespace

bool ActivateTitledWindow(const QString& title) {
  const std::wstring key = title.toStdWString();
  HANDLE claim = CreateMutexW(nullptr, TRUE, MutexNameFor(title).c_str());
  if (claim && GetLastError() == ERROR_ALREADY_EXISTS) {
    // Another start holds the key: its window is brought forward as soon as it exists. If that
    // start ends first, its mutex is released (or abandoned) and this start takes its place.
    const ULONGLONG deadline = GetTickCount64() + kWaitForWindowMs;
    bool owned = false;
    while (!owned) {
      if (BringForward(key)) return true;
      if (GetTickCount64() >= deadline) return true;  // refused silently, as any later start
      const DWORD waited = WaitForSingleObject(claim, kPollMs);
      owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
  }
  // The first start (or one where no mutex could be made) still yields to a window of any
  // program that bears the title. The claim is never closed: the process's end releases it.
  return BringForward(key);
}

}  // namespace ui::win
