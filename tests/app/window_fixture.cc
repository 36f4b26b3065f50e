/*
 * Shared set-up for the window tests. NewThreeWordDir writes a program directory with three words
 * and empty settings, and NewWindow or OpenWindow builds the main window over that directory's
 * databases, with a fresh message recorder and the given devices. The directory has to exist
 * before any window is made. CloseAll destroys the window before the directory under it.
 */
#include "window_fixture.h"

#include <QtTest>

namespace lexmira::testing {

void WindowFixture::NewThreeWordDir() {
  dir_ = std::make_unique<ProgramDir>();
  dir_->WriteWords({{0,
                     {{"1", "apple", Enciphered("苹果"), "三年级"},
                      {"2", "book", Enciphered("书"), "三年级"},
                      {"3", "cat", Enciphered("猫"), "四年级"}}}});
  dir_->WriteSettings({});
}

void WindowFixture::NewWindow(WindowDevices devices) {
  // The old window is destroyed before the new one is built, so two windows never stand over the
  // same directory at once.
  window_.reset();
  boxes_ = RecordingMessages();
  window_ = std::make_unique<TFmain>(dir_->databases(), boxes_, std::move(devices));
}

void WindowFixture::OpenWindow(WindowDevices devices) {
  NewWindow(std::move(devices));
  window_->show();
  // On failure, QVERIFY returns only from this helper, so the calling test goes on running after
  // the failure is recorded.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

QAction* WindowFixture::Action(const char* name) const {
  auto* action = window_->findChild<QAction*>(name);
  if (action == nullptr) qFatal("no entry %s", name);
  return action;
}

void WindowFixture::CloseAll() {
  window_.reset();
  dir_.reset();
}

}  // namespace lexmira::testing
