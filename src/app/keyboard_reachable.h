// A display field or the display panel as the keyboard reaches it: Tab gives
// it the focus, a frame shows the focus while it has it, and the context-menu
// key or Shift+F10 asks for its pop-up menu as a right click does. Without
// the focus it looks exactly as the widget it is.
#pragma once

#include <QKeyEvent>
#include <QPaintEvent>
#include <QWidget>

namespace lexmira {

// True for the keys that open a pop-up menu from the keyboard.
bool IsMenuKey(const QKeyEvent& event);

// Where a pop-up menu opened from the keyboard appears: the middle of the
// part of `widget` that can be seen.
QPoint KeyboardMenuPoint(const QWidget& widget);

// Draws the focus frame just inside `widget`'s edges, in black or white,
// whichever stands out on its background.
void PaintFocusFrame(QWidget& widget);

// What every keyboard-reachable control is too, for code that needs to know
// a control has a pop-up menu of its own (what screen readers are told).
class KeyboardMenuOwner {
 public:
  virtual ~KeyboardMenuOwner() = default;
};

template <typename Widget>
class KeyboardReachable : public Widget, public KeyboardMenuOwner {
 public:
  using Widget::Widget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    Widget::paintEvent(event);
    if (this->hasFocus()) PaintFocusFrame(*this);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!IsMenuKey(*event)) {
      Widget::keyPressEvent(event);
      return;
    }
    event->accept();
    emit this->customContextMenuRequested(KeyboardMenuPoint(*this));
  }
};

}  // namespace lexmira
