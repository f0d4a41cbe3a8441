#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>

struct st_mysql;
struct st_mysql_bind;

// The connection data of the statistics server, read from the settings on the caller's
// thread so that the worker never touches the settings.
struct StatisticSettings {
  QByteArray host;
  unsigned int port = 0;
  QByteArray database;
  QByteArray user;
  QByteArray password;  // secret: never logged
  bool tls = true;      // TLS required and the server's certificate verified
  QByteArray caFile;    // empty: the system's certificates
  int timeoutSeconds = 3;
  // False when a setting could not be read for sure: then no connection is made.
  bool usable = true;

  // Statistics/Tls turns TLS off only with 0, false, off or no, and on with 1, true, on
  // or yes (letter case and blanks aside); any other value, an empty one included, keeps
  // TLS on and makes the settings unusable, so that the run records nothing.
  static StatisticSettings fromConfig();
};

// One connection to the statistics server, driven through the client library's
// non-blocking calls: every exchange ends by its total deadline (or as soon as the owner
// gives up), however slowly the server answers. Used on one thread at a time.
class StatisticLink final {
public:
  using Deadline = std::chrono::steady_clock::time_point;

  explicit StatisticLink(const std::atomic<bool>& abandoned);
  ~StatisticLink();
  StatisticLink(const StatisticLink&) = delete;
  StatisticLink& operator=(const StatisticLink&) = delete;

  // Closes a connection left from before and connects anew; with unusable settings it
  // only closes.
  bool connect(const StatisticSettings& settings, Deadline deadline);
  // Prepares sql and runs it with the bound parameters; insertId (when given) receives the
  // id the server assigned to an inserted row.
  bool execute(const QByteArray& sql, st_mysql_bind* params, qint64* insertId, Deadline deadline);
  bool isConnected() const { return m_db && m_connected; }
  void close();

private:
  // Waits until the library's wait condition holds; -1 when the deadline passed or the
  // owner gave up.
  int wait(int status, Deadline deadline) const;

  const std::atomic<bool>& m_abandoned;
  st_mysql* m_db = nullptr;
  bool m_connected = false;
  bool m_broken = false;  // an exchange was cut off: the socket is shut before closing
};
