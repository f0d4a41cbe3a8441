/*
 * Parks actions whose reads met a lock and retries them on a timer. stopped() and whenReadable()
 * start the timer, and its ticks call probe(), which empties the queue once a schema read isn't
 * refused for a lock. m_locked limits lockedChanged to real changes of state.
 */
#include "core/app/DbReads.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <utility>

DbReads& DbReads::instance() {
  // Made once, on the window's thread, whose loop runs its probe.
  static DbReads* reads = [] {
    auto* made = new DbReads;
    if (const QCoreApplication* app = QCoreApplication::instance())
      made->moveToThread(app->thread());
    return made;
  }();
  return *reads;
}

DbReads::DbReads() {
  m_timer = new QTimer(this);
  m_timer->setInterval(probeIntervalMs);
  connect(m_timer, &QTimer::timeout, this, [this] { probe(); });
}

bool DbReads::isLocked(const QString& error) {
  // Only the start is compared, so a text that goes on to name the table matches too.
  return error.startsWith(QLatin1String("database is locked")) ||
         error.startsWith(QLatin1String("database table is locked")) ||
         error.startsWith(QLatin1String("database schema is locked"));
}

void DbReads::stopped() {
  // A QTimer can be started only from its own thread.
  if (thread() != QThread::currentThread()) return;
  m_timer->start();
  if (std::exchange(m_locked, true)) return;
  emit lockedChanged(true);
}

void DbReads::whenReadable(QObject* context, std::function<void()> action) {
  if (!action) return;
  m_waiting.append({context, std::move(action)});
  stopped();
}

bool DbReads::probe() {
  if (m_running) return false;
  if (Globals::db && Globals::db->isOpen()) {
    Query probe = Globals::db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Other errors, or no open database, let the actions run and meet the failure themselves.
    if (!probe.next() && isLocked(probe.error())) return false;
  }
  m_timer->stop();
  // Each action reads anew; one stopped again waits again (and starts the probe again).
  const QList<Waiting> waiting = std::exchange(m_waiting, {});
  // Turns away a nested probe() made while an action runs.
  m_running = true;
  for (const Waiting& w : waiting)
    if (w.context) w.action();
  m_running = false;
  // If one of three actions waits again, m_locked stays true and no signal goes out.
  if (!m_waiting.isEmpty()) {
    m_timer->start();
    return false;
  }
  if (std::exchange(m_locked, false)) emit lockedChanged(false);
  return true;
}

void DbReads::reset() {
  m_timer->stop();
  m_waiting.clear();
  m_running = false;
  if (std::exchange(m_locked, false)) emit lockedChanged(false);
}
