// The check of an act card's Domain against the project's other throughlines: its verdict is
// told from the domains the project holds, so that Set! is answered even while another program
// holds the story file and the throughlines' captions cannot be read.
#include "core/app/Db.h"
#include "core/encoding/InnerPerspectiveMenus.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace IPM = InnerPerspectiveMenus;
using Verdict = IPM::DomainCheck::Verdict;
Q_DECLARE_METATYPE(Verdict)

class TestInnerPerspectiveMenus : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void checkDomain_data();
  void checkDomain();

private:
  std::optional<ProcessState> m_state;
};

void TestInnerPerspectiveMenus::init() { m_state.emplace(); }

void TestInnerPerspectiveMenus::cleanup() { m_state.reset(); }

void TestInnerPerspectiveMenus::checkDomain_data() {
  QTest::addColumn<bool>("exclusiveLock");
  QTest::addColumn<int>("domain");
  QTest::addColumn<Verdict>("verdict");
  QTest::addColumn<QString>("text");
  // Throughline 1 sets a domain; throughline 2 holds domain 2, throughline 1 domain 1.
  for (const bool locked : {false, true}) {
    const QByteArray under = locked ? QByteArray(" under an exclusive lock") : QByteArray();
    QTest::newRow(("held by another throughline" + under).constData())
        << locked << 2 << Verdict::InUse << QStringLiteral("Overall Story Throughline");
    QTest::newRow(("another domain of its own" + under).constData())
        << locked << 3 << Verdict::Changed << QStringLiteral("CHANGED");
    QTest::newRow(("its own domain" + under).constData())
        << locked << 1 << Verdict::Free << QString();
  }
}

// A fresh connection has read no caption yet; under the exclusive lock it can read none, and
// the verdict is the same, without a word of a failed read.
void TestInnerPerspectiveMenus::checkDomain() {
  QFETCH(bool, exclusiveLock);
  QFETCH(int, domain);
  QFETCH(Verdict, verdict);
  QFETCH(QString, text);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("c.db"));
  QVERIFY(TestEnv::createFixtureDb(path));
  Db db;
  QVERIFY(db.open(path, {}, true));
  db.setBusyTimeout(Db::ShortBusyTimeoutMs);
  Db other;
  QVERIFY(other.open(path, {}, true));
  if (exclusiveLock) QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
  RecordingMessages messages;
  const IPM::DomainCheck check = IPM::checkDomain(db, 1, domain, {1, 2, 0, 0});
  QCOMPARE(check.verdict, verdict);
  QCOMPARE(check.text(), text);
  QCOMPARE(messages.messages(), QStringList());
  if (exclusiveLock) QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
}

QTEST_GUILESS_MAIN(TestInnerPerspectiveMenus)
#include "tst_innerperspectivemenus.moc"
