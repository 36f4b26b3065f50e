/*
 * A tick that never called ShouldTell clears the set of told failures at EndTick.
 */
#include "drill/failure_reporter.h"

namespace lexmira {

void FailureReporter::EndTick() {
  if (!tick_failed_) Reset();
}

bool FailureReporter::ShouldTell(const std::string& failure) {
  tick_failed_ = true;
  return told_.insert(failure).second;
}

}  // namespace lexmira
