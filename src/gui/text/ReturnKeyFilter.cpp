/*
 * Turns Return or Enter that reaches a window into a click on a button, found by climbing from the
 * focused line edit through its parents; with no such button the key goes on to the window.
 */
#include "gui/text/ReturnKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

ReturnKeyFilter::ReturnKeyFilter(QWidget* window) : QObject(window) {
  setObjectName(QStringLiteral("ReturnKeyFilter"));
  window->installEventFilter(this);
}

// The window is the filter's QObject parent and deletes it, so the pointer is not kept.
void ReturnKeyFilter::install(QWidget* window) { new ReturnKeyFilter(window); }

QPushButton* ReturnKeyFilter::defaultButtonFor(QWidget* focus) {
  for (QWidget* area = focus; area; area = area->parentWidget()) {
    const auto buttons = area->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
      if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
    }
    // A dialog can have a parent widget too; stopping here keeps Return from pressing a button in
    // the window behind it.
    if (area->isWindow()) break;
  }
  return nullptr;
}

bool ReturnKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // A key that reaches the window itself was left unused by the focused control.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && field &&
        field->window() == watched) {
      if (QPushButton* button = defaultButtonFor(field)) {
        button->click();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
