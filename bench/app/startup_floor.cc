// The start-up floor: Lexmira's face as it first paints, with the texts given
// and nothing behind it, ending at the first paint of the word field.
//   startup_floor WORD MEANING CLASS LIBRARY INTERVAL
// An empty LIBRARY or INTERVAL leaves its box as the window opens, as an
// empty remembered choice does.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>

#include "app/application.h"
#include "first_paint.h"
#include "floor_window.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s WORD MEANING CLASS LIBRARY INTERVAL\n", argv[0]);
    return 2;
  }
  const auto remembered = [](const char* text) {
    return *text == '\0' ? std::nullopt : std::optional<std::string>(text);
  };
  const lexmira::bench::FloorTexts texts{argv[1], argv[2], argv[3], remembered(argv[4]),
                                         remembered(argv[5])};
  int program_argc = 1;
  QApplication application(program_argc, argv);
  lexmira::SetUpApplication(application);
  lexmira::bench::FloorWindow window(texts);
  window.show();
  lexmira::bench::ReportAtFirstPaint(window.LWord, QString::fromUtf8(argv[1]));
}
