// The paragraph rules of the text areas: the longest paragraph of a text, whether an
// insertion keeps every paragraph within the limit, and the line breaks added to longer
// paragraphs, which are the only change they make.
#include "core/controls/Paragraphs.h"
#include "support/ProcessState.h"

#include <QTest>

#include <optional>

namespace {
// The text with the line feeds that broken() added taken out again.
QString withoutAddedBreaks(const QString& broken, const QString& original) {
  QString out;
  // Position in the original of the next character still to be matched; it stands still while an
  // added break is skipped.
  qsizetype o = 0;
  for (const QChar c : broken) {
    // A line feed counts as added when the original has none at this position: in "aa \nbb"
    // against "aa bb", o is 3 and the original has a "b" there. Past the original's end every
    // further line feed is an added one.
    if (c == QLatin1Char('\n') && (o >= original.size() || original.at(o) != c)) continue;
    out += c;
    ++o;
  }
  // Any other difference is left in, so the comparison with the original still fails on a lost or
  // altered character.
  return out;
}
}  // namespace

class TestParagraphs : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void longest_data();
  void longest();
  void fits_data();
  void fits();
  void broken_data();
  void broken();

private:
  std::optional<ProcessState> m_state;
};

void TestParagraphs::longest_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qsizetype>("longest");
  // Test data must have exactly the column's type, hence qsizetype(0) and not a plain 0.
  QTest::newRow("empty") << QString() << qsizetype(0);
  QTest::newRow("one") << QStringLiteral("abc") << qsizetype(3);
  QTest::newRow("line feeds") << QStringLiteral("ab\ncdef\n\ng") << qsizetype(4);
  QTest::newRow("carriage returns") << QStringLiteral("abcde\r\nfg") << qsizetype(5);
  QTest::newRow("paragraph separator")
      << (QStringLiteral("abc") + QChar(QChar::ParagraphSeparator) + QStringLiteral("defg"))
      << qsizetype(4);
  // A line separator breaks a line, not the paragraph.
  QTest::newRow("line separator") << (QStringLiteral("abc") + QChar(QChar::LineSeparator) +
                                      QStringLiteral("de"))
                                  << qsizetype(6);
  // The longest paragraph comes last and has no break after it, so the end of the text must close
  // a paragraph too.
  QTest::newRow("last of many") << (QStringLiteral("ab\n").repeated(5000) + QString(20001, 'x'))
                                << qsizetype(20001);
}

void TestParagraphs::longest() {
  QFETCH(QString, text);
  QFETCH(qsizetype, longest);
  QCOMPARE(Paragraphs::longest(text), longest);
}

void TestParagraphs::fits_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("inserted");
  QTest::addColumn<QString>("after");
  QTest::addColumn<bool>("fits");
  // The insertion's first paragraph joins the end of before, its last joins the start of after,
  // and those between stand alone.
  const auto row = [](const char* name, const char* before, const char* inserted, const char* after,
                      bool fits) {
    QTest::newRow(name) << QString::fromLatin1(before) << QString::fromLatin1(inserted)
                        << QString::fromLatin1(after) << fits;
  };
  // With a limit of 10.
  row("within", "abc", "de", "fgh", true);
  row("exactly", "abcd", "ef", "ghij", true);
  row("one over", "abcd", "ef", "ghijk", false);
  // Both joined paragraphs are exactly 10 long: 8 + 2 before the break and 1 + 9 after it.
  row("a break ends the first", "abcdefgh", "ij\nk", "lmnopqrst", true);
  row("first too long", "abcdefgh", "ijk\nl", "", false);
  // The part after the break has 7 characters and joins 4 more, which makes 11.
  row("last too long", "", "a\nbcdefgh", "ijkl", false);
  row("middle too long", "", "a\nbcdefghijkl\nm", "", false);
  row("deletion joins", "abcdef", "", "ghij", true);
  row("deletion joins too much", "abcdef", "", "ghijk", false);
}

void TestParagraphs::fits() {
  QFETCH(QString, before);
  QFETCH(QString, inserted);
  QFETCH(QString, after);
  QFETCH(bool, fits);
  QCOMPARE(Paragraphs::fits(before, inserted, after, 10), fits);
}

void TestParagraphs::broken_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  // With a limit of 12 and pieces of at most 5.
  QTest::newRow("within the limit") << "one two thre\nfour"
                                    << "one two thre\nfour";
  // The text has 14 characters. The first five, "aa bb", are cut after their last blank, which
  // stays at the end of its piece; "dd ee" is exactly 5 and stays whole.
  QTest::newRow("after the last blank") << "aa bb cc dd ee"
                                        << "aa \nbb \ncc \ndd ee";
  // With no blank to break after, the word is cut at 5, 5 and 3 characters.
  QTest::newRow("a long word") << "abcdefghijklm"
                               << "abcde\nfghij\nklm";
  QTest::newRow("only the long one") << "short\naa bb cc dd ee\r\nx"
                                     << "short\naa \nbb \ncc \ndd ee\r\nx";
}

void TestParagraphs::broken() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  // The limit decides whether a paragraph is broken, the piece length only how: "one two thre" has
  // 12 characters and stays whole, though it is longer than 5.
  const QString broken = Paragraphs::broken(text, 12, 5);
  QCOMPARE(broken, expected);
  QCOMPARE(withoutAddedBreaks(broken, text), text);
}

QTEST_GUILESS_MAIN(TestParagraphs)
#include "tst_paragraphs.moc"
