// Which failures of the ticks reach the learner: each once while ticks keep
// failing, again after a tick that did not fail or a new run of the drill.
#include "drill/failure_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexmira {
namespace {

constexpr char kOddMeaning[] = "密文错误！";
constexpr char kMissingColumn[] = "ADOTable1: Field 'mean' not found.";

// One tick per entry, each with the failures it met ("" for a tick that
// did not fail); returns the failures told, in order.
std::vector<std::string> Tell(FailureReporter& reporter,
                              const std::vector<std::vector<std::string>>& ticks) {
  std::vector<std::string> told;
  for (const std::vector<std::string>& failures : ticks) {
    reporter.BeginTick();
    for (const std::string& failure : failures) {
      if (!failure.empty() && reporter.ShouldTell(failure)) told.push_back(failure);
    }
    reporter.EndTick();
  }
  return told;
}

struct Case {
  const char* name;
  std::vector<std::vector<std::string>> ticks;
  std::vector<std::string> told;
};

TEST(FailureReporterTest, TellsEachFailureOncePerRunOfFailingTicks) {
  const Case cases[] = {
      {"the same failure every tick", {{kOddMeaning}, {kOddMeaning}, {kOddMeaning}}, {kOddMeaning}},
      {"a tick that did not fail in between",
       {{kOddMeaning}, {kOddMeaning}, {""}, {kOddMeaning}},
       {kOddMeaning, kOddMeaning}},
      {"the failure changes", {{kOddMeaning}, {kMissingColumn}}, {kOddMeaning, kMissingColumn}},
      {"two failures in turns", {{kOddMeaning}, {kMissingColumn}, {kOddMeaning}, {kMissingColumn}},
       {kOddMeaning, kMissingColumn}},
      {"two failures in one tick, then again",
       {{kOddMeaning, kMissingColumn}, {kOddMeaning, kMissingColumn}},
       {kOddMeaning, kMissingColumn}},
  };
  for (const Case& c : cases) {
    FailureReporter reporter;
    EXPECT_EQ(Tell(reporter, c.ticks), c.told) << c.name;
  }
}

// Starting, stopping or choosing a library begins a new run while the ticks
// still fail.
TEST(FailureReporterTest, ANewRunTellsAgain) {
  FailureReporter reporter;
  EXPECT_EQ(Tell(reporter, {{kOddMeaning}, {kOddMeaning}}), std::vector<std::string>{kOddMeaning});
  reporter.Reset();
  EXPECT_EQ(Tell(reporter, {{kOddMeaning}, {kOddMeaning}}), std::vector<std::string>{kOddMeaning});
}

}  // namespace
}  // namespace lexmira
