/*
 * Supplies accessibility interfaces that Qt's defaults lack. InstallAccessibility registers a
 * factory with Qt. That factory returns a CheckableMenuEntry for a checkable QAction and a
 * ControlWithPopup for a widget that is a KeyboardMenuOwner. For anything else it returns nullptr,
 * leaving the object to Qt's own interfaces. ControlWithPopup adds its visible direct child menu
 * as one extra child after the widget's own children. CheckableMenuEntry takes its window,
 * position, parent and visibility from the first QMenu the action is associated with.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include "app/keyboard_reachable.h"

namespace lexmira {
namespace {

// A control whose pop-up menu is its own child (a display field, the
// display panel): the menu counts among its children while it is open. A
// label is named by its text, as Qt names labels. The menu is looked for on
// every question: Qt may ask for the interface before the menu exists.
class ControlWithPopup final : public QAccessibleWidget {
 public:
  ControlWithPopup(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

  QString text(QAccessible::Text kind) const override {
    // Only fills in a missing name; an accessible name set on the widget still wins through the
    // base class.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (auto* label = qobject_cast<QLabel*>(widget())) return label->text();
    }
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override {
    // The open menu takes the index just past the widget's own children; e.g. with 2 own children
    // the menu is child 2 and the count is 3.
    return QAccessibleWidget::childCount() + (OpenMenu() != nullptr ? 1 : 0);
  }

  QAccessibleInterface* child(int index) const override {
    QMenu* menu = OpenMenu();
    if (menu != nullptr && index == QAccessibleWidget::childCount()) {
      return QAccessible::queryAccessibleInterface(menu);
    }
    return QAccessibleWidget::child(index);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    QMenu* menu = OpenMenu();
    if (menu != nullptr && child != nullptr && child->object() == menu) {
      // Same index that child() answers with the menu, keeping the two lookups consistent.
      return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  QMenu* OpenMenu() const {
    // Only a direct child menu counts, and only while visible, so a closed menu drops out of the
    // tree without rebuilding this interface.
    auto* menu = widget()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
  }
};

// A menu entry with a check mark: Qt reports whether it is checked, and
// this says that it can be.
class CheckableMenuEntry final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit CheckableMenuEntry(QAction* action) : action_(action) {}

  // action_ is a QPointer and reads null once the action is destroyed; the entry is valid only
  // while the action exists and belongs to some menu.
  bool isValid() const override { return action_ != nullptr && Menu() != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QMenu* menu = Menu();
    return menu != nullptr ? menu->window()->windowHandle() : nullptr;
  }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Menu());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      // Removes every ampersand mnemonic marker; e.g. "&Speak" becomes "Speak".
      case QAccessible::Name: return QString(action_->text()).remove(QLatin1Char('&'));
      case QAccessible::Description: return action_->toolTip();
      case QAccessible::Accelerator: return action_->shortcut().toString(QKeySequence::NativeText);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    QMenu* menu = Menu();
    if (menu == nullptr) return {};
    // actionGeometry is in the menu's own coordinates; shifting it by the menu's global origin
    // gives screen coordinates.
    return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }

  QAccessible::State state() const override {
    QAccessible::State state;
    QMenu* menu = Menu();
    // Hidden when there is no menu, the menu is hidden, or the action itself is hidden.
    state.invisible = menu == nullptr || !menu->isVisible() || !action_->isVisible();
    state.focused = menu != nullptr && menu->activeAction() == action_;
    state.disabled = !action_->isEnabled();
    // Always checkable, since the factory builds this entry only for checkable actions.
    state.checkable = true;
    state.checked = action_->isChecked();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& name) override {
    // A disabled action ignores the toggle request.
    if (name == toggleAction() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Menu() const {
    if (action_ == nullptr) return nullptr;
    // An action placed in several menus is reported under the first QMenu among its associated
    // objects.
    for (QObject* holder : action_->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(holder)) return menu;
    }
    return nullptr;
  }

  QPointer<QAction> action_;
};

QAccessibleInterface* Interfaces(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QAction")) {
    // The static_cast relies on Qt naming the class that the object really has.
    auto* action = static_cast<QAction*>(object);
    // Returning nullptr leaves unchecked actions to Qt's own interface.
    return action->isCheckable() ? new CheckableMenuEntry(action) : nullptr;
  }
  // Asked for the control's most derived class with a meta-object first.
  if (dynamic_cast<KeyboardMenuOwner*>(object) != nullptr) {
    auto* control = static_cast<QWidget*>(object);
    // A label is presented as static text, any other owner of a pop-up menu as a pane.
    return new ControlWithPopup(control, qobject_cast<QLabel*>(control) != nullptr
                                             ? QAccessible::StaticText
                                             : QAccessible::Pane);
  }
  return nullptr;
}

}  // namespace

// Once registered, Qt asks Interfaces for an object's interface and uses its own when Interfaces
// returns nullptr.
void InstallAccessibility() { QAccessible::installFactory(Interfaces); }

}  // namespace lexmira
