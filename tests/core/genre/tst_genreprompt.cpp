// The prompt that asks for the Overall Story's genres: its golden text and the order of the
// values that follows the Story Judgement.
#include "support/TestEnv.h"

#include "core/genre/GenrePrompt.h"

#include <QTest>

class TestGenrePrompt : public QObject {
  Q_OBJECT
private slots:
  void golden();
  void judgementAndOrder_data();
  void judgementAndOrder();
};

// Content's result has to match the stored HTML file in full, so a change to the prompt's wording
// or markup needs the same change in that file.
void TestGenrePrompt::golden() {
  QCOMPARE(GenrePrompt::Content(QStringLiteral("Good")),
           TestEnv::sourceText(QStringLiteral("tests/core/genre/genre_prompt.golden.html")));
}

void TestGenrePrompt::judgementAndOrder_data() {
  QTest::addColumn<QString>("judgement");
  QTest::addColumn<QString>("sentence");
  QTest::newRow("good") << "Good"
                        << "Judgement</strong> &quot;Good&quot;, choose the order of the values "
                           "as negative to positive.</p>";
  // The judgement is matched without regard to letter case but printed as given: GOOD still yields
  // "negative to positive".
  QTest::newRow("good in other letters") << "GOOD"
                                         << "&quot;GOOD&quot;, choose the order of "
                                            "the values as negative to positive.";
  QTest::newRow("bad") << "Bad"
                       << "&quot;Bad&quot;, choose the order of the values as positive "
                          "to negative.";
  // An empty judgement puts [No data] in both places, as the quoted judgement and as the order.
  QTest::newRow("unanswered") << ""
                              << "&quot;[No data]&quot;, choose the order of the values "
                                 "as [No data].";
  // A judgement other than Good that isn't empty gives "positive to negative". The value is
  // HTML-escaped, so < becomes &lt;, and the @ORDER inside it stays as text instead of being
  // replaced by the order.
  QTest::newRow("escaped, never read as a token")
      << "<b>&\" @ORDER"
      << "&quot;&lt;b&gt;&amp;&quot; @ORDER&quot;, choose the order of the values as positive "
         "to negative.";
}

void TestGenrePrompt::judgementAndOrder() {
  QFETCH(QString, judgement);
  QFETCH(QString, sentence);
  const QString text = GenrePrompt::Content(judgement);
  // The whole prompt is printed on failure, since contains alone would only report false.
  QVERIFY2(text.contains(sentence), qPrintable(text));
  // The genre list is fixed text, whatever the judgement.
  QCOMPARE(text.count(QStringLiteral("<li>")), 14);
}

QTEST_GUILESS_MAIN(TestGenrePrompt)
#include "tst_genreprompt.moc"
