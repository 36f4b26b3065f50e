#include "app/keyboard_reachable.h"

#include <QPainter>
#include <QPen>
#include <QRegion>

#include "appearance/readable_color.h"

namespace lexmira {
namespace {

constexpr int kFocusFrameWidth = 2;

}  // namespace

bool IsMenuKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

QPoint KeyboardMenuPoint(const QWidget& widget) {
  const QRect seen = widget.visibleRegion().boundingRect();
  return seen.isEmpty() ? widget.rect().center() : seen.center();
}

void PaintFocusFrame(QWidget& widget) {
  QPainter painter(&widget);
  QPen pen(MarkOn(widget.palette().color(widget.backgroundRole())), kFocusFrameWidth,
           Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Inside the part that can be seen (the class field reaches past the
  // panel); a pen is centred on its line, so half of it is inset.
  QRect seen = widget.visibleRegion().boundingRect();
  if (seen.isEmpty()) seen = widget.rect();
  const int inset = kFocusFrameWidth / 2;
  painter.drawRect(seen.adjusted(inset, inset, -inset, -inset));
}

}  // namespace lexmira
