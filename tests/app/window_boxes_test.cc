// The window's boxes as a learner meets them, offscreen: a library failing at
// every tick at a short pace, texts from the data shown as they are, and a
// settings file that refuses every write while a pace is typed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/messages.h"
#include "app/umain.h"
#include "program_dir.h"
#include "quiet_devices.h"
#include "recording_messages.h"
#include "refused_writes.h"

using lexmira::DialogMessages;
using lexmira::TFmain;
using lexmira::testing::Enciphered;
using lexmira::testing::ProgramDir;
using lexmira::testing::QuietDevices;
using lexmira::testing::RecordingMessages;
using test_support::RefusedWrites;
using lexmira::testing::WordRow;

namespace {

constexpr char kOddMeaning[] = "ABC";  // "密文错误！"

// The message box open now, if any.
QMessageBox* OpenBox() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

// Whether Qt draws the label's text as the characters it holds, by its own
// rule for telling markup from text.
bool ShownLiterally(const QLabel* label) {
  return label->textFormat() == Qt::PlainText ||
         (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// The real boxes, counted; `answer` runs inside each once it shows, as the
// learner would answer it.
class AnsweredBoxes final : public lexmira::Messages {
 public:
  void ShowMessage(const std::string& text) override {
    Expect(text);
    real_.ShowMessage(text);
  }
  void ShowError(const std::string& text) override {
    Expect(text);
    real_.ShowError(text);
  }

  QStringList shown;
  std::function<void(QMessageBox*)> answer = [](QMessageBox* box) {
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  };

 private:
  void Expect(const std::string& text) {
    shown.push_back(QString::fromStdString(text));
    QTimer::singleShot(0, [this] {
      QMessageBox* box = OpenBox();
      QVERIFY(box != nullptr);
      answer(box);
    });
  }

  DialogMessages real_;
};

// A whole text arriving in one key event, as a paste or an input method
// hands it over.
void Paste(QComboBox* box, const QString& text) {
  box->lineEdit()->selectAll();
  QTest::sendKeyEvent(QTest::Press, box->lineEdit(), Qt::Key_unknown, text, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, box->lineEdit(), Qt::Key_unknown, text, Qt::NoModifier);
}

void Type(QComboBox* box, const QString& text) {
  for (const QChar c : text) QTest::keyClick(box->lineEdit(), c.toLatin1());
}

}  // namespace

class WindowBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void NeverTrappedByAFailingLibrary();
  void HostileTextsShownLiterally_data();
  void HostileTextsShownLiterally();
  void FailedSavesWhileTypingAPace();
  void CloseWithARestylingDialogOpen_data();
  void CloseWithARestylingDialogOpen();
};

void WindowBoxesTest::initTestCase() { lexmira::SetUpApplication(*qApp); }

// Every row after the first fails at 100 ms. One box, then the learner
// reaches 停止; started again, the failure is told again, and the close
// request with that box open closes box and window and saves the position.
void WindowBoxesTest::NeverTrappedByAFailingLibrary() {
  ProgramDir dir;
  std::vector<WordRow> rows = {{"1", "apple", Enciphered("苹果"), "一"}};
  for (int id = 2; id <= 40; ++id) rows.push_back({std::to_string(id), "bad", kOddMeaning, "二"});
  dir.WriteWords({{0, rows}});
  dir.WriteSettings({"", "100", ""});
  AnsweredBoxes boxes;
  TFmain w(dir.databases(), boxes, QuietDevices());
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(boxes.shown, QStringList());

  QTest::mouseClick(w.BStart, Qt::LeftButton);
  QCOMPARE(w.TimerPlay.interval(), 100);
  boxes.answer = [&](QMessageBox* box) {
    QTest::mouseClick(w.BStop, Qt::LeftButton);  // the box holds the learner's input
    QVERIFY(w.TimerPlay.enabled());
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  };
  w.TimerPlayTimer();
  QCOMPARE(boxes.shown, QStringList{"密文错误！"});
  QTest::qWait(350);  // ticks at the learner's pace, failing as before
  for (int i = 0; i < 3; ++i) w.TimerPlayTimer();
  QCOMPARE(boxes.shown.size(), 1);
  QTest::mouseClick(w.BStop, Qt::LeftButton);
  QVERIFY(!w.TimerPlay.enabled());

  QTest::mouseClick(w.BStart, Qt::LeftButton);
  std::string position;
  bool window_blocked = true;
  boxes.answer = [&](QMessageBox*) {
    // Qt drops the window system's close request to a window a modal box
    // blocks; this box must not block it.
    window_blocked = QGuiApplication::modalWindow() != nullptr;
    position = w.session().words().Field("id");
    w.close();
  };
  w.TimerPlayTimer();
  QCOMPARE(boxes.shown, (QStringList{"密文错误！", "密文错误！"}));
  QVERIFY(!window_blocked);
  QVERIFY(!w.isVisible());
  QCOMPARE(OpenBox(), nullptr);
  QCOMPARE(QString::fromStdString(dir.ReadSettings().id), QString::fromStdString(position));
  QVERIFY(position != "1");
}

void WindowBoxesTest::HostileTextsShownLiterally_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("bold") << "<b>x</b>";
  QTest::newRow("image of a local file") << "<img src=\"/usr/share/pixmaps/debian-logo.png\">";
  QTest::newRow("entity") << "&lt;";
  QTest::newRow("heading") << "<h1>big</h1>";
  QTest::newRow("link") << "<a href=\"https://example.org/\">go</a>";
}

// Through the three display fields, at start-up and on a tick, and through
// the conversion error's real box.
void WindowBoxesTest::HostileTextsShownLiterally() {
  QFETCH(QString, text);
  const std::string data = text.toStdString();
  ProgramDir dir;
  dir.WriteWords({{0, {{"1", data, Enciphered(data), data}, {"2", data, Enciphered(data), data}}}});
  dir.WriteSettings({});
  AnsweredBoxes boxes;
  QString box_text;
  bool box_literal = false;
  boxes.answer = [&](QMessageBox* box) {
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box_text = label->text();
    box_literal = ShownLiterally(label);
    box->close();
  };
  TFmain w(dir.databases(), boxes, QuietDevices());
  w.show();
  for (const bool tick : {false, true}) {
    if (tick) w.TimerPlayTimer();
    for (const QLabel* field : {w.LWord, w.Lmean, w.LClass}) {
      QCOMPARE(field->text(), text);
      QVERIFY2(ShownLiterally(field), qPrintable(field->objectName()));
    }
  }
  QCOMPARE(boxes.shown, QStringList());

  Paste(w.ComboBox2, text);
  const QString conversion_error = "'" + text + "' is not a valid integer value.";
  QCOMPARE(boxes.shown, QStringList{conversion_error});
  QCOMPARE(box_text, conversion_error);
  QVERIFY(box_literal);
  QCOMPARE(w.TimerPlay.interval(), 2000);
}

// Every write to set.mdb refused: the pace typed key by key takes effect at
// every key; the one box comes when the learner is done with the box, and
// only again after a save has succeeded in between.
void WindowBoxesTest::FailedSavesWhileTypingAPace() {
  ProgramDir dir;
  dir.WriteWords({});
  dir.WriteSettings({});
  RecordingMessages boxes;
  TFmain w(dir.databases(), boxes, QuietDevices());
  w.show();
  QTest::mouseClick(w.BStart, Qt::LeftButton);
  w.ComboBox2->lineEdit()->setFocus();
  w.ComboBox2->lineEdit()->clear();
  {
    const RefusedWrites refused;
    Type(w.ComboBox2, "1500");
    QCOMPARE(boxes.errors, QStringList());
    QCOMPARE(w.TimerPlay.interval(), 1500);
    QCOMPARE(w.countdown().timer().interval(), 1500);
    QTest::keyClick(w.ComboBox2->lineEdit(), Qt::Key_Return);
  }
  QCOMPARE(boxes.errors.size(), 1);
  for (const QString& part : {dir.FilePath("set.mdb"), QString("不会被记住")}) {
    QVERIFY2(boxes.errors[0].contains(part), qPrintable(boxes.errors[0]));
  }
  QCOMPARE(QString::fromStdString(dir.ReadSettings().time), QString());

  {
    const RefusedWrites refused;
    Type(w.ComboBox2, "0");
    QTest::keyClick(w.ComboBox2->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.TimerPlay.interval(), 15000);
    QCOMPARE(boxes.errors.size(), 1);  // told already
  }
  QTest::keyClick(w.ComboBox2->lineEdit(), Qt::Key_Backspace);  // this save succeeds
  QCOMPARE(QString::fromStdString(dir.ReadSettings().time), QString("1500"));
  {
    const RefusedWrites refused;
    Type(w.ComboBox2, "0");
    QTest::keyClick(w.ComboBox2->lineEdit(), Qt::Key_Return);
    QCOMPARE(boxes.errors.size(), 2);  // news again after a save that worked
    QVERIFY(w.close());                // the position is not saved either: no third box
  }
  QCOMPARE(boxes.errors.size(), 2);
  QCOMPARE(QString::fromStdString(dir.ReadSettings().time), QString("1500"));
}

void WindowBoxesTest::CloseWithARestylingDialogOpen_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("colour") << "NWordColor";
  QTest::newRow("font") << "NWodFont";
}

// Qt's own dialogs, opened from the menu, leave the close request to the
// window too: the dialog closes unanswered and nothing changes.
void WindowBoxesTest::CloseWithARestylingDialogOpen() {
  QFETCH(QString, entry);
  ProgramDir dir;
  dir.WriteWords({});
  dir.WriteSettings({});
  AnsweredBoxes boxes;
  TFmain w(dir.databases(), boxes, QuietDevices());
  w.show();
  const QColor color = w.LWord->palette().color(QPalette::WindowText);
  const QFont font = w.LWord->font();
  bool window_blocked = true;
  QWidget* dialog = nullptr;
  QTimer::singleShot(0, [&] {
    window_blocked = QGuiApplication::modalWindow() != nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(window) != nullptr && window->isVisible()) dialog = window;
    }
    w.close();
  });
  w.findChild<QAction*>(entry)->trigger();
  QVERIFY(!window_blocked);
  QVERIFY(dialog != nullptr);
  QVERIFY(!dialog->isVisible());
  QVERIFY(!w.isVisible());
  QCOMPARE(w.LWord->palette().color(QPalette::WindowText), color);
  QCOMPARE(w.LWord->font(), font);
  QCOMPARE(boxes.shown, QStringList());
}

QTEST_MAIN(WindowBoxesTest)
#include "window_boxes_test.moc"
