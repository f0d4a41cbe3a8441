#include "gui/encoding/PressThrough.h"

#include "gui/controls/Popover.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace {
class OutsidePress final : public QObject {
public:
  explicit OutsidePress(Popover* popover) : QObject(popover), m_popover(popover) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_popover || event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (m_popover->rect().contains(press->position().toPoint())) return false;
    const QPoint global = press->globalPosition().toPoint();
    m_popover->close();
    // Closed, the page no longer lies under the pointer: the press goes to the window there,
    // which hands it on as any press.
    QWidget* under = QApplication::widgetAt(global);
    QWindow* window = under ? under->window()->windowHandle() : nullptr;
    if (window && !QApplication::activeModalWidget()) {
      // The window under the pointer takes the keys again, as on any click; asked even when it
      // still counts as active, since the closing page may hand the activation on to none.
      under->activateWindow();
      const QPoint local = window->mapFromGlobal(global);
      QCoreApplication::postEvent(
          window, new QMouseEvent(QEvent::MouseButtonPress, local, local, global, press->button(),
                                  press->buttons(), press->modifiers(), press->pointingDevice()));
    }
    return true;
  }

private:
  QPointer<Popover> m_popover;
};
}  // namespace

void PressThrough::attach(Popover* popover) {
  if (!popover) return;
  // The toolkit replays such a press on some platforms only; here it is replayed once, on all.
  popover->setAttribute(Qt::WA_NoMouseReplay);
  popover->installEventFilter(new OutsidePress(popover));
}
