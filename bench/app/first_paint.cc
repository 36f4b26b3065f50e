/*
 * Reports what a process has cost by the time a label first paints the text it waits for. An event
 * filter flags that paint while the event loop runs, and then one line with the processor time and
 * resident memory is printed before the process ends at once.
 */
#include "first_paint.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <cstdio>
#include <fstream>

namespace lexmira::bench {
namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  // User plus system time of this process: 0.20 s user and 0.05 s system give 0.25.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long total_pages = 0, resident_pages = 0;
  // The second field of statm is the resident page count, so 10 000 pages of 4096 bytes give about
  // 39.1 MiB.
  statm >> total_pages >> resident_pages;
  return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Notes the first paint of a label once it shows the awaited text.
class PaintWatch : public QObject {
 public:
  PaintWatch(QLabel* label, QString text) : label_(label), text_(std::move(text)) {
    label_->installEventFilter(this);
  }
  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The text check means that a paint before the awaited word is set does not count.
    if (watched == label_ && event->type() == QEvent::Paint && label_->text() == text_) {
      painted_ = true;
    }
    // Returning false lets the paint go on as usual.
    return false;
  }

 private:
  QLabel* const label_;
  const QString text_;
  bool painted_ = false;
};

}  // namespace

void ReportAtFirstPaint(QLabel* label, const QString& text) {
  const PaintWatch watch(label, text);
  while (!watch.painted()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::printf("%.6f %.3f\n", CpuSeconds(), ResidentMiB());
  // _exit does not flush stdio, so without this the line could never reach the reading pipe.
  std::fflush(stdout);
  // Nothing of the tear-down is measured, and nothing of it is needed.
  _exit(0);
}

}  // namespace lexmira::bench
