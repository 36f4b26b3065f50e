// The window's start-up and close, driven offscreen over real databases in a
// temporary program directory. Boxes are recorded instead of shown.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>
#include <QtTest>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/close_on_signal.h"
#include "app/messages.h"
#include "app/umain.h"
#include "data/columns.h"
#include "data/library_catalog.h"
#include "program_dir.h"
#include "quiet_devices.h"
#include "recording_messages.h"
#include "refused_writes.h"

using lexmira::TFmain;
using lexmira::testing::Enciphered;
using lexmira::testing::RecordingMessages;
using test_support::RefusedWrites;
using lexmira::testing::ProgramDir;
using lexmira::testing::QuietDevices;
using lexmira::testing::Settings;
using lexmira::testing::WordRow;

namespace {

// Table "0" has a word with surrounding spaces, a null class, and the ids
// "123" before "12"; table "6" stands for a remembered library.
void WriteLibraries(ProgramDir& dir) {
  // In table "0" the id "12" comes after "123", so a lookup that matched ids by prefix would land
  // on "dog" instead of "egg".
  dir.WriteWords({
      {0,
       {{"1", "apple", Enciphered("苹果"), "三年级"},
        {"2", "  book ", Enciphered("书"), "三年级"},
        {"3", "cat", Enciphered("猫"), std::nullopt},
        {"123", "dog", Enciphered("狗"), "四年级"},
        {"12", "egg", Enciphered("蛋"), "四年级"}}},
      {6,
       {{"1", "abate", Enciphered("减轻"), "GMAT"},
        {"2", "zeal", Enciphered("热情"), "GMAT"},
        {"3", "yield", Enciphered("产量"), "GMAT"}}},
  });
}

}  // namespace

// Every slot except initTestCase and the two pure-function tests builds its own ProgramDir and
// TFmain, so nothing carries from one test to the next.
class UmainTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void StartUp_data();
  void StartUp();
  void CloseRemembersShownRow_data();
  void CloseRemembersShownRow();
  void StoredMeaningFaults_data();
  void StoredMeaningFaults();
  void SettingsThatCannotBeCreated_data();
  void SettingsThatCannotBeCreated();
  void SettingsFileThatCannotBeRead();
  void ReadOnlySettings();
  void SignalClosesAndRemembers();
  void WordsFileMissingOrUnreadable_data();
  void WordsFileMissingOrUnreadable();
  void FailedSaveStillCloses();
  void ShippedWordLibraries_data();
  void ShippedWordLibraries();
  void WindowFace();
  void ErrorBoxText_data();
  void ErrorBoxText();
  void ChineseStandardButtons();
};

// The application object as the program entry sets it up.
void UmainTest::initTestCase() { lexmira::SetUpApplication(*qApp); }

// The remembered texts are written as class, time and id; a row with has_settings false writes no
// set.mdb at all. The fallback the rows expect is library 小学英语, interval 2000, table "0", and its
// first row, apple.
void UmainTest::StartUp_data() {
  QTest::addColumn<bool>("has_settings");
  QTest::addColumn<QStringList>("remembered");  // class, time, id
  QTest::addColumn<QString>("library_text");
  QTest::addColumn<QString>("interval_text");
  QTest::addColumn<QString>("open_table");
  QTest::addColumn<int>("interval");
  QTest::addColumn<QStringList>("shown");  // word, meaning, class

  const QStringList apple = {"apple", "苹果", "三年级"};
  QTest::newRow("first run, empty main")
      << true << QStringList{"", "", ""} << "小学英语" << "2000" << "0" << 2000 << apple;
  QTest::newRow("remembered library, interval and row")
      << true << QStringList{"GMAT词汇", "5000", "2"} << "GMAT词汇" << "5000" << "6" << 5000
      << QStringList{"zeal", "热情", "GMAT"};
  // Id "99" is in no row of table "0", so start-up shows the first row instead.
  QTest::newRow("id the table lacks")
      << true << QStringList{"", "", "99"} << "小学英语" << "2000" << "0" << 2000 << apple;
  QTest::newRow("id found whole, not as a prefix")
      << true << QStringList{"", "", "12"} << "小学英语" << "2000" << "0" << 2000
      << QStringList{"egg", "蛋", "四年级"};
  QTest::newRow("word with surrounding spaces shown as stored")
      << true << QStringList{"", "", "2"} << "小学英语" << "2000" << "0" << 2000
      << QStringList{"  book ", "书", "三年级"};
  QTest::newRow("null class shown empty")
      << true << QStringList{"", "", "3"} << "小学英语" << "2000" << "0" << 2000
      << QStringList{"cat", "猫", ""};
  // Neither remembered text is taken as a choice, so the table stays "0" and the interval 2000,
  // yet id "2" is still looked up in table "0" and shows "  book ".
  QTest::newRow("texts naming no library and no integer")
      << true << QStringList{"GMAT", "5秒", "2"} << "GMAT" << "5秒" << "0" << 2000
      << QStringList{"  book ", "书", "三年级"};
  // "-5" stays as the combo box text, but the timer keeps the default 2000.
  QTest::newRow("negative interval is no timer interval")
      << true << QStringList{"", "-5", ""} << "小学英语" << "-5" << "0" << 2000 << apple;
  QTest::newRow("missing set.mdb is created")
      << false << QStringList{} << "小学英语" << "2000" << "0" << 2000 << apple;
}

void UmainTest::StartUp() {
  QFETCH(bool, has_settings);
  QFETCH(QStringList, remembered);
  QFETCH(QString, library_text);
  QFETCH(QString, interval_text);
  QFETCH(QString, open_table);
  QFETCH(int, interval);
  QFETCH(QStringList, shown);

  ProgramDir dir;
  WriteLibraries(dir);
  if (has_settings) {
    dir.WriteSettings({remembered[0].toStdString(), remembered[1].toStdString(),
                       remembered[2].toStdString()});
  }
  RecordingMessages boxes;
  // The constructor does the whole start-up; any box it would raise lands in `boxes` instead.
  TFmain window(dir.databases(), boxes, QuietDevices());

  QCOMPARE(boxes.errors, QStringList());
  QCOMPARE(boxes.messages, QStringList());
  QCOMPARE(window.ComboBox1->currentText(), library_text);
  QCOMPARE(window.ComboBox2->currentText(), interval_text);
  // A remembered text that is an item of the list is also its current item.
  QCOMPARE(window.ComboBox1->itemText(window.ComboBox1->currentIndex()) == library_text,
           window.ComboBox1->findText(library_text) >= 0);
  QCOMPARE(QString::fromStdString(window.session().words().library()), open_table);
  QCOMPARE(window.TimerPlay.interval(), interval);
  // The interval is set at start-up, but neither the play timer nor the countdown is running until
  // the learner starts.
  QVERIFY(!window.TimerPlay.enabled());
  QVERIFY(!window.countdown().timer().isActive());
  QCOMPARE((QStringList{window.LWord->text(), window.Lmean->text(), window.LClass->text()}),
           shown);
  // This holds in every row, including the one without set.mdb, because start-up creates the file.
  QVERIFY(window.session().settings_available());
  QVERIFY(QFile::exists(dir.FilePath("set.mdb")));
}

void UmainTest::CloseRemembersShownRow_data() {
  QTest::addColumn<bool>("has_settings");
  QTest::addColumn<QString>("remembered_id");
  QTest::addColumn<QString>("saved_id");

  // With nothing remembered, the shown row is the first of table "0", whose id is "1".
  QTest::newRow("first run") << true << "" << "1";
  QTest::newRow("remembered row") << true << "12" << "12";
  QTest::newRow("set.mdb created at start-up") << false << "" << "1";
}

void UmainTest::CloseRemembersShownRow() {
  QFETCH(bool, has_settings);
  QFETCH(QString, remembered_id);
  QFETCH(QString, saved_id);

  ProgramDir dir;
  WriteLibraries(dir);
  // Class and time are remembered too, so the check below can show that closing leaves them
  // unchanged.
  if (has_settings) dir.WriteSettings({"小学英语", "3000", remembered_id.toStdString()});
  RecordingMessages boxes;
  {
    // The window is destroyed at the end of this block, before set.mdb is read back.
    TFmain window(dir.databases(), boxes, QuietDevices());
    window.show();
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  }
  QCOMPARE(boxes.errors, QStringList());
  const Settings saved = dir.ReadSettings();
  QCOMPARE(QString::fromStdString(saved.id), saved_id);
  // Closing remembers the position only; the choices stay as they were.
  QCOMPARE(QString::fromStdString(saved.word_class), has_settings ? "小学英语" : "");
  QCOMPARE(QString::fromStdString(saved.time), has_settings ? "3000" : "");
}

// The stored meaning is written raw, not through Enciphered, so these texts reach the window's
// decoder exactly as given.
void UmainTest::StoredMeaningFaults_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QStringList>("errors");
  QTest::addColumn<QStringList>("shown");  // word, meaning, class

  QTest::newRow("odd length: one message, empty meaning, class still shown")
      << "ABC" << QStringList{"密文错误！"} << QStringList{}
      << QStringList{"apple", "", "三年级"};
  // After the error box, the meaning and class labels keep their design-time texts "Lmean" and
  // "LClass", while the word is already "apple".
  QTest::newRow("bad pair: error box ends the start-up")
      << "4G" << QStringList{} << QStringList{"'$4G' is not a valid integer value."}
      << QStringList{"apple", "Lmean", "LClass"};
  QTest::newRow("empty meaning: no box") << "" << QStringList{} << QStringList{}
                                         << QStringList{"apple", "", "三年级"};
}

void UmainTest::StoredMeaningFaults() {
  QFETCH(QString, stored);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, errors);
  QFETCH(QStringList, shown);

  ProgramDir dir;
  dir.WriteWords({{0, {{"1", "apple", stored.toStdString(), "三年级"}}}});
  // An empty settings row, so start-up opens table "0" on its only row.
  dir.WriteSettings({});
  RecordingMessages boxes;
  TFmain window(dir.databases(), boxes, QuietDevices());
  QCOMPARE(boxes.messages, messages);
  QCOMPARE(boxes.errors, errors);
  QCOMPARE((QStringList{window.LWord->text(), window.Lmean->text(), window.LClass->text()}),
           shown);
}

// set.mdb is missing and cannot be made, either because the folder is read
// only or because every write is refused (as on a full disk; a file size limit
// stands in for it, which binds a privileged user too).
void UmainTest::SettingsThatCannotBeCreated_data() {
  QTest::addColumn<bool>("read_only_folder");
  QTest::newRow("read-only folder") << true;
  QTest::newRow("writes refused") << false;
}

void UmainTest::SettingsThatCannotBeCreated() {
  QFETCH(bool, read_only_folder);
  // Permission bits do not stop a privileged user's writes, so that row could not make set.mdb
  // impossible to create and is skipped.
  if (read_only_folder && geteuid() == 0) QSKIP("a privileged user writes into read-only folders");

  ProgramDir dir;
  WriteLibraries(dir);
  // Kept so the folder can be made writable again once start-up is over.
  const QFile::Permissions writable = QFile::permissions(dir.path());
  RecordingMessages boxes;
  {
    std::optional<RefusedWrites> refused;
    // The refusal exists only in the writes-refused row and is reset right after show, so it
    // covers start-up alone.
    if (!read_only_folder) refused.emplace();
    if (read_only_folder) {
      QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    TFmain window(dir.databases(), boxes, QuietDevices());
    window.show();
    // From here on writes are allowed again in both rows; set.mdb must still be missing at the
    // end, so a failed creation is not retried later.
    refused.reset();
    QFile::setPermissions(dir.path(), writable);

    QCOMPARE(boxes.errors.size(), 1);
    QVERIFY2(boxes.errors[0].contains(dir.FilePath("set.mdb")), qPrintable(boxes.errors[0]));
    QVERIFY2(boxes.errors[0].contains("不会被记住"), qPrintable(boxes.errors[0]));
    QVERIFY(!window.session().settings_available());
    QCOMPARE(window.LWord->text(), QString("apple"));
    QCOMPARE(window.Lmean->text(), QString("苹果"));

    // A choice saved after the failure must add no box of its own: the count stays 1 through the
    // close.
    window.session().SaveSetting(lexmira::setting_column::kLibrary, "初中英语");  // a later choice: no box of its own
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  }
  QCOMPARE(boxes.errors.size(), 1);
  QVERIFY(!QFile::exists(dir.FilePath("set.mdb")));
}

// An existing set.mdb that is no database is never written over: it is
// renamed aside, a fresh one remembers from now on, and the learner is told
// once where the old one is.
void UmainTest::SettingsFileThatCannotBeRead() {
  ProgramDir dir;
  WriteLibraries(dir);
  // 4096 bytes of 'x' are no database, and the same bytes must come back unchanged from the
  // renamed file.
  const QByteArray garbage(4096, 'x');
  {
    QFile file(dir.FilePath("set.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
  }
  RecordingMessages boxes;
  {
    TFmain window(dir.databases(), boxes, QuietDevices());
    QCOMPARE(window.LWord->text(), QString("apple"));
    QVERIFY(window.close());
  }
  QCOMPARE(boxes.errors.size(), 1);
  QVERIFY2(boxes.errors[0].contains(dir.FilePath("set.mdb")), qPrintable(boxes.errors[0]));
  const QDir folder(dir.FilePath(""));
  // Exactly one file matches the "set.mdb.damaged-*" pattern, and the box must name it.
  const QStringList aside = folder.entryList({"set.mdb.damaged-*"}, QDir::Files);
  QCOMPARE(aside.size(), 1);
  QVERIFY2(boxes.errors[0].contains(aside[0]), qPrintable(boxes.errors[0]));
  QFile file(folder.filePath(aside[0]));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), garbage);
  // The fresh set.mdb was written by the close, remembering the first shown row, id "1".
  QCOMPARE(QString::fromStdString(dir.ReadSettings().id), QString("1"));
}

// A write-protected set.mdb: the window opens on the remembered library,
// interval and row, says once that changes won't be remembered, and a later
// choice and the close neither write nor raise another box.
void UmainTest::ReadOnlySettings() {
  ProgramDir dir;
  WriteLibraries(dir);
  dir.WriteSettings({"GMAT词汇", "5000", "2"});
  const QString path = dir.FilePath("set.mdb");
  // Read permission only, for owner, group and others.
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file's bytes are kept so that, after the close, a byte-for-byte comparison shows nothing
  // was written.
  const QByteArray before = file.readAll();
  file.close();
  RecordingMessages boxes;
  {
    TFmain window(dir.databases(), boxes, QuietDevices());
    window.show();
    QCOMPARE(boxes.errors.size(), 1);
    QVERIFY2(boxes.errors[0].contains(path), qPrintable(boxes.errors[0]));
    QVERIFY2(boxes.errors[0].contains("只读"), qPrintable(boxes.errors[0]));
    QVERIFY2(boxes.errors[0].contains("不会被记住"), qPrintable(boxes.errors[0]));
    QCOMPARE(window.ComboBox1->currentText(), QString("GMAT词汇"));
    QCOMPARE(window.ComboBox2->currentText(), QString("5000"));
    QCOMPARE(QString::fromStdString(window.session().words().library()), QString("6"));
    QCOMPARE(window.TimerPlay.interval(), 5000);
    QCOMPARE(window.LWord->text(), QString("zeal"));

    // The test picks the second library and then calls the change and stop handlers itself; the
    // words model then reports table "1".
    window.ComboBox1->setCurrentIndex(1);
    window.ComboBox1Change();
    window.BStopClick();
    QCOMPARE(QString::fromStdString(window.session().words().library()), QString("1"));
    QVERIFY(window.close());
  }
  QCOMPARE(boxes.errors.size(), 1);
  QCOMPARE(boxes.messages, QStringList());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), before);
}

// Ending the program with a signal (as a shutdown does) closes the window
// the ordinary way, so the shown row is remembered.
void UmainTest::SignalClosesAndRemembers() {
  ProgramDir dir;
  WriteLibraries(dir);
  dir.WriteSettings({"", "", "3"});
  RecordingMessages boxes;
  TFmain window(dir.databases(), boxes, QuietDevices());
  // Created after the window and kept to the end of the test, so the SIGTERM below is expected to
  // close the window rather than end the test process.
  const lexmira::CloseOnSignal close_on_signal;
  window.show();
  // Remembered id "3" shows "cat"; one tick moves to the next row in table order, "123", which
  // shows "dog".
  window.TimerPlayTimer();  // one tick on, to the row after the remembered one
  QCOMPARE(window.LWord->text(), QString("dog"));
  QCOMPARE(std::raise(SIGTERM), 0);
  // QTRY_VERIFY keeps processing events until the window is hidden or it times out, so the close
  // can arrive through the event loop after raise returns.
  QTRY_VERIFY(!window.isVisible());
  QCOMPARE(boxes.errors, QStringList());
  // The row shown at the signal, "dog", is what the close saved.
  QCOMPARE(QString::fromStdString(dir.ReadSettings().id), QString("123"));
}

void UmainTest::WordsFileMissingOrUnreadable_data() {
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QString>("reason");
  QTest::newRow("missing") << false << "找不到";
  QTest::newRow("not a database") << true << "无法打开";
}

void UmainTest::WordsFileMissingOrUnreadable() {
  QFETCH(bool, exists);
  QFETCH(QString, reason);

  ProgramDir dir;
  if (exists) {
    QFile file(dir.FilePath("words.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file of 4096 zero bytes exists but opens as no database, which gives the second reason,
    // 无法打开.
    file.write(QByteArray(4096, '\0'));
  }
  dir.WriteSettings({"GMAT词汇", "5000", "2"});
  RecordingMessages boxes;
  {
    TFmain window(dir.databases(), boxes, QuietDevices());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(boxes.errors.size(), 1);
    QVERIFY2(boxes.errors[0].contains(dir.FilePath("words.mdb")), qPrintable(boxes.errors[0]));
    QVERIFY2(boxes.errors[0].contains(reason), qPrintable(boxes.errors[0]));
    QVERIFY2(!boxes.errors[0].contains("closed dataset"), qPrintable(boxes.errors[0]));
    // The remembered choices still show; no word does.
    QCOMPARE(window.ComboBox1->currentText(), QString("GMAT词汇"));
    QCOMPARE(window.ComboBox2->currentText(), QString("5000"));
    // With no table open, the word label keeps its design-time text "LWord".
    QCOMPARE(window.LWord->text(), QString("LWord"));
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  }
  QCOMPARE(boxes.errors.size(), 1);
  // The close still saves, and with no word shown the remembered id "2" stays as it was.
  QCOMPARE(QString::fromStdString(dir.ReadSettings().id), QString("2"));
}

// A settings table without an "id" column: the learner is told once, at
// start, naming the file, that the position will not be remembered; the
// window closes without a second box.
void UmainTest::FailedSaveStillCloses() {
  ProgramDir dir;
  WriteLibraries(dir);
  // A settings table holding only "class" and "time", so the id can never be saved.
  dir.WriteSettingsTable({"class", "time"});
  RecordingMessages boxes;
  TFmain window(dir.databases(), boxes, QuietDevices());
  window.show();
  QCOMPARE(boxes.errors.size(), 1);
  QVERIFY2(boxes.errors[0].contains(dir.FilePath("set.mdb")), qPrintable(boxes.errors[0]));
  QVERIFY2(boxes.errors[0].contains("学习位置将不会被记住"), qPrintable(boxes.errors[0]));
  QVERIFY(window.close());
  QVERIFY(!window.isVisible());
  // The close's failed save of the id raises no second box.
  QCOMPARE(boxes.errors.size(), 1);
}

// The words.mdb the build places beside the program: every library opens
// at start-up on a word with a readable meaning.
void UmainTest::ShippedWordLibraries_data() {
  // One row per catalog entry, named by the library, with the table the catalog gives for it.
  QTest::addColumn<QString>("library");
  QTest::addColumn<QString>("table");
  for (const lexmira::LibraryEntry& entry : lexmira::kLibraryCatalog) {
    const QString name = QString::fromUtf8(entry.name.data(), entry.name.size());
    QTest::newRow(qPrintable(name)) << name
                                    << QString::fromUtf8(entry.table.data(), entry.table.size());
  }
}

void UmainTest::ShippedWordLibraries() {
  QFETCH(QString, library);
  QFETCH(QString, table);

  ProgramDir dir;
  // LEXMIRA_WORDS_MDB is the path of the shipped words.mdb, given to the build from outside this
  // file.
  QVERIFY(QFile::copy(LEXMIRA_WORDS_MDB, dir.FilePath("words.mdb")));
  // Only the library is remembered, so start-up opens that library's table on its first row.
  dir.WriteSettings({library.toStdString(), "", ""});
  RecordingMessages boxes;
  TFmain window(dir.databases(), boxes, QuietDevices());
  QCOMPARE(boxes.errors, QStringList());
  QCOMPARE(boxes.messages, QStringList());
  QCOMPARE(QString::fromStdString(window.session().words().library()), table);
  QVERIFY(!window.LWord->text().trimmed().isEmpty());
  QVERIFY(!window.Lmean->text().isEmpty());
  // A replacement character in the meaning would mean the stored text did not decode to valid
  // text.
  QVERIFY2(!window.Lmean->text().contains(QChar::ReplacementCharacter),
           qPrintable(window.Lmean->text()));
}

void UmainTest::WindowFace() {
  ProgramDir dir;
  WriteLibraries(dir);
  dir.WriteSettings({});
  RecordingMessages boxes;
  TFmain window(dir.databases(), boxes, QuietDevices());

  QCOMPARE(window.windowTitle(), QString("Lexmira"));
  QCOMPARE(qApp->applicationDisplayName(), QString("Lexmira"));
  // The icon is drawn from our SVG: its middle is not transparent.
  const QImage icon = qApp->windowIcon().pixmap(32, 32).toImage();
  QCOMPARE(icon.size(), QSize(32, 32));
  // Checked at the centre pixel, (16, 16), of a 32 by 32 rendering.
  QVERIFY(icon.pixelColor(16, 16).alpha() > 0);
  QCOMPARE(window.pos(), QPoint(200, 0));
  QCOMPARE(window.BStart->text(), QString("开始"));
  QCOMPARE(window.BStart->toolTip(), QString("点击开始背单词"));
  QCOMPARE(window.ComboBox2->toolTip(), QString("毫秒(1秒=1000毫秒)"));
  QVERIFY(window.ComboBox1->isEditable());
  QVERIFY(window.ComboBox2->isEditable());
  QStringList libraries;
  for (const lexmira::LibraryEntry& entry : lexmira::kLibraryCatalog) {
    libraries << QString::fromUtf8(entry.name.data(), entry.name.size());
  }
  QStringList listed, intervals;
  for (int i = 0; i < window.ComboBox1->count(); ++i) listed << window.ComboBox1->itemText(i);
  for (int i = 0; i < window.ComboBox2->count(); ++i) intervals << window.ComboBox2->itemText(i);
  // The library list must match the catalog's names one for one and in catalog order.
  QCOMPARE(listed, libraries);
  // Ten intervals, from 1000 to 10000 in steps of 1000.
  QCOMPARE(intervals, (QStringList{"1000", "2000", "3000", "4000", "5000", "6000", "7000",
                                   "8000", "9000", "10000"}));
}

// The rows set the rule for adding a full stop: it is added only when the text ends in a character
// that sorts after '.'. So ')' (0x29) and '.' itself leave the text as it is, while '/' (0x2F), a
// letter and a Chinese character get a '.'. An empty text stays empty.
void UmainTest::ErrorBoxText_data() {
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "Field 'id' not found" << "Field 'id' not found.";
  QTest::newRow("quote") << "'$4G' is not a valid integer value" << "'$4G' is not a valid integer value.";
  QTest::newRow("full stop") << "done." << "done.";
  QTest::newRow("sorts before the stop") << "(see above)" << "(see above)";
  QTest::newRow("slash sorts after") << "a/b/" << "a/b/.";
  QTest::newRow("Chinese") << "密文错误" << "密文错误.";
  QTest::newRow("empty") << "" << "";
}

void UmainTest::ErrorBoxText() {
  QFETCH(QString, error);
  QFETCH(QString, shown);
  QCOMPARE(QString::fromStdString(lexmira::ErrorBoxText(error.toStdString())), shown);
}

void UmainTest::ChineseStandardButtons() {
  // Once the translations are installed, Qt's standard button texts come back in Chinese.
  QVERIFY(lexmira::InstallChineseTranslations(*qApp));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString("确定"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
}

QTEST_MAIN(UmainTest)
#include "umain_test.moc"
