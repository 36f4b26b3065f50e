// Contrast ratios and the choice of a text colour that reads.
#include "appearance/readable_color.h"

#include <gtest/gtest.h>

namespace lexmira {
namespace {

struct RatioCase {
  QColor a, b;
  double ratio;
};

TEST(ContrastRatio, KnownPairs) {
  const RatioCase cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::black, 21.0},  // either order
      {Qt::blue, Qt::blue, 1.0},
      {Qt::blue, QColor(0x30, 0x8c, 0xc6), 2.33},  // blue on Fusion's light selection
      {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},  // the lightest grey that reads on white
  };
  for (const RatioCase& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " on " << c.b.name().toStdString();
  }
}

TEST(ReadableOn, KeepsThePreferredColourOnlyWhereItReads) {
  const QColor blue(Qt::blue), fallback(Qt::black);
  EXPECT_EQ(ReadableOn(QColor(0xff, 0xff, 0xe0), blue, fallback), blue);
  EXPECT_EQ(ReadableOn(QColor(0x30, 0x8c, 0xc6), blue, fallback), fallback);
  EXPECT_EQ(ReadableOn(QColor(0x00, 0x00, 0x80), blue, fallback), fallback);
}

TEST(MarkOn, StandsOutOnEveryBackground) {
  for (const QColor background : {QColor(Qt::black), QColor(Qt::blue), QColor(Qt::red),
                                  QColor(Qt::white), QColor(Qt::yellow), QColor(0, 128, 0)}) {
    EXPECT_GE(ContrastRatio(MarkOn(background), background), 4.5) << background.name().toStdString();
  }
}

}  // namespace
}  // namespace lexmira
