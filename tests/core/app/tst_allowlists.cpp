// Every table and column name that code puts into a statement's text comes from a fixed
// list; each listed name must exist in the schema the shipped file is built from, or the
// statements built from it fail only when a user reaches them.
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoryTables.h"
#include "core/controls/BoundColumns.h"
#include "core/pages/CatalogNames.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestAllowLists : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void quoting_data();
  void quoting();
  void projectTables();
  void editableTexts();
  void catalogNames();
  void boundColumns();

private:
  // The columns of table in resources/db/schema.sql (lower case); empty when there is no
  // such table.
  QStringList columns(const QString& table) const { return m_schema.value(table.toLower()); }
  void expectColumns(const QString& table, const QStringList& wanted) const {
    const QStringList have = columns(table);
    QVERIFY2(!have.isEmpty(), qPrintable(QStringLiteral("no table ") + table));
    for (const QString& c : wanted)
      QVERIFY2(have.contains(c.toLower()),
               qPrintable(QStringLiteral("no column %1.%2").arg(table, c)));
  }

  QTemporaryDir m_dir;
  QHash<QString, QStringList> m_schema;
  std::optional<ProcessState> m_state;
};

void TestAllowLists::init() { m_state.emplace(); }

void TestAllowLists::cleanup() { m_state.reset(); }

void TestAllowLists::initTestCase() {
  auto db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("schema.db")));
  QVERIFY(db);
  Query tables = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
  QStringList names;
  while (tables.next()) names << tables.value(0).toString();
  QVERIFY(!names.isEmpty());
  for (const QString& table : names) {
    Query info = db->query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    QStringList cols;
    while (info.next()) cols << info.value(QStringLiteral("name")).toString().toLower();
    m_schema.insert(table.toLower(), cols);
  }
}

void TestAllowLists::quoting_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("quoted");
  QTest::newRow("plain") << "Narvex"
                         << "\"Narvex\"";
  QTest::newRow("keyword") << "order"
                           << "\"order\"";
  QTest::newRow("inner quotes") << "a\"b\""
                                << "\"a\"\"b\"\"\"";
  QTest::newRow("statement inside") << "x\"; DROP TABLE Narvex; --"
                                    << "\"x\"\"; DROP TABLE Narvex; --\"";
}

void TestAllowLists::quoting() {
  QFETCH(QString, name);
  QFETCH(QString, quoted);
  QCOMPARE(quoteIdentifier(name), quoted);
  // SQLite reads the quoted text back as the very name.
  auto db = std::make_unique<Db>();
  QVERIFY(db->open(m_dir.filePath(QStringLiteral("quoting.db"))));
  QVERIFY(db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (%1 TEXT)").arg(quoted)));
  Query q = db->query(QStringLiteral("SELECT %1 AS n FROM t").arg(quoted));
  QVERIFY2(q.isValid(), qPrintable(q.error()));
  QCOMPARE(q.columnName(0), QStringLiteral("n"));
  QVERIFY(db->exec(QStringLiteral("DROP TABLE t")));
}

void TestAllowLists::projectTables() {
  QCOMPARE(StoryTables::projectTables().size(), std::size_t(7));
  QCOMPARE(StoryTables::projectTableNames().size(), 7);
  bool first = true;
  for (const StoryTables::ProjectTable& t : StoryTables::projectTables()) {
    // The project row first; every other table belongs to a project by Narvex_id.
    expectColumns(QLatin1String(t.table),
                  first ? QStringList{QStringLiteral("id")}
                        : QStringList{QStringLiteral("id"), QStringLiteral("Narvex_id")});
    first = false;
  }
}

void TestAllowLists::editableTexts() {
  for (const StoryTables::EditableText& t : StoryTables::editableTexts())
    expectColumns(QLatin1String(t.table), t.match + t.texts);
  expectColumns(QLatin1String(StoryTables::EditedTexts),
                {QStringLiteral("TableName"), QStringLiteral("RowId")});
}

void TestAllowLists::catalogNames() {
  for (const QString& table : CatalogNames::helpTables())
    expectColumns(table, {QStringLiteral("caption")});
  for (const QString& table : CatalogNames::storyPointTables())
    expectColumns(table, {QStringLiteral("dictionary")});
  // Each text column is the text of some help table.
  for (const QString& column : CatalogNames::textColumns()) {
    bool found = false;
    for (const QString& table :
         CatalogNames::helpTables() + QStringList{QStringLiteral("Dictionary")})
      found = found || columns(table).contains(column.toLower());
    QVERIFY2(found, qPrintable(column));
  }
  // Every table is the catalogue's, a project's or the editor's notes.
  QStringList tables = m_schema.keys();
  tables.removeIf([](const QString& t) { return t.startsWith(QLatin1String("sqlite_")); });
  for (const QString& table : CatalogNames::catalogueTables() + StoryTables::projectTableNames() +
                                  QStringList{QLatin1String(StoryTables::EditedTexts)}) {
    QVERIFY2(tables.removeAll(table.toLower()) == 1, qPrintable(table));
  }
  QCOMPARE(tables, QStringList{});
}

void TestAllowLists::boundColumns() {
  QVERIFY(!BoundColumns::tables().isEmpty());
  for (const BoundColumns::Table& t : BoundColumns::tables())
    expectColumns(t.name, t.columns + QStringList{t.keyColumn});
}

QTEST_GUILESS_MAIN(TestAllowLists)
#include "tst_allowlists.moc"
