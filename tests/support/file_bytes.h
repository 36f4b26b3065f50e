// Whole files as bytes, for tests that damage, compare or build files.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// Every byte of the file at `path`; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Makes `bytes` the whole content of the file at `path`, creating it if need
// be. Fails the current test when the file cannot be written.
void WriteFileBytes(const std::string& path, std::string_view bytes);

}  // namespace test_support
