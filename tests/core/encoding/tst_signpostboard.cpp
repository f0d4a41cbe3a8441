// The signpost board's rules without widgets: the list rows (always one per throughline and
// in throughline order, whatever the table holds), the act a tab change returns to, and the
// verdict on a domain for the inner perspective.
#include "core/app/Db.h"
#include "core/encoding/InnerPerspectiveMenus.h"
#include "core/encoding/SignpostBoard.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace SB = SignpostBoard;
namespace IPM = InnerPerspectiveMenus;

namespace {
constexpr qint64 kProject = 5;
}

class TestSignpostBoard : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup() { m_state.reset(); }
  void cleanupTestCase() { m_db.reset(); }
  void listWithNoneSomeAllRows();
  void duplicateAndFailedRowsDoNotShift();
  void noSavedProjectRunsNoQuery();
  void returnPage_data();
  void returnPage();
  void actPages();
  void domainVerdicts_data();
  void domainVerdicts();
  void domainCheckFailure();

private:
  qint64 store(qint64 project, int throughline, const QString& sp1, int domain = 0);
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestSignpostBoard::initTestCase() {
  m_db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("b.db")));
  QVERIFY(m_db);
}

void TestSignpostBoard::init() {
  m_state.emplace();
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
}

qint64 TestSignpostBoard::store(qint64 project, int throughline, const QString& sp1, int domain) {
  Query q = m_db->query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "jo1Headline, sp4Headline, joDomainIDX) VALUES (?, ?, ?, NULL, 'last', ?)"),
      {project, throughline, sp1.isNull() ? QVariant() : QVariant(sp1), domain});
  if (!q.exec()) return 0;
  return m_db->lastInsertId();
}

void TestSignpostBoard::listWithNoneSomeAllRows() {
  RecordingMessages messages;
  // None stored: four rows of "?" without ids.
  QList<SB::Row> rows = SB::listRows(m_db.get(), kProject, 0);
  QCOMPARE(rows.size(), 4);
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(rows[i].throughline, i + 1);
    QCOMPARE(rows[i].id, qint64(0));
    QCOMPARE(rows[i].cells[0], QStringLiteral("?"));
  }
  // Some: the stored throughlines show their headlines, a NULL or empty one reads "?",
  // spaces count as a headline; another project's rows stay out.
  const qint64 os = store(kProject, 2, QStringLiteral("Opening"));
  const qint64 rs = store(kProject, 4, QStringLiteral("  "));
  store(kProject + 1, 1, QStringLiteral("elsewhere"));
  rows = SB::listRows(m_db.get(), kProject, 0);
  QCOMPARE(rows.size(), 4);
  QCOMPARE(rows[0].id, qint64(0));
  QCOMPARE(rows[1].id, os);
  QCOMPARE(rows[1].cells[0], QStringLiteral("Opening"));
  QCOMPARE(rows[1].cells[1], QStringLiteral("?"));
  QCOMPARE(rows[1].cells[6], QStringLiteral("last"));
  QCOMPARE(rows[3].id, rs);
  QCOMPARE(rows[3].cells[0], QStringLiteral("  "));
  // All four, and a count below four lists only the first ones.
  store(kProject, 1, QString());
  store(kProject, 3, QString());
  rows = SB::listRows(m_db.get(), kProject, 0);
  for (const SB::Row& row : rows) QVERIFY(row.id > 0);
  QCOMPARE(rows[0].cells[0], QStringLiteral("?"));
  QCOMPARE(SB::listRows(m_db.get(), kProject, 2).size(), 2);
  QCOMPARE(SB::listRows(m_db.get(), kProject, 9).size(), 4);
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoard::duplicateAndFailedRowsDoNotShift() {
  RecordingMessages messages;
  // An imported copy left the Overall Story with two rows; the older one counts.
  const qint64 first = store(kProject, 2, QStringLiteral("first"));
  store(kProject, 2, QStringLiteral("copy"));
  const qint64 rs = store(kProject, 4, QStringLiteral("rs"));
  QList<SB::Row> rows = SB::listRows(m_db.get(), kProject, 0);
  QCOMPARE(rows.size(), 4);
  QCOMPARE(rows[1].id, first);
  QCOMPARE(rows[1].cells[0], QStringLiteral("first"));
  QCOMPARE(rows[3].throughline, 4);
  QCOMPARE(rows[3].id, rs);

  // The second throughline's query fails: its row stays in its place, marked unusable.
  Db::failNthStatement(2);
  rows = SB::listRows(m_db.get(), kProject, 0);
  Db::failNthStatement(0);
  QCOMPARE(rows.size(), 4);
  QVERIFY(!rows[0].failed && rows[1].failed && !rows[2].failed && !rows[3].failed);
  QCOMPARE(rows[1].id, qint64(0));
  QCOMPARE(rows[3].id, rs);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

void TestSignpostBoard::noSavedProjectRunsNoQuery() {
  RecordingMessages messages;
  Db::failNthStatement(1);
  const QList<SB::Row> rows = SB::listRows(m_db.get(), 0, 0);
  QCOMPARE(rows.size(), 4);
  for (const SB::Row& row : rows) QVERIFY(!row.failed && row.id == 0);
  QVERIFY(messages.messages().isEmpty());
  // The armed failure is still waiting: nothing ran.
  Query probe = m_db->query(QStringLiteral("SELECT 1"));
  QVERIFY(!probe.next() && probe.hasError());
  Db::failNthStatement(0);
  QCOMPARE(SB::listRows(nullptr, kProject, 0).size(), 4);
}

void TestSignpostBoard::returnPage_data() {
  QTest::addColumn<int>("shown");
  QTest::addColumn<QList<bool>>("unset");
  QTest::addColumn<int>("back");
  QTest::newRow("nothing unset") << 3 << QList<bool>{false, false, false, false} << -1;
  QTest::newRow("leaving act 1") << 3 << QList<bool>{false, true, false, false} << 1;
  QTest::newRow("on the unset act") << 1 << QList<bool>{false, true, false, false} << -1;
  QTest::newRow("two unset, on neither") << 0 << QList<bool>{false, true, false, true} << 1;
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
  const QList<int> expected{0, 0, 0, 1, 1, 2, 2, 3, 0};
  for (int column = 0; column <= 8; ++column)
    QCOMPARE(SB::actPageForColumn(column), expected[column]);
  QCOMPARE(SB::signpostOrder({1, -1, 3, 0}), QStringLiteral("2-0-4-1"));
  QCOMPARE(IPM::actOnlyPattern(1, 3), QStringLiteral("0-3-0-0"));
}

// Stored rows as "throughline:domain" pairs, in insertion order.
void TestSignpostBoard::domainVerdicts_data() {
  QTest::addColumn<QStringList>("stored");
  QTest::addColumn<int>("throughline");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("verdict");
  // Domains held changed and not stored yet, "throughline:domain".
  QTest::addColumn<QStringList>("held");
  QTest::newRow("nothing stored") << QStringList{} << 2 << 3 << "" << QStringList{};
  QTest::newRow("own row without domain") << QStringList{"2:0"} << 2 << 3 << "" << QStringList{};
  QTest::newRow("own row, same domain") << QStringList{"2:2"} << 2 << 2 << "" << QStringList{};
  QTest::newRow("own row, other domain")
      << QStringList{"2:2"} << 2 << 4 << "CHANGED" << QStringList{};
  QTest::newRow("used by the Main Character")
      << QStringList{"1:1", "2:0"} << 2 << 1 << "Main Character Throughline" << QStringList{};
  QTest::newRow("in use outweighs changed")
      << QStringList{"2:2", "3:4"} << 2 << 4 << "Impact Character Throughline" << QStringList{};
  QTest::newRow("other domains are free")
      << QStringList{"1:1", "3:4", "4:2"} << 2 << 3 << "" << QStringList{};
  // An imported copy of the Impact Character's row holds domain 3; its older row counts.
  QTest::newRow("duplicate rows: the older counts")
      << QStringList{"3:1", "3:3"} << 2 << 3 << "" << QStringList{};
  QTest::newRow("held by the Overall Story, not stored")
      << QStringList{} << 3 << 3 << "Overall Story Throughline" << QStringList{"2:3"};
  QTest::newRow("a held change frees the stored domain")
      << QStringList{"1:2"} << 2 << 2 << "" << QStringList{"1:1"};
  QTest::newRow("own held change")
      << QStringList{"2:2"} << 2 << 2 << "CHANGED" << QStringList{"2:3"};
}

void TestSignpostBoard::domainVerdicts() {
  QFETCH(QStringList, stored);
  QFETCH(int, throughline);
  QFETCH(int, row);
  RecordingMessages messages;
  for (const QString& pair : stored)
    QVERIFY(store(kProject, pair.section(':', 0, 0).toInt(), QString(),
                  pair.section(':', 1, 1).toInt()) > 0);
  // Another project's rows play no part.
  store(kProject + 1, 1, QString(), row);
  QFETCH(QStringList, held);
  std::array<std::optional<qint64>, 4> changed;
  for (const QString& pair : held)
    changed.at(pair.section(':', 0, 0).toUInt() - 1) = pair.section(':', 1, 1).toLongLong();
  const IPM::DomainCheck check = IPM::checkDomain(*m_db, kProject, throughline, row, changed);
  QTEST(check.text(), "verdict");
  QVERIFY(check.verdict != IPM::DomainCheck::Verdict::Failed);
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoard::domainCheckFailure() {
  RecordingMessages messages;
  store(kProject, 1, QString(), 2);
  Db::failNthStatement(1);
  const IPM::DomainCheck check = IPM::checkDomain(*m_db, kProject, 2, 2);
  Db::failNthStatement(0);
  QCOMPARE(check.verdict, IPM::DomainCheck::Verdict::Failed);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

QTEST_MAIN(TestSignpostBoard)
#include "tst_signpostboard.moc"
