/*
 * Builds the texts the floor window shows for a pair of database locations by running the
 * start-up's data steps inside a DrillSession whose view and message sink are the local classes
 * here. RecordingView writes each text the session shows into one FloorTexts, and RefusingMessages
 * turns any message into a thrown std::runtime_error. IdleCountdown ignores Begin and Cancel, so
 * the DrillTimer built on it never runs. The steps run in a fixed order: words store, settings
 * store, remembered choices, then the current row.
 */
#include "startup_texts.h"

#include <stdexcept>

#include "drill/drill_session.h"
#include "drill/drill_timer.h"
#include "drill/drill_view.h"
#include "drill/remembered_choices.h"

namespace lexmira::bench {
namespace {

class RecordingView final : public DrillView {
 public:
  // Holds a reference into the caller's FloorTexts, so that object must outlive the view;
  // StartupTexts declares texts before view to keep this.
  explicit RecordingView(FloorTexts* texts) : texts_(*texts) {}
  void ShowWord(const std::string& text) override { texts_.word = text; }
  void ShowMeaning(const std::string& text) override { texts_.meaning = text; }
  void ShowClass(const std::string& text) override { texts_.word_class = text; }
  void SetLibraryText(const std::string& text) override { texts_.library = text; }
  void SetIntervalText(const std::string& text) override { texts_.interval = text; }

 private:
  FloorTexts& texts_;
};

class RefusingMessages final : public MessageSink {
 public:
  // Throwing here ends StartupTexts with the message's text as the exception.
  void ShowMessage(const std::string& text) override { throw std::runtime_error(text); }
};

// The timer is only set, never started.
class IdleCountdown final : public Countdown {
 public:
  void Begin(int) override {}
  void Cancel() override {}
};

}  // namespace

FloorTexts StartupTexts(const DatabaseLocations& databases) {
  FloorTexts texts;
  RecordingView view(&texts);
  IdleCountdown countdown;
  DrillTimer timer(countdown);
  RefusingMessages messages;
  DrillSession session(view, messages);
  session.OpenWords(databases.words);
  session.OpenSettings(databases.settings);
  // Runs only after both stores are open, and before the current row is shown.
  RestoreRememberedChoices(session, timer, view);
  session.ShowCurrentRow();
  return texts;
}

}  // namespace lexmira::bench
