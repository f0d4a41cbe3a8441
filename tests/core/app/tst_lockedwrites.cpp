// Writes that another program's lock stops. A commit that another program's reader stops
// ends its transaction whole: the connection is never left inside it, other programs use the
// file again at once, and the next write reaches the file. A change that a lock stops is told
// in words: what was not done, why, what stays and what to do.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/Transaction.h"
#include "core/document/ProjectDocument.h"
#include "core/genre/GenreStore.h"
#include "core/model/Narvex.h"
#include "core/pages/CatalogEdit.h"
#include "core/questions/ExampleAdoption.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
enum class Writer { Transaction, Nested, CatalogEdit, Document, Insert };

// The words of a change another program's lock stopped, spelt out.
QString lockedWords(const QString& notDone, const QString& kept) {
  return notDone +
         QStringLiteral(
             " now: another program is using the story file (a backup or sync "
             "program, a database viewer, or Narvex open a second time). ") +
         kept + QStringLiteral(" Try again in a moment, or close the other program first.");
}

const QString kTypedKept = QStringLiteral("Nothing you typed is lost: it is still here.");
}  // namespace

Q_DECLARE_METATYPE(Writer)

class TestLockedWrites : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void commitStoppedByAReaderEndsWhole_data();
  void commitStoppedByAReaderEndsWhole();
  void strayTransactionIsEndedAndTheWriteRefused();
  void lockedChangeIsToldInWords_data();
  void lockedChangeIsToldInWords();

private:
  // Writes value through the writer on the program's connection; true when it says stored.
  bool write(Writer writer, const QString& value);
  // The value the writer stores, read through a connection of its own.
  QString readBack(Writer writer);
  // Another program's connection to the file, waiting only a moment for a lock.
  std::unique_ptr<Db> otherConnection();
  QTemporaryDir m_dir;
  int m_files = 0;
  QString m_knowledge;
  qint64 m_knowledgeId = 0;
  std::optional<ProcessState> m_state;
};

// A copy of the catalogue fixture with project 1 as Globals::db, waiting only a moment for
// another program's lock as the window's connection does.
void TestLockedWrites::init() {
  m_state.emplace();
  Globals::db =
      TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("f%1.db").arg(++m_files)), "k");
  QVERIFY(Globals::db);
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, 'One')")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 1;
  Globals::mf = std::make_unique<MyFunctions>();
  Query first =
      Globals::db->query(QStringLiteral("SELECT id, caption FROM Dictionary ORDER BY id LIMIT 1"));
  QVERIFY(first.next());
  m_knowledgeId = first.value(0).toLongLong();
  m_knowledge = first.value(1).toString();
  Globals::db->setBusyTimeout(Db::ShortBusyTimeoutMs);
}

void TestLockedWrites::cleanup() {
  Globals::nx.reset();
  Globals::db.reset();
  m_state.reset();
}

std::unique_ptr<Db> TestLockedWrites::otherConnection() {
  auto db = std::make_unique<Db>();
  if (!db->open(Globals::db->databaseFile(), "k", true)) return nullptr;
  db->setBusyTimeout(Db::ShortBusyTimeoutMs);
  return db;
}

bool TestLockedWrites::write(Writer writer, const QString& value) {
  Db& db = *Globals::db;
  const QString update = QStringLiteral("UPDATE Narvex SET SDTitle=? WHERE id=1");
  switch (writer) {
    case Writer::Transaction: {
      Transaction transaction(db);
      return transaction.begin() && runChange(db, update, {value}) && transaction.commit();
    }
    case Writer::Nested: {
      Transaction outer(db);
      if (!outer.begin()) return false;
      {
        Transaction inner(db);
        if (!inner.begin() || !runChange(db, update, {value}) || !inner.commit()) return false;
      }
      return outer.commit();
    }
    case Writer::CatalogEdit: {
      // The row as the help panel's load named it.
      const HelpRequest request{{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                {QStringLiteral("FieldVal"), m_knowledge},
                                {QStringLiteral("id"), m_knowledgeId}};
      return CatalogEdit::write(db, request, m_knowledge, value).ok();
    }
    case Writer::Document: {
      ProjectDocument* document = ProjectDocument::current();
      if (!document) return false;
      document->setValue(1, QStringLiteral("sp1Headline"), value);
      ProjectDocument::Snapshot snapshot = document->changes();
      if (!ProjectDocument::store(db, snapshot)) return false;
      document->stored(snapshot);
      return true;
    }
    case Writer::Insert: {
      const RecordingNarvexView view;
      Globals::nx = std::make_shared<Narvex>();
      Globals::nx->StoryData[0] = value;
      return Globals::nx->InsertData();
    }
  }
  return false;
}

QString TestLockedWrites::readBack(Writer writer) {
  const std::unique_ptr<Db> reader = otherConnection();
  if (!reader) return QStringLiteral("<not opened>");
  QString sql;
  QVariantList values;
  switch (writer) {
    case Writer::Transaction:
    case Writer::Nested:
      sql = QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1");
      break;
    case Writer::CatalogEdit:
      sql = QStringLiteral("SELECT note FROM Dictionary WHERE id=?");
      values = {m_knowledgeId};
      break;
    case Writer::Document:
      sql = QStringLiteral(
          "SELECT sp1Headline FROM StoryDevelopment WHERE Narvex_id=1 AND "
          "Throughline_id=1");
      break;
    case Writer::Insert:
      sql = QStringLiteral("SELECT SDTitle FROM Narvex WHERE id<>1 ORDER BY id DESC LIMIT 1");
      break;
  }
  Query q = reader->query(sql, values);
  if (q.next()) return q.value(0).toString();
  return q.failed() ? QStringLiteral("<failed: %1>").arg(q.error()) : QStringLiteral("<no row>");
}

void TestLockedWrites::commitStoppedByAReaderEndsWhole_data() {
  QTest::addColumn<Writer>("writer");
  QTest::newRow("transaction") << Writer::Transaction;
  QTest::newRow("transaction inside another") << Writer::Nested;
  QTest::newRow("help editor's text") << Writer::CatalogEdit;
  QTest::newRow("project document") << Writer::Document;
  QTest::newRow("insert of a project") << Writer::Insert;
}

// Another program holds a read transaction: the commit that needs the exclusive lock fails
// and says so, and nothing of it stays behind: no transaction, no lock that keeps the other
// program from writing or reading. Once the reader ends, the next write reaches the file.
void TestLockedWrites::commitStoppedByAReaderEndsWhole() {
  QFETCH(Writer, writer);
  RecordingMessages messages;
  const QString before = readBack(writer);
  const std::unique_ptr<Db> reader = otherConnection();
  QVERIFY(reader);
  QVERIFY(reader->exec(QStringLiteral("BEGIN; SELECT count(*) FROM Narvex;")));

  QVERIFY(!write(writer, QStringLiteral("stopped")));
  QVERIFY(!Globals::db->inTransaction());
  if (writer == Writer::Insert) QCOMPARE(Globals::nx->id, qint64(0));
  {
    // Another program takes the write lock and reads at once.
    const std::unique_ptr<Db> other = otherConnection();
    QVERIFY(other);
    QVERIFY2(other->exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(other->errorText()));
    QVERIFY(other->exec(QStringLiteral("ROLLBACK")));
  }
  QCOMPARE(readBack(writer), before);

  QVERIFY(reader->exec(QStringLiteral("COMMIT")));
  messages.clear();
  QVERIFY(write(writer, QStringLiteral("stored")));
  QVERIFY(!Globals::db->inTransaction());
  QCOMPARE(readBack(writer), QStringLiteral("stored"));
  QCOMPARE(messages.messages(), QStringList());
}

// A connection found inside a transaction that no Transaction began (what a fault elsewhere
// would leave) takes no write into it: that transaction is rolled back, the write is refused
// with a message that says so, and the next write goes through.
void TestLockedWrites::strayTransactionIsEndedAndTheWriteRefused() {
  Db& db = *Globals::db;
  const QString update = QStringLiteral("UPDATE Narvex SET SDTitle=? WHERE id=1");
  for (const bool throughTransaction : {true, false}) {
    QVERIFY(db.exec(QStringLiteral("BEGIN; UPDATE Narvex SET SDTitle='stray' WHERE id=1")));
    if (throughTransaction) {
      Transaction transaction(db);
      QVERIFY(!transaction.begin());
      QCOMPARE(transaction.error(), Transaction::strayMessage());
    } else {
      const OpResult refused = runChange(db, update, {QStringLiteral("refused")});
      QVERIFY(!refused);
      QCOMPARE(refused.message(), Transaction::strayMessage());
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(readBack(Writer::Transaction), QStringLiteral("One"));
    QVERIFY(write(Writer::Transaction, QStringLiteral("One")));
    QCOMPARE(readBack(Writer::Transaction), QStringLiteral("One"));
  }
}

void TestLockedWrites::lockedChangeIsToldInWords_data() {
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("message");
  QTest::newRow("Insert!") << "insert"
                           << lockedWords(QStringLiteral("The project could not be saved"),
                                          kTypedKept);
  QTest::newRow("Add genre!") << "add genre"
                              << lockedWords(QStringLiteral("The genre could not be saved"),
                                             QStringLiteral("Nothing you chose is lost: it is "
                                                            "still chosen, to be tried again."));
  QTest::newRow("remove genre") << "remove genre"
                                << lockedWords(QStringLiteral("The genre could not be removed"),
                                               QStringLiteral("It is still there, as it was."));
  QTest::newRow("Use complete narvex!")
      << "use example"
      << lockedWords(QStringLiteral("The story example's narvex could not be used"),
                     QStringLiteral("Your project has not been changed."));
  QTest::newRow("a change nobody named")
      << "unnamed" << lockedWords(QStringLiteral("Your change could not be saved"), kTypedKept);
  // A hold's owner tells the failure with what becomes of its change.
  QTest::newRow("held") << "held"
                        << "DB Error: database is locked";
  QTest::newRow("other failures keep their message") << "not locked"
                                                     << "DB Error: disk I/O error";
}

// Another program holds the write lock: each change says in words what was not done, why,
// what stays and what to do, and nothing of it is stored, not even a part.
void TestLockedWrites::lockedChangeIsToldInWords() {
  QFETCH(QString, call);
  QFETCH(QString, message);
  Db& db = *Globals::db;
  QVERIFY(
      db.exec(QStringLiteral("INSERT INTO StorySGGenres (id, maingenre, pattern, SGGenre_id, "
                             "Narvex_id, Throughline_id) VALUES (5, 0, '', 1, 1, 1)")));
  QVERIFY(db.exec(QStringLiteral(
      "INSERT INTO NXAnalyses (id, Caption, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, "
      "SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (12, 'Alpha', '2-1-1-2', "
      "'2-2-2-2', '1-2-3-4', '4-1-1-1', '3-1-1-1', '2-2-2-1', '4-3-2-1', '1-3-2-4', '2-4-1-3', "
      "'3-1-4-2')")));
  const qint64 exampleId = 12;
  const auto content = [&db] {
    Query q = db.query(QStringLiteral(
        "SELECT (SELECT group_concat(id || ':' || coalesce(SDTitle, '') || ':' || "
        "coalesce(Q1MC, '')) FROM Narvex) || '|' || (SELECT group_concat(id || ':' || "
        "SGGenre_id) FROM StorySGGenres) || '|' || (SELECT count(*) FROM StoryDevelopment)"));
    return q.next() ? q.value(0).toString() : q.error();
  };
  const QString before = content();

  const std::unique_ptr<Db> other = otherConnection();
  QVERIFY(other);
  QVERIFY(other->exec(QStringLiteral("BEGIN IMMEDIATE")));
  RecordingMessages messages;
  if (call == QLatin1String("insert")) {
    const RecordingNarvexView view;
    Globals::nx = std::make_shared<Narvex>();
    Globals::nx->StoryData[0] = QStringLiteral("New");
    QVERIFY(!Globals::nx->InsertData());
    QCOMPARE(Globals::nx->id, qint64(0));
  } else if (call == QLatin1String("add genre")) {
    GenreStore::GenreChoice choice;
    choice.storyId = 1;
    choice.throughlineId = 2;
    choice.genreId = 2;
    choice.mainGenre = true;
    choice.pattern = QStringLiteral("0-0-1-0-1-0");
    QVERIFY(!GenreStore::DBSaveGenre(choice));
  } else if (call == QLatin1String("remove genre")) {
    QVERIFY(!GenreStore::DBRemoveGenre(5));
  } else if (call == QLatin1String("use example")) {
    QVERIFY(!ExampleAdoption::UseNarvex(exampleId));
  } else if (call == QLatin1String("unnamed")) {
    reportChangeError(QStringLiteral("database is locked"));
  } else if (call == QLatin1String("held")) {
    HeldMessages held;
    reportChangeError(QStringLiteral("database is locked"));
    QCOMPARE(held.texts(), QStringList{message});
    QCOMPARE(messages.messages(), QStringList());
    return;
  } else {
    const LockedChange locked(QStringLiteral("Not this"), QStringLiteral("nor this."));
    reportChangeError(QStringLiteral("disk I/O error"));
  }
  QCOMPARE(messages.messages(), QStringList{message});
  QVERIFY(!db.inTransaction());
  QVERIFY(other->exec(QStringLiteral("ROLLBACK")));
  QCOMPARE(content(), before);
}

QTEST_GUILESS_MAIN(TestLockedWrites)
#include "tst_lockedwrites.moc"
