// Lexmira as its program entry starts it, linked as the program is (so the
// loader's work at exec counts too), ending at the first paint of the word
// field once it shows the awaited word.
//   startup_lexmira PROGRAM_FOLDER WORD
// PROGRAM_FOLDER stands in for the program file's own folder.
#include <QApplication>
#include <cstdio>

#include "app/application.h"
#include "app/close_on_signal.h"
#include "app/umain.h"
#include "bench_messages.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER WORD\n", argv[0]);
    return 2;
  }
  int program_argc = 1;
  QApplication application(program_argc, argv);
  lexmira::SetUpApplication(application);
  const lexmira::CloseOnSignal close_on_signal;
  lexmira::bench::StderrMessages messages;
  const lexmira::DatabaseLocations databases =
      lexmira::ResolveDatabaseLocations(argv[1], lexmira::LocationFacts::OfThisProcess());
  lexmira::TFmain Fmain(databases, messages);
  Fmain.show();
  lexmira::bench::ReportAtFirstPaint(Fmain.LWord, QString::fromUtf8(argv[2]));
}
