/*
 * Exercises HTML stripping, message dialogs and the row lookups of MyFunctions under Qt Test.
 * Before each test, and each data row, init opens the database file in the temporary folder and
 * rebuilds the empty table w. The lookups reach that database through Globals::db, so a test can
 * take it away by emptying the pointer. Tests that may cause a message create a RecordingMessages
 * first, queue the answers in the order the dialogs will ask, and compare the recorded entries
 * afterwards.
 */
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestMyFunctions : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void stripHtml_data();
  void stripHtml();
  void msgBoxAndDialogs();
  void nothingAsksWhileTheRunEnds();
  void dbGetId();
  void dbGetIdFailures();
  void checkInsertUpdate();
  void withoutDatabaseObject();

private:
  QTemporaryDir m_dir;
  MyFunctions m_mf;
  // Optional so that init can build a fresh state for each test and cleanup can end it, while the
  // test object itself lives for the whole run.
  std::optional<ProcessState> m_state;
};

void TestMyFunctions::init() {
  m_state.emplace();
  Globals::db = std::make_unique<Db>();
  QVERIFY(Globals::db->open(m_dir.filePath(QStringLiteral("t.db")), "k"));
  // The file stays in m_dir between tests, so the table of the previous test has to go first.
  // Otherwise its rows would satisfy lookups that must start from nothing.
  QVERIFY(
      Globals::db->exec(QStringLiteral("DROP TABLE IF EXISTS w; CREATE TABLE w (id INTEGER PRIMARY "
                                       "KEY AUTOINCREMENT, Narvex_id INTEGER)")));
}

void TestMyFunctions::cleanup() {
  // Taken down in the reverse order of init: the database goes while the process state still
  // exists. Resetting is harmless when a test has already emptied the pointer.
  Globals::db.reset();
  m_state.reset();
}

void TestMyFunctions::stripHtml_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::newRow("paragraph") << "<p>Hello</p>"
                             << "Hello";
  // Only the tag goes; the line break after it is kept.
  QTest::newRow("doctype") << "<!DOCTYPE html>\nText"
                           << "\nText";
  // A less-than sign that no greater-than sign closes is text, not a tag.
  QTest::newRow("lone less-than") << "a < b"
                                  << "a < b";
  QTest::newRow("reference kept") << "it&#39;s"
                                  << "it&#39;s";
  QTest::newRow("self closing") << "a<br/>b<img src=\"x\" />c"
                                << "abc";
  // The style tags go but the rules between them stay. Each of the three line breaks survives,
  // which gives the empty line before T.
  QTest::newRow("style on own lines") << "<style>\nbody { color: red; }\n</style>\n<h1>T</h1>"
                                      << "\nbody { color: red; }\n\nT";
  // A tag is recognised only within one line, so the opening tag stays whole and just the closing
  // one is removed.
  QTest::newRow("tag over line end stays") << "<p\nclass=\"x\">t</p>"
                                           << "<p\nclass=\"x\">t";
  // The character right after this style tag goes with it: "xy rest" leaves "y rest". In the row
  // with the style on its own lines a line break follows the tag instead, and that is kept.
  QTest::newRow("style with text on line") << "<style type=\"a\">xy rest"
                                           << "y rest";
  QTest::newRow("comment on one line") << "a<!-- note -->b"
                                       << "ab";
}

void TestMyFunctions::stripHtml() {
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(MyFunctions::StripHTML(input), expected);
}

void TestMyFunctions::msgBoxAndDialogs() {
  RecordingMessages messages;
  Globals::MsgBox(QStringLiteral("Only this"), QString());
  QCOMPARE(messages.entries().size(), 1);
  QCOMPARE(messages.entries()[0].icon, MessageDialog::Icon::Caution);
  QCOMPARE(messages.entries()[0].action, QStringLiteral("OK"));
  QVERIFY(messages.entries()[0].alternate.isEmpty());
  QVERIFY(!messages.entries()[0].cancelShown);

  MessageDialog d1;
  messages.queue(MessageService::Answer::Cancel);
  // With an action other than Cancel the dialog offers a Cancel button of its own, and that answer
  // comes back as a button whose Cancel flag is set.
  const DialogButton* b1 = m_mf.MsgDlg(d1, QStringLiteral("Delete"), QString(), QStringLiteral("m"),
                                       QStringLiteral("e"));
  QVERIFY(b1->Cancel);
  QVERIFY(messages.last().cancelShown);

  MessageDialog d2;
  messages.queue(MessageService::Answer::Alternate);
  // Here the action itself is called Cancel, so no further Cancel button is shown, and the
  // alternate button comes back without the Cancel flag.
  const DialogButton* b2 =
      m_mf.MsgDlg(d2, QStringLiteral("Cancel"), QStringLiteral("Proceed anyway"),
                  QStringLiteral("m"), QString());
  QCOMPARE(b2->Caption, QStringLiteral("Proceed anyway"));
  QVERIFY(!b2->Cancel);
  QVERIFY(!messages.last().cancelShown);

  messages.queue(MessageService::Answer::Cancel);
  // Alert reduces the answer to a bool: Action gives true, Cancel gives false.
  QVERIFY(!m_mf.Alert(QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("Go")));
  messages.queue(MessageService::Answer::Action);
  QVERIFY(m_mf.Alert(QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("Go")));
  QCOMPARE(messages.last().action, QStringLiteral("Go"));
}

// Once a signal ends the run, no dialog shows: each is unanswered, with the answer that changes
// nothing, and no file is chosen.
void TestMyFunctions::nothingAsksWhileTheRunEnds() {
  RecordingMessages messages;
  RecordingFileDialogs files;
  Dialogs::setEnding(true);
  // One answer for each of the four message calls below. Alternate differs from what they must
  // return, so a dialog that did ask would show up in the result.
  for (int i = 0; i < 4; ++i) messages.queue(MessageService::Answer::Alternate);
  files.choose(m_dir.filePath(QStringLiteral("chosen.js")));
  files.choose(m_dir.filePath(QStringLiteral("chosen.js")));

  Globals::MsgBox(QStringLiteral("m"), QString());
  MessageDialog withCancel;
  QVERIFY(
      m_mf.MsgDlg(withCancel, QStringLiteral("Delete"), QString(), QStringLiteral("m"), QString())
          ->Cancel);
  MessageDialog withoutCancel;
  // This dialog has no separate Cancel button, so the answer that changes nothing is the button
  // captioned Cancel, not "Proceed anyway".
  QCOMPARE(m_mf.MsgDlg(withoutCancel, QStringLiteral("Cancel"), QStringLiteral("Proceed anyway"),
                       QStringLiteral("m"), QString())
               ->Caption,
           QStringLiteral("Cancel"));
  QVERIFY(!m_mf.Alert(QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("Go")));
  QCOMPARE(FileDialogs::getSaveFileName(QStringLiteral("story.js")), QString());
  QCOMPARE(FileDialogs::getOpenFileName(), QString());
  QCOMPARE(messages.entries().size(), 0);
  QCOMPARE(files.requests().size(), 0);
}

void TestMyFunctions::dbGetId() {
  RecordingMessages messages;
  const QString sel = QStringLiteral("SELECT * FROM w WHERE Narvex_id=?");
  const QString ins = QStringLiteral("INSERT INTO w (Narvex_id) VALUES (?)");
  // No row holds 7 yet, so the SELECT comes back empty, the INSERT runs with the same value and
  // the new id is returned.
  const qint64 first = m_mf.DBGetID(sel, ins, {7}, QStringLiteral("id"));
  QVERIFY(first > 0);
  QCOMPARE(m_mf.DBGetID(sel, ins, {7}, QStringLiteral("id")), first);
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO w (Narvex_id) VALUES (7)")));
  // Two rows now hold 7, and the id of the later one is expected. A lookup that stopped at the
  // first match would return the earlier id.
  QCOMPARE(m_mf.DBGetID(sel, ins, {7}, QStringLiteral("id")), Globals::db->lastInsertId());
  QVERIFY(messages.entries().isEmpty());
}

void TestMyFunctions::dbGetIdFailures() {
  RecordingMessages messages;
  // The two failures have different results: 0 when the SELECT fails, -1 when the INSERT does.
  QCOMPARE(m_mf.DBGetID(QStringLiteral("SELECT * FROM nowhere WHERE Narvex_id=?"),
                        QStringLiteral("INSERT INTO w (Narvex_id) VALUES (?)"), {1},
                        QStringLiteral("id")),
           qint64(0));
  QVERIFY(messages.last().message.startsWith(QStringLiteral("Error: ")));
  Db::failNthStatement(2);  // the INSERT after the empty SELECT
  QCOMPARE(m_mf.DBGetID(QStringLiteral("SELECT * FROM w WHERE Narvex_id=?"),
                        QStringLiteral("INSERT INTO w (Narvex_id) VALUES (?)"), {99},
                        QStringLiteral("id")),
           qint64(-1));
  QCOMPARE(messages.last().message, QStringLiteral("DB Error: injected failure"));
  // The values do not fit the INSERT's parameters: nothing is written.
  QCOMPARE(m_mf.DBGetID(QStringLiteral("SELECT * FROM w WHERE Narvex_id=?"),
                        QStringLiteral("INSERT INTO w (Narvex_id) VALUES (5)"), {98},
                        QStringLiteral("id")),
           qint64(-1));
  QVERIFY(messages.last().message.startsWith(QStringLiteral("DB Error: ")));
  // init left w empty, so a count of 0 shows that none of the three failed calls wrote a row.
  Query count = Globals::db->query(QStringLiteral("SELECT count(*) FROM w"));
  QVERIFY(count.next());
  QCOMPARE(count.value(0).toInt(), 0);
}

void TestMyFunctions::checkInsertUpdate() {
  RecordingMessages messages;
  const QString sel = QStringLiteral("SELECT * FROM w WHERE Narvex_id=?");
  QCOMPARE(m_mf.CheckInsertUpdate(sel, {3}), QStringLiteral("INSERT"));
  // Two matching rows still mean UPDATE; the number of matches does not matter.
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO w (Narvex_id) VALUES (3), (3)")));
  QCOMPARE(m_mf.CheckInsertUpdate(sel, {3}), QStringLiteral("UPDATE"));
  QVERIFY(messages.entries().isEmpty());
  // A failed SELECT gives neither word, so a caller must not take the result for one of two
  // values.
  QCOMPARE(m_mf.CheckInsertUpdate(QStringLiteral("SELECT * FROM gone"), {}), QString());
  QVERIFY(messages.last().message.startsWith(QStringLiteral("Error: ")));
}

// No database object at all (the opening never made one): reported like a failed SELECT.
void TestMyFunctions::withoutDatabaseObject() {
  RecordingMessages messages;
  Globals::db.reset();
  QCOMPARE(m_mf.DBGetID(QStringLiteral("SELECT * FROM w WHERE Narvex_id=?"),
                        QStringLiteral("INSERT INTO w (Narvex_id) VALUES (?)"), {1},
                        QStringLiteral("id")),
           qint64(0));
  QCOMPARE(m_mf.CheckInsertUpdate(QStringLiteral("SELECT * FROM w"), {}), QString());
  // One message from each call. DBGetID stops at the SELECT, hence 0 and no second message for the
  // INSERT.
  QCOMPARE(messages.messages(), QStringList(2, QStringLiteral("Error: database is not open")));
}

QTEST_GUILESS_MAIN(TestMyFunctions)
#include "tst_myfunctions.moc"
