// What lexmira answers on its command line without opening a window: --help
// and --version. Every other argument is left to Qt (its own options such as
// -platform or -style) and otherwise ignored.
#pragma once

#include <optional>

namespace lexmira {

// Prints the help or the version to standard output when the arguments ask
// for either, and returns the exit status then; nullopt when the window is
// to open.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace lexmira
