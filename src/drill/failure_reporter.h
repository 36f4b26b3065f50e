// FailureReporter: which failures of the drill's ticks the learner is told.
// A library whose every row fails would otherwise raise a box at every tick,
// and at a short pace the next box would come before the learner could reach
// 停止. Each failure is told once; it is told again only after a tick that
// did not fail, or once the learner has started, stopped or chosen a library.
// The ticks themselves go on as the timer says, told or not.
#pragma once

#include <set>
#include <string>

namespace lexmira {

class FailureReporter {
 public:
  // Brackets one tick: a tick in which ShouldTell was not asked has not
  // failed, and makes every failure news again.
  void BeginTick() { tick_failed_ = false; }
  void EndTick();

  // A failure of the current tick, by the text it is shown with: whether to
  // show it now. Failures already told since the last reset are not, so
  // rows failing in turns with two different failures raise two boxes, not
  // one per tick.
  bool ShouldTell(const std::string& failure);

  // A new run of the drill (started, stopped, a library chosen): the next
  // failure is told whatever it is.
  void Reset() { told_.clear(); }

 private:
  std::set<std::string> told_;
  bool tick_failed_ = false;
};

}  // namespace lexmira
