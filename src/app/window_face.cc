#include "app/window_face.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QStatusBar>
#include <QVBoxLayout>
#include <optional>

#include "app/keyboard_reachable.h"
#include "app/layout.h"
#include "app/messages.h"
#include "data/library_catalog.h"
#include "drill/drill_timer.h"

namespace lexmira {
namespace {

constexpr const char* kIntervalItems[] = {"1000", "2000", "3000", "4000", "5000",
                                          "6000", "7000", "8000", "9000", "10000"};
constexpr char kStatusText[] = "《Lexmira》是一款简单，实用的背单词软件，欢迎您使用。";
constexpr char kMakersCredit[] = "　　—— Kestrova工作室 出品";

// A font of the faces the design's face name is mapped to. Naming the
// installed faces themselves spares Qt a search of fontconfig's whole
// fallback list for each name the system does not know.
QFont FontOf(const layout::Face& face) {
  QFont font;
  font.setFamilies(QFont::substitutes(QString::fromUtf8(face.family)));
  font.setPixelSize(face.pixel_size);
  font.setBold(face.bold);
  return font;
}

template <typename Control>
Control* Placed(Control* control, const layout::Place& place) {
  control->setGeometry(place.left, place.top, place.width, place.height);
  return control;
}

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

// A panel drawn in `color` all over.
void Fill(QWidget* widget, const QColor& color) {
  SetColor(widget, QPalette::Window, color);
  widget->setAutoFillBackground(true);
}

// A display field: fixed size, one line, text at the top and cut at the
// field's edges. Its font, colours and alignment are its look's. Tab reaches
// it, for its pop-up menu; `role` tells a screen reader what its text is.
QLabel* DisplayField(const char* name, const char* role, QWidget* panel,
                     const layout::Place& place) {
  // Its text is set once it is whole: a screen reader asking about it while
  // it is still being made would be told of a plain label.
  auto* field = Placed(new KeyboardReachable<QLabel>(panel), place);
  field->setText(FromUtf8(name));
  field->setObjectName(QString::fromLatin1(name));
  field->setTextFormat(Qt::PlainText);  // words and meanings are data, never markup
  field->setWordWrap(false);
  field->setFocusPolicy(Qt::TabFocus);
  field->setAccessibleDescription(FromUtf8(role));
  return field;
}

FieldLook InitialLook(const layout::Face& face, QRgb text_color,
                      std::optional<QRgb> background, Qt::Alignment alignment) {
  FieldLook look{{FontOf(face), QColor::fromRgb(text_color)}, std::nullopt, alignment};
  if (background) look.background = QColor::fromRgb(*background);
  return look;
}

// A menu entry named `name`, in `menu`.
// Marks or unmarks the shown word; no text box takes this key.
constexpr QKeyCombination kKnownShortcut = Qt::Key_F8;

QAction* Entry(QMenu* menu, const char* name, const char* caption) {
  QAction* entry = menu->addAction(FromUtf8(caption));
  entry->setObjectName(QString::fromLatin1(name));
  return entry;
}

// A menu entry that restyles the display, kept with its command.
void Restyling(WindowControls* c, QMenu* menu, const char* name, const char* caption,
               RestyleCommand command) {
  c->restyling.push_back({Entry(menu, name, caption), command});
}

// A submenu named `name`; its entry in the parent menu carries the name too.
// Screen readers call it by its caption without the mnemonic ("文件").
template <typename ParentMenu>
QMenu* Submenu(ParentMenu* parent, const char* name, const char* caption) {
  QMenu* menu = parent->addMenu(FromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  static const QRegularExpression kMnemonic(QStringLiteral("\\(&.\\)$"));
  menu->setAccessibleName(FromUtf8(caption).remove(kMnemonic));
  return menu;
}

// An editable box whose change handling runs for the learner's edits and
// picks only: no completion that would type for the learner, and Enter
// adds no item.
QComboBox* SelectorBox(const char* name, QLabel* caption, QWidget* bar,
                       const layout::Place& place) {
  auto* box = Placed(new QComboBox(bar), place);
  box->setObjectName(QString::fromLatin1(name));
  // Named by its caption, without the colon: the caption is its label for
  // screen readers, and the edit field inside carries the name too.
  caption->setBuddy(box);
  const QString name_for_readers = caption->text().remove(QStringLiteral("："));
  box->setAccessibleName(name_for_readers);
  box->setFont(FontOf(layout::kBoxFace));
  box->setEditable(true);
  box->setCompleter(nullptr);
  box->setInsertPolicy(QComboBox::NoInsert);
  // Qt would pick the item matching the text when the learner presses Enter
  // or leaves the box, a change the learner did not make: the library would
  // open again from its first row.
  QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
  QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
  box->lineEdit()->setAccessibleName(name_for_readers);
  box->view()->setAccessibleName(name_for_readers);
  return box;
}

QLabel* Caption(const char* name, const char* text, QWidget* bar, const layout::Place& place) {
  auto* label = Placed(new QLabel(FromUtf8(text), bar), place);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(FontOf(layout::kCaptionFace));
  SetColor(label, QPalette::WindowText, layout::CaptionTextColor(bar->palette()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* Button(const char* name, const char* text, const char* hint, QWidget* bar,
                    const layout::Place& place) {
  auto* button = Placed(new QPushButton(FromUtf8(text), bar), place);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(FontOf(layout::kCaptionFace));
  if (hint != nullptr) button->setToolTip(FromUtf8(hint));
  return button;
}

void BuildTopBar(QMainWindow* window, WindowControls* c) {
  c->Panel2 = new QFrame(window->centralWidget());
  c->Panel2->setObjectName(QStringLiteral("Panel2"));
  c->Panel2->setFixedHeight(layout::kTopBarHeight);
  c->Panel2->setAccessibleName(QStringLiteral("工具栏"));
  c->Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Fill(c->Panel2, window->palette().color(layout::kTopBarColor));

  c->Label1 = Caption("Label1", "选择词库：", c->Panel2, layout::kLabel1);
  c->ComboBox1 = SelectorBox("ComboBox1", c->Label1, c->Panel2, layout::kComboBox1);
  for (const LibraryEntry& entry : kLibraryCatalog) c->ComboBox1->addItem(FromUtf8(entry.name));
  c->ComboBox1->setCurrentIndex(0);

  c->Label2 = Caption("Label2", "时间间隔：", c->Panel2, layout::kLabel2);
  c->ComboBox2 = SelectorBox("ComboBox2", c->Label2, c->Panel2, layout::kComboBox2);
  for (const char* item : kIntervalItems) c->ComboBox2->addItem(QString::fromLatin1(item));
  c->ComboBox2->setCurrentText(QString::number(DrillTimer::kDefaultIntervalMs));
  c->ComboBox2->setToolTip(QStringLiteral("毫秒(1秒=1000毫秒)"));

  // BStart's hint comes with the start-up sequence.
  c->BStart = Button("BStart", "开始", nullptr, c->Panel2, layout::kBStart);
  c->BStop = Button("BStop", "停止", "点击停止背单词", c->Panel2, layout::kBStop);
}

void BuildDisplayPanel(QMainWindow* window, const DisplayLooks& looks, WindowControls* c) {
  c->Panel1 = new KeyboardReachable<QFrame>(window->centralWidget());
  c->Panel1->setObjectName(QStringLiteral("Panel1"));
  c->Panel1->setAccessibleName(QStringLiteral("显示面板"));
  c->Panel1->setFrameStyle(QFrame::NoFrame);
  c->Panel1->setAutoFillBackground(true);
  c->Panel1->setFocusPolicy(Qt::TabFocus);
  c->LWord = DisplayField("LWord", "单词", c->Panel1, layout::kLWord);
  c->Lmean = DisplayField("Lmean", "意思", c->Panel1, layout::kLmean);
  c->LClass = DisplayField("LClass", "班级", c->Panel1, layout::kLClass);
  // After 停止 come the three fields, then the panel around them.
  QWidget::setTabOrder(c->BStop, c->LWord);
  QWidget::setTabOrder(c->LWord, c->Lmean);
  QWidget::setTabOrder(c->Lmean, c->LClass);
  QWidget::setTabOrder(c->LClass, c->Panel1);
  for (DisplayTarget target : {DisplayTarget::kWord, DisplayTarget::kMeaning,
                               DisplayTarget::kClass, DisplayTarget::kPanel}) {
    ApplyLook(*c, looks, target);
  }
}

void BuildStatusBar(QMainWindow* window, WindowControls* c) {
  c->StatusBar1 = window->statusBar();
  c->StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  c->StatusBar1->setAccessibleName(QStringLiteral("状态栏"));
  if (auto* grip = c->StatusBar1->findChild<QSizeGrip*>()) {
    grip->setAccessibleName(QStringLiteral("调整窗口大小"));
  }
  c->StatusBar1->setFixedHeight(layout::kStatusBarHeight);
  auto* text = new QLabel(FromUtf8(kStatusText) + FromUtf8(kMakersCredit), c->StatusBar1);
  text->setObjectName(QStringLiteral("StatusText"));
  text->setTextFormat(Qt::PlainText);
  c->StatusBar1->addWidget(text, 1);
}

void BuildMainMenu(QMainWindow* window, WindowControls* c) {
  c->MainMenu1 = window->menuBar();
  c->MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  c->MainMenu1->setAccessibleName(QStringLiteral("菜单栏"));
  QMenu* file = Submenu(c->MainMenu1, "NFile", "文件(&F)");
  c->NClose = Entry(file, "NClose", "关闭(&C)");

  QMenu* play = Submenu(c->MainMenu1, "NPlay", "播放(&P)");
  c->N7 = Entry(play, "N7", "开始");
  c->NStop = Entry(play, "NStop", "停止");
  play->addSeparator();
  c->NKnown = Entry(play, "NKnown", "标为熟词");
  c->NKnown->setShortcut(kKnownShortcut);
  c->NSkipKnown = Entry(play, "NSkipKnown", "跳过熟词");
  for (QAction* known : {c->NKnown, c->NSkipKnown}) known->setCheckable(true);

  QMenu* options = Submenu(c->MainMenu1, "NItem", "选项(&I)");
  QMenu* word = Submenu(options, "NWordItem", "单词");
  Restyling(c, word, "NWordColor", "颜色", {Restyle::kTextColor, DisplayTarget::kWord});
  Restyling(c, word, "NWodFont", "字体", {Restyle::kFont, DisplayTarget::kWord});
  Restyling(c, word, "NWordBakground", "背景", {Restyle::kBackground, DisplayTarget::kWord});
  QMenu* meaning = Submenu(options, "Nmeanitem", "意思");
  Restyling(c, meaning, "Nmeancolor", "颜色", {Restyle::kTextColor, DisplayTarget::kMeaning});
  Restyling(c, meaning, "NmeanFont", "字体", {Restyle::kFont, DisplayTarget::kMeaning});
  Restyling(c, meaning, "NmeanBakground", "背景", {Restyle::kBackground, DisplayTarget::kMeaning});
  QMenu* word_class = Submenu(options, "NClassItem", "班级");
  Restyling(c, word_class, "NClassColor", "颜色", {Restyle::kTextColor, DisplayTarget::kClass});
  Restyling(c, word_class, "NClassfont", "字体", {Restyle::kFont, DisplayTarget::kClass});
  Restyling(c, word_class, "NClassBakgound", "背景", {Restyle::kBackground, DisplayTarget::kClass});
  Restyling(c, options, "NPanelColor", "面板颜色", {Restyle::kBackground, DisplayTarget::kPanel});
  options->addSeparator()->setObjectName(QStringLiteral("N8"));
  c->NAutoSpeak = Entry(options, "NAutoSpeak", "自动朗读");
  c->NStopSpeak = Entry(options, "NStopSpeak", "停止朗读");
  for (QAction* speaking : {c->NAutoSpeak, c->NStopSpeak}) speaking->setCheckable(true);
  c->NAutoSpeak->setChecked(true);

  QMenu* help = Submenu(c->MainMenu1, "NHelps", "帮助(&H)");
  c->Nhelp = Entry(help, "Nhelp", "帮助");
  help->addSeparator();
  c->NAbout = Entry(help, "NAbout", "关于");
}

// Each opens with a right click on its control, or the context-menu key or
// Shift+F10 while the control has the focus. A menu is its control's child;
// screen readers find it under the control while it is open.
void BuildPopupMenus(WindowControls* c) {
  const auto popup = [](const char* name, QWidget* control) {
    auto* menu = new QMenu(control);
    menu->setObjectName(QString::fromLatin1(name));
    // "单词菜单": named after what its control shows.
    const QString shows = control->accessibleDescription().isEmpty()
                              ? control->accessibleName()
                              : control->accessibleDescription();
    menu->setAccessibleName(shows + QStringLiteral("菜单"));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [menu, control](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
    return menu;
  };
  struct FieldEntries {
    const char *color, *font, *background, *align, *left, *right, *centre;
  };
  const auto field_menu = [&](const char* name, QLabel* field, DisplayTarget target,
                              const FieldEntries& entries) {
    QMenu* menu = popup(name, field);
    Restyling(c, menu, entries.color, "颜色", {Restyle::kTextColor, target});
    menu->addSeparator();
    Restyling(c, menu, entries.font, "字体", {Restyle::kFont, target});
    menu->addSeparator();
    Restyling(c, menu, entries.background, "背景", {Restyle::kBackground, target});
    if (entries.align == nullptr) return menu;  // the class field is not aligned
    menu->addSeparator();
    QMenu* align = Submenu(menu, entries.align, "对齐");
    Restyling(c, align, entries.left, "左对齐", {Restyle::kAlign, target, Qt::AlignLeft});
    Restyling(c, align, entries.right, "右对齐", {Restyle::kAlign, target, Qt::AlignRight});
    Restyling(c, align, entries.centre, "居中对齐", {Restyle::kAlign, target, Qt::AlignHCenter});
    return menu;
  };
  c->PopupMenu1 = field_menu("PopupMenu1", c->LWord, DisplayTarget::kWord,
                             {"NColors", "NFonts", "NBakGrounds", "NLwordjust", "Nlwordleft",
                              "NLwordRight", "NLwordCenter"});
  c->PopupMenu2 = field_menu("PopupMenu2", c->Lmean, DisplayTarget::kMeaning,
                             {"NColorss", "NFontss", "NBakGroundss", "Lmeanjust", "NLmeanleft",
                              "Nlmeanright", "Nlmeancenter"});
  c->PopupMenu3 = field_menu("PopupMenu3", c->LClass, DisplayTarget::kClass,
                             {"NColorsss", "NFontsss", "NBakgroundsss", nullptr, nullptr,
                              nullptr, nullptr});
  c->PopupMenu4 = popup("PopupMenu4", c->Panel1);
  Restyling(c, c->PopupMenu4, "NBakGroundPanel", "面板颜色",
            {Restyle::kBackground, DisplayTarget::kPanel});
}

}  // namespace

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

DisplayLooks InitialDisplayLooks() {
  return DisplayLooks(InitialLook(layout::kWordFace, layout::kWordTextColor,
                                  layout::kWordBackground, layout::kWordAlignment),
                      InitialLook(layout::kMeaningFace, layout::kMeaningTextColor,
                                  layout::kMeaningBackground, layout::kMeaningAlignment),
                      InitialLook(layout::kClassFace, layout::kClassTextColor, std::nullopt,
                                  layout::kClassAlignment),
                      QColor::fromRgb(layout::kPanelColor));
}

void BuildWindowFace(QMainWindow* window, const DisplayLooks& looks, WindowControls* controls) {
  window->setObjectName(QStringLiteral("Fmain"));
  window->setWindowTitle(FromUtf8(kApplicationTitle));
  // A sizeable frame with the system menu and a minimise box, no maximise box.
  window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  window->setFont(FontOf(layout::kWindowFace));
  SetColor(window, QPalette::Window, window->palette().color(layout::kWindowColor));

  // The top bar keeps its height and spans the width; the display panel
  // takes the rest. Controls are placed, not laid out, so each keeps its
  // distance from its parent's left and top edges.
  auto* client = new QWidget(window);
  auto* stack = new QVBoxLayout(client);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  window->setCentralWidget(client);
  BuildTopBar(window, controls);
  stack->addWidget(controls->Panel2);
  BuildDisplayPanel(window, looks, controls);
  stack->addWidget(controls->Panel1, 1);
  BuildStatusBar(window, controls);
  BuildMainMenu(window, controls);
  BuildPopupMenus(controls);
  window->resize(layout::kClientWidth, controls->MainMenu1->sizeHint().height() +
                                           layout::kTopBarHeight + layout::kPanelHeight +
                                           layout::kStatusBarHeight);
}

void ApplyLook(const WindowControls& controls, const DisplayLooks& looks, DisplayTarget target) {
  if (target == DisplayTarget::kPanel) {
    SetColor(controls.Panel1, QPalette::Window, looks.panel());
    return;
  }
  QLabel* field = target == DisplayTarget::kWord      ? controls.LWord
                  : target == DisplayTarget::kMeaning ? controls.Lmean
                                                      : controls.LClass;
  const FieldLook& look = looks.field(target);
  field->setFont(look.text.font);
  SetColor(field, QPalette::WindowText, look.text.color);
  // Without a background of its own the field is not filled, so the panel's
  // colour shows through and follows every change of it.
  field->setAutoFillBackground(look.background.has_value());
  if (look.background) SetColor(field, QPalette::Window, *look.background);
  field->setAlignment(look.alignment | Qt::AlignTop);
}

void SetBoxText(QComboBox* box, const QString& text) {
  const QSignalBlocker no_change_handling(box);
  const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) {
    box->setCurrentIndex(item);
  } else {
    box->setEditText(text);
  }
}

}  // namespace lexmira
