#include "gui/controls/ButtonFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QPointer>

namespace {
// The controls each button that stays disabled hands the keyboard to, in order.
QHash<const QObject*, QList<QPointer<QWidget>>>& handOvers() {
  static QHash<const QObject*, QList<QPointer<QWidget>>> lists;
  return lists;
}

// The first of the button's named controls that can take the keyboard now.
QWidget* handOverFor(const QAbstractButton* button) {
  const auto found = handOvers().constFind(button);
  if (found == handOvers().constEnd()) return nullptr;
  for (const QPointer<QWidget>& w : *found)
    if (w && w->window() == button->window() && w->isEnabled() && w->isVisible() &&
        w->focusPolicy() != Qt::NoFocus)
      return w;
  return nullptr;
}

class Keeper final : public QObject {
public:
  explicit Keeper(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &Keeper::focusChanged);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Tab while the focus waits on the window goes on from the button's place.
    if (event->type() == QEvent::KeyPress && m_button && watched == m_button->window() &&
        QApplication::focusWidget() == watched) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          !(key->modifiers() & Qt::ControlModifier)) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget* from = m_button;
        m_button = nullptr;
        ButtonFocus::moveOn(from, forward);
        return true;
      }
    }
    if (event->type() == QEvent::EnabledChange && watched == m_button && m_button->isEnabled()) {
      QAbstractButton* button = m_button;
      m_button = nullptr;
      // Unless the writer has gone on elsewhere meanwhile.
      if (QApplication::focusWidget() == button->window() && button->isVisible())
        button->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void focusChanged(QWidget* old, QWidget* now) {
    auto* button = qobject_cast<QAbstractButton*>(old);
    // A focused button loses the focus by being disabled: the focus moves on to the next control.
    if (!button || button->isEnabled() || !now || now == button->window() ||
        now->window() != button->window())
      return;
    // A button that stays disabled: the keyboard goes on where it names, shown there. (Not as
    // by Tab, which would select a field's whole text for the next key to replace.)
    if (QWidget* next = handOverFor(button)) {
      if (now != next) next->setFocus(Qt::OtherFocusReason);
      return;
    }
    m_button = button;
    button->window()->setFocus(Qt::OtherFocusReason);
  }

  QPointer<QAbstractButton> m_button;
};
}  // namespace

void ButtonFocus::moveOn(QWidget* from, bool forward) {
  QWidget* w = from;
  while (true) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == from) return;
    if (w->window() == from->window() && !from->isAncestorOf(w) &&
        (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
        w->isVisibleTo(w->window()))
      break;
  }
  w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ButtonFocus::passOn(QAbstractButton* button, std::initializer_list<QWidget*> next) {
  if (!button) return;
  QList<QPointer<QWidget>> list;
  for (QWidget* w : next)
    if (w) list << QPointer<QWidget>(w);
  if (!handOvers().contains(button))
    QObject::connect(button, &QObject::destroyed,
                     [button] { handOvers().remove(static_cast<const QObject*>(button)); });
  handOvers().insert(button, list);
}

void ButtonFocus::install() {
  static Keeper* keeper = nullptr;
  if (keeper || !qApp) return;
  keeper = new Keeper(qApp);
  qApp->installEventFilter(keeper);
}
