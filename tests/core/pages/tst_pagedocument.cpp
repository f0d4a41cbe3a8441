// A page read with its long texts cut out and put in as characters holds what reading it whole
// holds: every character, paragraph and format, in order and in every script.
#include "support/ProcessState.h"

#include "core/pages/PageCut.h"
#include "core/pages/PageDocument.h"
#include "core/pages/PageTemplate.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <optional>

namespace {
// Repeats piece until the run is longer than what is cut.
QString longRun(const QString& piece) {
  return piece.repeated(int(PageCut::kCutFrom / std::max<qsizetype>(1, piece.size())) + 2);
}

// The document of html as the toolkit reads it whole, its long paragraphs parted.
void readWhole(QTextDocument& document, const QString& html) {
  document.setHtml(html);
  PageDocument::partLongParagraphs(document);
}

// The document of html read with its long texts cut out and put in; false when they did not
// go in.
bool readCut(QTextDocument& document, const PageCut& cut) {
  document.setHtml(cut.html());
  return PageDocument::fill(document, cut);
}

// The runs of a paragraph that share a format, merged.
QList<std::pair<QString, QTextCharFormat>> runsOf(const QTextBlock& block) {
  QList<std::pair<QString, QTextCharFormat>> runs;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!runs.isEmpty() && runs.last().second == fragment.charFormat())
      runs.last().first += fragment.text();
    else
      runs.append({fragment.text(), fragment.charFormat()});
  }
  return runs;
}

// Where the two documents differ, else empty.
QString difference(const QTextDocument& cut, const QTextDocument& whole) {
  if (cut.blockCount() != whole.blockCount())
    return QStringLiteral("%1 paragraphs, not %2").arg(cut.blockCount()).arg(whole.blockCount());
  QTextBlock b = cut.begin();
  for (QTextBlock w = whole.begin(); w.isValid(); w = w.next(), b = b.next()) {
    const QString where = QStringLiteral("paragraph %1: ").arg(w.blockNumber());
    if (b.text() != w.text()) {
      qsizetype at = 0;
      while (at < b.text().size() && at < w.text().size() && b.text()[at] == w.text()[at]) ++at;
      return where + QStringLiteral("text differs at %1: \"%2\" for \"%3\"")
                         .arg(at)
                         .arg(b.text().mid(std::max<qsizetype>(0, at - 10), 30),
                              w.text().mid(std::max<qsizetype>(0, at - 10), 30));
    }
    if (b.blockFormat() != w.blockFormat()) return where + QStringLiteral("paragraph format");
    if (bool(b.textList()) != bool(w.textList())) return where + QStringLiteral("list");
    if (runsOf(b) != runsOf(w)) return where + QStringLiteral("character formats");
  }
  return {};
}
}  // namespace

class TestPageDocument : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void cutPageReadsAsWhole_data();
  void cutPageReadsAsWhole();
  void randomRunsReadAsWhole();
  void reportTextsAreParted();
  void markersNotKeptLeaveDocument();
  void textsPutInPartsReadAsWhole_data();
  void textsPutInPartsReadAsWhole();

private:
  std::optional<ProcessState> m_state;
};

void TestPageDocument::init() { m_state.emplace(); }

void TestPageDocument::cleanup() { m_state.reset(); }

void TestPageDocument::cutPageReadsAsWhole_data() {
  QTest::addColumn<QString>("content");  // the page's content, in the page template
  QTest::addColumn<int>("texts");        // the texts cut out

  const QString scripts = QStringLiteral(
      "\u0645\u0631\u062d\u0628\u0627 \u2067\u05e1\u05d9\u05e4\u05d5\u05e8\u2069 "
      "\u706f\u5854\u5b88\u62a4\u8005\u3000\u518d\u6570 \U0001F600\U0001F44D\U0001F3FD "
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E9\U0001F1EA cafe\u0301 ");
  const auto paragraph = [](const QString& run) {
    return QStringLiteral("<p><strong>Notes</strong>: %1 after</p><p>Next</p>").arg(run);
  };
  QTest::newRow("every script") << paragraph(longRun(scripts)) << 1;
  QTest::newRow("blanks folded") << paragraph(longRun(QStringLiteral("a  b\tc\nd\r\ne \u0085f ")))
                                 << 1;
  QTest::newRow("entities") << paragraph(longRun(QStringLiteral(
                                   "&lt;b&gt; &amp; &quot;x&quot; &apos; &nbsp;&nbsp;y "
                                   "&#65;&#x42;&#X43; &#x1F600; &#x2028; &#9;&#32; z ")))
                            << 1;
  QTest::newRow("ampersands as they are")
      << paragraph(longRun(QStringLiteral("a & b &amp c &#65b &lt d &#; e &x f "))) << 1;
  QTest::newRow("line breaks") << paragraph(longRun(QStringLiteral(
                                      "line<br>  next <br><br> after <BR/> x<br />y ")))
                               << 1;
  QTest::newRow("blanks and breaks around")
      << paragraph(QStringLiteral("  <br> ") + longRun(QStringLiteral("w x ")) +
                   QStringLiteral(" <br>  "))
      << 1;
  QTest::newRow("an entity left to the toolkit")
      << paragraph(longRun(QStringLiteral("a &copy; b "))) << 0;
  QTest::newRow("a paragraph's end in the text")
      << paragraph(longRun(QStringLiteral("a\u2029b "))) << 0;
  QTest::newRow("two in one paragraph")
      << QStringLiteral("<p>%1<i>between</i>%2</p>")
             .arg(longRun(QStringLiteral("one ")), longRun(QStringLiteral("two ")))
      << 2;
  QTest::newRow("in a list, a table and a link")
      << QStringLiteral(
             "<ul><li>%1</li><li>short</li></ul><table><tr><td>%1</td></tr></table>"
             "<p><a href=\"https://example.com\">%1</a></p>")
             .arg(longRun(QStringLiteral("item ")))
      << 3;
  QTest::newRow("a writer's note in lines")
      << paragraph(longRun(QStringLiteral("%1<br>").arg(QStringLiteral("word ").repeated(16)))
                       .repeated(40))
      << 1;
  QTest::newRow("a note without a break")
      << paragraph(longRun(QStringLiteral("\u706f\u5854\u5b88\u62a4\u8005")).repeated(30)) << 1;
  QTest::newRow("characters of the marker's range")
      << paragraph(longRun(QStringLiteral("\ue000\ue001 x "))) << 1;
  QTest::newRow("blanks kept")
      << QStringLiteral("<pre>%1</pre>").arg(longRun(QStringLiteral("a  b "))) << 0;
  QTest::newRow("blanks kept after the text")
      << QStringLiteral("<p>%1</p><PRE>a  b</PRE>").arg(longRun(QStringLiteral("a  b "))) << 0;
  QTest::newRow("blanks kept by a style after the text")
      << QStringLiteral("<p>%1</p><p style=\"WHITE-SPACE: pre\">a  b</p>")
             .arg(longRun(QStringLiteral("a  b ")))
      << 0;
  QTest::newRow("blanks kept by a style element after the text")
      << QStringLiteral("<p>%1</p><style>p { white-space: pre }</style>")
             .arg(longRun(QStringLiteral("a  b ")))
      << 0;
  QTest::newRow("white-space written in the text")
      << paragraph(longRun(QStringLiteral("white-space &lt;pre&gt; \u1680x\u3000y "))) << 1;
  QTest::newRow("short texts") << paragraph(QStringLiteral("short")) << 0;
  // A paragraph longer than a piece, of runs too short to cut, before a text: it is parted
  // before the text goes in, which moves the text's marker along.
  const QString shortRuns =
      QStringLiteral("<i>x</i> %1").arg(QStringLiteral("word ").repeated(150));
  QTest::newRow("a long paragraph of short runs before a text")
      << QStringLiteral("<p>%1</p>").arg(shortRuns.repeated(30)) + paragraph(longRun(scripts)) << 1;
  QTest::newRow("a long paragraph of short runs in lines before a text")
      << QStringLiteral("<p>%1</p>").arg((shortRuns + QStringLiteral("<br>")).repeated(30)) +
             paragraph(longRun(scripts))
      << 1;
  // Enough text to be read on several threads, every fifth run left to the toolkit.
  QString many;
  for (int n = 0; n < 30; ++n) {
    const QString left = n % 5 == 0 ? QStringLiteral("&copy; ") : QString();
    many += paragraph(longRun(QString::number(n) + QLatin1Char(' ') + left + scripts).repeated(8));
  }
  QTest::newRow("many long texts") << many << 24;
}

// Each page reads the same cut and whole, and its long texts were cut out where they can be.
void TestPageDocument::cutPageReadsAsWhole() {
  QFETCH(QString, content);
  QFETCH(int, texts);
  const QString page = PageTemplate::FillPage(QStringLiteral("Report \u6545\u4e8b"), content);
  const PageCut cut(page);
  QCOMPARE(cut.texts().size(), texts);
  QVERIFY(cut.html().size() < page.size() || texts == 0);
  QTextDocument whole;
  readWhole(whole, page);
  QTextDocument parted;
  QVERIFY(readCut(parted, cut));
  const QString differs = difference(parted, whole);
  QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Runs made of pieces that the toolkit reads each in a way of its own, in random order.
void TestPageDocument::randomRunsReadAsWhole() {
  const QStringList pieces{
      QStringLiteral(" "),       QStringLiteral("  "),       QStringLiteral("\t"),
      QStringLiteral("\n"),      QStringLiteral("<br>"),     QStringLiteral("<br/>"),
      QStringLiteral("&amp;"),   QStringLiteral("&lt;"),     QStringLiteral("&nbsp;"),
      QStringLiteral("&#32;"),   QStringLiteral("&#x2028;"), QStringLiteral("&"),
      QStringLiteral("&amp"),    QStringLiteral("word"),     QStringLiteral("\u062a\u0627\u0628"),
      QStringLiteral("\u6545"),  QStringLiteral("\u3000"),   QStringLiteral("\U0001F3EE"),
      QStringLiteral("\u2028"),  QStringLiteral("\u00a0"),   QStringLiteral("\u200d"),
      QStringLiteral("e\u0301"), QStringLiteral("\u2067"),   QStringLiteral("\u2069")};
  QRandomGenerator random(20261215);
  for (int round = 0; round < 60; ++round) {
    QString run;
    while (run.size() <= PageCut::kCutFrom + 50)
      run += pieces.at(random.bounded(int(pieces.size())));
    const QString page = PageTemplate::FillPage(QStringLiteral("Report"),
                                                QStringLiteral("<p>Before %1 after</p>").arg(run));
    const PageCut cut(page);
    QTextDocument whole;
    readWhole(whole, page);
    QTextDocument parted;
    QVERIFY(readCut(parted, cut));
    const QString differs = difference(parted, whole);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("round %1, %2 texts cut: %3")
                                               .arg(round)
                                               .arg(cut.texts().size())
                                               .arg(differs)));
  }
}

// A long note goes in parted into paragraphs within the bounds, whole and in order.
void TestPageDocument::reportTextsAreParted() {
  QString note;
  QString expected = QStringLiteral("Notes: ");
  for (int line = 0; note.size() < 300000; ++line) {
    const QString text =
        QStringLiteral("%1 \u0645\u0631\u062d\u0628\u0627 \u706f\u5854 \U0001F3EE keeper")
            .arg(line);
    note += text + QStringLiteral("<br>");
    expected += text + QChar(QChar::LineSeparator);
  }
  const PageCut cut(PageTemplate::FillPage(QStringLiteral("Report"),
                                           QStringLiteral("<p>Notes: %1</p>").arg(note)));
  QCOMPARE(cut.texts().size(), 1);
  QTextDocument document;
  QVERIFY(readCut(document, cut));
  QCOMPARE(document.firstBlock().text(), QStringLiteral("Report"));
  QVERIFY(document.blockCount() > 300000 / PageDocument::kLongestParagraph);
  // The line ends where it was parted went; every line is there once and in order.
  QString read;
  for (QTextBlock block = document.firstBlock().next(); block.isValid(); block = block.next()) {
    QVERIFY(block.text().size() <= PageDocument::kLongestParagraph);
    QVERIFY(block.text().count(QChar::LineSeparator) < PageDocument::kParagraphLines);
    if (!read.isEmpty()) read += QChar::LineSeparator;
    read += block.text();
  }
  QCOMPARE(read.size(), expected.size());
  QVERIFY(read == expected);
}

// A document whose markers are not those of the cut (the toolkit dropped one) is left as it
// was, to be read whole.
void TestPageDocument::markersNotKeptLeaveDocument() {
  const PageCut cut(QStringLiteral("<p>%1</p><p>%2</p>")
                        .arg(longRun(QStringLiteral("one ")), longRun(QStringLiteral("two "))));
  QCOMPARE(cut.texts().size(), 2);
  QTextDocument document;
  document.setHtml(cut.html().left(cut.html().indexOf(cut.marker()) + 1));
  const QString before = document.toRawText();
  QVERIFY(!PageDocument::fill(document, cut));
  QCOMPARE(document.toRawText(), before);
}

void TestPageDocument::textsPutInPartsReadAsWhole_data() {
  QTest::addColumn<QString>("content");
  QTest::addColumn<int>("most");  // the characters put in at a time at the most
  const QString scripts = QStringLiteral(
      "\u0645\u0631\u062d\u0628\u0627 \u706f\u5854\u5b88\u62a4\u8005 \U0001F468\u200D\U0001F469"
      "\u200D\U0001F467 cafe\u0301 \U0001F44D\U0001F3FD keeper ");
  const QString lines =
      QStringLiteral("%1<br>").arg(QStringLiteral("word \U0001F3EE ").repeated(9));
  const auto note = [](const QString& run, int times) {
    return QStringLiteral("<p><strong>Notes</strong>: %1 after it</p><p>Next</p>")
        .arg(run.repeated(times));
  };
  QTest::newRow("every script") << note(scripts, 12000) << 50000;
  QTest::newRow("in lines") << note(lines, 4000) << 50000;
  QTest::newRow("in lines, small parts") << note(lines, 3000) << 12000;
  QTest::newRow("without a blank")
      << note(QStringLiteral("\u706f\u5854\u5b88\u62a4\u8005\U0001F3EE"), 40000) << 50000;
  QTest::newRow("a long paragraph after the text")
      << QStringLiteral("<p>Notes: %1 %2</p>")
             .arg(scripts.repeated(8000), QStringLiteral("<i>after</i> ").repeated(3000))
      << 30000;
  QTest::newRow("two in one paragraph") << QStringLiteral("<p>%1<i>between</i>%2</p>")
                                               .arg(scripts.repeated(6000), lines.repeated(2000))
                                        << 40000;
}

// Long texts put in a part at a time give the document that putting them in whole gives, each
// text over several parts, none of them longer than asked.
void TestPageDocument::textsPutInPartsReadAsWhole() {
  QFETCH(QString, content);
  QFETCH(int, most);
  const QString page = PageTemplate::FillPage(QStringLiteral("Report"), content);
  const PageCut cut(page);
  QVERIFY(!cut.texts().isEmpty());
  QTextDocument whole;
  QVERIFY(readCut(whole, cut));
  QTextDocument parted;
  parted.setHtml(cut.html());
  PageDocument::Filling filling;
  QVERIFY(filling.start(parted, cut));
  int parts = 0;
  while (!filling.isDone()) {
    const int before = parted.characterCount();
    int from = 0;
    int to = 0;
    QVERIFY(filling.putNext(from, to, most));
    QVERIFY2(parted.characterCount() - before <= most + most / 1000 + 1,
             qPrintable(QString::number(parted.characterCount() - before)));
    ++parts;
  }
  QVERIFY2(parts >= 2 * cut.texts().size(), qPrintable(QString::number(parts)));
  const QString differs = difference(parted, whole);
  QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TestPageDocument test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_pagedocument.moc"
