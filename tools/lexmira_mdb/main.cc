// lexmira-mdb: inspect .mdb files and build words.mdb / set.mdb.
#include <cstdio>
#include <iostream>
#include <string>

#include "commands.h"

namespace {

// Printed to standard output by -h or --help. The argument counts listed here match the arg_count
// of each entry in kCommands.
constexpr const char kUsage[] =
    "usage: lexmira-mdb COMMAND ARGS...\n"
    "\n"
    "  tables FILE                   list the user tables of FILE\n"
    "  export FILE TABLE             print TABLE as CSV with a header line\n"
    "  build-words OUT DIR           build words.mdb at OUT from DIR/0.tsv ... DIR/7.tsv\n"
    "  build-settings OUT            make an empty settings database at OUT\n"
    "  set FILE TABLE COLUMN VALUE   set COLUMN of TABLE's first row (inserting it if none)\n"
    "\n"
    "  -h, --help                    show this help and exit (after any command too)\n"
    "  --version                     show the version and exit\n"
    "  --                            what follows is not an option (a file named --help)\n";

// arg_count is an exact count, not a minimum: main refuses a command given any other number of
// arguments.
struct Command {
  const char* name;
  size_t arg_count;
  int (*run)(const lexmira_mdb::Args&);
};

// Commands are matched by exact, case-sensitive name. The first entry whose name matches is the
// one that runs.
constexpr Command kCommands[] = {
    {"tables", 1, lexmira_mdb::RunTables},
    {"export", 2, lexmira_mdb::RunExport},
    {"build-words", 2, lexmira_mdb::RunBuildWords},
    {"build-settings", 1, lexmira_mdb::RunBuildSettings},
    {"set", 4, lexmira_mdb::RunSet},
};

}  // namespace

namespace lexmira_mdb {

// Fail writes the message with the tool's prefix and returns 1, so a caller can return its result
// directly as the exit status.
int Fail(const std::string& message) {
  std::cerr << "lexmira-mdb: " << message << '\n';
  return 1;
}

}  // namespace lexmira_mdb

// As mdbtools' tools do: --help or --version anywhere before "--" answers
// and exits 0, whatever else the line holds.
int main(int argc, char** argv) {
  lexmira_mdb::Args words;
  bool options_ended = false;
  // Only the first "--" is consumed. After it, "--help", "--version" and even a second "--" are
  // kept as ordinary words.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!options_ended && word == "--") {
      options_ended = true;
    } else if (!options_ended && (word == "--help" || word == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!options_ended && word == "--version") {
      std::fputs("lexmira-mdb " LEXMIRA_VERSION "\n", stdout);
      return 0;
    } else {
      words.push_back(word);
    }
  }
  // Reached with no arguments at all, or with nothing after "--".
  if (words.empty()) return lexmira_mdb::Fail("missing command; try 'lexmira-mdb --help'");
  const std::string& name = words.front();
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    // The arguments are the words after the command name. "set" therefore needs five words in all:
    // the name plus four arguments.
    const lexmira_mdb::Args args(words.begin() + 1, words.end());
    if (args.size() != command.arg_count) {
      return lexmira_mdb::Fail("'" + name + "' takes " + std::to_string(command.arg_count) +
                               " argument(s); try 'lexmira-mdb --help'");
    }
    return command.run(args);
  }
  // Reached when no entry in kCommands matches the first word.
  return lexmira_mdb::Fail("unknown command '" + name + "'; try 'lexmira-mdb --help'");
}
