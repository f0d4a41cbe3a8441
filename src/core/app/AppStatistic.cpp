#include "AppStatistic.h"

AppStatistic::AppStatistic() = default;
AppStatistic::~AppStatistic() = default;

void AppStatistic::Start(const QString&, const QString&, const QString&, const QString&) {}

void AppStatistic::Stop() {}
