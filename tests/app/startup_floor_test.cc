// The start-up floor the benchmark measures Lexmira against must be Lexmira's
// face exactly: its first paint, rendered offscreen, is compared pixel for
// pixel with Lexmira's own over the same program folder. A change to the
// window's face that the floor does not share shows up here.
#include <QDir>
#include <QImage>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/umain.h"
#include "floor_window.h"
#include "program_dir.h"
#include "quiet_devices.h"
#include "recording_messages.h"
#include "startup_texts.h"

using lexmira::TFmain;
using lexmira::bench::FloorWindow;
using lexmira::testing::Enciphered;
using lexmira::testing::ProgramDir;
using lexmira::testing::QuietDevices;
using lexmira::testing::RecordingMessages;
using lexmira::testing::Settings;

namespace {

// The window as it first paints, shown alone, so that it is the active one.
QImage FirstPaint(QWidget* window) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return {};
  const QImage image = window->grab().toImage();
  window->hide();
  return image;
}

// Where the two differ, for the failure message; both are kept for a look.
QString Difference(const QImage& lexmira, const QImage& floor) {
  if (lexmira.size() != floor.size()) {
    return QString("sizes differ: Lexmira %1x%2, floor %3x%4")
        .arg(lexmira.width())
        .arg(lexmira.height())
        .arg(floor.width())
        .arg(floor.height());
  }
  int differing = 0;
  QRect area;
  for (int y = 0; y < lexmira.height(); ++y) {
    for (int x = 0; x < lexmira.width(); ++x) {
      if (lexmira.pixel(x, y) == floor.pixel(x, y)) continue;
      ++differing;
      area |= QRect(x, y, 1, 1);
    }
  }
  const QString kept = QDir::temp().filePath("lexmira-startup-floor");
  QDir().mkpath(kept);
  lexmira.save(kept + "/lexmira.png");
  floor.save(kept + "/floor.png");
  return QString("%1 pixels differ within (%2,%3) %4x%5; both images are in %6")
      .arg(differing)
      .arg(area.x())
      .arg(area.y())
      .arg(area.width())
      .arg(area.height())
      .arg(kept);
}

}  // namespace

class StartupFloorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { lexmira::SetUpApplication(*qApp); }
  void FloorPaintsAsLexmiraDoes_data();
  void FloorPaintsAsLexmiraDoes();
};

void StartupFloorTest::FloorPaintsAsLexmiraDoes_data() {
  QTest::addColumn<QString>("library");
  QTest::addColumn<QString>("interval");
  QTest::addColumn<QString>("id");
  // The remembered library, interval and row, restored; nothing remembered.
  QTest::newRow("remembered row of 托福词汇") << "托福词汇" << "3000" << "t2";
  QTest::newRow("interval not in the list") << "GRE词汇" << "2500" << "";
  QTest::newRow("first run") << "" << "" << "";
}

void StartupFloorTest::FloorPaintsAsLexmiraDoes() {
  QFETCH(QString, library);
  QFETCH(QString, interval);
  QFETCH(QString, id);
  ProgramDir dir;
  dir.WriteWords({{7,
                   {{"t1", "abandon", Enciphered("v. 放弃"), "托福词汇"},
                    {"t2", "predestined", Enciphered("a. 命中注定的，预定的"), "托福词汇"},
                    {"t3", "zeal", Enciphered("n. 热心"), std::nullopt}}}});
  dir.WriteSettings(Settings{library.toStdString(), interval.toStdString(), id.toStdString()});

  RecordingMessages boxes;
  QImage lexmira;
  {
    TFmain window(dir.databases(), boxes, QuietDevices());
    lexmira = FirstPaint(&window);
  }
  QVERIFY2(boxes.errors.isEmpty() && boxes.messages.isEmpty(),
           "Lexmira showed a box at start-up");
  FloorWindow floor(lexmira::bench::StartupTexts(dir.databases()));
  const QImage floor_image = FirstPaint(&floor);
  QVERIFY(!lexmira.isNull());
  QVERIFY2(lexmira == floor_image, qPrintable(Difference(lexmira, floor_image)));
}

QTEST_MAIN(StartupFloorTest)
#include "startup_floor_test.moc"
