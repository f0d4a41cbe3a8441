#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

// The usage-statistics record of one run: one row in the table narvex of the remote
// statistics database. The constructor connects, Start inserts the run's row, Stop
// completes it with the quit time and the duration. Every exchange with the server runs
// on a worker thread of its own, one after the other, each ended by a total deadline
// (Statistics/TimeoutSeconds); no caller waits for the server except Stop, which waits
// at most Statistics/StopWaitSeconds. Every failure passes silently. The connection data
// are settings (AppConfig, Statistics/*); the password is never logged or shown.
class AppStatistic {
public:
  AppStatistic();
  virtual ~AppStatistic();
  AppStatistic(const AppStatistic&) = delete;
  AppStatistic& operator=(const AppStatistic&) = delete;

  // Inserts the run's row with the four values in the order user, compid,
  // systemversion, appversion. Returns at once.
  void Start(const QString& user, const QString& compid, const QString& systemversion,
             const QString& appversion);
  // Completes the run's row (nothing when no start was recorded) and waits until that is
  // done, at most Statistics/StopWaitSeconds; after that the exchange is given up.
  void Stop();

  // Waits until every exchange asked for so far has ended, at most timeoutMs; true when
  // they have.
  bool waitForIdle(int timeoutMs) const;

  // The user and computer values: salted hashes of the login name and of the machine
  // id, so that the statistics tell runs apart without naming anybody. The salt is the
  // setting Statistics/Salt or, when that is empty, installationSalt(), or, when that
  // cannot be kept, a random salt of this run that is kept and sent nowhere.
  static QString userValue();
  static QString computerValue();
  // A random salt made once per installation and kept in the per-user settings file
  // (AppPaths::userSettingsFile). Empty only when that file cannot be written.
  static QString installationSalt();

  // "years-months-days hours:minutes:seconds", whole units from `from` to `to`, each
  // number without leading zeros ("0-0-0 1:5:9").
  static QString durationText(const QDateTime& from, const QDateTime& to);
  // "yyyy-MM-dd HH:mm:ss".
  static QString sqlDateTime(const QDateTime& time);

protected:
  // Lets a debug build record statistics.
  bool DebugBuildStatistic = false;

private:
  bool recording() const;

  struct Worker;
  std::shared_ptr<Worker> m_worker;
};
