// Text colours that read on their background, by the contrast ratio of the
// Web Content Accessibility Guidelines: 1:1 for a colour on itself up to 21:1
// for black on white; 4.5:1 is what body text needs.
#pragma once

#include <QColor>

namespace lexmira {

inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours (their alpha ignored), 1 … 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `preferred` when it reads on `background`, else `fallback`: the colour the
// desktop's palette gives text on that background.
QColor ReadableOn(const QColor& background, const QColor& preferred, const QColor& fallback);

// Black or white, whichever stands out more on `background`.
QColor MarkOn(const QColor& background);

}  // namespace lexmira
