// The window for learners who use no mouse, a screen reader or a dark
// desktop theme: every display field reached with Tab and its pop-up menu
// opened from the keyboard; every control and menu named; the top bar's
// captions readable on the desktop's colours.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include "app/application.h"
#include "app/umain.h"
#include "appearance/readable_color.h"
#include "window_fixture.h"

using lexmira::testing::Enciphered;
using lexmira::testing::ProgramDir;

namespace {

// Returns the accessibility interface a screen reader would query for `object`. If there is none,
// it aborts the whole run, naming the object, so callers can use the result without a null check.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (iface == nullptr) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

// Qt's Fusion palettes: its own light one, and the dark one themes commonly
// build on it.
QPalette LightFusion() {
  // The unique_ptr owns the created style and deletes it on return; only the palette value it
  // hands out is kept.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  return fusion->standardPalette();
}

// Starts from a default palette and sets the window, text, button and highlight roles: white text
// on a 53-grey window, and black text on a mid-blue highlight.
QPalette DarkFusion() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(25, 25, 25));
  dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

// A desktop whose selection colour is a pale yellow, where blue reads.
QPalette PaleSelection() {
  QPalette pale = LightFusion();
  // Black selected text on this pale yellow is the row where CaptionsReadOnTheTopBar expects the
  // captions in blue rather than in the palette's colour.
  pale.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0xc0));
  pale.setColor(QPalette::HighlightedText, Qt::black);
  return pale;
}

// Every node under `iface` that a screen reader would read out without a
// name.
void CollectUnnamed(QAccessibleInterface* iface, const QString& path, QStringList& unnamed) {
  // Each step of the path is objectName(className), or the numeric role where the node has no
  // QObject, so a failure lists where every nameless node sits in the tree.
  const QObject* object = iface->object();
  const QString here = path + "/" +
                       (object != nullptr ? object->objectName() + "(" +
                                                object->metaObject()->className() + ")"
                                          : QString::number(iface->role()));
  // Separators, and the window's client area, a container with no face of
  // its own, have no name by nature.
  const QAccessible::Role role = iface->role();
  // Only this node's name is excused; its children are still walked below, so anything inside a
  // separator or client area is still checked.
  if (role != QAccessible::Separator && role != QAccessible::Client &&
      iface->text(QAccessible::Name).isEmpty()) {
    unnamed << here;
  }
  // Null children are skipped rather than dereferenced; the recursion goes as deep as the tree.
  for (int i = 0; i < iface->childCount(); ++i) {
    if (QAccessibleInterface* child = iface->child(i)) CollectUnnamed(child, here, unnamed);
  }
}

}  // namespace

// Each test gets a fresh program directory and window: init fills the fixture's dir_ and opens
// window_, and cleanup closes everything and restores the palette.
class WindowAccessTest : public QObject, lexmira::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void TabReachesTheDisplayAfterStop();
  void MenuKeysOpenThePopUpMenu_data();
  void MenuKeysOpenThePopUpMenu();
  void FocusFrameOnlyWhileFocused();
  void BoxesNamedByTheirCaptions();
  void EveryControlAndMenuNamed();
  void SpeakingEntriesAreCheckable();
  void OpenPopUpMenuInTheTree_data();
  void OpenPopUpMenuInTheTree();
  void CaptionsReadOnTheTopBar_data();
  void CaptionsReadOnTheTopBar();

 private:
  void OpenActiveWindow();
  // Aborts the run when no descendant has that object name, so a renamed control fails with its
  // name instead of crashing on null.
  QWidget* Control(const QString& name) const {
    auto* control = window_->findChild<QWidget*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
  }

  // The application palette as SetUpApplication left it, put back after every test because
  // CaptionsReadOnTheTopBar replaces it.
  QPalette desktop_palette_;
};

void WindowAccessTest::initTestCase() {
  lexmira::SetUpApplication(*qApp);
  desktop_palette_ = QApplication::palette();
}

void WindowAccessTest::init() {
  dir_ = std::make_unique<ProgramDir>();
  // A single library 0 with one row, so the display fields have a word, meaning and class to show
  // and to be named by.
  dir_->WriteWords({{0, {{"1", "apple", Enciphered("苹果"), "三年级"}}}});
  dir_->WriteSettings({});
  OpenActiveWindow();
}

void WindowAccessTest::OpenActiveWindow() {
  OpenWindow();
  // Focus and key events only work in the active window, so every keyboard test depends on this
  // wait succeeding.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowAccessTest::cleanup() {
  // A pop-up left open by a failing test would grab the next test's input, so it is closed before
  // the windows go.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  CloseAll();
  QApplication::setPalette(desktop_palette_);
}

void WindowAccessTest::TabReachesTheDisplayAfterStop() {
  // The walk starts on BStop; the four display fields must follow it in this order.
  window_->BStop->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), window_->BStop);
  const QStringList after_stop = {"LWord", "Lmean", "LClass", "Panel1"};
  QStringList reached;
  for (int i = 0; i < after_stop.size(); ++i) {
    // Each Tab goes to whatever holds focus now, so one field missing from the chain shifts every
    // later entry and the comparison fails.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(reached, after_stop);
}

// Each display field paired with the object name of the pop-up its menu keys must open;
// OpenPopUpMenuInTheTree reuses these rows.
void WindowAccessTest::MenuKeysOpenThePopUpMenu_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("menu");
  QTest::newRow("LWord") << "LWord" << "PopupMenu1";
  QTest::newRow("Lmean") << "Lmean" << "PopupMenu2";
  QTest::newRow("LClass") << "LClass" << "PopupMenu3";
  QTest::newRow("Panel1") << "Panel1" << "PopupMenu4";
}

void WindowAccessTest::MenuKeysOpenThePopUpMenu() {
  QFETCH(QString, control);
  QFETCH(QString, menu);
  QWidget* field = Control(control);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } menu_keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& menu_key : menu_keys) {
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, menu_key.key, menu_key.modifiers);
    // The pop-up may show only after events are processed, so the check retries until one is
    // active.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QWidget* popup = QApplication::activePopupWidget();
    QCOMPARE(popup->objectName(), menu);
    // Closed before the next key so the next check sees only the pop-up that key opens.
    popup->close();
  }
  // F10 alone and other keys open nothing.
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_F10);
  QTest::keyClick(field, Qt::Key_Space);
  // Neither plain F10 nor Space may leave a pop-up open on the field.
  QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void WindowAccessTest::FocusFrameOnlyWhileFocused() {
  for (QWidget* field : {static_cast<QWidget*>(window_->LWord), static_cast<QWidget*>(window_->Lmean),
                         static_cast<QWidget*>(window_->LClass), static_cast<QWidget*>(window_->Panel1)}) {
    // The field's image is compared before, during and after focus: focus must change its drawing,
    // and losing focus must restore it pixel for pixel.
    const QImage before = field->grab().toImage();
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QVERIFY2(field->grab().toImage() != before, qPrintable(field->objectName()));
    // Focus moves to BStop, a control outside the four fields, so the field loses it without
    // anything being closed.
    window_->BStop->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!field->hasFocus());
    QVERIFY2(field->grab().toImage() == before, qPrintable(field->objectName()));
  }
}

void WindowAccessTest::BoxesNamedByTheirCaptions() {
  const struct {
    QComboBox* box;
    QLabel* caption;
    const char* name;
  } boxes[] = {{window_->ComboBox1, window_->Label1, "选择词库"},
               {window_->ComboBox2, window_->Label2, "时间间隔"}};
  for (const auto& b : boxes) {
    // A reader may land on the box or on its editor. Both must carry the caption's text as their
    // name, and the box must point to its caption label through a Label relation.
    const auto labels = Accessible(b.box)->relations(QAccessible::Label);
    QVERIFY2(std::any_of(labels.begin(), labels.end(),
                         [&](const auto& relation) { return relation.first->object() == b.caption; }),
             b.name);
    QCOMPARE(b.box->accessibleName(), QString(b.name));
    QCOMPARE(Accessible(b.box->lineEdit())->text(QAccessible::Name), QString(b.name));
  }
}

void WindowAccessTest::EveryControlAndMenuNamed() {
  QStringList unnamed;
  CollectUnnamed(Accessible(window_.get()), "", unnamed);
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("\n")));
  const QStringList named = {"Panel2", "Panel1", "StatusBar1", "MainMenu1", "ComboBox1"};
  for (const QString& name : named) {
    // Besides the tree walk, these controls are looked up one by one; Control aborts if any of
    // them is gone.
    QVERIFY2(!Accessible(Control(name))->text(QAccessible::Name).isEmpty(), qPrintable(name));
  }
  // Every menu of the window, open or not (not the menu bar's own overflow
  // menu, empty while the bar has room), and the display fields say what
  // they show.
  for (QMenu* menu : window_->findChildren<QMenu*>()) {
    if (menu->objectName().isEmpty()) continue;
    QVERIFY2(!Accessible(menu)->text(QAccessible::Name).isEmpty(),
             qPrintable(menu->objectName() + " in " + menu->parent()->objectName()));
  }
  // LWord is named by the word it shows, and its description says what kind of field it is.
  QCOMPARE(Accessible(window_->LWord)->text(QAccessible::Name), window_->LWord->text());
  QCOMPARE(Accessible(window_->LWord)->text(QAccessible::Description), QString("单词"));
}

void WindowAccessTest::SpeakingEntriesAreCheckable() {
  for (QAction* entry : {window_->NAutoSpeak, window_->NStopSpeak}) {
    // A reader must see each speaking entry as checkable, with a checked state and name that match
    // the action's own.
    const QAccessible::State state = Accessible(entry)->state();
    QVERIFY2(state.checkable, qPrintable(entry->objectName()));
    QCOMPARE(bool(state.checked), entry->isChecked());
    QCOMPARE(Accessible(entry)->text(QAccessible::Name), entry->text());
  }
  // Toggled from the reader's side, the entry does what a click does.
  QAccessibleActionInterface* stop = Accessible(window_->NStopSpeak)->actionInterface();
  QVERIFY(stop != nullptr);
  // Toggling NStopSpeak through the reader must check it and uncheck NAutoSpeak, like a choice of
  // one. NAutoSpeak stays checkable while unchecked.
  stop->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(window_->NStopSpeak->isChecked());
  QVERIFY(!window_->NAutoSpeak->isChecked());
  QVERIFY(Accessible(window_->NAutoSpeak)->state().checkable);
  QVERIFY(!Accessible(window_->NAutoSpeak)->state().checked);
}

// The same four field and menu rows as the keyboard test.
void WindowAccessTest::OpenPopUpMenuInTheTree_data() { MenuKeysOpenThePopUpMenu_data(); }

void WindowAccessTest::OpenPopUpMenuInTheTree() {
  QFETCH(QString, control);
  QFETCH(QString, menu);
  QWidget* owner = Control(control);
  auto* popup = window_->findChild<QMenu*>(menu);
  QAccessibleInterface* owner_iface = Accessible(owner);
  // The count before opening: the shown pop-up must appear as exactly one extra child at index
  // closed_children, and disappear again once closed.
  const int closed_children = owner_iface->childCount();
  // Opened 4,4 pixels inside the owner, mapped to screen coordinates.
  popup->popup(owner->mapToGlobal(QPoint(4, 4)));
  QTRY_VERIFY(popup->isVisible());
  QCOMPARE(owner_iface->childCount(), closed_children + 1);
  QAccessibleInterface* shown = owner_iface->child(closed_children);
  QVERIFY(shown != nullptr);
  QCOMPARE(shown->object(), popup);
  QCOMPARE(shown->role(), QAccessible::PopupMenu);
  QCOMPARE(owner_iface->indexOfChild(shown), closed_children);
  QStringList unnamed;
  CollectUnnamed(shown, "", unnamed);
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("\n")));
  popup->close();
  // Retries while the close is processed, until the owner is back to its closed count.
  QTRY_COMPARE(owner_iface->childCount(), closed_children);
}

void WindowAccessTest::CaptionsReadOnTheTopBar_data() {
  // blue_reads marks the palette where captions must be blue instead of the palette's
  // selected-text colour.
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("blue_reads");
  QTest::newRow("light Fusion") << LightFusion() << false;
  QTest::newRow("dark Fusion") << DarkFusion() << false;
  QTest::newRow("pale selection") << PaleSelection() << true;
}

void WindowAccessTest::CaptionsReadOnTheTopBar() {
  QFETCH(QPalette, palette);
  QFETCH(bool, blue_reads);
  // Set before OpenActiveWindow so that the window opened here is built under this palette.
  QApplication::setPalette(palette);
  OpenActiveWindow();
  const QColor bar = window_->Panel2->palette().color(QPalette::Window);
  // The top bar Panel2 takes the desktop's selection colour as its background.
  QCOMPARE(bar, palette.color(QPalette::Highlight));
  const QColor expected = blue_reads ? QColor(Qt::blue) : palette.color(QPalette::HighlightedText);
  for (QLabel* caption : {window_->Label1, window_->Label2}) {
    const QColor text = caption->palette().color(QPalette::WindowText);
    QCOMPARE(text, expected);
    // What the palette gives is the best there is: it reads where it can.
    if (lexmira::ContrastRatio(palette.color(QPalette::HighlightedText), bar) >= 4.5) {
      QVERIFY2(lexmira::ContrastRatio(text, bar) >= 4.5, qPrintable(caption->objectName()));
    }
    // And the text is drawn in it.
    const QImage image = caption->grab().toImage();
    bool drawn = false;
    // Stops at the first pixel exactly equal to the caption colour; a caption not drawn, or drawn
    // only in other colours, fails.
    for (int y = 0; y < image.height() && !drawn; ++y) {
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = image.pixelColor(x, y) == text;
    }
    QVERIFY2(drawn, qPrintable(caption->objectName()));
  }
}

// Builds the application object behind qApp and runs the private slots, calling init and cleanup
// around each test slot.
QTEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
