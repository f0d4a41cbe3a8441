/*
 * Bounds a run of the event loop with a local single-shot timer, whose timeout sets the result and
 * quits.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

bool EventLoop::runGuarded(int guardMs) {
  bool guardFired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [&guardFired] {
    guardFired = true;
    QCoreApplication::quit();
  });
  guard.start(guardMs);
  QCoreApplication::exec();
  return guardFired;
}
