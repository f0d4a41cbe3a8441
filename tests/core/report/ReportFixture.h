#pragma once

#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/model/Narvex.h"

#include <QString>

#include <memory>

// The report tests' database (the fixture catalogue with answer combinations and the
// characters of project 1) and their filled project.
namespace ReportFixture {
inline std::unique_ptr<Db> createDb(const QString& path) {
  auto db = TestEnv::createFixtureDb(path);
  if (db && !TestEnv::runSqlFile(*db, TestEnv::sourceDir() +
                                          QStringLiteral("/tests/core/report/report_fixture.sql")))
    db.reset();
  return db;
}

// Project 1: every kind of answer, a text with markup, notes with each kind of line end,
// an Impact Character throughline with only its Domain chosen.
inline void fill(Narvex& nx) {
  nx.id = 1;
  nx.StoryData = {QStringLiteral("The <b>Keeper</b> & \"Light\""),
                  QStringLiteral("A keeper stays.\r\nThe sea rises."), QStringLiteral("Mara"),
                  QString(), QStringLiteral("https://example.org/ai")};
  nx.QMainCharacter = {1, 2, QStringLiteral("2"), 1};  // Change, Stop, Be'er, Logical
  nx.QStory = {1, QVariant(), 1, 1};                   // Actions, -, Success, Good
  nx.QNotes = {QStringLiteral("Line one\r\nLine two"), QVariant(),
               QStringLiteral("First\rSecond") + QChar(0x2029) + QStringLiteral("Third\nFourth")};
  nx.Q3TL.at(0).setPattern(QStringLiteral("4-1-1-1"));
  nx.Q3TL.at(1).setPattern(QStringLiteral("2-3-2-4"));
  nx.Q3TL.at(2).setPattern(QStringLiteral("3-0-0-0"));
  nx.Q3TL.at(3).setPattern(QStringLiteral("1-4-4-3"));
}
}  // namespace ReportFixture
