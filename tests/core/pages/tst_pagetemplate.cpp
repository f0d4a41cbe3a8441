/*
 * Checks the page template, the style sheet and the prompt texts built from them. The template and
 * sheet are compared with golden files; the other tests follow text on its way through a page,
 * from replacing a token, through filling a page or a prompt step by step, to reading a filled
 * page back as plain text. Functions ending in _data supply the rows, and QtTest runs the function
 * of the same name once for each row. A new ProcessState is made before each such run and dropped
 * after it.
 */
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/MyFunctions.h"
#include "core/pages/PageTemplate.h"
#include "core/pages/PromptText.h"

#include <QTest>

#include <optional>

using namespace PageTemplate;

class TestPageTemplate : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void constantsExact();
  void cutReadBackFromFilledPage();
  void replace_data();
  void replace();
  void fillPage();
  void promptFiller_data();
  void promptFiller();
  void plainText_data();
  void plainText();

private:
  // Optional because the one test object lives through the whole run, while the state has to be
  // built and destroyed around each test.
  std::optional<ProcessState> m_state;
};

void TestPageTemplate::init() { m_state.emplace(); }

void TestPageTemplate::cleanup() { m_state.reset(); }

void TestPageTemplate::constantsExact() {
  // The golden files hold the texts as written: no line feed after the last line, the
  // blanks at the ends of four lines of ".left" included.
  QCOMPARE(pageTemplate(),
           TestEnv::sourceText(QStringLiteral("tests/core/pages/page.golden.html")));
  // One place for each part: a lost token counts 0 and a doubled one 2, and either fails.
  for (const char* token : {"@css", "@caption", "@content"})
    QCOMPARE(pageTemplate().count(QLatin1String(token)), 1);
  QCOMPARE(styleSheet(), TestEnv::sourceText(QStringLiteral("tests/core/pages/style.golden.html")));
  // The sheet is the rules with one line feed on each side inside the style tags. The rules alone
  // can therefore be searched for in a page, with its tags or without them.
  QCOMPARE(styleSheet(), QStringLiteral("<style>\n") + styleRules() + QStringLiteral("\n</style>"));
  // The rules survive the removal of tags whole, and nothing in them is a token.
  QVERIFY(!styleRules().contains(QLatin1Char('<')));
  QVERIFY(!styleRules().contains(QLatin1Char('>')));
  QVERIFY(!styleSheet().contains(QLatin1Char('@')));
}

void TestPageTemplate::cutReadBackFromFilledPage() {
  // Removing the tags leaves the text of the style rules in place, so the rules mark where the
  // visible text begins. As they occur once, section 1 is all that follows them: the caption, a
  // line feed and the content, with blank space around it that trimmed() takes off.
  const QString stripped =
      MyFunctions::StripHTML(FillPage(QStringLiteral("Caption"), QStringLiteral("<p>Text</p>")));
  QCOMPARE(stripped.count(styleRules()), 1);
  QCOMPARE(stripped.section(styleRules(), 1).trimmed(), QStringLiteral("Caption\nText"));
}

void TestPageTemplate::replace_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("token");
  // Chooses the function under test: true runs ReplaceEvery, false ReplaceFirst.
  QTest::addColumn<bool>("every");
  QTest::addColumn<QString>("expected");
  QTest::newRow("first only") << "@a and @a"
                              << "@a" << false << "X and @a";
  QTest::newRow("every") << "@a and @A"
                         << "@a" << true << "X and X";
  QTest::newRow("letter case ignored") << "Hi @NAME!"
                                       << "@name" << false << "Hi X!";
  QTest::newRow("absent") << "nothing here"
                          << "@a" << false << "nothing here";
  QTest::newRow("absent every") << "nothing here"
                                << "@a" << true << "nothing here";
  // The search does not look for the end of a token, so "@TL" matches the first three characters
  // of "@TLQuestion" and uses up the single replacement. Where both tokens occur, the longer one
  // has to be replaced first.
  QTest::newRow("shorter token takes a longer one's start")
      << "@TLQuestion then @TL"
      << "@TL" << false << "XQuestion then @TL";
  QTest::newRow("percent form") << "[%Resolve%] %AGE%"
                                << "[%Resolve%]" << false << "X %AGE%";
  // An empty token counts as absent and the text comes back unchanged, rather than matching
  // between all the letters.
  QTest::newRow("empty token") << "abc"
                               << "" << true << "abc";
}

void TestPageTemplate::replace() {
  QFETCH(QString, text);
  QFETCH(QString, token);
  QFETCH(bool, every);
  QFETCH(QString, expected);
  const QString x = QStringLiteral("X");
  QCOMPARE(every ? ReplaceEvery(text, token, x) : ReplaceFirst(text, token, x), expected);
}

void TestPageTemplate::fillPage() {
  const QString empty = FillPage(QString(), QString());
  // With nothing to put in, the heading stays as an empty element and the content leaves an empty
  // line before the closing body tag.
  QVERIFY(empty.contains(QStringLiteral("<h1></h1>\n\n</body>")));
  QVERIFY(empty.contains(QStringLiteral("<meta charset=\"utf-8\">\n") + styleSheet() +
                         QStringLiteral("\n</head>")));

  // The content names all three tokens and still arrives as typed. If it were searched again after
  // being put in, its "@caption" would turn into "Cap".
  const QString page =
      FillPage(QStringLiteral("Cap"), QStringLiteral("a @caption b @css @content"));
  QVERIFY(page.contains(QStringLiteral("<h1>Cap</h1>\na @caption b @css @content\n</body>")));
}

void TestPageTemplate::promptFiller_data() {
  QTest::addColumn<QString>("templateText");
  // The test splits each step at every bar, so a token or value in a row cannot hold one.
  QTest::addColumn<QStringList>("steps");  // "first|token|value", "every|..", "expand|.."
  QTest::addColumn<QString>("expected");
  // Whether the same steps done on a bare string with ReplaceFirst and ReplaceEvery end in the
  // same text.
  QTest::addColumn<bool>("sameAsPlain");
  QTest::newRow("ordinary values")
      << "<p>@Resolve and @issue1, %AGE%</p>"
      << QStringList{"first|@resolve|Change", "first|@issue1|Fate", "first|%age%|40"}
      << "<p>Change and Fate, 40</p>" << true;
  QTest::newRow("every occurrence")
      << "@TL, @tl." << QStringList{"every|@TL|Story"} << "Story, Story." << true;
  // The bare string is "my @caption text / @caption" after the first step, and the second step
  // hits the typed one: "my Cap text / @caption". The filler passes over values already put in and
  // fills the template's own token.
  QTest::newRow("value holding a later token stays as typed")
      << "@idea / @caption" << QStringList{"first|@idea|my @caption text", "first|@caption|Cap"}
      << "my @caption text / Cap" << false;
  QTest::newRow("value holding its own token")
      << "@a @a" << QStringList{"every|@a|@a!"} << "@a! @a!" << true;
  // expandFirst leaves the text it puts in open to later steps, unlike the two replace calls. Here
  // the text becomes "Issue: @issue1 vs @issue2", and both new tokens are then filled.
  QTest::newRow("sub-template brings tokens")
      << "Issue: @issue"
      << QStringList{"expand|@issue|@issue1 vs @issue2", "first|@issue1|Fate",
                     "first|@issue2|Destiny"}
      << "Issue: Fate vs Destiny" << true;
  QTest::newRow("missing token") << "abc" << QStringList{"first|@x|1"} << "abc" << true;
}

void TestPageTemplate::promptFiller() {
  QFETCH(QString, templateText);
  QFETCH(QStringList, steps);
  QFETCH(QString, expected);
  QFETCH(bool, sameAsPlain);
  PromptFiller filler(templateText);
  QString plain = templateText;
  for (const QString& step : steps) {
    const QStringList p = step.split(QLatin1Char('|'));
    if (p[0] == QLatin1String("first")) {
      filler.replaceFirst(p[1], p[2]);
      plain = ReplaceFirst(plain, p[1], p[2]);
    } else if (p[0] == QLatin1String("every")) {
      filler.replaceEvery(p[1], p[2]);
      plain = ReplaceEvery(plain, p[1], p[2]);
    } else {
      // The bare string has no notion of closed and open text, so ReplaceFirst stands in for the
      // expansion too.
      filler.expandFirst(p[1], p[2]);
      plain = ReplaceFirst(plain, p[1], p[2]);
    }
  }
  QCOMPARE(filler.result(), expected);
  // Checked in both directions: a row marked false also fails if the filler starts to give what
  // plain replacement gives.
  QCOMPARE(filler.result() == plain, sameAsPlain);
}

void TestPageTemplate::plainText_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("expected");
  // Entities are decoded once and after the tags are gone: "&lt;b&gt;" survives as a visible
  // "<b>", and "&amp;lt;" stops at "&lt;" instead of becoming "<". "&nbsp;" stays as written.
  QTest::newRow("caption then content, entities decoded")
      << FillPage(
             QStringLiteral("Your prompt"),
             QStringLiteral("<p>It&#39;s &lt;b&gt; &amp;lt; &quot;q&quot; &nbsp;</p>\n<p>Two</p>"))
      << "Your prompt\nIt's <b> &lt; \"q\" &nbsp;\nTwo";
  // Without the rules nothing marks the start of the text, so the result is empty, not the
  // paragraph.
  QTest::newRow("no style rules") << "<p>Just text</p>"
                                  << "";
  // The text runs from the first copy of the rules to the next one, so the paragraph "b" after the
  // second copy is lost.
  QTest::newRow("rules twice end the text")
      << FillPage(QStringLiteral("Cap"),
                  QStringLiteral("<p>a</p>") + styleRules() + QStringLiteral("<p>b</p>"))
      << "Cap\na";
}

void TestPageTemplate::plainText() {
  QFETCH(QString, page);
  QFETCH(QString, expected);
  QCOMPARE(PromptText::plainText(page), expected);
}

QTEST_GUILESS_MAIN(TestPageTemplate)
#include "tst_pagetemplate.moc"
