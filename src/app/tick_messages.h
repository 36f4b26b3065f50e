// The boxes of the drill's ticks: passed on only when the failure reporter
// says the failure is news, so a library failing at every tick leaves the
// learner time to reach 停止.
#pragma once

#include <string>

#include "app/messages.h"
#include "drill/failure_reporter.h"

namespace lexmira {

class TickMessages final : public Messages {
 public:
  // Both must outlive this object.
  TickMessages(FailureReporter& reporter, Messages& shown) : reporter_(reporter), shown_(shown) {}

  void ShowMessage(const std::string& text) override {
    if (reporter_.ShouldTell(text)) shown_.ShowMessage(text);
  }
  void ShowError(const std::string& text) override {
    if (reporter_.ShouldTell(text)) shown_.ShowError(text);
  }

 private:
  FailureReporter& reporter_;
  Messages& shown_;
};

}  // namespace lexmira
