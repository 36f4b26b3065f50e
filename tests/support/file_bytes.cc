/*
 * Reads and writes whole files in binary mode, so no byte is translated on the way in or out. The
 * writer truncates first and reports a failed write as a non-fatal test failure.
 */
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace test_support {

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream is closed before good() is checked, so an error while flushing the last bytes also
  // fails the test.
  EXPECT_TRUE(out.good()) << path << ": cannot write the test file";
}

}  // namespace test_support
