// Umain: the program's one window, Fmain of class TFmain. Its creation runs
// the start-up sequence (FormCreate) and its close request remembers the
// position (FormCloseQuery). It builds its face (WindowFace) and wires the
// controls' events to the drill; the controls, the timer and the stores are
// its own and live exactly as long as it does.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/counted_messages.h"
#include "app/dialog_choosers.h"
#include "app/qt_countdown.h"
#include "app/tick_messages.h"
#include "app/window_face.h"
#include "data/database_locations.h"
#include "appearance/display_customizer.h"
#include "appearance/display_looks.h"
#include "drill/drill_session.h"
#include "drill/drill_timer.h"
#include "drill/drill_view.h"
#include "drill/failure_reporter.h"
#include "drill/known_words.h"
#include "drill/selection.h"
#include "drill/word_cycle.h"
#include "speech/audio_sink.h"
#include "speech/pronouncer.h"

class QCloseEvent;

namespace lexmira {

// What the window asks and speaks through: Qt's standard colour and font
// dialogs and the desktop's audio server, unless a test gives its own
// (choosers given must outlive the window).
struct WindowDevices {
  ColorChooser* colors = nullptr;
  FontChooser* fonts = nullptr;
  std::unique_ptr<AudioSink> audio;
};

class TFmain : public QMainWindow, public WindowControls, private DrillView {
  Q_OBJECT

 public:
  // `databases` are where words.mdb and set.mdb are found; `messages` shows
  // the boxes and must outlive the window. Runs the start-up sequence before
  // returning; its errors have been shown.
  TFmain(const DatabaseLocations& databases, Messages& messages, WindowDevices devices = {});
  ~TFmain() override;

 private:
  QtCountdown countdown_;  // declared before TimerPlay, which drives it

 public:
  DrillTimer TimerPlay;  // the drill timer: off at start, 2000 ms

  // The countdown under TimerPlay, to see whether ticks are due.
  const QtCountdown& countdown() const { return countdown_; }
  // The word table (ADOTable1), the settings table (ADOTable2) and what
  // start-up and closing do with them.
  DrillSession& session() { return session_; }

  // What the display area looks like now.
  const DisplayLooks& looks() const { return looks_; }

  // The event handlers, each inside the one error box.
  void BStartClick();
  void BStopClick();
  void N7Click();
  void NStopClick();
  void NKnownClick();
  void NSkipKnownClick();
  void TimerPlayTimer();
  void ComboBox1Change();
  void ComboBox2Change();
  void NAutoSpeakClick();
  void NStopSpeakClick();
  void NhelpClick();
  void NAboutClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Connects the voice and reads the known marks once the window's first
  // paint is done.
  bool event(QEvent* event) override;

 private:
  void ConnectHandlers();
  void ConnectRestyling();

  // Puts the look of `target` on its control.
  void ApplyLook(DisplayTarget target);

  // Start-up sequence; every step's uncaught error ends it in the error box.
  void FormCreate();
  void OpenStores();
  // Runs `open`; the Error it throws is shown as it stands.
  void OpenStore(const std::function<void()>& open);

  // The drill's start and stop, for the buttons and the menu.
  void Start();
  void Stop();

  // Shows a failure of the voice once, on the window's thread.
  void ShowSpeechFailure();

  // Reads the known marks and the skip choice, the first time only.
  void LoadKnownMarks();
  // Checks NKnown as the shown word's mark is.
  void ShowKnownMark();

  // Close request: remembers the position; the window always closes.
  void FormCloseQuery();
  // Closes the boxes still open, ending the handlers that wait in them.
  void CloseBoxes();

  // When a choice that could not be saved is told: at once, or once the
  // learner is done editing the box it was typed into, so the box does not
  // take the keys still to come.
  enum class Telling { kNow, kWhenEditingEnds };
  // Runs a handler that saves a choice; a SettingNotSaved it throws is told
  // in its own box, as `telling` says.
  void RunSaving(Telling telling, const std::function<void()>& handler);
  void TellUntoldSaveFailure();

  // DrillView: the display fields and the two boxes.
  void ShowWord(const std::string& text) override;
  void ShowMeaning(const std::string& text) override;
  void ShowClass(const std::string& text) override;
  void SetLibraryText(const std::string& text) override;
  void SetIntervalText(const std::string& text) override;

  const DatabaseLocations databases_;
  // Help and about go straight to the boxes: ticks go on behind them.
  Messages& plain_messages_;
  CountedMessages messages_;
  // The ticks' boxes: a failure that repeats tick after tick is told once.
  FailureReporter tick_failures_;
  TickMessages tick_messages_;
  std::optional<std::string> untold_save_failure_;
  StandardColorDialog ColorDialog1;
  StandardFontDialog FontDialog1;
  DisplayLooks looks_;
  DisplayCustomizer customizer_;
  DrillSession session_;
  KnownWords known_;
  WordCycle cycle_;
  Selection selection_;
  // The voice SpVoice1 and how words reach it; its worker thread ends with
  // it, before the window's own parts go.
  Pronouncer pronouncer_;
  bool after_first_paint_posted_ = false;
};

}  // namespace lexmira
