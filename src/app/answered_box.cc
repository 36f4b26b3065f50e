#include "app/answered_box.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <vector>

namespace lexmira {
namespace {

// The dialogs waiting for an answer now, innermost last. While any waits,
// the learner's input reaches only the innermost.
class WaitingDialogs final : public QObject {
 public:
  explicit WaitingDialogs(QObject* application) : QObject(application) {}

  void Push(QWidget* dialog) {
    if (dialogs_.empty()) qApp->installEventFilter(this);
    dialogs_.push_back(dialog);
  }
  void Pop() {
    dialogs_.pop_back();
    if (dialogs_.empty()) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    QWidget* innermost = dialogs_.back();
    const auto* widget = qobject_cast<QWidget*>(receiver);
    // Mouse input reaches a window first and its widgets after; shortcuts
    // go to actions, not widgets.
    if (widget == nullptr) return event->type() == QEvent::Shortcut;
    if (widget->window() == innermost) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      innermost->raise();
      innermost->activateWindow();
    }
    return true;
  }

 private:
  static bool IsInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
        return true;
      default:
        return false;
    }
  }

  std::vector<QWidget*> dialogs_;
};

WaitingDialogs& Waiting() {
  // Lives as long as the application object.
  static auto* const waiting = new WaitingDialogs(qApp);
  return *waiting;
}

}  // namespace

void WaitForAnswer(QDialog& dialog) {
  dialog.setWindowModality(Qt::NonModal);
  QEventLoop answered;
  QObject::connect(&dialog, &QDialog::finished, &answered, &QEventLoop::quit);
  Waiting().Push(&dialog);
  dialog.show();
  answered.exec(QEventLoop::DialogExec);
  Waiting().Pop();
}

}  // namespace lexmira
