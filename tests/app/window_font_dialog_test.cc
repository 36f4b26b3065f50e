// The font dialog opens on a field's own font: confirmed unchanged it leaves
// the field as it was, and a change touches only what was changed.
#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/umain.h"
#include "window_fixture.h"

using lexmira::testing::Enciphered;
using lexmira::testing::ProgramDir;

class WindowFontDialogTest : public QObject, lexmira::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { lexmira::SetUpApplication(*qApp); }
  void init();
  void cleanup() { CloseAll(); }
  void FontDialogAcceptedUnchangedLeavesTheField_data();
  void FontDialogAcceptedUnchangedLeavesTheField();
  void FontDialogAppliesOnlyTheChange();

 private:
  // Answers the font dialog the next command opens: `change` edits what it
  // shows, then OK is pressed.
  void AnswerFontDialog(std::function<void(QFontDialog*)> change);
};

// The window with Qt's own font dialog.
void WindowFontDialogTest::init() {
  dir_ = std::make_unique<ProgramDir>();
  dir_->WriteWords({{0, {{"1", "apple", Enciphered("苹果"), "三年级"}}}});
  dir_->WriteSettings({});
  OpenWindow();
}

void WindowFontDialogTest::AnswerFontDialog(std::function<void(QFontDialog*)> change) {
  QTimer::singleShot(0, this, [this, change] {
    auto* dialog = window_->findChild<QFontDialog*>();
    if (dialog == nullptr) qFatal("no font dialog open");
    change(dialog);
    dialog->accept();
  });
}

void WindowFontDialogTest::FontDialogAcceptedUnchangedLeavesTheField_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("field");
  QTest::newRow("NWodFont") << "NWodFont" << "LWord";
  QTest::newRow("NmeanFont") << "NmeanFont" << "Lmean";
  QTest::newRow("NFontsss") << "NFontsss" << "LClass";
}

void WindowFontDialogTest::FontDialogAcceptedUnchangedLeavesTheField() {
  QFETCH(QString, entry);
  QFETCH(QString, field);
  auto* label = window_->findChild<QLabel*>(field);
  const QFont before = label->font();
  const QFontInfo drawn(before);
  QFont shown;
  AnswerFontDialog([&](QFontDialog* dialog) { shown = dialog->currentFont(); });
  Action(qPrintable(entry))->trigger();
  QCOMPARE(shown.family(), drawn.family());
  QCOMPARE(shown.styleName(), drawn.styleName());
  // A face with a bold style of its own opens on it; one drawn bold by
  // emboldening has only the style it has.
  if (QFontDatabase::styles(drawn.family()).contains(QStringLiteral("Bold"))) {
    QVERIFY(shown.bold());
  }
  QCOMPARE(qRound(shown.pointSizeF()), qRound(drawn.pointSizeF()));
  QCOMPARE(label->font(), before);
  QCOMPARE(label->font().families(), before.families());
  QVERIFY(boxes_.errors.isEmpty());
}

// A larger size chosen: the field keeps its faces and its bold style.
void WindowFontDialogTest::FontDialogAppliesOnlyTheChange() {
  const QFont before = window_->LWord->font();
  QVERIFY(before.bold());
  qreal chosen_size = 0;
  AnswerFontDialog([&](QFontDialog* dialog) {
    QFont larger = dialog->currentFont();
    larger.setPointSize(larger.pointSize() + 6);
    dialog->setCurrentFont(larger);
    chosen_size = dialog->currentFont().pointSizeF();
  });
  Action("NWodFont")->trigger();
  const QFont after = window_->LWord->font();
  QCOMPARE(after.pointSizeF(), chosen_size);
  QCOMPARE(after.families(), before.families());
  QVERIFY(after.bold());
}

QTEST_MAIN(WindowFontDialogTest)
#include "window_font_dialog_test.moc"
