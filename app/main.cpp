// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the application with its desktop identity, the main window and its start-up,
// then the event loop.
#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <cstdio>

#include "app/BrowserPage.h"
#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/KVUGraphiques.h"
#include "ui/platform/BrowserTurn.h"
#include "ui/platform/Display.h"

int main(int argc, char** argv) {
  const commandline::Parsed commandLine = commandline::Parse(argc, argv);
  if (commandLine.exitStatus) {
    std::fputs(commandLine.message.c_str(), *commandLine.exitStatus == 0 ? stdout : stderr);
    return *commandLine.exitStatus;
  }
  // Before Qt tries: its own failure to open a display is an abort with a core dump.
  const QString displayProblem = ui::DisplayProblem();
  if (!displayProblem.isEmpty()) {
    std::fprintf(stderr, "orbitsim: %s\n", qPrintable(displayProblem));
    return 1;
  }
  // Qt is handed none of the command line, only the X11 instance name, so that both halves of
  // WM_CLASS are the application id, which the launcher names as its StartupWMClass.
  QByteArray nameOption("-name");
  QByteArray id = DesktopIdentity::ApplicationId.toUtf8();
  char* arguments[] = {argv[0], nameOption.data(), id.data(), nullptr};
  int qtArgc = 3;
  DesktopIdentity::SetNames();
  QApplication application(qtArgc, arguments);
  QApplication::setWindowIcon(DesktopIdentity::ApplicationIcon());
  browserpage::SetUp();
  TKVFGraphiques KVFGraphiques;
  KVFGraphiques.Start.Pace = commandLine.options.Pace;
  if (ui::InBrowser) {
    // A page's start-up waits (the window's first picture, the flash) and so must run from the
    // event loop, whose exec() hands the thread to the browser for good and keeps this frame.
    QTimer::singleShot(0, &KVFGraphiques,
                       [&KVFGraphiques] { KVFGraphiques.FormCreate(&KVFGraphiques); });
    return QApplication::exec();
  }
  KVFGraphiques.FormCreate(&KVFGraphiques);
  // A close that arrived while start-up waited for the window to be shown has already ended
  // the program's one window; the event loop would wait for a quit that never comes.
  if (!KVFGraphiques.isVisible()) return 0;
  return QApplication::exec();
}
