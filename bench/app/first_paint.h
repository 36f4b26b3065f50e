// How the start-up benchmark's programs report: each runs its event loop
// until a label has painted showing the text it waits for, then writes one
// line to standard output, "<cpu seconds> <resident MiB>", the processor
// time and resident memory of its whole life since it was executed, and
// ends at once.
#pragma once

#include <QString>

class QLabel;

namespace lexmira::bench {

[[noreturn]] void ReportAtFirstPaint(QLabel* label, const QString& text);

}  // namespace lexmira::bench
