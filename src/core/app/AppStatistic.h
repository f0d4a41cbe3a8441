#pragma once

#include <QDateTime>
#include <QString>

struct st_mysql;

// The usage-statistics record of one run: one row in the table narvex of the remote
// statistics database. The constructor connects, Start inserts the run's row, Stop
// completes it with the quit time and the duration. Every failure passes silently.
// The connection data are settings (AppConfig, Statistics/*); the password is never
// logged or shown.
class AppStatistic {
public:
  AppStatistic();
  virtual ~AppStatistic();
  AppStatistic(const AppStatistic&) = delete;
  AppStatistic& operator=(const AppStatistic&) = delete;

  // Inserts the run's row with the four values in the order user, compid,
  // systemversion, appversion.
  void Start(const QString& user, const QString& compid, const QString& systemversion,
             const QString& appversion);
  // Completes the run's row. Does nothing when no start was recorded.
  void Stop();

  // The user and computer values: salted hashes of the login name and of the machine
  // id, so that the statistics tell runs apart without naming anybody.
  static QString userValue();
  static QString computerValue();

  // "years-months-days hours:minutes:seconds", whole units from `from` to `to`, each
  // number without leading zeros ("0-0-0 1:5:9").
  static QString durationText(const QDateTime& from, const QDateTime& to);
  // "yyyy-MM-dd HH:mm:ss".
  static QString sqlDateTime(const QDateTime& time);

protected:
  // Lets a debug build record statistics.
  bool DebugBuildStatistic = false;

private:
  // Closes the connection (when open) and connects anew with the current settings.
  bool connectAgain();
  void disconnect();
  bool recording() const;

  qint64 idTable = 0;
  QDateTime dStart;
  st_mysql* dbStatistik = nullptr;
};
