// Lexmira's program entry: --help and --version answered without a display,
// then the application object, Qt's Chinese texts, the one window, and the
// message loop until that window has closed. Qt takes its own options from
// the command line; every other argument is ignored. The environment only
// says where the learner's configuration folder is.
#include <QApplication>
#include <QFile>
#include <QtGlobal>

#include "app/application.h"
#include "app/close_on_signal.h"
#include "app/command_line.h"
#include "app/messages.h"
#include "app/umain.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = lexmira::AnswerCommandLine(argc, argv)) return *status;
  QApplication application(argc, argv);
  if (!lexmira::SetUpApplication(application)) {
    qWarning("Qt's Chinese translations (qtbase_zh_CN) are missing; buttons read in English");
  }
  // Before the window: a signal during start-up still ends in a proper close.
  const lexmira::CloseOnSignal close_on_signal;
  lexmira::DialogMessages messages;
  // Found from the program file's own folder, wherever it is started from.
  const lexmira::DatabaseLocations databases = lexmira::ResolveDatabaseLocations(
      QFile::encodeName(QApplication::applicationDirPath()).toStdString(),
      lexmira::LocationFacts::OfThisProcess());
  lexmira::TFmain Fmain(databases, messages);
  Fmain.show();
  return QApplication::exec();
}
