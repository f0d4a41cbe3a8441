#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;

// Reads of the open database that another program's lock stopped, and the news that reads get
// through again.
//
// With the file's rollback journal, another program that writes (or holds an exclusive lock)
// stops every read for as long as it holds the lock. What such a read was to show is unknown,
// never empty: whoever made it says so where the value stands, takes no change of it, and waits
// with whenReadable() to read again. While anything waits, a probe (a read of the file's schema,
// waiting at most the connection's short wait) runs on the window's thread every
// probeIntervalMs; the first that gets through runs every waiting action, in the order they
// came. Each action reads anew, and one stopped again simply waits again.
class DbReads final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DbReads)
public:
  static DbReads& instance();
  static constexpr int probeIntervalMs = 250;

  // Whether the text of a failed statement says that another connection's lock stopped it.
  static bool isLocked(const QString& error);

  // A read was stopped by another program's lock: the probe runs until reads get through.
  void stopped();
  // Runs action on the window's thread once reads get through again, unless context is gone
  // by then. Starts the probe.
  void whenReadable(QObject* context, std::function<void()> action);
  // Whether a read stopped by a lock has not got through since.
  bool locked() const { return m_locked; }
  // Probes at once (the writer pressed something that reads): true when reads get through,
  // and then every waiting action has run.
  bool probe();
  // Drops every waiting action and stops the probe (the database closes; tests).
  void reset();

signals:
  // Reads stopped by a lock (true) or got through again (false).
  void lockedChanged(bool locked);

private:
  DbReads();
  struct Waiting {
    QPointer<QObject> context;
    std::function<void()> action;
  };
  QTimer* m_timer = nullptr;
  QList<Waiting> m_waiting;
  bool m_locked = false;
  bool m_running = false;
};
