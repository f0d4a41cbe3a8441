#pragma once

#include <QString>

// The usage-statistics record of one run on the remote statistics server.
class AppStatistic final {
public:
  AppStatistic();
  ~AppStatistic();
  AppStatistic(const AppStatistic&) = delete;
  AppStatistic& operator=(const AppStatistic&) = delete;

  void Start(const QString& user, const QString& computer, const QString& osVersion,
             const QString& appVersion);
  void Stop();
};
