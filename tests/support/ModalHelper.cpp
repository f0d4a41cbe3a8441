/*
 * Answers modal dialogs from timers, because the code that opens one usually blocks in a nested
 * event loop. onNextModal() polls every 10 ms for a new visible modal widget and hands it to the
 * action, expectToGo() builds on it to note a box and click a button later, and cancelAll() stops
 * the pollers still waiting.
 */
#include "support/ModalHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
// The watchers still waiting for their box.
QList<QPointer<QTimer>>& waiting() {
  static QList<QPointer<QTimer>> list;
  return list;
}
}  // namespace

void ModalHelper::cancelAll() {
  for (const QPointer<QTimer>& timer : std::exchange(waiting(), {}))
    if (timer) {
      timer->stop();
      timer->deleteLater();
    }
}

void ModalHelper::onNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
  auto* timer = new QTimer(qApp);
  // Finished timers delete themselves, which nulls their QPointer; those entries are dropped here.
  waiting().removeAll(nullptr);
  waiting().append(timer);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  // A dialog that is already open must not be taken for the next one.
  QPointer<QWidget> before = QApplication::activeModalWidget();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, before, action, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
      // Stopped before the action, which may run an event loop in which the timer would fire
      // again.
      timer->stop();
      timer->deleteLater();
      action(modal);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

void ModalHelper::expectToGo(Unanswered& seen, std::function<void(QWidget*)> then,
                             const QString& caption, int ms, int timeoutMs) {
  onNextModal(
      [&seen, then, caption, ms](QWidget* modal) {
        seen.box = modal;
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (message) seen.text = message->text();
        if (then) then(modal);
        // With the box as context object, the click is dropped if the box is destroyed first.
        QTimer::singleShot(ms, modal, [&seen, message, caption] {
          seen.answered = true;
          if (message)
            for (QAbstractButton* button : message->buttons())
              if (button->text() == caption) button->click();
        });
      },
      timeoutMs);
}
