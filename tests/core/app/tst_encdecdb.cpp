// Opening, installing, checking and upgrading the local story database, on real files in
// an isolated per-user data folder.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/AppConfig.h"
#include "core/app/AppPaths.h"
#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/DbUpgrade.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/app/Log.h"
#include "core/app/StoryTables.h"
#include "core/pages/CatalogEdit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

// The tests put files into the per-user data folder or leave it empty, run EncDecDB::dbConnect or
// DbUpgrade::upgrade, and then compare what can be seen from outside: log lines, messages shown,
// Globals, and the bytes and names of the files left. RecordingMessages and LogCapture are made
// before the call under test, since they have to be in place when it speaks. Tables of rows ending
// in _data feed the test of the same name, and init and cleanup run around each row, so rows share
// no files.
class TestEncDecDB : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();

  void keyCipher();
  void addNull_data();
  void addNull();
  void firstStartInstalls_data();
  void firstStartInstalls();
  void failedInstallSaysWhyAndQuits_data();
  void failedInstallSaysWhyAndQuits();
  void firstStartMakesFoldersOfTheUserAlone_data();
  void firstStartMakesFoldersOfTheUserAlone();
  void progressLinesOnlyWhenAsked_data();
  void progressLinesOnlyWhenAsked();
  void userVersion_data();
  void userVersion();
  void unreadableFileIsLeftAlone_data();
  void unreadableFileIsLeftAlone();
  void unreadableVersionUpgrades();
  void upgradeKeepsProjectsAndEdits();
  void upgradeCarriesOnlyEditedTexts();
  void failedUpgradeLeavesFile();
  void upgradeFailsCleanlyAtEachStatement();
  void olderShippedFileEndsCurrent();
  void lockedFileWaitsForTheLock();
  void staleUpgradeTemporariesAreCleared();

private:
  // Optional so that init can make a new one for a test and cleanup can end it, instead of one
  // lasting as long as the test object.
  std::optional<ProcessState> m_state;
};

namespace {
QByteArray g_resources;

// The program's schema version and one a step older, which the opening upgrades.
constexpr qint64 kCurrent = EncDecDB::ProgramUserVersion;
// Tests write this number over the one in a copy of the shipped file. Such a file is older by its
// number alone; its tables are the shipped ones unless the test changes them too.
constexpr qint64 kOlder = EncDecDB::ProgramUserVersion - 1;
// The version text, and its number, that the opening leaves for a file of the program's
// version.
QString currentText() { return TestEnv::programDbVersionText(); }

QString dataDir() { return AppPaths::dataDir(); }
// Built anew at each call, not kept: one test moves XDG_DATA_HOME while it runs, and a stored path
// would go on naming the earlier folder.
QString dbPath() { return dataDir() + QLatin1Char('/') + EncDecDB::dbNameFor(EncDecDB::Staging); }

// A file that can't be opened gives an empty array, so two missing files would compare as equal. A
// test that compares hashes needs another check that the file is there.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens a connection apart from Globals::db, or gives null if the file can't be opened. Set-up
// code lets it go out of scope before the opening runs; lockedFileWaitsForTheLock keeps it on
// purpose, to hold the lock.
std::unique_ptr<Db> openUser(const QString& path = dbPath()) {
  auto db = std::make_unique<Db>();
  if (!db->open(path, EncDecDB::connectionKey(), true)) return nullptr;
  return db;
}

// A copy of the shipped file in the product folder with the given user_version.
bool placeUserFile(qint64 version) {
  QDir().mkpath(dataDir());
  if (!DbUpgrade::copyInto(TestEnv::shippedDbFile(), dbPath())) return false;
  // The connection is local and ends with the function, so the caller finds a finished file that
  // nobody holds open.
  auto db = openUser();
  return db && db->exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Gives the first column of the first row as a number. No row and a failed query both give -1,
// while a NULL or a text that is no number gives 0, so an expected 0 does not prove that a number
// was stored.
qint64 single(Db& db, const QString& sql, const QVariantList& values = {}) {
  Query q = db.query(sql, values);
  return q.next() ? q.value(0).toLongLong() : -1;
}

QString text(Db& db, const QString& sql, const QVariantList& values = {}) {
  Query q = db.query(sql, values);
  return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Every row of a table as text, in id order.
QStringList dump(Db& db, const QString& table) {
  // The table name is put into the text because SQL takes no bound value for a name. The order by
  // id makes two dumps comparable line by line, and the column names in the cells make a renamed,
  // added or moved column show as a difference as well.
  Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
  QStringList rows;
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.columnCount(); ++i) {
      cells << q.columnName(i) + QLatin1Char('=') + q.value(i).toString();
    }
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

// Finds names such as story_backup_2026-03-04_050607.db. A folder that doesn't exist gives an
// empty list, as does one without backups.
QStringList backups() {
  return QDir(dataDir()).entryList({QStringLiteral("*_backup_*")}, QDir::Files);
}

// The order counts: firstStartInstalls expects these lines one after the other, and
// progressLinesOnlyWhenAsked takes the second as its sample. The second line belongs to a fresh
// install too, because there is no file to remove then.
const QStringList kInstall{
    QStringLiteral("Try to remove db-file so that copy doesn't run into an error"),
    QStringLiteral("While copying db-file, couldn't remove the db-file. Perhaps fresh install?"),
    QStringLiteral("Finally trying to copy the db-file"),
};
}  // namespace

void TestEncDecDB::initTestCase() {
  // Has to come before anything that uses dataDir(): cleanup deletes that folder with all it
  // holds, which must never be the folder of the person running the tests.
  TestEnv::isolateDataDir();
  g_resources = qgetenv("NARVEX_RESOURCES");
  QVERIFY(!g_resources.isEmpty());
  AppConfig::reload();  // settings stay loaded when a test moves the resource folder
  QVERIFY(QFile::exists(TestEnv::shippedDbFile()));
}

void TestEncDecDB::init() { m_state.emplace(); }

// Also runs after a failed test. Removing the whole folder gives the next row a true first start;
// the "no folder" row of firstStartInstalls depends on that.
void TestEncDecDB::cleanup() {
  m_state.reset();
  QDir(dataDir()).removeRecursively();
}

void TestEncDecDB::keyCipher() {
  const QString digits = AppConfig::value(AppConfig::Key::DbKeyDigits);
  const QString cipher = AppConfig::value(AppConfig::Key::DbCipherKey);
  // A character takes three digits, so 36 digits make the 12 characters checked below. The number
  // is the character's code plus the code of the cipher character at the same place: 65 with a
  // cipher code of 98 would be written as 163.
  QCOMPARE(digits.size(), 36);
  QCOMPARE(cipher.size(), 16);
  const QString key = EncDecDB::GetEncryptionKey();
  QCOMPARE(key.size(), 12);
  QCOMPARE(key, EncDecDB::DecryptF(digits));
  QCOMPARE(EncDecDB::EncryptF(key), digits);
  if (EncDecDB::Staging == 1)
    QCOMPARE(EncDecDB::connectionKey(), key.toLatin1());
  else
    QVERIFY(EncDecDB::connectionKey().isEmpty());

  // Past the sixteenth character the cipher key starts again at its first.
  const QString longText = QStringLiteral("The quick brown fox jumps over 13 lazy dogs!");
  const QString longDigits = EncDecDB::EncryptF(longText);
  QCOMPARE(longDigits.size(), longText.size() * 3);
  // Character 16, counted from 0, has its digits at 48 to 50 and is paired with cipher character 0
  // again. Character 33 is paired with cipher character 1, as 33 = 2 * 16 + 1, which shows that
  // the key starts over more than once.
  QCOMPARE(longDigits.mid(16 * 3, 3).toInt(), longText.at(16).unicode() + cipher.at(0).unicode());
  QCOMPARE(longDigits.mid(33 * 3, 3).toInt(), longText.at(33).unicode() + cipher.at(1).unicode());
  QCOMPARE(EncDecDB::DecryptF(longDigits), longText);

  // A short last group is read as the number it spells.
  const QString shortLast = longDigits.left(6) + QStringLiteral("99");
  // The first six digits are two whole groups and give the first two characters. The "99" left
  // over belongs to the third, so the third cipher code is taken from it.
  QCOMPARE(EncDecDB::DecryptF(shortLast), longText.left(2) + QChar(99 - cipher.at(2).unicode()));
  // Codes below 100 are written with a leading zero.
  QCOMPARE(EncDecDB::EncryptF(QString(QChar(1))), EncDecDB::AddNull(1 + cipher.at(0).unicode(), 3));
}

void TestEncDecDB::addNull_data() {
  QTest::addColumn<qint64>("value");
  QTest::addColumn<qint64>("width");
  QTest::addColumn<QString>("expected");
  QTest::newRow("padded") << qint64(7) << qint64(3) << "007";
  QTest::newRow("two digits") << qint64(98) << qint64(3) << "098";
  QTest::newRow("exact") << qint64(123) << qint64(3) << "123";
  // The width is a least length and not a limit: 1234 at width 3 keeps its four digits, and 5 at
  // width 0 stays as it is.
  QTest::newRow("longer") << qint64(1234) << qint64(3) << "1234";
  QTest::newRow("zero") << qint64(0) << qint64(2) << "00";
  QTest::newRow("no width") << qint64(5) << qint64(0) << "5";
}

void TestEncDecDB::addNull() {
  QFETCH(qint64, value);
  QFETCH(qint64, width);
  QFETCH(QString, expected);
  QCOMPARE(EncDecDB::AddNull(value, width), expected);
}

void TestEncDecDB::firstStartInstalls_data() {
  QTest::addColumn<bool>("folderExists");
  QTest::newRow("no folder") << false;
  // An empty folder is made for this row, as if only the database had been deleted, so the line
  // about creating the folder must be missing from the log.
  QTest::newRow("file deleted") << true;
}

void TestEncDecDB::firstStartInstalls() {
  QFETCH(bool, folderExists);
  if (folderExists) QVERIFY(QDir().mkpath(dataDir()));
  RecordingMessages messages;
  LogCapture log;
  EncDecDB::dbConnect();

  const QString staging = QStringLiteral("Staging-Mode: %1").arg(EncDecDB::Staging);
  // The opening goes through its steps twice. The first pass finds no file and installs one; the
  // second begins again at the staging line, finds the file and connects. The whole list is
  // compared, so an added, lost or moved line fails the test.
  QStringList expected{staging, QStringLiteral("Try to open db-file"),
                       QStringLiteral("db-file doesn't exist, so fresh copy")};
  if (!folderExists) expected << QStringLiteral("Create folder in ApplicationData");
  expected << kInstall << QStringLiteral("Fresh install of db successful, trying to reconnect")
           << staging << QStringLiteral("Try to open db-file") << QStringLiteral("db-file exists")
           << QStringLiteral("Try to connect to db-file") << QStringLiteral("db is connected");
  QCOMPARE(log.lines(), expected);
  QCOMPARE(messages.messages(), QStringList());
  QVERIFY(!EncDecDB::quitRequested());
  QCOMPARE(EncDecDB::dbName(), EncDecDB::dbNameFor(EncDecDB::Staging));
  QVERIFY(Globals::db && Globals::db->isOpen());
  QCOMPARE(Globals::db->databaseFile(), dbPath());
  QCOMPARE(Globals::dbversion, currentText());
  QCOMPARE(EncDecDB::CurrentUserVersion(), currentText().toLongLong());
  // Equal hashes mean that the install copied the bytes as they were and that opening a file of
  // the current version wrote nothing to it. This has to stand before the INSERT below, which
  // changes the file.
  QCOMPARE(fileHash(dbPath()), fileHash(TestEnv::shippedDbFile()));
  // The shipped file may be installed read-only, as olderShippedFileEndsCurrent sets up, and the
  // user's copy must not inherit that.
  QVERIFY(QFileInfo(dbPath()).isWritable());
  // Foreign keys stay off: a child row without a parent is accepted.
  QCOMPARE(single(*Globals::db, QStringLiteral("PRAGMA foreign_keys")), qint64(0));
  QVERIFY(Globals::db->query(QStringLiteral("INSERT INTO StoryWeaving (Narvex_id) VALUES (77)"))
              .exec());
}

// The shipped file missing, or a process file size limit (ulimit -f) smaller than the
// shipped file: the copy fails and the message says why.
void TestEncDecDB::failedInstallSaysWhyAndQuits_data() {
  QTest::addColumn<bool>("shippedMissing");
  QTest::addColumn<rlim_t>("sizeLimit");  // 0: none
  QTest::newRow("shipped file missing") << true << rlim_t(0);
  QTest::newRow("file size limit") << false << rlim_t(64 * 1024);
}

void TestEncDecDB::failedInstallSaysWhyAndQuits() {
  QFETCH(bool, shippedMissing);
  QFETCH(rlim_t, sizeLimit);
  QTemporaryDir emptyResources;
  if (shippedMissing) qputenv("NARVEX_RESOURCES", emptyResources.path().toUtf8());
  // Makes sure that the limit can bite: a shipped file of 65536 bytes or less would be copied
  // without an error in the second row. With a limit of 0 this asks only that the file isn't
  // empty.
  QVERIFY(QFileInfo(TestEnv::shippedDbFile()).size() > qint64(sizeLimit));
  RecordingMessages messages;
  LogCapture log;
  {
    // The limit holds for this process while it opens the database only; the write it
    // refuses fails with its reason, as in the program, whose first step ignores the signal.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    // Runs on leaving the block, also when a QVERIFY in it returns early, so that the limit
    // reaches neither the checks below nor later tests. The limit goes back before the signal
    // handling, so no write can meet the limit while the signal has its former effect, which by
    // default ends the process.
    const auto restore = qScopeGuard([&] {
      setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, signalBefore);
    });
    rlimit limit = before;
    // Only the soft limit is lowered. A process may raise that again up to its hard limit, whereas
    // a lowered hard limit could not be put back without privileges. A row with 0 leaves the limit
    // alone, as a real limit of 0 would refuse any growth of a file.
    if (sizeLimit) limit.rlim_cur = sizeLimit;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    EncDecDB::dbConnect();
  }

  // One attempt and no more: a failed copy must end in the quit line and not lead to a new start
  // of the opening.
  QCOMPARE(log.lines().count(QStringLiteral("Finally trying to copy the db-file")), 1);
  QVERIFY(log.lines().contains(QStringLiteral("Couldn't copy db-file")));
  QCOMPARE(log.lines().last(), QStringLiteral("Fresh install: db couldn't be copied: QUIT"));
  QCOMPARE(messages.entries().size(), 1);
  const RecordingMessages::Entry& shown = messages.entries().first();
  QCOMPARE(shown.message, QStringLiteral("Fresh install: Couldn't copy db-file!"));
  // Why, naming the file copied and where to, then whom to ask.
  const QString why =
      shippedMissing
          ? QDir::toNativeSeparators(AppPaths::resourceFile(EncDecDB::dbNameFor(EncDecDB::Staging)))
          : qt_error_string(EFBIG);
  // The row without a shipped file looks for the path that was to be copied; the row with the
  // limit looks for the system's text for EFBIG, the error of a write beyond the file size limit.
  QVERIFY2(shown.explanation.contains(why), qPrintable(shown.explanation));
  QVERIFY2(shown.explanation.contains(QDir::toNativeSeparators(dbPath())),
           qPrintable(shown.explanation));
  QVERIFY2(shown.explanation.endsWith(QStringLiteral("\n\nPlease contact ") +
                                      AppConfig::value(AppConfig::Key::SupportAddress)),
           qPrintable(shown.explanation));
  QCOMPARE(shown.icon, MessageDialog::Icon::Caution);
  QVERIFY(EncDecDB::quitRequested());
  // The Db object is there even after a failed install, but it is not open.
  QVERIFY(!Globals::db->isOpen());
  QVERIFY(!QFile::exists(dbPath()));
  // Nothing half-written stays behind.
  QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Whatever the umask, the folders the first start makes (the per-user data folder and
// any missing above it) are the user's alone, as is the database file in them.
void TestEncDecDB::firstStartMakesFoldersOfTheUserAlone_data() {
  QTest::addColumn<mode_t>("mask");
  // The hardest row: this umask takes no rights away, so a folder made with the usual 0777 would
  // keep them all. With 002 it would be 0775 and with 022 0755, and none of these is the 0700
  // asked for below.
  QTest::newRow("umask 000") << mode_t(0);
  QTest::newRow("umask 002") << mode_t(002);
  QTest::newRow("umask 022") << mode_t(022);
}

void TestEncDecDB::firstStartMakesFoldersOfTheUserAlone() {
  QFETCH(mode_t, mask);
  QTemporaryDir home;
  // Neither "local" nor "share" exists yet, so the opening has to make two folders above its own,
  // and the rights of all three are checked.
  const QString dataHome = home.filePath(QStringLiteral("local/share"));
  const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
  const mode_t maskBefore = umask(mask);
  // The umask and the environment belong to the whole process and would carry over into later
  // tests. The guard is declared after the temporary folder, so both are put back before that
  // folder is deleted.
  const auto restore = qScopeGuard([&] {
    umask(maskBefore);
    qputenv("XDG_DATA_HOME", dataHomeBefore);
  });
  qputenv("XDG_DATA_HOME", dataHome.toUtf8());
  RecordingMessages messages;
  EncDecDB::dbConnect();
  QCOMPARE(messages.messages(), QStringList());
  QVERIFY(Globals::db && Globals::db->isOpen());

  // The mask 07777 drops the bits for the file type and keeps the rights together with the setuid,
  // setgid and sticky bits, so a stray one of those fails the comparison too. A path that can't be
  // examined gives mode_t(-1), which matches no expected mode.
  const auto mode = [](const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777
                                                                   : mode_t(-1);
  };
  for (const QString& folder : {home.filePath(QStringLiteral("local")), dataHome, dataDir()})
    QVERIFY2(mode(folder) == 0700,
             qPrintable(folder + QStringLiteral(": %1").arg(mode(folder), 0, 8)));
  QCOMPARE(mode(dbPath()), mode_t(0600));
  // Globals::db outlives this function, while its file lies in the temporary folder that is
  // deleted on return, so the connection is closed first.
  Globals::db->close();
}

void TestEncDecDB::progressLinesOnlyWhenAsked_data() {
  QTest::addColumn<bool>("asked");
  QTest::newRow("by default") << false;
  QTest::newRow("asked for") << true;
}

// A normal first start prints nothing; the progress lines show once a logging rule asks for
// them.
void TestEncDecDB::progressLinesOnlyWhenAsked() {
  // Rules from the environment could switch the category on or off by themselves, and the "by
  // default" row would then no longer test the default.
  if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
    QSKIP("QT_LOGGING_RULES is set for this run");
  QFETCH(bool, asked);
  RecordingMessages messages;
  LogCapture log("narvex.db", asked);
  EncDecDB::dbConnect();

  QVERIFY(Globals::db && Globals::db->isOpen());
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(lcDb().isDebugEnabled(), asked);
  QCOMPARE(log.lines().contains(kInstall.at(1)), asked);
  // The sample line above could be missing while others are printed, so without a rule the whole
  // log must be empty.
  if (!asked) QCOMPARE(log.lines(), QStringList());
}

void TestEncDecDB::userVersion_data() {
  QTest::addColumn<qint64>("stored");
  QTest::addColumn<qint64>("reads");  // stored brought to three digits; -1: no version
  QTest::addColumn<bool>("early");    // keyed ahead on a worker (EncDecDB::startOpening)
  const qint64 current = currentText().toLongLong();
  QTest::newRow("the program's") << kCurrent << current << false;
  // Numbers with fewer than three digits are filled up with zeros on the right, as 4 becomes 400
  // below. For a version of two digits one step therefore counts ten: 35 and 34 would read as 350
  // and 340. This row and its twin keyed ahead need a new difference once the program's version
  // has three digits.
  QTest::newRow("a step older") << kOlder << current - 10 << false;
  QTest::newRow("4") << qint64(4) << qint64(400) << false;
  QTest::newRow("355") << qint64(355) << qint64(355) << false;
  QTest::newRow("3") << qint64(3) << qint64(300) << false;
  QTest::newRow("100") << qint64(100) << qint64(100) << false;
  QTest::newRow("0") << qint64(0) << qint64(0) << false;
  // Four digits can't be brought to three, so no version is read. The opening then shows a message
  // and leaves the file alone instead of upgrading it.
  QTest::newRow("1000") << qint64(1000) << qint64(-1) << false;
  QTest::newRow("the program's, keyed ahead") << kCurrent << current << true;
  QTest::newRow("a step older, keyed ahead") << kOlder << current - 10 << true;
}

void TestEncDecDB::userVersion() {
  QFETCH(qint64, stored);
  QFETCH(qint64, reads);
  QFETCH(bool, early);
  // A file older than the program is upgraded to its version; any other keeps its own.
  const bool upgraded = reads >= 0 && reads < currentText().toLongLong();
  // Three outcomes: nothing for a number that can't be read, the program's version for an older
  // file, and the file's own for the rest. A stored 0 reads as 0 and so counts as old, not as
  // missing.
  const QString dbversion =
      reads < 0 ? QString() : (upgraded ? currentText() : QString::number(reads));
  QVERIFY(placeUserFile(stored));
  RecordingMessages messages;
  LogCapture log;
  // Comes after the file is in place and before dbConnect. The expectations below make no
  // difference between the rows, so a start on the worker must end in the same log, version and
  // file as one without.
  if (early) EncDecDB::startOpening();
  EncDecDB::dbConnect();

  QCOMPARE(Globals::dbversion, dbversion);
  QCOMPARE(log.lines().contains(QStringLiteral("db must be updated")), upgraded);
  QCOMPARE(log.lines().contains(QStringLiteral("db was updated")), upgraded);
  if (upgraded) {
    // The upgrade sits between the version test and the opening's new start.
    const QStringList lines = log.lines();
    // Were the line missing, indexOf would give -1 and the slice below would be meaningless; the
    // check of contains above has already ended the test in that case.
    const qsizetype must = lines.indexOf(QStringLiteral("db must be updated"));
    QCOMPARE(lines.mid(must - 1, 4),
             (QStringList{QStringLiteral("db is connected"), QStringLiteral("db must be updated"),
                          QStringLiteral("db was updated"),
                          QStringLiteral("Staging-Mode: %1").arg(EncDecDB::Staging)}));
  }
  QCOMPARE(log.lines().last(), QStringLiteral("db is connected"));
  QCOMPARE(backups().size(), upgraded ? 1 : 0);
  QVERIFY(!EncDecDB::quitRequested());
  QVERIFY(Globals::db->isOpen());
  const qint64 expectedFileVersion = upgraded ? kCurrent : stored;
  // Read from the file itself, so this is the stored form: an upgraded file holds kCurrent, not
  // the three-digit text in Globals::dbversion.
  QCOMPARE(single(*Globals::db, QStringLiteral("PRAGMA user_version")), expectedFileVersion);
  // A version with too many digits is reported but doesn't stop the program: the database stays
  // open and no quit is asked for. CurrentUserVersion then gives the stored 1000, whereas
  // dbversion is empty.
  if (stored == 1000) {
    QCOMPARE(messages.messages(),
             QStringList{QStringLiteral(
                 "Please check actual db version! Version should have 1-3 digits.")});
    QCOMPARE(EncDecDB::CurrentUserVersion(), qint64(1000));
  } else {
    QCOMPARE(messages.messages(), QStringList());
    QCOMPARE(EncDecDB::CurrentUserVersion(), dbversion.toLongLong());
  }
}

void TestEncDecDB::unreadableFileIsLeftAlone_data() {
  QTest::addColumn<QByteArray>("writeKey");  // "-" writes bytes that are no database
  QTest::addColumn<bool>("early");           // keyed ahead on a worker
  // Which file fails to fit depends on the staging mode. In mode 1 the connection has a key, so a
  // plain file or another key is wrong; in other modes it has none, so an encrypted file is.
  if (EncDecDB::Staging == 1) {
    QTest::newRow("plain file under the encrypted name") << QByteArray() << false;
    QTest::newRow("wrong key") << QByteArray("some-other-key") << false;
    QTest::newRow("wrong key, keyed ahead") << QByteArray("some-other-key") << true;
  } else {
    QTest::newRow("encrypted file under the plain name") << QByteArray("some-other-key") << false;
  }
  QTest::newRow("not a database") << QByteArray("-") << false;
}

void TestEncDecDB::unreadableFileIsLeftAlone() {
  QFETCH(QByteArray, writeKey);
  QFETCH(bool, early);
  QVERIFY(QDir().mkpath(dataDir()));
  if (writeKey == "-") {
    QFile f(dbPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  } else {
    QVERIFY(TestEnv::createFixtureDb(dbPath(), writeKey));
    Db old;  // an older version too: it must still not be upgraded
    QVERIFY(old.open(dbPath(), writeKey, true));
    QVERIFY(old.exec(QStringLiteral("PRAGMA user_version = %1").arg(kOlder)));
  }
  // Taken after the block above has ended its connection, so the hash covers the file with its
  // changed version number.
  const QByteArray before = fileHash(dbPath());
  RecordingMessages messages;
  LogCapture log;
  if (early) EncDecDB::startOpening();
  EncDecDB::dbConnect();

  // The last log line speaks of removing the file, yet the file must stay byte for byte as it was,
  // which the hash below checks.
  QCOMPARE(log.lines().mid(log.lines().size() - 2),
           (QStringList{QStringLiteral("Try to connect to db-file"),
                        QStringLiteral("Can't open db: Try to remove decrypted db")}));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Can't open db!")});
  QVERIFY(!EncDecDB::quitRequested());
  QVERIFY(Globals::dbversion.isEmpty());
  QCOMPARE(fileHash(dbPath()), before);
  QVERIFY(backups().isEmpty());
  // Globals::db must still be usable enough to answer with an error. A failing next() alone would
  // also fit an empty table, hence the check of hasError.
  Query q = Globals::db->query(QStringLiteral("SELECT * FROM Narvex"));
  QVERIFY(!q.next());
  QVERIFY(q.hasError());
}

void TestEncDecDB::unreadableVersionUpgrades() {
  // The file already has the program's version, so the upgrade seen below can only come from the
  // version query that fails.
  QVERIFY(placeUserFile(kCurrent));
  {
    auto db = openUser();
    QVERIFY(db->exec(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('kept')")));
  }
  RecordingMessages messages;
  LogCapture log;
  // Counting starts here, so the call has to follow the statements of the set-up and come right
  // before the opening. A new statement ahead of the version query in dbConnect would shift the
  // number.
  Db::failNthStatement(2);  // the probe passes, the version query fails
  EncDecDB::dbConnect();

  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  QVERIFY(log.lines().contains(QStringLiteral("db was updated")));
  QCOMPARE(Globals::dbversion, currentText());
  QCOMPARE(text(*Globals::db, QStringLiteral("SELECT SDTitle FROM Narvex WHERE id = 1")),
           QStringLiteral("kept"));
}

void TestEncDecDB::upgradeKeepsProjectsAndEdits() {
  QVERIFY(placeUserFile(kOlder));
  // Filled by index from projectTableNames(), so it needs at least as many places as that list has
  // names.
  QStringList before[7];
  const QStringList& tables = StoryTables::projectTableNames();
  {
    auto db = openUser();
    QVERIFY(db);
    // A file from before the editor noted its rows: every text of it is kept.
    QVERIFY(db->exec(QStringLiteral("DROP TABLE EditedTexts")));
    // The third project is inserted and deleted again, so the highest id in use is 2 while id 3 is
    // spent. A StoryDevelopment row still points to project 3 and must be carried over like the
    // rest. The StoryProblem text is set by caption and so lands on all rows that share it, four
    // in the shipped file, as counted below.
    QVERIFY(db->exec(QStringLiteral(
        "INSERT INTO Narvex (SDTitle, Q1MC, tsUpdated) VALUES ('One', '1-2-1-2', '2025-01-02 "
        "03:04:05');"
        "INSERT INTO Narvex (SDTitle, Premise) VALUES ('Two', 'It''s \"quoted\" <b>'); "
        "INSERT INTO Narvex (SDTitle) VALUES ('Deleted');"
        "DELETE FROM Narvex WHERE SDTitle = 'Deleted';"
        "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, joDomainIDX) VALUES "
        "(1, 2, 'Act', 3);"
        "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, spPattern) VALUES (3, 1, "
        "'1-2-3-4');"
        "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (1, '1:2:0-1:2:1');"
        "INSERT INTO StorySGGenres (maingenre, SGGenre_id, Narvex_id, Throughline_id) VALUES (1, "
        "4, 2, 2);"
        "INSERT INTO StorySGNarrative (Narvex_id, SAMAge, POVPersonID) VALUES (1, '0012', 2);"
        "INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, Narvex_id) VALUES (1, 3, "
        "1);"
        "INSERT INTO NXCharacters (CharacterName, CharacterTraidIDs, Characters_id, Narvex_id) "
        "VALUES ('Ann', '1-2', 1, 2);"
        "UPDATE Dictionary SET caption = 'My data', note = '<p>My own words.</p>' WHERE fld = "
        "'StoryData';"
        "UPDATE Question SET caption = 'My question' WHERE id = 4;"
        "UPDATE Throughline SET note = '<p>My MC note.</p>' WHERE id = 1;"
        "UPDATE StoryConcern SET dictionary = '<p>My concern.</p>' WHERE id = 6;"
        "UPDATE StoryProblem SET dictionary = '<p>My problem.</p>' WHERE caption = (SELECT caption "
        "FROM StoryProblem WHERE id = 1);")));
    for (int i = 0; i < tables.size(); ++i) before[i] = dump(*db, tables.at(i));
    QCOMPARE(before[0].size(), 2);
  }
  // The set-up connection is closed by now, so this is the finished old file, which the backup has
  // to match byte for byte.
  const QByteArray oldHash = fileHash(dbPath());
  // Fixes the time that goes into the backup's name: 4 March 2026, 05:06:07 becomes
  // _backup_2026-03-04_050607.
  Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  RecordingMessages messages;
  LogCapture log;
  EncDecDB::dbConnect();

  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(log.lines().count(QStringLiteral("db must be updated")), 1);
  QCOMPARE(log.lines().count(QStringLiteral("db was updated")), 1);
  QCOMPARE(Globals::dbversion, currentText());
  Db& db = *Globals::db;
  // The dumps hold ids and column names, so the rows must come over under their old ids, with the
  // columns unchanged and nothing added or lost.
  for (int i = 0; i < tables.size(); ++i) QCOMPARE(dump(db, tables.at(i)), before[i]);
  QCOMPARE(
      text(db, QStringLiteral("SELECT caption || note FROM Dictionary WHERE fld = 'StoryData'")),
      QStringLiteral("My data<p>My own words.</p>"));
  QCOMPARE(text(db, QStringLiteral("SELECT caption FROM Question WHERE id = 4")),
           QStringLiteral("My question"));
  QCOMPARE(text(db, QStringLiteral("SELECT note FROM Throughline WHERE id = 1")),
           QStringLiteral("<p>My MC note.</p>"));
  QCOMPARE(text(db, QStringLiteral("SELECT dictionary FROM StoryConcern WHERE id = 6")),
           QStringLiteral("<p>My concern.</p>"));
  QCOMPARE(
      single(db, QStringLiteral(
                     "SELECT count(*) FROM StoryProblem WHERE dictionary = '<p>My problem.</p>'")),
      qint64(4));
  // The id of the deleted project is never given out again.
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('New')")).exec());
  // The highest id left is 2, so carrying over the rows alone would let the new project have 3.
  // The result 4 shows that the table's id counter came over too.
  QCOMPARE(db.lastInsertId(), qint64(4));

  const QString backup = dataDir() + QLatin1Char('/') + QFileInfo(dbPath()).completeBaseName() +
                         QStringLiteral("_backup_2026-03-04_050607.db");
  QCOMPARE(backups(), QStringList{QFileInfo(backup).fileName()});
  QCOMPARE(fileHash(backup), oldHash);
  QCOMPARE(QDir(dataDir()).entryList(QDir::Files).size(), 2);  // nothing half-made left
}

void TestEncDecDB::upgradeCarriesOnlyEditedTexts() {
  QVERIFY(placeUserFile(kOlder));
  QString shippedNote;
  {
    Globals::db = openUser();
    QVERIFY(Globals::db);
    Db& db = *Globals::db;
    // Read before the text is overwritten. The upgrade takes its new texts from the same shipped
    // file, so this is the text that has to come back.
    shippedNote = text(db, QStringLiteral("SELECT note FROM Dictionary WHERE fld = 'StoryData'"));
    // The older release's text, which the user never touched.
    QVERIFY(db.exec(QStringLiteral(
        "UPDATE Dictionary SET note = 'Old release text.' WHERE fld = 'StoryData'")));
    // Texts the user wrote in the editor.
    HelpRequest question{{QStringLiteral("What"), QStringLiteral("Question")},
                         {QStringLiteral("FieldVal"),
                          text(db, QStringLiteral("SELECT fld FROM Question WHERE id = 4"))}};
    CatalogEdit::Entry entry;
    // What counts is how a text was changed. The plain UPDATE above leaves no note in EditedTexts,
    // but CatalogEdit::write does, and by those notes the upgrade tells the user's texts from old
    // shipped ones. In upgradeKeepsProjectsAndEdits that table is missing, and all changed texts
    // are kept.
    QVERIFY(CatalogEdit::load(db, question, entry).ok());
    QVERIFY(
        CatalogEdit::write(db, question, QStringLiteral("My question"), QStringLiteral("My note."))
            .ok());
    const QString problem =
        text(db, QStringLiteral("SELECT caption FROM StoryProblem WHERE id = 1"));
    HelpRequest item{{QStringLiteral("What"), QStringLiteral("Item")},
                     {QStringLiteral("Table"), QStringLiteral("StoryProblem")},
                     {QStringLiteral("FieldVal"), problem}};
    QVERIFY(CatalogEdit::load(db, item, entry).ok());
    // The item is named by its caption and not by an id, so the write reaches all StoryProblem
    // rows with that caption, and each of them is noted.
    QVERIFY(CatalogEdit::write(db, item, problem, QStringLiteral("My problem.")).ok());
    // Drops the connection of the set-up, so that dbConnect opens the file from the start.
    Globals::reset();
  }
  RecordingMessages messages;
  EncDecDB::dbConnect();
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(Globals::dbversion, currentText());
  Db& db = *Globals::db;
  QCOMPARE(text(db, QStringLiteral("SELECT note FROM Dictionary WHERE fld = 'StoryData'")),
           shippedNote);
  QCOMPARE(text(db, QStringLiteral("SELECT caption || '|' || note FROM Question WHERE id = 4")),
           QStringLiteral("My question|My note."));
  const qint64 problems = single(
      db, QStringLiteral("SELECT count(*) FROM StoryProblem WHERE caption = (SELECT caption FROM "
                         "StoryProblem WHERE id = 1)"));
  // single() gives -1 for a failed query, and 0 would mean no such row. Without this check the
  // comparisons below could hold although nothing was carried over.
  QVERIFY(problems >= 1);
  QCOMPARE(single(db, QStringLiteral("SELECT count(*) FROM StoryProblem WHERE dictionary = 'My "
                                     "problem.'")),
           problems);
  // The new file notes the carried rows, so that the next upgrade keeps them too.
  QCOMPARE(single(db, QStringLiteral("SELECT count(*) FROM EditedTexts WHERE TableName = "
                                     "'Question' AND RowId = 4")),
           qint64(1));
  QCOMPARE(single(db, QStringLiteral("SELECT count(*) FROM EditedTexts WHERE TableName = "
                                     "'StoryProblem'")),
           problems);
  // The one question and the problem rows, nothing else: the Dictionary text changed behind the
  // editor's back must not have become a noted edit.
  QCOMPARE(single(db, QStringLiteral("SELECT count(*) FROM EditedTexts")), problems + 1);
}

void TestEncDecDB::failedUpgradeLeavesFile() {
  QVERIFY(placeUserFile(kOlder));
  const QByteArray before = fileHash(dbPath());
  QTemporaryDir emptyResources;
  // An empty resource folder makes the upgrade fail at its source, after the opening has found the
  // user's file to be old.
  qputenv("NARVEX_RESOURCES", emptyResources.path().toUtf8());
  RecordingMessages messages;
  LogCapture log;
  EncDecDB::dbConnect();

  QCOMPARE(log.lines().last(), QStringLiteral("db couldn't be updated: QUIT"));
  QCOMPARE(messages.entries().size(), 1);
  QCOMPARE(messages.entries().first().message, QStringLiteral("db-update: Couldn't copy db-file!"));
  QVERIFY(messages.entries().first().explanation.startsWith(QStringLiteral("Please contact ")));
  QVERIFY(EncDecDB::quitRequested());
  QCOMPARE(fileHash(dbPath()), before);
  // Neither a backup nor a temporary file may remain, only the user's own file.
  QCOMPARE(QDir(dataDir()).entryList(QDir::Files), QStringList{QFileInfo(dbPath()).fileName()});
}

// Fail each statement of the upgrade in turn (on any connection): a failed upgrade says
// why, leaves the file as it was and nothing beside it. The loop ends with the first
// upgrade that succeeds, which must have run fewer than n statements (no failure is
// swallowed) and be complete.
void TestEncDecDB::upgradeFailsCleanlyAtEachStatement() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // Plain files with the small fixture catalogue keep the many rounds quick.
  const QString shipped = dir.filePath(QStringLiteral("shipped.db"));
  QVERIFY(TestEnv::createFixtureDb(shipped));
  // The user's file gets a folder of its own, apart from the shipped one, so that a listing shows
  // just what the upgrade leaves beside it.
  const QString folder = dir.filePath(QStringLiteral("data"));
  QVERIFY(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/user.db");
  {
    auto db = TestEnv::createFixtureDb(path);
    QVERIFY(db);
    // The projects get ids 1 and 2, and 2 is deleted, so the next new one must be 3. The changed
    // caption needs its row in EditedTexts, or the upgrade would put the shipped text back.
    QVERIFY(db->exec(
        QStringLiteral(
            "PRAGMA user_version = %1;"
            "INSERT INTO Narvex (SDTitle) VALUES ('Kept'), ('Deleted');"
            "DELETE FROM Narvex WHERE SDTitle = 'Deleted';"
            "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, spPattern) VALUES (1, 1, "
            "'1-2-3-4');"
            "UPDATE Question SET caption = 'My question' WHERE id = (SELECT min(id) FROM Question);"
            "INSERT INTO EditedTexts (TableName, RowId) SELECT 'Question', min(id) FROM Question;")
            .arg(kOlder)));
  }
  const QStringList alone{QStringLiteral("user.db")};
  for (int n = 1;; ++n) {
    QVERIFY2(n < 1000, "the upgrade never ended");
    const QByteArray before = fileHash(path);
    // Set after the hash and right before the upgrade, so that n counts the statements of the
    // upgrade.
    Db::failNthStatement(n);
    const OpResult result = DbUpgrade::upgrade(path, shipped, {});
    Db probe;
    QVERIFY(probe.open(shipped, {}, true));
    bool pending = false;
    // Finds out whether the failure is still waiting. If the upgrade has used it up, these
    // statements all succeed and pending stays false. If the upgrade ran fewer than n statements,
    // at most n more are needed to reach the failure here.
    for (int i = 0; i < n && !pending; ++i) pending = !probe.exec(QStringLiteral("SELECT 1"));
    // Switches the injection off, so that no failure left over hits the checks below or the next
    // round.
    Db::failNthStatement(0);
    const QString where = QStringLiteral("failing statement %1: %2").arg(n).arg(result.message());
    if (!result) {
      QVERIFY2(result.message().endsWith(QStringLiteral("injected failure")), qPrintable(where));
      // The next round starts from this same file, so an unchanged hash is also what makes the
      // rounds comparable.
      QVERIFY2(fileHash(path) == before, qPrintable(where));
      QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), alone);
      continue;
    }
    // A success with the failure already used up would mean that some statement failed and the
    // upgrade passed over it.
    QVERIFY2(pending, qPrintable(where));
    // Guards against a loop that ends too soon. All rounds before this one failed, so the upgrade
    // has at least n - 1 statements, here 20 or more.
    QVERIFY(n > 20);
    break;
  }
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);  // and the backup
  Db db;
  QVERIFY(db.open(path, {}, true));
  QCOMPARE(single(db, QStringLiteral("PRAGMA user_version")), EncDecDB::ProgramUserVersion);
  QCOMPARE(text(db, QStringLiteral("SELECT group_concat(SDTitle) FROM Narvex")),
           QStringLiteral("Kept"));
  QCOMPARE(text(db, QStringLiteral("SELECT spPattern FROM StoryDevelopment WHERE Narvex_id = 1")),
           QStringLiteral("1-2-3-4"));
  QCOMPARE(text(db, QStringLiteral("SELECT caption FROM Question ORDER BY id LIMIT 1")),
           QStringLiteral("My question"));
  // The id of the deleted project is never given out again.
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('New')")).exec());
  QCOMPARE(db.lastInsertId(), qint64(3));
}

void TestEncDecDB::olderShippedFileEndsCurrent() {
  // An install of a shipped file older than the program upgrades it once and stops.
  QTemporaryDir resources;
  // The copy needs the very name of the shipped file, as the program looks for that name in its
  // resource folder.
  const QString olderShipped = resources.filePath(EncDecDB::dbNameFor(EncDecDB::Staging));
  QVERIFY(QFile::copy(TestEnv::shippedDbFile(), olderShipped));
  {
    Db db;
    QVERIFY(db.open(olderShipped, EncDecDB::connectionKey(), true));
    QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = %1").arg(kOlder)));
  }
  // Done last, since the version number above could not be written to a read-only file. The
  // upgrade and the INSERT at the end then show that the user's copy can be written all the same.
  QFile::setPermissions(olderShipped, QFile::ReadOwner);  // installed read-only
  qputenv("NARVEX_RESOURCES", resources.path().toUtf8());
  RecordingMessages messages;
  LogCapture log;
  EncDecDB::dbConnect();

  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(log.lines().count(QStringLiteral("Fresh install of db successful, trying to reconnect")),
           1);
  // After the upgrade the opening starts anew and must find the file current. A second such line
  // would mean that it is going round in circles.
  QCOMPARE(log.lines().count(QStringLiteral("db must be updated")), 1);
  QCOMPARE(Globals::dbversion, currentText());
  QVERIFY(Globals::db->query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('w')")).exec());
}

// Another process holds the write lock for a moment (here: a second connection): the
// opening waits for it instead of taking the file for one that does not fit the key.
void TestEncDecDB::lockedFileWaitsForTheLock() {
  QVERIFY(placeUserFile(kCurrent));
  auto writer = openUser();
  QVERIFY(writer);
  // The transaction is left open, so the lock stays until the thread below commits. The update
  // sets the titles to themselves and changes no content.
  QVERIFY(writer->exec(QStringLiteral("BEGIN EXCLUSIVE; UPDATE Narvex SET SDTitle = SDTitle")));
  // A thread of its own is needed because dbConnect keeps this one busy while it waits. It uses
  // the writer by reference, so the writer must live until the join.
  std::thread release([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    writer->exec(QStringLiteral("COMMIT"));
  });
  RecordingMessages messages;
  EncDecDB::dbConnect();
  // Stands before the checks: a failing QCOMPARE returns at once, and destroying a thread not yet
  // joined would end the whole test program.
  release.join();
  QCOMPARE(messages.messages(), QStringList());
  QVERIFY(!EncDecDB::quitRequested());
  QCOMPARE(Globals::dbversion, currentText());
}

// What an upgrade that died left behind (the new file with its hot journal, a partial
// copy) neither stops the next upgrade nor stays.
void TestEncDecDB::staleUpgradeTemporariesAreCleared() {
  QVERIFY(placeUserFile(kOlder));
  {
    auto db = openUser();
    QVERIFY(db->exec(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('kept')")));
  }
  // A journal that really rolls back: taken from another file in the middle of a
  // transaction whose changes spilled to disk.
  const QString other = dataDir() + QStringLiteral("/other.db");
  {
    QVERIFY(TestEnv::createFixtureDb(other, EncDecDB::connectionKey()));
    auto db = openUser(other);
    // With room for two pages in the cache, the update soon has to write changed pages to the file
    // before the commit. SQLite first secures the old pages in the journal, so that journal holds
    // real content to roll back.
    QVERIFY(
        db->exec(QStringLiteral("PRAGMA cache_size = 2; BEGIN; "
                                "UPDATE Dictionary SET note = 'x' || note")));
    // Copied while the transaction is open, because the ROLLBACK below does away with the journal.
    // The other file was made with the same key as the user's file.
    QVERIFY(QFile::copy(other + QStringLiteral("-journal"),
                        dbPath() + QStringLiteral(".upgrade-journal")));
    QVERIFY(db->exec(QStringLiteral("ROLLBACK")));
  }
  // Otherwise this file would be counted among those left after the upgrade.
  QFile::remove(other);
  // SQLite takes a file with "-journal" after a database's name for that database's journal. With
  // this copy in place, opening it would roll the foreign pages into it, unless the upgrade clears
  // both away first.
  QVERIFY(QFile::copy(TestEnv::shippedDbFile(), dbPath() + QStringLiteral(".upgrade")));
  QFile part(dbPath() + QStringLiteral(".upgrade.part"));
  QVERIFY(part.open(QIODevice::WriteOnly));
  part.write("half a copy");
  part.close();

  const OpResult upgraded =
      DbUpgrade::upgrade(dbPath(), TestEnv::shippedDbFile(), EncDecDB::connectionKey());
  QVERIFY2(upgraded, qPrintable(upgraded.message()));
  // The stale copy, its journal and the partial copy must all be gone.
  QCOMPARE(QDir(dataDir()).entryList(QDir::Files).size(), 2);  // the file and its backup
  auto db = openUser();
  QCOMPARE(text(*db, QStringLiteral("SELECT SDTitle FROM Narvex WHERE SDTitle = 'kept'")),
           QStringLiteral("kept"));
  // Pages rolled in from the foreign journal would damage the new file, and the row found above
  // might still be readable, so the whole structure is checked.
  QCOMPARE(text(*db, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestEncDecDB)
#include "tst_encdecdb.moc"
