/*
 * Scans the arguments for --help, -h or --version before any window exists, and prints the fixed
 * help or version text to standard output with exit status 0. The first matching argument decides,
 * so "--version --help" prints only the version.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace lexmira {
namespace {

constexpr char kHelp[] =
    "Usage: lexmira [--help | --version] [Qt options]\n"
    "Drill English vocabulary at your own pace, with Chinese meanings and\n"
    "pronunciation (a window with a Simplified Chinese interface).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "words.mdb is read beside the program, else from ../share/lexmira/ beside\n"
    "it. The remembered library, pace and word are kept in set.mdb: beside the\n"
    "program when one is there, else in $XDG_CONFIG_HOME/lexmira/\n"
    "(~/.config/lexmira/). See lexmira(1).\n";

constexpr char kVersion[] = "lexmira " LEXMIRA_VERSION "\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  // Index 0 is the program's own name, so scanning begins at 1; every unmatched argument is passed
  // over.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argument == "--version") {
      std::fputs(kVersion, stdout);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace lexmira
