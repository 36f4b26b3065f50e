// What a call throws, as text: for tests of what the learner is told.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace test_support {

// The what() of the `Thrown` that `action` throws; nullopt when it returns.
// Anything else it throws goes on to fail the test.
template <typename Thrown = std::exception>
std::optional<std::string> ThrownText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Thrown& error) {
    return error.what();
  }
  return std::nullopt;
}

}  // namespace test_support
