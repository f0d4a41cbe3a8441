// The database maintenance tool on real SQLCipher files in an isolated data folder: the
// backup name, backups that keep the encryption, encrypting and decrypting the local
// database in place, and cancels and failures that leave the file as it was.
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/AppConfig.h"
#include "core/app/AppPaths.h"
#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/DbMaintenance.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// The key the application would encrypt with, whether or not the current file is encrypted.
// EncDecDB::connectionKey() differs: it is empty when the installed database is plain.
QByteArray databaseKey() {
  return EncDecDB::DecryptF(AppConfig::value(AppConfig::Key::DbKeyDigits)).toLatin1();
}

// A file that cannot be read gives an empty array, which never equals a real SHA-256 hash of 32
// bytes.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The SQLite header is 16 bytes including its closing zero, so the length is passed explicitly to
// keep that zero in the comparison. A file that does not open counts as not plain.
bool isPlainFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The number of rows of table, or -1 when the file does not open with key.
qint64 rowsWith(const QString& path, const QByteArray& key, const QString& table) {
  Db db;
  if (!db.open(path, key, true)) return -1;
  // Opening does not prove the key; a wrong one shows only when this first read fails, which gives
  // -1. The table name is joined into the text because SQL cannot bind identifiers.
  Query q = db.query(QStringLiteral("SELECT count(*) FROM ") + table);
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Returns the version number stored inside the database file, or -1 when the file cannot be read
// with key.
qint64 userVersion(const QString& path, const QByteArray& key) {
  Db db;
  if (!db.open(path, key, true)) return -1;
  Query q = db.query(QStringLiteral("PRAGMA user_version"));
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Major and minor are written without a separator in backup names, hence "v35".
const DbMaintenance::Version kVersion{3, 5};
}  // namespace

// The tests share one installed database, opened in initTestCase and reached through Globals::db.
// A test must therefore leave it as found: the in-place test changes the encryption twice to
// return to the starting state, and the fault-injection test works on a file of its own.
class TestDbMaintenance : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void backupFileName_data();
  void backupFileName();
  void backupKeepsEncryption();
  void cancelLeavesFileUnchanged();
  void failedBackupIsReported();
  void unknownStaging();
  void encryptAndDecryptInPlace();
  void changeEncryptionFailsCleanly();

private:
  QString dbPath() const { return Globals::db->databaseFile(); }
  // One output folder for the whole run. Qt Test runs slots in declaration order, and
  // backupKeepsEncryption expects to find only its own file here, so tests that leave files in
  // this folder must be declared after it.
  QTemporaryDir m_out;
  // Counts the quit requests that the handler set in initTestCase receives; init sets it back to
  // zero.
  int m_quits = 0;
  std::optional<ProcessState> m_state;
};

void TestDbMaintenance::initTestCase() {
  // Must come before dbConnect, which would otherwise work in the regular data folder.
  TestEnv::isolateDataDir();
  RecordingMessages messages;
  EncDecDB::dbConnect();
  QVERIFY(Globals::db && Globals::db->isOpen());
  QVERIFY2(messages.entries().isEmpty(), qPrintable(messages.messages().join('\n')));
  // Reading rows through a separate connection shows that the key fits, which a successful open
  // alone does not.
  QVERIFY(rowsWith(dbPath(), EncDecDB::connectionKey(), QStringLiteral("sqlite_master")) > 0);
  QVERIFY(!databaseKey().isEmpty());
  // Stands in for ending the application, so that PerformEncDec returns and the test can look at
  // the result.
  DbMaintenance::setQuitHandler([this] { ++m_quits; });
}

void TestDbMaintenance::init() {
  m_state.emplace();
  m_quits = 0;
}

void TestDbMaintenance::cleanup() { m_state.reset(); }

void TestDbMaintenance::backupFileName_data() {
  QTest::addColumn<QString>("dbName");
  QTest::addColumn<QDateTime>("at");
  QTest::addColumn<QString>("expected");
  QTest::newRow("shipped build") << "Narvex_ENC.db" << QDateTime(QDate(2025, 3, 7), QTime(9, 5))
                                 << "Narvex_ENC_v35_202503070905.db";
  QTest::newRow("testing build, evening")
      << "Narvex_DEC.db" << QDateTime(QDate(2025, 12, 31), QTime(23, 59))
      << "Narvex_DEC_v35_202512312359.db";
  // Everything from the first dot on is dropped, not just the extension: "a.b.db" leaves "a".
  QTest::newRow("part before the first dot")
      << "a.b.db" << QDateTime(QDate(2025, 1, 2), QTime(0, 0)) << "a_v35_202501020000.db";
  // Month, day, hour and minute are padded to two digits, but the year is not: 999, 01, 02, 03, 04
  // become 99901020304.
  QTest::newRow("year as many digits as it has")
      << "N.db" << QDateTime(QDate(999, 1, 2), QTime(3, 4))
      << "N_v35_9990102"
         "0304.db";
}

void TestDbMaintenance::backupFileName() {
  QFETCH(QString, dbName);
  QFETCH(QDateTime, at);
  QFETCH(QString, expected);
  QCOMPARE(DbMaintenance::backupFileName(dbName, kVersion, at), expected);
}

void TestDbMaintenance::backupKeepsEncryption() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  // A fixed clock makes the proposed name predictable. The 59 seconds are cut off, not rounded, so
  // the name ends in 0905.
  Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 59)));
  const QString target = m_out.filePath(QStringLiteral("backup.db"));
  QFile old(target);  // an existing file is replaced
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("not a database");
  old.close();
  // The answer is queued beforehand; the save dialog requested during the backup takes it.
  files.choose(target);
  const QByteArray before = fileHash(dbPath());

  QVERIFY(DbMaintenance::BackupSQLiteDB(kVersion));
  QCOMPARE(files.requests().size(), 1);
  QCOMPARE(files.requests()[0].proposedName,
           EncDecDB::dbName().section('.', 0, 0) + QStringLiteral("_v35_202503070905.db"));
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(fileHash(dbPath()), before);

  const QByteArray key = EncDecDB::connectionKey();
  const QString table = QStringLiteral("sqlite_master");
  QCOMPARE(rowsWith(target, key, table), rowsWith(dbPath(), key, table));
  QCOMPARE(userVersion(target, key), userVersion(dbPath(), key));
  // Holds for either kind of build: an empty connection key must give a plain backup, any other
  // key an encrypted one.
  QCOMPARE(isPlainFile(target), key.isEmpty());
  // An encrypted backup must also refuse to be read without a key.
  if (!key.isEmpty()) QCOMPARE(rowsWith(target, {}, table), -1);
  const QDir dir(m_out.path());
  // Hidden files are listed too, so a temporary file left by the backup would show up.
  QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("backup.db")});
}

void TestDbMaintenance::cancelLeavesFileUnchanged() {
  // The staging value names the state the database is in now: 1 means encrypted, so the tool
  // offers to decrypt; 0 means plain, so it offers to encrypt.
  const int staging = Globals::db->hasEncryptionKey() ? 1 : 0;
  const QByteArray before = fileHash(dbPath());
  {  // cancel in the question: no file dialog
    RecordingFileDialogs files;
    RecordingMessages messages;
    messages.queue(MessageService::Answer::Cancel);
    DbMaintenance::PerformEncDec(staging, kVersion);
    QCOMPARE(messages.entries().size(), 1);
    QVERIFY(files.requests().isEmpty());
  }
  {  // cancel in the save dialog
    RecordingFileDialogs files;
    RecordingMessages messages;
    messages.queue(MessageService::Answer::Action);
    files.cancel();
    DbMaintenance::PerformEncDec(staging, kVersion);
    // The question is the only message: cancelling the save dialog is not reported as an error.
    QCOMPARE(messages.entries().size(), 1);
    QCOMPARE(files.requests().size(), 1);
  }
  QCOMPARE(fileHash(dbPath()), before);
  QCOMPARE(m_quits, 0);
  QVERIFY(rowsWith(dbPath(), EncDecDB::connectionKey(), QStringLiteral("sqlite_master")) > 0);
}

void TestDbMaintenance::failedBackupIsReported() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  const QByteArray before = fileHash(dbPath());
  // The parent folders do not exist, so the backup file cannot be created.
  files.choose(m_out.filePath(QStringLiteral("missing/folder/b.db")));
  QVERIFY(!DbMaintenance::BackupSQLiteDB(kVersion));
  QCOMPARE(messages.entries().size(), 1);
  QVERIFY2(messages.entries()[0].message.startsWith(
               QStringLiteral("Failed to create backup database. Error: ")),
           qPrintable(messages.entries()[0].message));
  // Nothing of the key shows in the message.
  QVERIFY(!messages.entries()[0].message.contains(QString::fromLatin1(databaseKey())));

  // In the tool, a failed backup ends it without a change.
  messages.clear();
  messages.queue(MessageService::Answer::Action);
  files.choose(m_out.filePath(QStringLiteral("missing/folder/b.db")));
  DbMaintenance::PerformEncDec(Globals::db->hasEncryptionKey() ? 1 : 0, kVersion);
  // The question comes first, then the report of the failed backup; no notice of a finished change
  // follows.
  QCOMPARE(messages.entries().size(), 2);
  QCOMPARE(fileHash(dbPath()), before);
  QCOMPARE(m_quits, 0);
}

void TestDbMaintenance::unknownStaging() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  // Only 0 and 1 are known states. Another value ends in a message before a file dialog is opened.
  DbMaintenance::PerformEncDec(2, kVersion);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Ooops - I don't know this: 2")});
  QVERIFY(files.requests().isEmpty());
}

void TestDbMaintenance::encryptAndDecryptInPlace() {
  const QByteArray key = databaseKey();
  const QString path = dbPath();
  const QString table = QStringLiteral("sqlite_master");
  // Object count and version are taken before the first change and serve as the reference for both
  // rounds.
  const qint64 objects = rowsWith(path, EncDecDB::connectionKey(), table);
  const qint64 version = userVersion(path, EncDecDB::connectionKey());
  // A newly created database has version 0, so with a reference of 0 a change that lost the
  // version would go unnoticed.
  QVERIFY(version > 0);

  // Whichever state the build installed, change it and change it back.
  const QList<int> order = Globals::db->hasEncryptionKey() ? QList<int>{1, 0} : QList<int>{0, 1};
  int step = 0;
  for (const int staging : order) {
    const bool encrypt = staging == 0;
    // A name of its own for each round, step1.db and step2.db, keeps the second backup from
    // replacing the first.
    const QString backup = m_out.filePath(QStringLiteral("step%1.db").arg(++step));
    RecordingFileDialogs files;
    RecordingMessages messages;
    messages.queue(MessageService::Answer::Action);
    files.choose(backup);
    m_quits = 0;
    DbMaintenance::PerformEncDec(staging, kVersion);

    // The question, then the notice that the change is done; a failure report would show up in the
    // second place and fail the text checks below.
    QCOMPARE(messages.entries().size(), 2);
    const auto& question = messages.entries()[0];
    QCOMPARE(question.icon, MessageDialog::Icon::Caution);
    QVERIFY(question.cancelShown);
    if (encrypt) {
      QCOMPARE(question.message, QStringLiteral("Encrypt database and quit"));
      QCOMPARE(question.action, QStringLiteral("Encrypt and quit!"));
      QVERIFY(question.explanation.contains(QStringLiteral("(DEPLOYMENT)")));
      QVERIFY(question.explanation.contains(QStringLiteral("step.\n\nIf you press 'Encrypt'")));
      QCOMPARE(messages.entries()[1].message,
               QStringLiteral("Database was encrypted. Please set constant Staging to 1. "
                              "Quitting the app now..."));
    } else {
      QCOMPARE(question.message, QStringLiteral("Decrypt database and quit"));
      QCOMPARE(question.action, QStringLiteral("Decrypt and quit!"));
      QCOMPARE(question.explanation,
               QStringLiteral("After quitting the debug mode, set Staging to 0 (TESTING)\n\nIf "
                              "you press 'Decrypt', a dialog to backup your db as encrypted "
                              "database will appear before Decryption."));
      QCOMPARE(messages.entries()[1].message,
               QStringLiteral("Database was decrypted. Please set constant Staging to 0. "
                              "Quitting the app now..."));
    }
    QCOMPARE(m_quits, 1);

    // The file opens only with the key after encrypting, only without after decrypting.
    QCOMPARE(isPlainFile(path), !encrypt);
    // Both keys are tried in both rounds: after encrypting, the real key gives the count and the
    // empty key -1, and after decrypting it is the other way round.
    QCOMPARE(rowsWith(path, key, table), encrypt ? objects : -1);
    QCOMPARE(rowsWith(path, {}, table), encrypt ? -1 : objects);
    QCOMPARE(userVersion(path, encrypt ? key : QByteArray()), version);
    // The connection stays usable on the new file.
    QCOMPARE(Globals::db->hasEncryptionKey(), encrypt);
    // Runs on the application's own connection, which the test has not reopened, whereas the
    // helpers above open new ones.
    Query q = Globals::db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), objects);
    // The backup was taken before the change, in the state the file had then.
    QCOMPARE(isPlainFile(backup), encrypt);
    QCOMPARE(rowsWith(backup, encrypt ? QByteArray() : key, table), objects);
    // Nothing is left beside the database.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
  }
}

void TestDbMaintenance::changeEncryptionFailsCleanly() {
  const QString path = m_out.filePath(QStringLiteral("fail.db"));
  const QByteArray key = databaseKey();
  {
    Db seed;  // small, so that the many rounds below stay quick
    QVERIFY(seed.open(path, key));
    // AUTOINCREMENT makes SQLite add its internal sqlite_sequence table, so the change has to cope
    // with more than ordinary tables. The version is set so that its survival can be checked.
    QVERIFY(seed.exec(
        QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT, t TEXT);"
                       "CREATE TABLE b (x INTEGER); INSERT INTO a (t) VALUES ('one'), ('two');"
                       "INSERT INTO b VALUES (1); PRAGMA user_version = %1;")
            .arg(EncDecDB::ProgramUserVersion)));
  }
  Db db;
  QVERIFY(db.open(path, key, true));
  // Fail each statement of the change in turn (on any connection): a failed change leaves
  // the file as it was and the connection usable; one that absorbed the failure is
  // complete. The loop ends with the first change that ran fewer statements than n.
  for (int n = 1;; ++n) {
    // A bound for the open-ended loop, in case the hook should fire in every round.
    QVERIFY2(n < 1000, "the change never ended");
    const bool keyed = db.hasEncryptionKey();
    // The target is always the opposite of the present state. A change that succeeds despite the
    // injected failure turns the direction round for the next n; a failed one is followed by the
    // same direction.
    const QByteArray target = keyed ? QByteArray() : key;
    const QByteArray before = fileHash(path);
    Db::failNthStatement(n);
    const OpResult result = DbMaintenance::changeEncryption(db, target);
    const bool ok = result.ok();
    const QString error = result.message();
    bool fired = true;
    // Finds out whether the change used up the injected failure. If it ran 15 statements with n =
    // 20, the hook is still armed and the fifth SELECT fails, so fired becomes false. If the
    // failure was already spent, the probes pass and fired stays true.
    for (int i = 0; i < n && fired; ++i) {
      if (!db.exec(QStringLiteral("SELECT 1")))
        fired = db.errorText() != QStringLiteral("injected failure");
    }
    // Disarms the hook before the checks, whose own statements would otherwise be counted.
    Db::failNthStatement(0);
    const QString where = QStringLiteral("failing statement %1: %2").arg(n).arg(error);
    QVERIFY(db.isOpen());
    Query q = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    QVERIFY2(q.next(), qPrintable(where));
    if (ok) {
      QVERIFY2(isPlainFile(path) == target.isEmpty(), qPrintable(where));
      QCOMPARE(userVersion(path, target), EncDecDB::ProgramUserVersion);
      QCOMPARE(db.hasEncryptionKey(), !target.isEmpty());
    } else {
      QVERIFY2(!error.isEmpty(), qPrintable(where));
      // The hash compares the whole file, so even a harmless-looking rewrite after a failure would
      // be noticed.
      QVERIFY2(fileHash(path) == before, qPrintable(where));
      QCOMPARE(db.hasEncryptionKey(), keyed);
    }
    if (!fired) {
      // Nothing was injected into this round, so the change has no excuse to fail.
      QVERIFY2(ok, qPrintable(where));
      // Guards against an empty success: a change that ended after a handful of statements would
      // have tested hardly any failure points.
      QVERIFY(n > 10);
      break;
    }
  }
  // After the many failed rounds, no hidden file whose name starts with ".fail" may remain beside
  // the database.
  QCOMPARE(QDir(m_out.path()).entryList({QStringLiteral(".fail*")}, QDir::Files | QDir::Hidden),
           QStringList());
}

QTEST_GUILESS_MAIN(TestDbMaintenance)
#include "tst_dbmaintenance.moc"
