/*
 * Runs the calendar, text and table exports through recorders instead of real dialogs and compares
 * the files they write with expected text. Two table-driven tests call the static ICS helpers
 * directly; the other tests choose a path in the file recorder, call the export, then read the
 * file back and look at the recorded requests and messages. The clock is pinned once for the whole
 * run, because every exported event carries a time stamp. Process state is built anew around each
 * test, while the temporary directory and the MyFunctions object are shared.
 */
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"

#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/MyFunctions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QTimeZone>
#include <optional>

namespace {
// Opens without text translation, so a stray carriage return stays visible to the caller. The
// marker makes a file that was never written fail differently from an empty one.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// The five lines in front of the first event; %1 takes the calendar name as the user typed it, not
// the shortened file name.
const QString kHeader = QStringLiteral(
    "BEGIN:VCALENDAR\nVERSION:2.0\nX-WR-CALNAME:%1\nPRODID:-//Narvex//Narvex Calendar Export//EN\n"
    "METHOD:PUBLISH\n");
}  // namespace

class TestExportHelpers : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void transformIcs_data();
  void transformIcs();
  void wordWrapIcs_data();
  void wordWrapIcs();
  void exportIcsLayout();
  void exportIcsEventKinds();
  void exportIcsEscapesLineEnds();
  void exportIcsModes_data();
  void exportIcsModes();
  void exportIcsUnreadableDate();
  void exportTextdatei();
  void exportRs2Csv();

private:
  // One directory serves all tests, so each test uses file names of its own.
  QTemporaryDir m_dir;
  MyFunctions m_mf;
  // Optional so that init and cleanup can build and destroy it around each test function and each
  // data row.
  std::optional<ProcessState> m_state;
};

void TestExportHelpers::init() { m_state.emplace(); }

void TestExportHelpers::cleanup() { m_state.reset(); }

void TestExportHelpers::initTestCase() {
  // Given in UTC because the stamp ends in Z: this moment must come out as 20250307T090530Z in
  // exportIcsLayout.
  Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 30), QTimeZone::utc()));
}

void TestExportHelpers::cleanupTestCase() { Clock::setNow({}); }

void TestExportHelpers::transformIcs_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("date-time") << "2025-02-07 09:05:00"
                             << "20250207T090500";
  // Ten characters without a time still get midnight appended, while the eight characters of
  // 2025-2-7 below give the bare date.
  QTest::newRow("date alone is longer than 8") << "2025-02-07"
                                               << "20250207T000000";
  QTest::newRow("short date form") << "2025-2-7"
                                   << "20250207";
  QTest::newRow("evening") << "2025-12-31 23:59:59"
                           << "20251231T235959";
  // Text that is no year-month-day date, or names a day that does not exist, gives an empty result
  // and not a guessed date.
  QTest::newRow("not a date") << "07.02.2025"
                              << "";
  QTest::newRow("impossible day") << "2025-02-30"
                                  << "";
}

void TestExportHelpers::transformIcs() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(MyFunctions::TransformICS(input), expected);
}

void TestExportHelpers::wordWrapIcs_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  const QString p = QStringLiteral("DESCRIPTION:");
  const QString s63(63, QLatin1Char('a'));
  // The prefix has 12 characters, so 63 more fill a line to exactly 75, the longest that stays
  // unfolded.
  QTest::newRow("75 characters stay") << p + s63 << p + s63;
  QTest::newRow("76 characters fold") << p + s63 + "b" << p + s63 + "\n b";
  // A real line break inside the text becomes a backslash and an n, so it cannot be mistaken for a
  // fold, which is a line break followed by a space.
  QTest::newRow("paragraphs escaped") << p + "one\ntwo" << p + "one\\ntwo";
  // 75 + 73 characters fill two physical lines; the next one starts a third.
  const QString s148(148 - p.size(), QLatin1Char('x'));
  QTest::newRow("second fold after 73 more")
      << p + s148 + "yz" << (p + s148 + "yz").left(75) + "\n " + (p + s148).mid(75) + "\n yz";
  // Non-BMP characters count as one character each and are never split.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  QString many;
  // Each emoji takes two QChars. 12 + 63 characters make 75 and the 64th folds; counting QChars
  // would fold far earlier and could cut a pair in half.
  for (int i = 0; i < 64; ++i) many += emoji;
  QString foldedEmoji = p;
  for (int i = 0; i < 63; ++i) foldedEmoji += emoji;
  foldedEmoji += "\n " + emoji;
  QTest::newRow("wide characters") << p + many << foldedEmoji;
}

void TestExportHelpers::wordWrapIcs() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(MyFunctions::WordWrapICS(input), expected);
}

void TestExportHelpers::exportIcsLayout() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  const QString path = m_dir.filePath(QStringLiteral("layout.ics"));
  files.choose(path);
  // The fields are separated by tabs: start, end, title, place, description, kind, UID. The eighth
  // field, extra, leaves no trace in the file, and neither does the kind Work.
  const QString name = m_mf.ExportICS(
      {QStringLiteral("2025-02-07 09:05:00\t2025-02-07 10:30:00\tMeeting\tRoom 1\tFirst\n"
                      "Second\tWork\tuid-1\textra")},
      QStringLiteral("Team A/B (2025), Plan"), QStringLiteral("Export"));
  // The file name loses spaces, slash, brackets and comma; the calendar name inside the file keeps
  // them.
  QCOMPARE(name, QStringLiteral("TeamAB2025Plan"));
  QCOMPARE(files.requests().size(), 1);
  QCOMPARE(files.requests()[0].proposedName, QStringLiteral("TeamAB2025Plan.ics"));
  QCOMPARE(files.requests()[0].mimeType, QStringLiteral("text/plain"));
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(readFile(path),
           kHeader.arg(QStringLiteral("Team A/B (2025), Plan")) +
               "BEGIN:VEVENT\nUID:uid-1\nLOCATION:Room 1\nSEQUENCE:1\nSUMMARY:Meeting\n"
               "DESCRIPTION:First\\nSecond\nCLASS:PUBLIC\n"
               "DTSTART;TZID=Europe/Berlin:20250207T090500\n"
               "DTEND;TZID=Europe/Berlin:20250207T103000\n"
               "DTSTAMP:20250307T090530Z\nEND:VEVENT\nEND:VCALENDAR");

  // No rows: the header and the end line only.
  files.choose(path);
  // The mode is in lower case here and still exports. The path already holds the longer first
  // export, so the exact comparison also shows that the old content is gone.
  m_mf.ExportICS({}, QStringLiteral("Empty"), QStringLiteral("export"));
  QCOMPARE(readFile(path), kHeader.arg(QStringLiteral("Empty")) + "END:VCALENDAR");
}

void TestExportHelpers::exportIcsEventKinds() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  const QString path = m_dir.filePath(QStringLiteral("kinds.ics"));
  files.choose(path);
  // An empty end field leaves out DTEND, and a start without a time is marked VALUE=DATE. The kind
  // training is put before the title, but Trainings is not, so a matching beginning is not enough.
  m_mf.ExportICS({QStringLiteral("2025-02-07\t\tRun\tPark\t\ttraining\tu1"),
                  QStringLiteral("2025-02-08\t\tSwim\tPool\t\tTrainings\tu2")},
                 QStringLiteral("K"), QStringLiteral("Export"));
  const QString ics = readFile(path);
  QVERIFY2(ics.contains("SUMMARY:training: Run\n"), qPrintable(ics));
  QVERIFY(ics.contains("SUMMARY:Swim\n"));
  QVERIFY(ics.contains("DTSTART;VALUE=DATE:20250207T000000\nDTSTAMP:"));
  QVERIFY(!ics.contains("DTEND"));
  // One start for each of the two events, so the missing DTEND above holds for both.
  QCOMPARE(ics.count(QStringLiteral("DTSTART")), 2);
}

void TestExportHelpers::exportIcsEscapesLineEnds() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  const QString path = m_dir.filePath(QStringLiteral("inject.ics"));
  files.choose(path);
  // Line breaks in all three forms sit in the title, place, description, UID and calendar name.
  // Each must turn into an escaped \n, or the rest of the field would become a calendar line of
  // its own.
  m_mf.ExportICS({QStringLiteral("2025-02-07\t\tA\nATTACH:x\tB\r\nMETHOD:CANCEL\tD\r\nDTSTART:1\t"
                                 "\tU\rEND:VEVENT")},
                 QStringLiteral("C\nX-EVIL:1"), QStringLiteral("Export"));
  const QString ics = readFile(path);
  const QStringList lines = ics.split(QLatin1Char('\n'));
  // 5 header lines, 10 for the event without DTEND, and the end line make 16; one unescaped break
  // would add a line.
  QCOMPARE(lines.size(), 16);
  for (const QString& line : lines) {
    QVERIFY2(!line.contains(QLatin1Char('\r')), qPrintable(line));
    // The genuine lines DTSTART;VALUE=DATE and METHOD:PUBLISH differ from these patterns, so they
    // pass.
    QVERIFY2(!line.startsWith("ATTACH") && !line.startsWith("X-EVIL") &&
                 !line.startsWith("DTSTART:1") && line != "METHOD:CANCEL",
             qPrintable(line));
  }
  QVERIFY(ics.contains("SUMMARY:A\\nATTACH:x\n"));
  QVERIFY(ics.contains("LOCATION:B\\nMETHOD:CANCEL\n"));
  QVERIFY(ics.contains("UID:U\\nEND:VEVENT\n"));
}

void TestExportHelpers::exportIcsModes_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("message");
  QTest::newRow("stream") << "Stream"
                          << "Hoppla - noch zu programmieren (Kalenderexport als Abo)";
  QTest::newRow("unknown") << "Print"
                           << "Ooops - diese Wahl kenne ich nicht: Print";
}

void TestExportHelpers::exportIcsModes() {
  QFETCH(QString, mode);
  QFETCH(QString, message);
  RecordingFileDialogs files;
  RecordingMessages messages;
  // The row is valid, so the empty name and the message come from the mode alone, and no file
  // dialog is opened.
  QCOMPARE(
      m_mf.ExportICS({QStringLiteral("2025-02-07\t\tA\tB\tC\tD\tE")}, QStringLiteral("Cal"), mode),
      QString());
  QCOMPARE(messages.messages(), QStringList{message});
  QVERIFY(files.requests().isEmpty());
}

void TestExportHelpers::exportIcsUnreadableDate() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  // One bad row stops the whole export although the first row is fine. The dates are checked
  // before the dialog opens, so no partial file appears, and the message quotes the text as given.
  QCOMPARE(m_mf.ExportICS({QStringLiteral("2025-02-07\t\tA\tB\tC\tD\tE"),
                           QStringLiteral("07.02.2025\t\tA\tB\tC\tD\tE")},
                          QStringLiteral("Cal"), QStringLiteral("Export")),
           QString());
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Ooops - dieses Datum kann ich nicht lesen: 07.02.2025")});
  QVERIFY(files.requests().isEmpty());
}

void TestExportHelpers::exportTextdatei() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  const QString path = m_dir.filePath(QStringLiteral("text.txt"));
  // The old file has 27 bytes and the new content 20, so a write that did not truncate would leave
  // a tail behind.
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("an older and longer content");
  old.close();
  files.choose(path);
  const QString content = QString::fromUtf8("Zeile 1\r\nZeile 2 \xC3\xA4\n");
  m_mf.ExportTextdatei(content, QStringLiteral("Vorschlag.txt"));
  QCOMPARE(files.requests()[0].proposedName, QStringLiteral("Vorschlag.txt"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Compares raw bytes: the mixed line ends must arrive unchanged, and the umlaut as two UTF-8
  // bytes with no byte order mark in front.
  QCOMPARE(f.readAll(), content.toUtf8());
  QVERIFY(messages.entries().isEmpty());

  files.cancel();
  m_mf.ExportTextdatei(QStringLiteral("x"), QStringLiteral("Vorschlag.txt"));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Fehler: Kann Datei nicht schreiben!")});

  // ExportICS in export mode shows the same message and still names the file.
  messages.clear();
  files.cancel();
  // A returned name is therefore no proof that a file exists. An empty name means the export was
  // refused earlier, for its mode or for a date.
  QCOMPARE(m_mf.ExportICS({}, QStringLiteral("My Cal"), QStringLiteral("Export")),
           QStringLiteral("MyCal"));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Fehler: Kann Datei nicht schreiben!")});
}

void TestExportHelpers::exportRs2Csv() {
  RecordingFileDialogs files;
  RecordingMessages messages;
  Db db;
  QVERIFY(db.open(m_dir.filePath(QStringLiteral("rs.db"))));
  // The rows cover padding around a text, NULL, a tab inside a value and a number in a text
  // column.
  QVERIFY(db.exec(QStringLiteral(
      "CREATE TABLE t (id INTEGER, name TEXT, note TEXT);"
      "INSERT INTO t VALUES (1, '  Anna ', NULL), (2, 'Bo', 'x\ty'), (3, 'Cy', 1.5);")));

  const QString path = m_dir.filePath(QStringLiteral("table.txt"));
  files.choose(path);
  // The query is handed over before its first row is read; the export steps through it itself.
  Query q = db.query(QStringLiteral("SELECT id, name, note AS Remark FROM t ORDER BY id"));
  m_mf.ExportRS2CSV(q, QStringLiteral("Q1/Q2"));
  QCOMPARE(files.requests()[0].proposedName, QStringLiteral("TP Q1-Q2.txt"));
  QCOMPARE(files.requests()[0].mimeType, QStringLiteral("text/plain"));
  // The file starts with its own name and a blank line. Column names get a capital first letter,
  // Anna loses the surrounding spaces, and NULL becomes an empty field.
  QCOMPARE(readFile(path), QStringLiteral("TP Q1-Q2.txt\n\nId\tName\tRemark\n"
                                          "1\tAnna\t\n2\tBo\tx\ty\n3\tCy\t1.5\n"));

  files.choose(path);
  Query empty = db.query(QStringLiteral("SELECT id, name FROM t WHERE id > 99"));
  m_mf.ExportRS2CSV(empty, QStringLiteral("Budget 2025"));
  // The column names come from the statement and not from a row, so the heading is written even
  // for an empty result.
  QCOMPARE(readFile(path), QStringLiteral("TP Budget 2025.txt\n\nId\tName\n"));

  // Cancel: silent, and the query is not read.
  files.cancel();
  Query untouched = db.query(QStringLiteral("SELECT id FROM t ORDER BY id"));
  m_mf.ExportRS2CSV(untouched, QStringLiteral("X"));
  QVERIFY(messages.entries().isEmpty());
  // Had the export read a row before asking for the file, this step would give id 2.
  QVERIFY(untouched.next());
  QCOMPARE(untouched.value(0).toInt(), 1);
}

// Starts a QCoreApplication without a GUI, which is enough because dialogs and messages go to the
// recorders.
QTEST_GUILESS_MAIN(TestExportHelpers)
#include "tst_exporthelpers.moc"
