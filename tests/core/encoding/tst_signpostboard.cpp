// The signpost board's rules without widgets: a headline as a list cell, the act a tab change
// returns to, and the verdict on a domain for the inner perspective.
#include "core/app/Db.h"
#include "core/encoding/InnerPerspectiveMenus.h"
#include "core/encoding/SignpostBoard.h"
#include "core/encoding/StoryDevelopment.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace SB = SignpostBoard;
namespace IPM = InnerPerspectiveMenus;
namespace SD = StoryDevelopment;

namespace {
// Checks the board's small rules as plain function calls and the domain verdict against a
// database. The text, page and order functions take values and return values, so their tests need
// no stored rows. The verdict gets the domains held by the four throughlines as an array and uses
// the database for captions. One database lasts for the whole run, and its StoryDevelopment table
// is emptied before each test function and data row.
constexpr qint64 kProject = 5;
}

class TestSignpostBoard : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup() { m_state.reset(); }
  void cleanupTestCase() { m_db.reset(); }
  void cellText_data();
  void cellText();
  void returnPage_data();
  void returnPage();
  void actPages();
  void domainVerdicts_data();
  void domainVerdicts();
  void domainCheckFailure();

private:
  // Must stay above m_db, so that the directory outlives the database object.
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestSignpostBoard::initTestCase() {
  m_db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("b.db")));
  QVERIFY(m_db);
}

// The state is built first, so the DELETE already runs under it.
void TestSignpostBoard::init() {
  m_state.emplace();
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
}

void TestSignpostBoard::cellText_data() {
  QTest::addColumn<QString>("headline");
  QTest::addColumn<QString>("cell");
  // The piece has three characters, and a third of the limit plus one repeats always exceed the
  // limit: for a limit of 10, four repeats make 12.
  const QString longest = QString::fromUtf8("灯塔😀").repeated(SD::listedHeadline / 3 + 1);
  QString start;
  // Counts the expected cell in whole characters, not in UTF-16 units, of which each emoji takes
  // two.
  for (const char32_t c : longest.toUcs4().first(SD::listedHeadline))
    start += QString::fromUcs4(&c, 1);
  // Only a truly empty headline becomes "?"; blanks are kept as they are.
  QTest::newRow("empty") << QString() << QStringLiteral("?");
  QTest::newRow("spaces count") << QStringLiteral("  ") << QStringLiteral("  ");
  QTest::newRow("short") << QStringLiteral("Opening") << QStringLiteral("Opening");
  // A long one is cut between whole characters, never within an emoji's pair.
  QTest::newRow("long, mixed scripts") << longest << start;
  // One letter short of the limit, so the first emoji is the last character that fits and the
  // second is dropped. A cut by UTF-16 units would split the first.
  const QString letters(SD::listedHeadline - 1, QLatin1Char('a'));
  QTest::newRow("long, a pair at the cut")
      << letters + QStringLiteral("\U0001F600\U0001F600") << letters + QStringLiteral("\U0001F600");
}

void TestSignpostBoard::cellText() {
  QFETCH(QString, headline);
  QFETCH(QString, cell);
  QCOMPARE(SB::cellText(headline), cell);
}

void TestSignpostBoard::returnPage_data() {
  QTest::addColumn<int>("shown");
  QTest::addColumn<QList<bool>>("unset");
  QTest::addColumn<int>("back");
  // -1 means that there is no act to go back to.
  QTest::newRow("nothing unset") << 3 << QList<bool>{false, false, false, false} << -1;
  QTest::newRow("leaving act 1") << 3 << QList<bool>{false, true, false, false} << 1;
  QTest::newRow("on the unset act") << 1 << QList<bool>{false, true, false, false} << -1;
  // The lowest unset act wins: 1, not 3.
  QTest::newRow("two unset, on neither") << 0 << QList<bool>{false, true, false, true} << 1;
  // An unset act that is already on show keeps the user there, although act 1 is unset as well.
  QTest::newRow("two unset, on one") << 3 << QList<bool>{false, true, false, true} << -1;
}

void TestSignpostBoard::returnPage() {
  QFETCH(int, shown);
  QFETCH(QList<bool>, unset);
  std::array<bool, 4> u{};
  for (int i = 0; i < 4; ++i) u[size_t(i)] = unset[i];
  QTEST(SB::returnPage(shown, u), "back");
}

void TestSignpostBoard::actPages() {
  // Columns 0 to 2 belong to act page 0, 3 and 4 to page 1, 5 and 6 to page 2, 7 to page 3, and
  // column 8 leads back to page 0.
  const QList<int> expected{0, 0, 0, 1, 1, 2, 2, 3, 0};
  for (int column = 0; column <= 8; ++column)
    QCOMPARE(SB::actPageForColumn(column), expected[column]);
  // Indexes from 0 become numbers from 1 and -1 becomes 0, so {1, -1, 3, 0} reads 2-0-4-1.
  QCOMPARE(SB::signpostOrder({1, -1, 3, 0}), QStringLiteral("2-0-4-1"));
  // The act is an index but the signpost is already a number: 3 goes unchanged into the second
  // place.
  QCOMPARE(IPM::actOnlyPattern(1, 3), QStringLiteral("0-3-0-0"));
}

// Stored rows as "throughline:domain" pairs, in insertion order.
void TestSignpostBoard::domainVerdicts_data() {
  QTest::addColumn<QStringList>("held");
  QTest::addColumn<int>("throughline");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("verdict");
  // The Domains the project holds (stored, or chosen and waiting), "throughline:domain".
  QTest::newRow("none held") << QStringList{} << 2 << 3 << "";
  QTest::newRow("own throughline without domain") << QStringList{"2:0"} << 2 << 3 << "";
  QTest::newRow("own, same domain") << QStringList{"2:2"} << 2 << 2 << "";
  QTest::newRow("own, other domain") << QStringList{"2:2"} << 2 << 4 << "CHANGED";
  QTest::newRow("used by the Main Character")
      << QStringList{"1:1", "2:0"} << 2 << 1 << "Main Character Throughline";
  // Domain 4 differs from the throughline's own 2 and is also held by throughline 3; the conflict
  // is reported, not the change.
  QTest::newRow("in use outweighs changed")
      << QStringList{"2:2", "3:4"} << 2 << 4 << "Impact Character Throughline";
  QTest::newRow("other domains are free") << QStringList{"1:1", "3:4", "4:2"} << 2 << 3 << "";
  QTest::newRow("used by the Overall Story")
      << QStringList{"2:3"} << 3 << 3 << "Overall Story Throughline";
}

void TestSignpostBoard::domainVerdicts() {
  QFETCH(QStringList, held);
  QFETCH(int, throughline);
  QFETCH(int, row);
  RecordingMessages messages;
  std::array<qint64, 4> domains{};
  // "3:4" stores 4 at index 2, and throughlines not listed keep 0, meaning no domain. A
  // throughline outside 1 to 4 makes at() throw.
  for (const QString& pair : held)
    domains.at(pair.section(':', 0, 0).toUInt() - 1) = pair.section(':', 1, 1).toLongLong();
  const IPM::DomainCheck check = IPM::checkDomain(*m_db, throughline, row, domains);
  QTEST(check.text(), "verdict");
  // Several rows expect an empty text, so the verdict is checked as well to rule out a failed
  // read.
  QVERIFY(check.verdict != IPM::DomainCheck::Verdict::Failed);
  QVERIFY(messages.messages().isEmpty());
}

// The caption of the throughline in use could not be read: nothing is set on a guess.
void TestSignpostBoard::domainCheckFailure() {
  RecordingMessages messages;
  // Drops captions read by earlier tests; with a remembered caption no statement would run and the
  // injected failure would not strike.
  m_db->forgetCatalogue();
  Db::failNthStatement(1);
  // Throughline 1 already holds domain 2, so the check needs that throughline's caption.
  const IPM::DomainCheck check = IPM::checkDomain(*m_db, 2, 2, {2, 0, 0, 0});
  // Reset before the comparisons, because a failing QCOMPARE leaves the function at once.
  Db::failNthStatement(0);
  QCOMPARE(check.verdict, IPM::DomainCheck::Verdict::Failed);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

QTEST_MAIN(TestSignpostBoard)
#include "tst_signpostboard.moc"
