// The menus, the pop-up menus, the help and about boxes and the restyling
// commands, driven through the window offscreen with the dialogs answered
// by the test.
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "app/application.h"
#include "app/fixed_messages.h"
#include "app/umain.h"
#include "window_fixture.h"

using lexmira::DisplayTarget;
using lexmira::TextFont;
using lexmira::TFmain;
using lexmira::testing::QuietDevices;

namespace {

// Returns whatever the test last put in answer and ignores the current colour. An empty answer
// makes the window behave as if its colour dialog was cancelled, which CancelLeavesTheFieldAsItWas
// relies on.
class ScriptedColors final : public lexmira::ColorChooser {
 public:
  std::optional<QColor> ChooseColor(const QColor&) override { return answer; }
  std::optional<QColor> answer;
};

// Returns answer in the same way for font requests. A TextFont carries a colour as well as a font,
// so Restyling can check both from one answer.
class ScriptedFonts final : public lexmira::FontChooser {
 public:
  std::optional<TextFont> ChooseFont(const TextFont&) override { return answer; }
  std::optional<TextFont> answer;
};

// A menu's entries in order, separators as "—", submenus as "caption ▸".
QStringList Entries(const QMenu* menu) {
  // Builds strings in the form MenuOrder expects, so a whole menu can be compared in one QCOMPARE,
  // submenu marks included.
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      entries << "—";
    } else {
      entries << action->text() + (action->menu() ? " ▸" : "");
    }
  }
  return entries;
}

}  // namespace

// colors_ and fonts_ live as long as the test object, so their addresses stay valid for every
// window the test opens, including the several that Restyling opens.
class WindowMenusTest : public QObject, lexmira::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup() { CloseAll(); }
  void MainMenu_data();
  void MainMenu();
  void MenuOrder_data();
  void MenuOrder();
  void MnemonicsOpenTheirMenus();
  void RightClickOpensThePopUpMenu_data();
  void RightClickOpensThePopUpMenu();
  void HelpAndAboutBoxes();
  void StartWhileRunningChangesNothing();
  void CloseEntrySavesThePosition();
  void Restyling_data();
  void Restyling();
  void CancelLeavesTheFieldAsItWas();
  void ClassFieldFollowsThePanelUntilItHasItsOwnBackground();
  void AligningLeftMovesTheTextNotTheField();

 private:
  void OpenScriptedWindow();

  ScriptedColors colors_;
  ScriptedFonts fonts_;
};

void WindowMenusTest::initTestCase() { lexmira::SetUpApplication(*qApp); }

// Runs before every test, so each test starts from apple, the first of the three words, with no
// look changed yet.
void WindowMenusTest::init() {
  NewThreeWordDir();
  OpenScriptedWindow();
}

// A fresh window over the same program directory, its dialogs unanswered.
void WindowMenusTest::OpenScriptedWindow() {
  // Both answers are cleared before the window exists. A test that sets no answer therefore sees
  // every dialog return nothing.
  colors_.answer.reset();
  fonts_.answer.reset();
  // Every other device stays quiet; only the two choosers are swapped in, as pointers the window
  // keeps.
  lexmira::WindowDevices devices = QuietDevices();
  devices.colors = &colors_;
  devices.fonts = &fonts_;
  OpenWindow(std::move(devices));
}

// Every entry of the main menu: its caption, the menu it sits in, and its
// check mark (-1 for an entry that has none).
void WindowMenusTest::MainMenu_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<int>("checked");
  const struct {
    const char *name, *caption, *menu;
    int checked;
  } entries[] = {
      {"NFile", "文件(&F)", "MainMenu1", -1},     {"NClose", "关闭(&C)", "NFile", -1},
      {"NPlay", "播放(&P)", "MainMenu1", -1},     {"N7", "开始", "NPlay", -1},
      {"NStop", "停止", "NPlay", -1},             {"NItem", "选项(&I)", "MainMenu1", -1},
      {"NWordItem", "单词", "NItem", -1},         {"NWordColor", "颜色", "NWordItem", -1},
      {"NWodFont", "字体", "NWordItem", -1},      {"NWordBakground", "背景", "NWordItem", -1},
      {"Nmeanitem", "意思", "NItem", -1},         {"Nmeancolor", "颜色", "Nmeanitem", -1},
      {"NmeanFont", "字体", "Nmeanitem", -1},     {"NmeanBakground", "背景", "Nmeanitem", -1},
      {"NClassItem", "班级", "NItem", -1},        {"NClassColor", "颜色", "NClassItem", -1},
      {"NClassfont", "字体", "NClassItem", -1},   {"NClassBakgound", "背景", "NClassItem", -1},
      {"NPanelColor", "面板颜色", "NItem", -1},   {"N8", "", "NItem", -1},
      {"NAutoSpeak", "自动朗读", "NItem", 1},     {"NStopSpeak", "停止朗读", "NItem", 0},
      {"NHelps", "帮助(&H)", "MainMenu1", -1},    {"Nhelp", "帮助", "NHelps", -1},
      {"NAbout", "关于", "NHelps", -1},
  };
  // The row tag is the action's object name. MainMenu passes it to Action, which stops the whole
  // program if no such entry exists.
  for (const auto& entry : entries) {
    QTest::newRow(entry.name) << entry.caption << entry.menu << entry.checked;
  }
}

void WindowMenusTest::MainMenu() {
  QFETCH(QString, caption);
  QFETCH(QString, menu);
  QFETCH(int, checked);
  QAction* entry = Action(QTest::currentDataTag());
  QCOMPARE(entry->text(), caption);
  // A checked value of -1 means the entry must not be checkable. For example, NAutoSpeak (1) must
  // be checkable and checked, and NStopSpeak (0) checkable but unchecked.
  QCOMPARE(entry->isCheckable(), checked >= 0);
  if (checked >= 0) QCOMPARE(entry->isChecked(), checked == 1);
  // The objects an action was added to include the menu or menu bar holding it, so matching any of
  // their names finds the entry's place without depending on the order.
  const QList<QObject*> holders = entry->associatedObjects();
  QVERIFY(std::any_of(holders.begin(), holders.end(),
                      [&](QObject* holder) { return holder->objectName() == menu; }));
}

void WindowMenusTest::MenuOrder_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::newRow("NItem") << QStringList{"单词 ▸",   "意思 ▸",   "班级 ▸", "面板颜色",
                                        "—",        "自动朗读", "停止朗读"};
  QTest::newRow("NHelps") << QStringList{"帮助", "—", "关于"};
  QTest::newRow("PopupMenu1") << QStringList{"颜色", "—", "字体", "—", "背景", "—", "对齐 ▸"};
  QTest::newRow("NLwordjust") << QStringList{"左对齐", "右对齐", "居中对齐"};
  QTest::newRow("PopupMenu2") << QStringList{"颜色", "—", "字体", "—", "背景", "—", "对齐 ▸"};
  QTest::newRow("Lmeanjust") << QStringList{"左对齐", "右对齐", "居中对齐"};
  QTest::newRow("PopupMenu3") << QStringList{"颜色", "—", "字体", "—", "背景"};
  QTest::newRow("PopupMenu4") << QStringList{"面板颜色"};
}

void WindowMenusTest::MenuOrder() {
  QFETCH(QStringList, entries);
  // The row tag doubles as the object name of the menu under test.
  auto* menu = window_->findChild<QMenu*>(QTest::currentDataTag());
  QVERIFY(menu != nullptr);
  QCOMPARE(Entries(menu), entries);
}

void WindowMenusTest::MnemonicsOpenTheirMenus() {
  const struct {
    Qt::Key key;
    const char* menu;
  } mnemonics[] = {{Qt::Key_F, "NFile"}, {Qt::Key_P, "NPlay"}, {Qt::Key_I, "NItem"},
                   {Qt::Key_H, "NHelps"}};
  for (const auto& mnemonic : mnemonics) {
    // Activation is repeated on every pass so that each Alt key reaches the window's menu bar once
    // the previous popup has closed.
    window_->activateWindow();
    QTest::keyClick(window_.get(), mnemonic.key, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QString(mnemonic.menu));
    // The popup is closed so that the next pass finds only the menu its own key opened.
    QApplication::activePopupWidget()->close();
  }
}

void WindowMenusTest::RightClickOpensThePopUpMenu_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QPoint>("at");
  // The tag is the popup expected to open. The point is taken inside the named control.
  QTest::newRow("PopupMenu1") << "LWord" << QPoint(10, 10);
  QTest::newRow("PopupMenu2") << "Lmean" << QPoint(10, 10);
  QTest::newRow("PopupMenu3") << "LClass" << QPoint(5, 5);
  // The point (5, 5) in Panel1 lies above and left of LWord, which starts at (32, 37), so the
  // click hits the panel itself.
  QTest::newRow("PopupMenu4") << "Panel1" << QPoint(5, 5);  // outside the fields
}

void WindowMenusTest::RightClickOpensThePopUpMenu() {
  QFETCH(QString, control);
  QFETCH(QPoint, at);
  auto* widget = window_->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  // The event is built and sent directly rather than as a mouse click. The menu may open after the
  // event returns, hence the QTRY wait.
  QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &right_click);
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QCOMPARE(QApplication::activePopupWidget()->objectName(), QString(QTest::currentDataTag()));
  QApplication::activePopupWidget()->close();
}

// Ticks go on while either box is open; neither changes anything.
void WindowMenusTest::HelpAndAboutBoxes() {
  // The boxes' texts are compared character for character, spaces and dashes included.
  const QString help =
      "      ★ 软件使用帮助 ★\n\n------------------------------------\n\n      用Lexmira，\n\n"
      "      每天背一背,\n\n      迅速掌握英文词汇,\n\n      丰富您的词汇量。\n\n"
      "------------------------------------";
  const QString about =
      "★      关于本软件     ★\n\n------------------------------------\n\n"
      "软件名称：Lexmira 2007\n\n开 发 者：Kestrova工作室\n\n"
      "电子邮箱：" LEXMIRA_TEST_CONTACT_EMAIL "\n\n软件主页：" LEXMIRA_TEST_HOMEPAGE
      "\n\n------------------------------------";
  TFmain& w = *window_;
  // Starts the ticks with apple showing. Each box calls while_open while it is up, and the tick
  // run there advances one row: book during help, then cat during about.
  w.BStartClick();
  QStringList words_inside;
  boxes_.while_open = [&] {
    w.TimerPlayTimer();
    words_inside << w.LWord->text();
  };
  Action("Nhelp")->trigger();
  Action("NAbout")->trigger();
  QCOMPARE(boxes_.messages, (QStringList{help, about}));
  QCOMPARE(words_inside, (QStringList{"book", "cat"}));
  // The timer is still running once both boxes have closed.
  QVERIFY(w.TimerPlay.enabled());
  QCOMPARE(boxes_.errors, QStringList());
}

// A second start neither restarts the countdown nor shows a row.
void WindowMenusTest::StartWhileRunningChangesNothing() {
  TFmain& w = *window_;
  // N7 is the 开始 entry of the play menu.
  Action("N7")->trigger();
  QVERIFY(w.TimerPlay.enabled());
  const int countdown = w.countdown().timer().timerId();
  Action("N7")->trigger();
  // The same timer id after the second start means the countdown was not restarted.
  QCOMPARE(w.countdown().timer().timerId(), countdown);
  QCOMPARE(w.LWord->text(), QString("apple"));
  Action("NStop")->trigger();
  QVERIFY(!w.TimerPlay.enabled());
  // A second stop leaves the timer stopped and raises nothing.
  Action("NStop")->trigger();
  QVERIFY(!w.TimerPlay.enabled());
}

void WindowMenusTest::CloseEntrySavesThePosition() {
  // One tick moves from apple, id 1, to book, id 2. Closing must then save "2" as the position.
  window_->TimerPlayTimer();
  Action("NClose")->trigger();
  QVERIFY(!window_->isVisible());
  QCOMPARE(QString::fromStdString(dir_->ReadSettings().id), QString("2"));
}

// Each restyling command through both of its entries, which must do exactly
// the same: the look and what the field shows.
void WindowMenusTest::Restyling_data() {
  // Rows are tagged by the popup entry, which every row has. An empty menu entry means the command
  // is reached only from the popup, so only that run is made.
  QTest::addColumn<QString>("menu_entry");
  QTest::addColumn<QString>("popup_entry");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("command");
  const struct {
    const char *menu, *popup, *control, *command;
  } rows[] = {
      {"NWordColor", "NColors", "LWord", "color"},
      {"NWodFont", "NFonts", "LWord", "font"},
      {"NWordBakground", "NBakGrounds", "LWord", "background"},
      {"", "Nlwordleft", "LWord", "left"},
      {"", "NLwordRight", "LWord", "right"},
      {"", "NLwordCenter", "LWord", "centre"},
      {"Nmeancolor", "NColorss", "Lmean", "color"},
      {"NmeanFont", "NFontss", "Lmean", "font"},
      {"NmeanBakground", "NBakGroundss", "Lmean", "background"},
      {"", "NLmeanleft", "Lmean", "left"},
      {"", "Nlmeanright", "Lmean", "right"},
      {"", "Nlmeancenter", "Lmean", "centre"},
      {"NClassColor", "NColorsss", "LClass", "color"},
      {"NClassfont", "NFontsss", "LClass", "font"},
      {"NClassBakgound", "NBakgroundsss", "LClass", "background"},
      {"NPanelColor", "NBakGroundPanel", "Panel1", "background"},
  };
  for (const auto& row : rows) {
    QTest::newRow(row.popup) << row.menu << row.popup << row.control << row.command;
  }
}

void WindowMenusTest::Restyling() {
  QFETCH(QString, menu_entry);
  QFETCH(QString, popup_entry);
  QFETCH(QString, control);
  QFETCH(QString, command);

  // The font and colour differ from every field's starting look, so any change made by a command
  // shows in the comparisons.
  QFont chosen_font("DejaVu Serif");
  chosen_font.setPixelSize(17);
  chosen_font.setItalic(true);
  const QColor chosen_color(0x12, 0x34, 0x56);
  const auto run_and_read = [&](const QString& entry) {
    // Each run opens a fresh window, so the second entry starts from the same look as the first.
    // The answers are set after opening, because OpenScriptedWindow clears them.
    OpenScriptedWindow();
    colors_.answer = chosen_color;
    fonts_.answer = TextFont{chosen_font, chosen_color};
    auto* widget = window_->findChild<QWidget*>(control);
    Action(qPrintable(entry))->trigger();
    // The tuple holds everything a restyling command may touch. Controls that are not labels, such
    // as Panel1, give an empty alignment.
    return std::make_tuple(widget->font(), widget->palette().color(QPalette::WindowText),
                           widget->palette().color(QPalette::Window),
                           widget->autoFillBackground(),
                           qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->alignment()
                                                         : Qt::Alignment());
  };
  const auto [font, text_color, background, filled, alignment] = run_and_read(popup_entry);
  if (command == "color") {
    QCOMPARE(text_color, chosen_color);
  } else if (command == "font") {
    QCOMPARE(font.family(), chosen_font.family());
    QCOMPARE(font.pixelSize(), 17);
    QVERIFY(font.italic());
    QCOMPARE(text_color, chosen_color);
  } else if (command == "background") {
    QCOMPARE(background, chosen_color);
    QVERIFY(filled);
  } else {
    // The mask keeps only the horizontal flags, so vertical flags such as AlignTop do not disturb
    // the comparison. The "centre" command maps to AlignHCenter.
    const Qt::Alignment expected = command == "left"    ? Qt::AlignLeft
                                   : command == "right" ? Qt::AlignRight
                                                        : Qt::AlignHCenter;
    QCOMPARE(alignment & Qt::AlignHorizontal_Mask, expected);
  }
  if (!menu_entry.isEmpty()) {
    // Runs through the main-menu entry must produce exactly the tuple the popup produced.
    QCOMPARE(run_and_read(menu_entry),
             std::make_tuple(font, text_color, background, filled, alignment));
  }
}

void WindowMenusTest::CancelLeavesTheFieldAsItWas() {
  // No answers are set, so every dialog returns nothing. The state is re-read before each entry,
  // and the panel colour is checked too because NPanelColor recolours Panel1, not the field.
  for (const char* entry : {"NWordColor", "NWodFont", "NWordBakground", "NPanelColor"}) {
    const QFont font = window_->LWord->font();
    const QPalette palette = window_->LWord->palette();
    const QColor panel = window_->Panel1->palette().color(QPalette::Window);
    Action(entry)->trigger();
    QCOMPARE(window_->LWord->font(), font);
    QCOMPARE(window_->LWord->palette(), palette);
    QCOMPARE(window_->Panel1->palette().color(QPalette::Window), panel);
  }
}

// The class field shows the panel through until it has a background of its
// own; what is drawn under its text tells.
void WindowMenusTest::ClassFieldFollowsThePanelUntilItHasItsOwnBackground() {
  TFmain& w = *window_;
  // With its text emptied, the pixel two in from the field's corner shows only background. Panel1
  // is grabbed whole, so what shows through the field is drawn as well.
  w.LClass->setText(QString());
  const auto drawn = [&] { return w.Panel1->grab().toImage().pixelColor(w.LClass->x() + 2, w.LClass->y() + 2); };
  // Panel1 opens black, so black here means the field has no background of its own.
  QCOMPARE(drawn(), QColor(Qt::black));
  colors_.answer = QColor(Qt::darkCyan);
  Action("NPanelColor")->trigger();
  QCOMPARE(drawn(), QColor(Qt::darkCyan));
  colors_.answer = QColor(Qt::magenta);
  Action("NBakgroundsss")->trigger();
  QCOMPARE(drawn(), QColor(Qt::magenta));
  colors_.answer = QColor(Qt::darkYellow);
  // NBakGroundPanel recolours the panel, but the class field now fills its own magenta background,
  // so the colour under it stays magenta. The window's looks still record the new panel colour.
  Action("NBakGroundPanel")->trigger();
  QCOMPARE(drawn(), QColor(Qt::magenta));
  QCOMPARE(w.looks().panel(), QColor(Qt::darkYellow));
}

// The word moves to the field's left edge; the field stays where it was.
void WindowMenusTest::AligningLeftMovesTheTextNotTheField() {
  TFmain& w = *window_;
  const QRect field = w.LWord->geometry();
  // Scans columns from the left and returns the first one holding any pixel unlike the field's
  // background colour, or -1 if the field shows only background.
  const auto first_text_column = [&] {
    const QImage image = w.LWord->grab().toImage();
    const QColor background = w.LWord->palette().color(QPalette::Window);
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) != background) return x;
      }
    }
    return -1;
  };
  const int centred = first_text_column();
  Action("Nlwordleft")->trigger();
  const int left = first_text_column();
  QVERIFY2(left >= 0 && left < 5, qPrintable(QString::number(left)));
  // The centred word starts more than 100 pixels in, so the move to the left edge is plain.
  QVERIFY(centred > 100);
  QCOMPARE(w.LWord->geometry(), field);
}

// Creates the application and runs every private slot in order, with init and cleanup around each.
QTEST_MAIN(WindowMenusTest)
#include "window_menus_test.moc"
