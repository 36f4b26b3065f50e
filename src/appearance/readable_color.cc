/*
 * Measures how distinct two colours look as a ratio of their luminances, and uses it to pick a
 * text colour or a mark colour that stands out on a background.
 */
#include "appearance/readable_color.h"

#include <algorithm>
#include <cmath>

namespace lexmira {
namespace {

// sRGB channel to linear light.
double Linear(double channel) {
  // A channel of 0.5 becomes (0.555 / 1.055)^2.4, about 0.214.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  // The ratio does not depend on argument order: white on black gives 1.05 / 0.05 = 21, and equal
  // colours give 1.
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The fallback is returned without checking its own contrast.
QColor ReadableOn(const QColor& background, const QColor& preferred, const QColor& fallback) {
  return ContrastRatio(preferred, background) >= kReadableContrast ? preferred : fallback;
}

QColor MarkOn(const QColor& background) {
  // White wins ties.
  const QColor black(Qt::black), white(Qt::white);
  return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

}  // namespace lexmira
