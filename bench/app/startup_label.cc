// The bare yardstick: a Qt Widgets window of one label showing the given
// text, ending at its first paint.
//   startup_label TEXT
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "first_paint.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXT\n", argv[0]);
    return 2;
  }
  int program_argc = 1;
  QApplication application(program_argc, argv);
  const QString text = QString::fromUtf8(argv[1]);
  QLabel label(text);
  label.show();
  lexmira::bench::ReportAtFirstPaint(&label, text);
}
