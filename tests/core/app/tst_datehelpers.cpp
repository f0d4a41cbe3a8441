/*
 * Checks the date-string conversions, the week-of-month arithmetic and the tick-based wait of
 * MyFunctions. The table-driven tests come in pairs: the function ending in _data fills rows, and
 * Qt Test runs its partner once per row, which reads the row through QFETCH. A fresh ProcessState
 * is built before a run and destroyed after it, so a row does not inherit the guard of the one
 * before.
 */
#include "support/ProcessState.h"

#include "core/app/MyFunctions.h"

#include <QElapsedTimer>
#include <QTest>

#include <QTimeZone>
#include <optional>

class TestDateHelpers : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void transformDate_data();
  void transformDate();
  void isDate_data();
  void isDate();
  void nthWeekOfMonth_data();
  void nthWeekOfMonth();
  void nthWeekdayOfMonth_data();
  void nthWeekdayOfMonth();
  void nthWeekdayKeepsTimeAcrossDaylightSaving();
  void waitBlocksForTicks();

private:
  std::optional<ProcessState> m_state;
};

void TestDateHelpers::init() { m_state.emplace(); }

void TestDateHelpers::cleanup() { m_state.reset(); }

void TestDateHelpers::transformDate_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("year first") << "2025-02-17"
                              << "17.02.2025";
  QTest::newRow("two-digit year first") << "25-02-17"
                                        << "17.02.2025";
  QTest::newRow("day first") << "17.02.2025"
                             << "2025-02-17";
  QTest::newRow("two-digit year last") << "17.02.25"
                                       << "2025-02-17";
  // An empty result is the answer to input that fits no accepted shape, as in this row and the
  // next two.
  QTest::newRow("one-digit month") << "2025-2-17"
                                   << "";
  QTest::newRow("with time") << "2025-02-17 08:00"
                             << "";
  QTest::newRow("slashes") << "17/02/2025"
                           << "";
  // A three-digit year is carried over as it stands; only a two-digit year gets "20" in front.
  QTest::newRow("three-digit year") << "999-02-17"
                                    << "17.02.999";
  QTest::newRow("hyphen wins over dot") << "2025.02-17"
                                        << "";
  // Separator positions decide, not digits: the parts are reversed and the two-character last part
  // is taken as a year, so "ef" becomes "20ef".
  QTest::newRow("no digits required") << "ab.cd.ef"
                                      << "20ef-cd-ab";
}

void TestDateHelpers::transformDate() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(MyFunctions::TransformDate(input), expected);
}

void TestDateHelpers::isDate_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<bool>("expected");
  QTest::newRow("day first") << "17.02.2025" << true;
  // A true result promises only the length and the dots at positions 2 and 5, not a real date.
  QTest::newRow("any ten characters with dots in place") << "ab.cd.efgh" << true;
  QTest::newRow("year first") << "2025-02-17" << false;
  QTest::newRow("one-digit month") << "17.2.2025" << false;
  QTest::newRow("two-digit year") << "17.02.25" << false;
  QTest::newRow("short") << "1.2.2025" << false;
}

void TestDateHelpers::isDate() {
  QFETCH(QString, input);
  QFETCH(bool, expected);
  QCOMPARE(MyFunctions::IsDate(input), expected);
}

void TestDateHelpers::nthWeekOfMonth_data() {
  QTest::addColumn<QDate>("date");
  QTest::addColumn<int>("expected");
  // March 2025 begins on a Saturday, June 2025 on a Sunday.
  for (int day = 1; day <= 31; ++day) {
    // Weeks are counted in blocks of seven from day 1, not by calendar week: day 7 gives 6 / 7 + 1
    // = 1, day 8 gives 2 and day 31 gives 5.
    const int expected = (day - 1) / 7 + 1;
    QTest::addRow("2025-03-%02d", day) << QDate(2025, 3, day) << expected;
  }
  for (int day : {1, 7, 8, 14, 29, 30}) {
    QTest::addRow("2025-06-%02d", day) << QDate(2025, 6, day) << (day - 1) / 7 + 1;
  }
}

void TestDateHelpers::nthWeekOfMonth() {
  QFETCH(QDate, date);
  QFETCH(int, expected);
  MyFunctions mf;
  QCOMPARE(mf.GetNthWeekOfMonth(QDateTime(date, QTime(23, 59))), expected);
}

void TestDateHelpers::nthWeekdayOfMonth_data() {
  QTest::addColumn<QDate>("pattern");
  QTest::addColumn<QDate>("month");
  QTest::addColumn<QDate>("expected");
  // 2025-02-10 is the second Monday of February.
  QTest::newRow("second Monday, earlier month")
      << QDate(2025, 2, 10) << QDate(2024, 9, 30) << QDate(2024, 9, 9);
  QTest::newRow("second Monday, later month")
      << QDate(2025, 2, 10) << QDate(2025, 6, 15) << QDate(2025, 6, 9);
  // 2025-01-07 is the first Tuesday; June 2025 begins on a Sunday.
  QTest::newRow("first Tuesday") << QDate(2025, 1, 7) << QDate(2025, 6, 1) << QDate(2025, 6, 3);
  // 2025-03-31 is the fifth Monday; February 2025 has four, so it runs into March.
  QTest::newRow("missing fifth runs on")
      << QDate(2025, 3, 31) << QDate(2025, 2, 20) << QDate(2025, 3, 3);
}

// The pattern supplies weekday and ordinal, while monthDate supplies month and time of day. For
// the missing fifth Monday, the first Monday is 3 February, and four weeks on is 3 March.
void TestDateHelpers::nthWeekdayOfMonth() {
  QFETCH(QDate, pattern);
  QFETCH(QDate, month);
  QFETCH(QDate, expected);
  MyFunctions mf;
  // Not const, because the call moves it to the first of its month, as the last check expects.
  QDateTime monthDate(month, QTime(8, 30));
  const QDateTime result = mf.GetNthWeekdayOfMonth(QDateTime(pattern, QTime(12, 0)), monthDate);
  QCOMPARE(result, QDateTime(expected, QTime(8, 30)));
  QCOMPARE(monthDate, QDateTime(QDate(month.year(), month.month(), 1), QTime(8, 30)));
}

void TestDateHelpers::nthWeekdayKeepsTimeAcrossDaylightSaving() {
  // Summer time in Berlin starts on 2025-03-30; the fifth Sunday of March lies after it.
  const QTimeZone berlin("Europe/Berlin");
  QVERIFY(berlin.isValid());
  MyFunctions mf;
  // From 1 March to 30 March the clock jumps an hour: adding 29 times 24 hours to noon would give
  // 13:00, so the step must be made in calendar days.
  QDateTime monthDate(QDate(2025, 3, 12), QTime(12, 0), berlin);
  const QDateTime pattern(QDate(2025, 6, 29), QTime(9, 0), berlin);  // fifth Sunday of June
  const QDateTime result = mf.GetNthWeekdayOfMonth(pattern, monthDate);
  QCOMPARE(result, QDateTime(QDate(2025, 3, 30), QTime(12, 0), berlin));
  QCOMPARE(result.time(), QTime(12, 0));
}

void TestDateHelpers::waitBlocksForTicks() {
  QElapsedTimer timer;
  timer.start();
  MyFunctions::Wait(6);  // a tenth of a second
  QVERIFY(timer.elapsed() >= 100);
  // A tick is not a whole number of milliseconds: the wait still lasts all of it.
  timer.restart();
  MyFunctions::Wait(1);
  // A tick is a sixtieth of a second. The division truncates to 16,666,666 ns, so adding 1 rounds
  // up; a wait cut to 16 ms would fail here.
  QVERIFY2(timer.nsecsElapsed() >= 1'000'000'000 / 60 + 1,
           qPrintable(QString::number(timer.nsecsElapsed())));
}

QTEST_GUILESS_MAIN(TestDateHelpers)
#include "tst_datehelpers.moc"
