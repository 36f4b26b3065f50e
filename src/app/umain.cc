#include "app/umain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/fixed_messages.h"
#include "app/layout.h"
#include "data/library_catalog.h"
#include "data/text_trim.h"
#include "drill/remembered_choices.h"

namespace lexmira {

TFmain::TFmain(const DatabaseLocations& databases, Messages& messages, WindowDevices devices)
    : TimerPlay(countdown_),
      databases_(databases),
      plain_messages_(messages),
      messages_(messages),
      tick_messages_(tick_failures_, messages_),
      ColorDialog1(this),
      FontDialog1(this),
      looks_(InitialDisplayLooks()),
      customizer_(looks_, devices.colors ? *devices.colors : ColorDialog1,
                  devices.fonts ? *devices.fonts : FontDialog1,
                  [this](DisplayTarget target) { ApplyLook(target); }),
      session_(*this, messages_),
      known_(session_),
      cycle_(session_.words(), TimerPlay, *this, tick_messages_),
      selection_(session_, TimerPlay, *this),
      pronouncer_(std::move(devices.audio)) {
  // The voice fails on its own thread; the box shows on the window's.
  pronouncer_.SetFailureListener([this] {
    QMetaObject::invokeMethod(this, &TFmain::ShowSpeechFailure, Qt::QueuedConnection);
  });
  cycle_.MoveWith(known_);
  BuildWindowFace(this, looks_, this);
  ConnectHandlers();
  ConnectRestyling();
  RunHandler(messages_, [this] { FormCreate(); });
}

// Qt deletes the controls with the window's base, after its own parts are
// gone; no handler may run on what they signal then.
TFmain::~TFmain() {
  for (QObject* control : findChildren<QObject*>()) disconnect(control, nullptr, this, nullptr);
}

void TFmain::ConnectHandlers() {
  connect(BStart, &QPushButton::clicked, this, &TFmain::BStartClick);
  connect(BStop, &QPushButton::clicked, this, &TFmain::BStopClick);
  connect(&countdown_.timer(), &QTimer::timeout, this, &TFmain::TimerPlayTimer);
  // A pick from the list and every edit of the text; never the program's
  // own settings of the text.
  connect(ComboBox1, &QComboBox::textActivated, this, &TFmain::ComboBox1Change);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TFmain::ComboBox1Change);
  connect(ComboBox2, &QComboBox::textActivated, this, &TFmain::ComboBox2Change);
  connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TFmain::ComboBox2Change);
  for (QComboBox* box : {ComboBox1, ComboBox2}) {
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, &TFmain::TellUntoldSaveFailure);
  }
  // Asks the window to close exactly as its close box does.
  connect(NClose, &QAction::triggered, this, &QWidget::close);
  connect(N7, &QAction::triggered, this, &TFmain::N7Click);
  connect(NStop, &QAction::triggered, this, &TFmain::NStopClick);
  connect(NKnown, &QAction::triggered, this, &TFmain::NKnownClick);
  connect(NSkipKnown, &QAction::triggered, this, &TFmain::NSkipKnownClick);
  // The shown word may have changed since the menu was last open.
  connect(findChild<QMenu*>(QStringLiteral("NPlay")), &QMenu::aboutToShow, this, [this] {
    LoadKnownMarks();
    ShowKnownMark();
  });
  connect(NAutoSpeak, &QAction::triggered, this, &TFmain::NAutoSpeakClick);
  connect(NStopSpeak, &QAction::triggered, this, &TFmain::NStopSpeakClick);
  connect(Nhelp, &QAction::triggered, this, &TFmain::NhelpClick);
  connect(NAbout, &QAction::triggered, this, &TFmain::NAboutClick);
}

void TFmain::ConnectRestyling() {
  for (const RestyleEntry& entry : restyling) {
    connect(entry.entry, &QAction::triggered, this, [this, restyle = entry.command] {
      RunHandler(messages_, [this, &restyle] {
        switch (restyle.command) {
          case Restyle::kTextColor: customizer_.ChooseTextColor(restyle.target); break;
          case Restyle::kFont: customizer_.ChooseFont(restyle.target); break;
          case Restyle::kBackground: customizer_.ChooseBackground(restyle.target); break;
          case Restyle::kAlign: customizer_.Align(restyle.target, restyle.alignment); break;
        }
      });
    });
  }
}

void TFmain::ApplyLook(DisplayTarget target) { lexmira::ApplyLook(*this, looks_, target); }

// Connecting the voice never holds start-up up: it connects in the
// background once the window has first been painted (see event()), and a
// voice that cannot connect is told once while the window shows its word and
// drills silently.
void TFmain::FormCreate() {
  move(layout::kWindowLeft, layout::kWindowTop);
  OpenStores();
  RestoreRememberedChoices(session_, TimerPlay, *this);
  session_.ShowCurrentRow();
  BStart->setToolTip(QStringLiteral("点击开始背单词"));
}

// A store that cannot be opened is told once, as its problem stands; the
// program goes on without it.
void TFmain::OpenStore(const std::function<void()>& open) {
  try {
    open();
  } catch (const Error& problem) {
    messages_.ShowError(problem.what());
  }
}

void TFmain::OpenStores() {
  OpenStore([this] { session_.OpenWords(databases_.words); });
  OpenStore([this] { session_.OpenSettings(databases_.settings); });
}

// The known marks are read after the first paint too (see event()): a
// learner with thousands of them would otherwise wait for them to see the
// window. Whatever needs them before then reads them first.
void TFmain::LoadKnownMarks() {
  if (known_.loaded()) return;
  OpenStore([this] { known_.Load(); });
  NSkipKnown->setChecked(known_.skip_known());
  ShowKnownMark();
}

// Starting and stopping begin a new run of ticks, whose failures are news.
void TFmain::Start() {
  tick_failures_.Reset();
  cycle_.Start();
}

// Cuts off speech every time, running or not.
void TFmain::Stop() {
  tick_failures_.Reset();
  cycle_.Stop();
  pronouncer_.StopSpeech();
}

// Loading the speech libraries takes the second core, or the only one, for
// longer than the whole start-up takes, so the voice connects only after the
// first paint has reached the screen, and the known marks are read then. A
// tick before then connects the voice and reads the marks anyway.
bool TFmain::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !after_first_paint_posted_) {
    after_first_paint_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pronouncer_.ConnectVoice();
          RunHandler(messages_, [this] { LoadKnownMarks(); });
        },
        Qt::QueuedConnection);
  }
  return QMainWindow::event(event);
}

void TFmain::ShowSpeechFailure() {
  if (const std::optional<std::string> failure = pronouncer_.TakeFailure()) {
    messages_.ShowError(*failure);
  }
}

void TFmain::BStartClick() {
  RunHandler(messages_, [this] { Start(); });
}

void TFmain::BStopClick() {
  RunHandler(messages_, [this] { Stop(); });
}

void TFmain::N7Click() {
  RunHandler(messages_, [this] { Start(); });
}

void TFmain::NStopClick() {
  RunHandler(messages_, [this] { Stop(); });
}

// The entry's check always ends as the stored mark is, saved or not.
void TFmain::NKnownClick() {
  LoadKnownMarks();
  RunSaving(Telling::kNow, [this] { known_.SetCurrentKnown(!known_.CurrentIsKnown()); });
  ShowKnownMark();
}

void TFmain::NSkipKnownClick() {
  const bool skip = NSkipKnown->isChecked();  // reading the marks sets the check
  LoadKnownMarks();
  RunSaving(Telling::kNow, [this, skip] { known_.SetSkipKnown(skip); });
  NSkipKnown->setChecked(known_.skip_known());
}

void TFmain::ShowKnownMark() { NKnown->setChecked(known_.CurrentIsKnown()); }

// Also lets a voice that failed try again from the next tick.
void TFmain::NAutoSpeakClick() {
  NAutoSpeak->setChecked(true);
  NStopSpeak->setChecked(false);
  pronouncer_.ResumeSpeaking();
}

// A word being spoken is not cut off; from the next tick on, none is.
void TFmain::NStopSpeakClick() {
  NStopSpeak->setChecked(true);
  NAutoSpeak->setChecked(false);
}

void TFmain::NhelpClick() {
  RunHandler(messages_, [this] { plain_messages_.ShowMessage(HelpMessage()); });
}

void TFmain::NAboutClick() {
  RunHandler(messages_, [this] { plain_messages_.ShowMessage(AboutMessage()); });
}

// A tick that falls due while one of the window's boxes is open (the box
// runs its own message loop) is dropped rather than run inside the box.
void TFmain::TimerPlayTimer() {
  if (messages_.box_open()) return;
  LoadKnownMarks();
  tick_failures_.BeginTick();
  RunHandler(tick_messages_, [this] {
    const std::string word = cycle_.Tick();
    if (NAutoSpeak->isChecked()) pronouncer_.SpeakWord(word);
  });
  tick_failures_.EndTick();
}

// A text that names a library chooses it, and a new run of ticks begins.
void TFmain::ComboBox1Change() {
  const std::string text = ComboBox1->currentText().toStdString();
  if (FindLibrary(Trim(text)) != nullptr) tick_failures_.Reset();
  RunSaving(Telling::kWhenEditingEnds, [this, &text] { selection_.SelectLibrary(text); });
}

void TFmain::ComboBox2Change() {
  RunSaving(Telling::kWhenEditingEnds,
            [this] { selection_.SetInterval(ComboBox2->currentText().toStdString()); });
}

void TFmain::RunSaving(Telling telling, const std::function<void()>& handler) {
  RunHandler(messages_, [this, telling, &handler] {
    try {
      handler();
    } catch (const SettingNotSaved& failure) {
      if (telling == Telling::kNow) {
        messages_.ShowError(failure.what());
      } else {
        untold_save_failure_ = failure.what();
      }
    }
  });
}

void TFmain::TellUntoldSaveFailure() {
  if (!untold_save_failure_) return;
  const std::string failure = std::move(*untold_save_failure_);
  untold_save_failure_.reset();
  messages_.ShowError(failure);
}

void TFmain::ShowWord(const std::string& text) {
  LWord->setText(FromUtf8(text));
  ShowKnownMark();
}
void TFmain::ShowMeaning(const std::string& text) { Lmean->setText(FromUtf8(text)); }
void TFmain::ShowClass(const std::string& text) { LClass->setText(FromUtf8(text)); }
void TFmain::SetLibraryText(const std::string& text) { SetBoxText(ComboBox1, FromUtf8(text)); }
void TFmain::SetIntervalText(const std::string& text) { SetBoxText(ComboBox2, FromUtf8(text)); }

// Whatever box is open, the close request closes the window and its boxes.
void TFmain::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  CloseBoxes();
}

// Closing always closes: a failed save is shown, then the window goes.
void TFmain::FormCloseQuery() {
  TellUntoldSaveFailure();
  RunSaving(Telling::kNow, [this] { session_.RememberPosition(); });
}

void TFmain::CloseBoxes() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible()) window->close();
  }
}

}  // namespace lexmira
