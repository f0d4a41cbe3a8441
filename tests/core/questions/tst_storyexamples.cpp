// The lookup of example stories by the pattern of four answers, the button's check and
// the address of an example's analysis page.
#include "ExamplesTestDb.h"
#include "core/questions/StoryExamples.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include <QTest>

#include <optional>

using StoryExamples::Lookup;

namespace {
// The parts stay strings on purpose: "02-1-1-2" becomes "02", "1", "1", "2", and a conversion to
// numbers would lose the leading zero that one data row depends on.
QVariantList answers(const QString& pattern) {
  QVariantList list;
  for (const QString& part : pattern.split(QLatin1Char('-'))) list << part;
  return list;
}
QStringList captionsOf(const QVariantList& results) {
  QStringList list;
  // Entry 0 is the list's heading, a plain string, so the examples start at 1. An empty list gives
  // no captions.
  for (qsizetype i = 1; i < results.size(); ++i)
    list << results[i].toMap().value(QStringLiteral("Caption")).toString();
  return list;
}
}  // namespace

// Covers the lookup in layers: whole button checks through CheckPattern, the column choice through
// dbGetExamples and setDbField, and the free functions for captions and addresses. A Lookup keeps
// its column, pattern and results between calls, and several slots depend on this by calling the
// same object again. Slots that query the database build their own fixture first.
class TestStoryExamples : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void countsPerPattern_data();
  void countsPerPattern();
  void buttonCaptions_data();
  void buttonCaptions();
  void unsetAnswerRunsNoLookup();
  void throughlineButtonFollowsTheRow();
  void columnsOnlyFromTheList();
  void failingLookupKeepsTheRowsRead();
  void detailAddress_data();
  void detailAddress();

private:
  std::optional<ProcessState> m_state;
};

void TestStoryExamples::countsPerPattern_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<qint64>("row");  // -1: a dynamics button
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QString>("listCaption");
  // Two examples share this pattern. The expected order is alphabetical by caption, not by id.
  QTest::newRow("MC, two, by caption")
      << "Q1MC"
      << "2-1-1-2" << qint64(-1) << QStringList{"Alpha", "Zeta"}
      << "Stories with this pattern for the Main Character Story Dynamics";
  QTest::newRow("OS, one") << "Q2Story"
                           << "2-2-2-2" << qint64(-1) << QStringList{"Alpha"}
                           << "Stories with this pattern for the Overall Story Dynamics";
  QTest::newRow("none") << "Q1MC"
                        << "1-1-1-1" << qint64(-1) << QStringList{}
                        << "Stories with this pattern for the Main Character Story Dynamics";
  // Compared as text: a leading zero is another pattern.
  QTest::newRow("as text") << "Q1MC"
                           << "02-1-1-2" << qint64(-1) << QStringList{}
                           << "Stories with this pattern for the Main Character Story Dynamics";
  // The lookup is built for the MC column, yet row 2 makes it search the IC column and changes the
  // heading to match. The same happens with row 3 for RS.
  QTest::newRow("IC throughline") << "Q3TLMC"
                                  << "3-1-1-1" << qint64(2) << QStringList{"Alpha"}
                                  << "Stories with this pattern for the IC Throughline";
  QTest::newRow("RS throughline") << "Q3TLMC"
                                  << "4-4-4-4" << qint64(3) << QStringList{"Mu", "Zeta"}
                                  << "Stories with this pattern for the RS Throughline";
}

void TestStoryExamples::countsPerPattern() {
  QFETCH(QString, column);
  QFETCH(QString, pattern);
  QFETCH(qint64, row);
  QFETCH(QStringList, captions);
  QFETCH(QString, listCaption);
  ExamplesTestDb fixture;
  Lookup lookup(column);
  const QVariantList values = answers(pattern);
  // The last argument says whether the button follows the throughline chooser. It is derived from
  // the row, so -1 always goes with false and leaves the column as constructed.
  const bool found = lookup.CheckPattern(values, row, row >= 0);
  QCOMPARE(found, !captions.isEmpty());
  QCOMPARE(lookup.Pattern, pattern);
  // The heading is present even when no example matches.
  QCOMPARE(lookup.arrResults.value(0).toString(), listCaption);
  QCOMPARE(captionsOf(lookup.arrResults), captions);
  // The count leaves out the heading: two examples make arrResults three entries long and count()
  // 2.
  QCOMPARE(lookup.count(), qint64(captions.size()));
  if (!captions.isEmpty()) {
    const QVariantMap first = lookup.arrResults[1].toMap();
    // Synopsis and address in the fixture are formed from the caption, so "Alpha" goes with
    // "/analyses/alpha". This shows that the fields belong to the same example.
    QCOMPARE(first.value(QStringLiteral("Synopsis")).toString(),
             QStringLiteral("Synopsis of ") + captions.first());
    QCOMPARE(first.value(QStringLiteral("URL")).toString(),
             QStringLiteral("/analyses/") + captions.first().toLower());
    // The type is checked as well as the presence, so the id arrives as a 64-bit number and not as
    // text.
    QCOMPARE(first.value(QStringLiteral("id")).typeId(), QMetaType::LongLong);
  }
}

void TestStoryExamples::buttonCaptions_data() {
  QTest::addColumn<qint64>("n");
  QTest::addColumn<QString>("caption");
  // Only 1 takes the singular form. Zero has no row here.
  QTest::newRow("one") << qint64(1) << "1 story example ...";
  QTest::newRow("two") << qint64(2) << "2 story examples ...";
  QTest::newRow("twelve") << qint64(12) << "12 story examples ...";
}

void TestStoryExamples::buttonCaptions() {
  QFETCH(qint64, n);
  QFETCH(QString, caption);
  QCOMPARE(StoryExamples::buttonCaption(n), caption);
}

void TestStoryExamples::unsetAnswerRunsNoLookup() {
  ExamplesTestDb fixture;
  Lookup lookup(QStringLiteral("Q1MC"));
  // A successful check first, so that there is a pattern and a result list that the incomplete
  // answers could wrongly overwrite.
  QVERIFY(lookup.CheckPattern(answers(QStringLiteral("2-1-1-2")), -1, false));
  const QVariantList before = lookup.arrResults;
  // Three ways for an answer to be unset: the number 0, an invalid variant and an empty string.
  // The position varies too, so checking just the last answer would not be enough.
  for (const QVariantList& partial : {QVariantList{2, 1, 1, 0}, QVariantList{2, QVariant(), 1, 2},
                                      QVariantList{2, 1, QString(), 2}}) {
    Db::failNthStatement(1);  // a lookup would fail with a message
    RecordingMessages messages;
    QVERIFY(!lookup.CheckPattern(partial, -1, false));
    QVERIFY(messages.entries().isEmpty());
    // The armed failure was never used up, because no statement ran. It has to be cleared or it
    // would hit a later statement.
    Db::failNthStatement(0);
    // The incomplete answers leave the earlier pattern and results in place.
    QCOMPARE(lookup.Pattern, QStringLiteral("2-1-1-2"));
    QCOMPARE(lookup.arrResults, before);
  }
}

void TestStoryExamples::throughlineButtonFollowsTheRow() {
  ExamplesTestDb fixture;
  Lookup tl(QStringLiteral("Q3TLMC"));
  // dbGetExamples searches for the stored pattern and takes no answers, so the pattern is set
  // directly.
  tl.Pattern = QStringLiteral("1-2-3-4");
  tl.dbGetExamples(1, true);
  // Row 1 is the OS throughline, and the column chosen for it stays in the object after the call.
  QCOMPARE(tl.dbField(), QStringLiteral("Q3TLOS"));
  QCOMPARE(captionsOf(tl.arrResults), QStringList{"Mu"});
  // -1 keeps the column; a button that does not follow the chooser keeps its own.
  tl.dbGetExamples(-1, true);
  QCOMPARE(tl.dbField(), QStringLiteral("Q3TLOS"));
  Lookup mc(QStringLiteral("Q1MC"));
  // A valid row is passed, but with false the button keeps its own column.
  mc.dbGetExamples(2, false);
  QCOMPARE(mc.dbField(), QStringLiteral("Q1MC"));
}

void TestStoryExamples::columnsOnlyFromTheList() {
  ExamplesTestDb fixture;
  Lookup lookup(QStringLiteral("Q2Story"));
  // A refused name returns false and leaves the current column as it was.
  QVERIFY(!lookup.setDbField(QStringLiteral("Caption=Caption OR 1")));
  QVERIFY(!lookup.setDbField(QStringLiteral("SPPatternMC")));
  QCOMPARE(lookup.dbField(), QStringLiteral("Q2Story"));
  // Names are matched without regard to case, and the list's own spelling is stored: "q3tlic"
  // becomes "Q3TLIC".
  QVERIFY(lookup.setDbField(QStringLiteral("q3tlic")));
  QCOMPARE(lookup.dbField(), QStringLiteral("Q3TLIC"));
  // A column outside the list never reaches a statement.
  const QVariantList results =
      StoryExamples::lookup(fixture.db(), QStringLiteral("1=1 OR Q1MC"), QStringLiteral("x"));
  // Just the heading comes back, with no example rows.
  QCOMPARE(results.size(), 1);
}

void TestStoryExamples::failingLookupKeepsTheRowsRead() {
  ExamplesTestDb fixture;
  RecordingMessages messages;
  Db::failNthStatement(1);
  Lookup lookup(QStringLiteral("Q1MC"));
  // The failed query is reported once and counts as no match, so the button check returns false.
  QVERIFY(!lookup.CheckPattern(answers(QStringLiteral("2-1-1-2")), -1, false));
  QCOMPARE(messages.messages(), QStringList{"Error: injected failure"});
  // The heading is kept although the query failed, which leaves the list in the same shape as a
  // lookup without matches.
  QCOMPARE(lookup.arrResults.size(), 1);
  QCOMPARE(lookup.arrResults[0].toString(),
           QStringLiteral("Stories with this pattern for the Main Character Story Dynamics"));
}

void TestStoryExamples::detailAddress_data() {
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("expected");  // empty: not opened
  QTest::newRow("path") << "https://example.org"
                        << "/analyses/x"
                        << "https://example.org/analyses/x";
  // An empty path is allowed and opens the base address itself.
  QTest::newRow("empty path") << "https://example.org"
                              << ""
                              << "https://example.org";
  QTest::newRow("http base") << "http://127.0.0.1:8080"
                             << "/a"
                             << "http://127.0.0.1:8080/a";
  QTest::newRow("other host by user info") << "https://example.org"
                                           << "@evil.test/x"
                                           << "";
  // Here the text would run on into the host name and give example.org.evil.test.
  QTest::newRow("other host by suffix") << "https://example.org"
                                        << ".evil.test/x"
                                        << "";
  // The host stays the same, but port 444 is not the port of the base.
  QTest::newRow("other port") << "https://example.org"
                              << ":444/x"
                              << "";
  // Of the bases tried, those with http and https are accepted, while file is refused even with a
  // plain path.
  QTest::newRow("not a web base") << "file:///etc"
                                  << "/passwd"
                                  << "";
}

void TestStoryExamples::detailAddress() {
  QFETCH(QString, base);
  QFETCH(QString, path);
  QFETCH(QString, expected);
  // A refused address is an empty QUrl, whose text is the empty string in the data.
  QCOMPARE(StoryExamples::detailUrl(base, path).toString(), expected);
}

QTEST_GUILESS_MAIN(TestStoryExamples)
#include "tst_storyexamples.moc"
