#include "gui/controls/ButtonFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
class Keeper final : public QObject {
public:
  explicit Keeper(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &Keeper::focusChanged);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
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
    m_button = button;
    button->window()->setFocus(Qt::OtherFocusReason);
  }

  QPointer<QAbstractButton> m_button;
};
}  // namespace

void ButtonFocus::install() {
  static Keeper* keeper = nullptr;
  if (keeper || !qApp) return;
  keeper = new Keeper(qApp);
  qApp->installEventFilter(keeper);
}
