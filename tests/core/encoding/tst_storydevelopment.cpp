// The StoryDevelopment records: one row per project and throughline however often a card
// saves, columns read only by allow-listed names, the act's columns in the loader's order, and
// stored values that the writers never produce read as nothing chosen.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/SPPattern.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace SD = StoryDevelopment;

class TestStoryDevelopment : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void findOrInsertKeepsOneRowPerThroughline();
  void insertFailureLeavesNoRow();
  void projectGoneGetsNoRow();
  void columnsByName_data();
  void columnsByName();
  void actColumnsInLoaderOrder();
  void listedColumnsExist();
  void innerPerspective();
  void storedPatterns_data();
  void storedPatterns();
  void signpostChoice();
  void actReset_data();
  void actReset();
  void actConcern_data();
  void actConcern();

private:
  qint64 count(const QString& where = QString());
  // Stores a value in a column of the row, as the open project's document does.
  void set(qint64 id, const QString& column, const QVariant& value);
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestStoryDevelopment::initTestCase() {
  m_dir = std::make_unique<QTemporaryDir>();
  m_db = TestEnv::createSchemaDb(m_dir->filePath(QStringLiteral("p.db")), "key");
  QVERIFY(m_db);
}

// Every case starts from an empty table with fresh ids; the projects 1, 2, 3, 7 and 8 exist.
void TestStoryDevelopment::init() {
  m_state.emplace();
  QVERIFY(m_db->exec(QStringLiteral(
      "DELETE FROM StoryDevelopment; DELETE FROM sqlite_sequence WHERE name='StoryDevelopment';"
      "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (1), (2), (3), (7), (8);")));
}

void TestStoryDevelopment::cleanup() { m_state.reset(); }

void TestStoryDevelopment::cleanupTestCase() {
  m_db.reset();
  m_dir.reset();
}

qint64 TestStoryDevelopment::count(const QString& where) {
  Query q = m_db->query(QStringLiteral("SELECT count(*) FROM StoryDevelopment ") + where);
  return q.next() ? q.value(0).toLongLong() : -1;
}

void TestStoryDevelopment::set(qint64 id, const QString& column, const QVariant& value) {
  QVERIFY(m_db->query(QStringLiteral("UPDATE StoryDevelopment SET %1=? WHERE id=?").arg(column),
                      {value, id})
              .exec());
}

void TestStoryDevelopment::findOrInsertKeepsOneRowPerThroughline() {
  RecordingMessages messages;
  const qint64 os = SD::findOrInsert(*m_db, 7, 2);
  QVERIFY(os > 0);
  // A second card of the same throughline, or a card that still holds id 0 after the board
  // handed the row on, finds the same row.
  QCOMPARE(SD::findOrInsert(*m_db, 7, 2), os);
  const qint64 mc = SD::findOrInsert(*m_db, 7, 1);
  QVERIFY(mc > 0 && mc != os);
  QVERIFY(SD::findOrInsert(*m_db, 8, 2) != os);
  QCOMPARE(count(), 3);
  QCOMPARE(count(QStringLiteral("WHERE Narvex_id=7 AND Throughline_id=2")), 1);
  // No row for an unsaved project or a throughline that does not exist.
  QCOMPARE(SD::findOrInsert(*m_db, 0, 1), 0);
  QCOMPARE(SD::findOrInsert(*m_db, 7, 0), 0);
  QCOMPARE(SD::findOrInsert(*m_db, 7, 5), 0);
  QCOMPARE(count(), 3);
  QVERIFY(messages.entries().isEmpty());

  set(os, QStringLiteral("sp2Headline"), QStringLiteral("Arrival"));
  // Names off the list are left out of the statement.
  const auto row = SD::selectById(
      *m_db, os, {QStringLiteral("sp2Headline"), QStringLiteral("Narvex_id FROM Narvex --")});
  QVERIFY(row);
  QCOMPARE(row->keys(), QStringList{QStringLiteral("sp2Headline")});
  QCOMPARE(SD::selectById(*m_db, os, {QStringLiteral("id")})->size(), 0);
  QCOMPARE(SD::selectRowId(*m_db, 7, 2), std::optional<qint64>(os));
  QCOMPARE(SD::selectRowId(*m_db, 7, 3), std::optional<qint64>(0));

  // The row keeps a long headline whole.
  const QString longHeadline = QString::fromUtf8("灯塔😀").repeated(SD::listedHeadline);
  set(os, QStringLiteral("jo3Headline"), longHeadline);
  QCOMPARE(SD::selectById(*m_db, os, {QStringLiteral("jo3Headline")})
               ->value(QStringLiteral("jo3Headline")),
           QVariant(longHeadline));
  QVERIFY(messages.entries().isEmpty());
}

void TestStoryDevelopment::insertFailureLeavesNoRow() {
  RecordingMessages messages;
  Db::failNthStatement(2);  // the look-up runs, the insert fails
  QCOMPARE(SD::findOrInsert(*m_db, 7, 1), 0);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: injected failure")});
  QCOMPARE(count(), 0);
  // The next save tries again.
  QVERIFY(SD::findOrInsert(*m_db, 7, 1) > 0);
  QCOMPARE(count(), 1);
}

// Another instance deleted the project: no row is made for it, and that is said instead of a
// database error.
void TestStoryDevelopment::projectGoneGetsNoRow() {
  RecordingMessages messages;
  QVERIFY(SD::findOrInsert(*m_db, 7, 1) > 0);
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Narvex WHERE id=7")));
  QCOMPARE(SD::findOrInsert(*m_db, 7, 2), 0);
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral(
               "The project no longer exists: it was deleted elsewhere. Nothing was saved.")});
  QCOMPARE(count(), 1);
}

// Only the row's listed columns are read by name (spelled as the list has them); any other
// name is left out of the statement.
void TestStoryDevelopment::columnsByName_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<bool>("listed");
  QTest::newRow("signpost notes") << "sp3Notes" << true;
  QTest::newRow("journey headline") << "jo1Headline" << true;
  QTest::newRow("letter case") << "SPPATTERN" << true;
  QTest::newRow("no fourth journey") << "jo4Headline" << false;
  QTest::newRow("key") << "Narvex_id" << false;
  QTest::newRow("injection") << "sp1Headline=1, Narvex_id" << false;
  QTest::newRow("empty") << "" << false;
}

void TestStoryDevelopment::columnsByName() {
  QFETCH(QString, column);
  QFETCH(bool, listed);
  RecordingMessages messages;
  const qint64 id = SD::findOrInsert(*m_db, 3, 4);
  QCOMPARE(SD::isWritableColumn(column), listed);
  if (listed) set(id, column, QStringLiteral("x"));
  const auto row = SD::selectById(*m_db, id, {column});
  QVERIFY(row);
  QCOMPARE(row->size(), listed ? 1 : 0);
  if (listed) QCOMPARE(row->value(row->firstKey()).toString(), QStringLiteral("x"));
  QVERIFY(messages.entries().isEmpty());
}

void TestStoryDevelopment::actColumnsInLoaderOrder() {
  QCOMPARE(SD::columnFor(QStringLiteral("sp_Headline"), 1), QStringLiteral("sp2Headline"));
  QCOMPARE(SD::columnFor(QStringLiteral("jo_Notes"), 2), QStringLiteral("jo3Notes"));
  QCOMPARE(SD::columnFor(QStringLiteral("jo_Notes"), 3), QString());
  QCOMPARE(SD::columnFor(QStringLiteral("sbtnSignposts"), 0), QString());
  QCOMPARE(SD::listColumnFor(QStringLiteral("sp_Headline"), 1), 3);
  QCOMPARE(SD::listColumnFor(QStringLiteral("jo_Headline"), 2), 6);
  QCOMPARE(SD::listColumnFor(QStringLiteral("sp_Notes"), 2), 0);

  SD::FieldNames first = SD::GetSQLFldNames(0);
  first.append({QStringLiteral("spPattern"), QStringLiteral("spPattern")});
  first.append({QStringLiteral("joDomainIDX"), QStringLiteral("joDomainIDX")});
  QCOMPARE(SD::ConstructSQLGetData(first),
           QStringLiteral("SELECT \"sp1Headline\", \"sp1Notes\", \"jo1Headline\", \"jo1Notes\", "
                          "\"spPattern\", \"joDomainIDX\" FROM StoryDevelopment WHERE id=?"));
  SD::FieldNames last = SD::GetSQLFldNames(3);
  QCOMPARE(last.size(), 2);
  last.append({QStringLiteral("spPattern"), QStringLiteral("spPattern")});
  last.append({QStringLiteral("joDomainIDX"), QStringLiteral("joDomainIDX")});
  QCOMPARE(SD::ConstructSQLGetData(last),
           QStringLiteral("SELECT \"sp4Headline\", \"sp4Notes\", \"spPattern\", \"joDomainIDX\" "
                          "FROM StoryDevelopment WHERE id=?"));
}

// Every listed column is in the schema: reading them all finds each one.
void TestStoryDevelopment::listedColumnsExist() {
  RecordingMessages messages;
  const qint64 id = SD::findOrInsert(*m_db, 2, 1);
  const auto row = SD::selectById(*m_db, id, SD::writableColumns());
  QVERIFY(row);
  QCOMPARE(row->size(), SD::writableColumns().size());
  QCOMPARE(SD::writableColumns().size(), 17);
  QVERIFY(messages.entries().isEmpty());
}

void TestStoryDevelopment::innerPerspective() {
  RecordingMessages messages;
  const qint64 id = SD::findOrInsert(*m_db, 1, 2);
  auto ip = SD::selectInnerPerspective(*m_db, id);
  QVERIFY(ip);
  QCOMPARE(ip->domainIdx, 0);
  set(id, QStringLiteral("joDomainIDX"), 4);
  set(id, QStringLiteral("joPSRPattern"), QStringLiteral("0-3-0-0"));
  ip = SD::selectInnerPerspective(*m_db, id);
  QCOMPARE(ip->domainIdx, 4);
  QCOMPARE(ip->concern, (std::array<int, 4>{0, 3, 0, 0}));
  // A broken stored row reads as nothing chosen.
  QVERIFY(m_db->exec(
      QStringLiteral("UPDATE StoryDevelopment SET joDomainIDX='x', joPSRPattern='2-a' WHERE id=") +
      QString::number(id)));
  ip = SD::selectInnerPerspective(*m_db, id);
  QCOMPARE(ip->domainIdx, 0);
  QCOMPARE(ip->concern, (std::array<int, 4>{0, 0, 0, 0}));
  QVERIFY(m_db->exec(
      QStringLiteral("UPDATE StoryDevelopment SET joDomainIDX=2, joPSRPattern='2-a-9' WHERE id=") +
      QString::number(id)));
  ip = SD::selectInnerPerspective(*m_db, id);
  QCOMPARE(ip->domainIdx, 2);
  QCOMPARE(ip->concern, (std::array<int, 4>{2, 0, 0, 0}));
  QCOMPARE(SD::selectInnerPerspective(*m_db, id, 1)->domainIdx, 0);
  QVERIFY(messages.entries().isEmpty());
}

void TestStoryDevelopment::storedPatterns_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("read");
  QTest::newRow("whole") << "2-0-4-1"
                         << "2-0-4-1";
  QTest::newRow("empty") << ""
                         << "0-0-0-0";
  QTest::newRow("short") << "3-1"
                         << "3-1-0-0";
  QTest::newRow("long") << "1-2-3-4-2"
                        << "1-2-3-4";
  QTest::newRow("out of range") << "5-0-9-2"
                                << "0-0-0-2";
  QTest::newRow("not numbers") << "a-2.9- -1"
                               << "0-0-0-1";
}

void TestStoryDevelopment::storedPatterns() {
  QFETCH(QString, stored);
  QFETCH(QString, read);
  QCOMPARE(SD::joinPattern(SD::parseSignposts(stored)), read);
}

void TestStoryDevelopment::signpostChoice() {
  SPPattern pattern;
  QCOMPARE(SD::applySignpostChoice(pattern, 0, 1), QStringLiteral("2-0-0-0"));
  QCOMPARE(pattern.pattern(), QStringLiteral("2-0-0-0"));
  QCOMPARE(SD::applySignpostChoice(pattern, 3, 3), QStringLiteral("2-0-0-4"));
  // Clearing the choice of act 1 and a press outside the segments both store 0.
  QCOMPARE(SD::applySignpostChoice(pattern, 0, -1), QStringLiteral("0-0-0-4"));
  QCOMPARE(SD::applySignpostChoice(pattern, 3, 7), QStringLiteral("0-0-0-0"));
  QCOMPARE(pattern.spAct, (QStringList{"0", "0", "0", "0"}));
}

// Resetting one act takes only its concern; the domain goes with the last concern.
void TestStoryDevelopment::actReset_data() {
  QTest::addColumn<int>("domain");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("act");
  QTest::addColumn<int>("keptDomain");
  QTest::addColumn<QString>("kept");
  QTest::newRow("others keep theirs") << 2 << "1-2-3-4" << 1 << 2 << "1-0-3-4";
  QTest::newRow("last concern") << 2 << "0-2-0-0" << 1 << 0 << "0-0-0-0";
  QTest::newRow("domain without concerns") << 3 << "0-0-0-0" << 0 << 0 << "0-0-0-0";
  QTest::newRow("empty") << 3 << "" << 0 << 0 << "0-0-0-0";
  QTest::newRow("short") << 4 << "1-2" << 3 << 4 << "1-2-0-0";
  QTest::newRow("other parts as stored") << 1 << "2-x-0-3" << 3 << 1 << "2-x-0-0";
  QTest::newRow("nothing left") << 1 << "2-x- -0" << 0 << 0 << "0-x- -0";
}

void TestStoryDevelopment::actReset() {
  QFETCH(int, domain);
  QFETCH(QString, stored);
  QFETCH(int, act);
  const SD::StoredInnerPerspective kept = SD::resetActConcern(domain, stored, act);
  QTEST(kept.domainIdx, "keptDomain");
  QTEST(kept.psrPattern, "kept");
}

// One act sets its concern: the other acts keep theirs under the stored domain only, and a
// concern row that another act holds is refused.
void TestStoryDevelopment::actConcern_data() {
  QTest::addColumn<int>("storedDomain");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("domain");
  QTest::addColumn<int>("act");
  QTest::addColumn<int>("concern");
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<bool>("repeated");
  QTest::newRow("same domain") << 2 << "1-0-0-4" << 2 << 1 << 3 << "1-3-0-4" << false;
  QTest::newRow("other domain: others cleared")
      << 1 << "1-0-3-4" << 2 << 2 << 1 << "0-0-1-0" << false;
  QTest::newRow("first domain") << 0 << "0-0-0-0" << 3 << 1 << 2 << "0-2-0-0" << false;
  QTest::newRow("no domain stored, rows without one")
      << 0 << "2-0-0-3" << 3 << 0 << 3 << "3-0-0-0" << false;
  QTest::newRow("held by another act") << 2 << "3-0-0-0" << 2 << 1 << 3 << "3-3-0-0" << true;
  QTest::newRow("held before under another domain")
      << 1 << "3-0-0-0" << 2 << 1 << 3 << "0-3-0-0" << false;
  QTest::newRow("its own row again") << 2 << "0-3-1-0" << 2 << 1 << 3 << "0-3-1-0" << false;
  QTest::newRow("no concern is never repeated")
      << 2 << "0-0-1-0" << 2 << 3 << 0 << "0-0-1-0" << false;
  QTest::newRow("a repeat kept from before stays")
      << 2 << "1-1-0-0" << 2 << 3 << 2 << "1-1-0-2" << false;
  QTest::newRow("short and odd parts as stored") << 4 << "2-x" << 4 << 3 << 1 << "2-x-0-1" << false;
  QTest::newRow("empty") << 4 << "" << 4 << 2 << 4 << "0-0-4-0" << false;
}

void TestStoryDevelopment::actConcern() {
  QFETCH(int, storedDomain);
  QFETCH(QString, stored);
  QFETCH(int, domain);
  QFETCH(int, act);
  QFETCH(int, concern);
  const SD::ActConcern next = SD::setActConcern(storedDomain, stored, domain, act, concern);
  QCOMPARE(next.stored.domainIdx, domain);
  QTEST(next.stored.psrPattern, "pattern");
  QTEST(next.repeated, "repeated");
}

QTEST_GUILESS_MAIN(TestStoryDevelopment)
#include "tst_storydevelopment.moc"
