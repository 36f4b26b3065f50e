// What the window tests hold: a program directory, the boxes the window
// showed, and the window over that directory. A Qt Test class derives from
// QObject and from this, and calls these from its slots.
#pragma once

#include <QAction>
#include <memory>

#include "app/umain.h"
#include "program_dir.h"
#include "quiet_devices.h"
#include "recording_messages.h"

namespace lexmira::testing {

class WindowFixture {
 protected:
  // A fresh dir_ whose first library holds "apple", "book" and "cat" in two
  // classes, with nothing remembered yet.
  void NewThreeWordDir();
  // A window over dir_, not yet shown; any window before it goes first, and
  // the boxes it showed are forgotten.
  void NewWindow(WindowDevices devices = QuietDevices());
  // NewWindow, shown, and waited for until it is on the screen.
  void OpenWindow(WindowDevices devices = QuietDevices());
  // The window's command of that object name; the test program stops when
  // there is none, as every test of it would fail.
  QAction* Action(const char* name) const;
  // The window first, then the directory it has open.
  void CloseAll();

  std::unique_ptr<ProgramDir> dir_;
  RecordingMessages boxes_;
  std::unique_ptr<TFmain> window_;
};

}  // namespace lexmira::testing
