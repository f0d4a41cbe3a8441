#include "gui/text/AltKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// A control whose keys type into it. A spin box and a pop-up menu hand their keys to their
// field (or look up a row by them) without the application seeing them again.
bool takesTyping(const QObject* watched) {
  return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QPlainTextEdit*>(watched) ||
         qobject_cast<const QTextEdit*>(watched) ||
         qobject_cast<const QAbstractSpinBox*>(watched) || qobject_cast<const QComboBox*>(watched);
}

// A press of Alt with a key that gives a character, without Ctrl and not as AltGr: a shortcut
// or a label's key would have taken it before it came as a press.
bool unansweredAltChord(const QKeyEvent* key) {
  const Qt::KeyboardModifiers held = key->modifiers();
  if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
    return false;
  if (key->key() == Qt::Key_AltGr) return false;
  const QString text = key->text();
  return !text.isEmpty() && text.front().isPrint();
}

class AltKeyFilter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && takesTyping(watched) &&
        unansweredAltChord(static_cast<const QKeyEvent*>(event)))
      return true;
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

void AltKeys::install() {
  static AltKeyFilter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new AltKeyFilter(qApp);
  qApp->installEventFilter(filter);
}
