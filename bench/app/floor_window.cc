#include "floor_window.h"

#include <QComboBox>
#include <QLabel>

#include "app/layout.h"

namespace lexmira::bench {

// Shows what Lexmira's start-up sequence leaves on the face, in its order.
FloorWindow::FloorWindow(const FloorTexts& texts) : looks_(InitialDisplayLooks()) {
  BuildWindowFace(this, looks_, this);
  move(layout::kWindowLeft, layout::kWindowTop);
  if (texts.library) SetBoxText(ComboBox1, FromUtf8(*texts.library));
  if (texts.interval) SetBoxText(ComboBox2, FromUtf8(*texts.interval));
  LWord->setText(FromUtf8(texts.word));
  Lmean->setText(FromUtf8(texts.meaning));
  LClass->setText(FromUtf8(texts.word_class));
}

}  // namespace lexmira::bench
