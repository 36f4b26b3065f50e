/*
 * Runs the drill: Start and Stop switch the shared timer, and each Tick moves one row, or moves
 * through KnownWords once MoveWith has set it, then shows the row trimmed.
 */
#include "drill/word_cycle.h"

#include "drill/shown_row.h"

namespace lexmira {

WordCycle::WordCycle(WordStore& words, DrillTimer& timer, DrillView& view,
                     MessageSink& messages)
    : words_(words), timer_(timer), view_(view), messages_(messages) {}

void WordCycle::Start() { timer_.SetEnabled(true); }

void WordCycle::Stop() { timer_.SetEnabled(false); }

std::string WordCycle::Tick() {
  if (known_ != nullptr) {
    known_->Advance();
  } else {
    words_.Next();
  }
  return ShowRow(words_, WordForm::kTrimmed, view_, messages_);
}

}  // namespace lexmira
