// Known words through the window: the two entries of 播放(&P), their check
// marks following the shown word, and the key that marks it.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "app/application.h"
#include "app/umain.h"
#include "window_fixture.h"

using lexmira::TFmain;

class WindowKnownWordsTest : public QObject, lexmira::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { lexmira::SetUpApplication(*qApp); }
  void init();
  void cleanup() { CloseAll(); }
  void EntriesEndThePlayMenu();
  void ChecksFollowTheShownWord();
  void TheKeyMarksWhileATextBoxHasFocus();
  void MarksAreReadOnceShownOrWhenNeeded();
};

void WindowKnownWordsTest::init() {
  NewThreeWordDir();
  OpenWindow();
}

void WindowKnownWordsTest::EntriesEndThePlayMenu() {
  auto* play = window_->findChild<QMenu*>("NPlay");
  QVERIFY(play != nullptr);
  QStringList entries;
  for (const QAction* action : play->actions()) {
    entries << (action->isSeparator() ? QString("—") : action->text());
  }
  QCOMPARE(entries, (QStringList{"开始", "停止", "—", "标为熟词", "跳过熟词"}));
  QCOMPARE(play->actions().at(3), window_->NKnown);
  QCOMPARE(play->actions().at(4), window_->NSkipKnown);
  QCOMPARE(window_->NKnown->objectName(), QString("NKnown"));
  QCOMPARE(window_->NSkipKnown->objectName(), QString("NSkipKnown"));
  for (QAction* entry : {window_->NKnown, window_->NSkipKnown}) {
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
  }
  QVERIFY(!window_->NKnown->shortcut().isEmpty());
}

// Right after start-up, across ticks, and in the next run; the skip choice
// too.
void WindowKnownWordsTest::ChecksFollowTheShownWord() {
  TFmain* w = window_.get();
  w->NKnown->trigger();
  QVERIFY(w->NKnown->isChecked());
  w->TimerPlayTimer();
  QCOMPARE(w->LWord->text(), QString("book"));
  QVERIFY(!w->NKnown->isChecked());
  w->TimerPlayTimer();
  w->NKnown->trigger();
  QVERIFY(w->NKnown->isChecked());
  w->NKnown->trigger();
  QVERIFY2(!w->NKnown->isChecked(), "a second choice unmarks");
  w->NSkipKnown->trigger();
  QVERIFY(w->NSkipKnown->isChecked());
  QVERIFY(boxes_.errors.isEmpty());

  OpenWindow();
  w = window_.get();
  QCOMPARE(w->LWord->text(), QString("apple"));
  QTRY_VERIFY(w->NKnown->isChecked());
  QVERIFY(w->NSkipKnown->isChecked());
  w->TimerPlayTimer();
  QCOMPARE(w->LWord->text(), QString("book"));
  QVERIFY(!w->NKnown->isChecked());
  QCOMPARE(dir_->ReadSettings().id, std::string());  // "main" is not written
}

void WindowKnownWordsTest::TheKeyMarksWhileATextBoxHasFocus() {
  window_->activateWindow();
  QLineEdit* edit = window_->ComboBox2->lineEdit();
  edit->setFocus();
  QTRY_VERIFY(edit->hasFocus());
  const QString before = edit->text();
  const QKeySequence key = window_->NKnown->shortcut();
  QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
  QVERIFY(window_->NKnown->isChecked());
  QCOMPARE(edit->text(), before);
}

// The marks wait for the window's first paint, so that many of them never
// delay it; a tick, the menu or an entry that comes first reads them itself.
void WindowKnownWordsTest::MarksAreReadOnceShownOrWhenNeeded() {
  window_->TimerPlayTimer();
  window_->NKnown->trigger();  // book
  window_->NSkipKnown->trigger();

  NewWindow();
  QVERIFY2(!window_->NSkipKnown->isChecked(), "the marks were read before the first paint");
  window_->TimerPlayTimer();
  QCOMPARE(window_->LWord->text(), QString("cat"));
  QVERIFY(window_->NSkipKnown->isChecked());

  NewWindow();
  QVERIFY(!window_->NSkipKnown->isChecked());
  QVERIFY(QMetaObject::invokeMethod(window_->findChild<QMenu*>("NPlay"), "aboutToShow"));
  QVERIFY(window_->NSkipKnown->isChecked());
  QVERIFY(boxes_.errors.isEmpty());
}

QTEST_MAIN(WindowKnownWordsTest)
#include "window_known_words_test.moc"
