// The paragraph rules of the text areas: the longest paragraph of a text, whether an
// insertion keeps every paragraph within the limit, and the line breaks added to longer
// paragraphs, which are the only change they make.
#include "core/text/Paragraphs.h"
#include "support/ProcessState.h"

#include <QTest>
#include <QTextBoundaryFinder>

#include <optional>

namespace {
// The text with the line feeds that broken() added taken out again.
QString withoutAddedBreaks(const QString& broken, const QString& original) {
  QString out;
  qsizetype o = 0;
  for (const QChar c : broken) {
    if (c == QLatin1Char('\n') && (o >= original.size() || original.at(o) != c)) continue;
    out += c;
    ++o;
  }
  return out;
}

// The places of the line feeds that broken() added, counted in the original text.
QList<qsizetype> addedBreaks(const QString& broken, const QString& original) {
  QList<qsizetype> places;
  qsizetype o = 0;
  for (const QChar c : broken) {
    if (c == QLatin1Char('\n') && (o >= original.size() || original.at(o) != c)) {
      places << o;
      continue;
    }
    ++o;
  }
  return places;
}

// True when every place lies between two characters as the reader sees them.
bool betweenWholeCharacters(const QString& text, const QList<qsizetype>& places) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  for (const qsizetype at : places) {
    graphemes.setPosition(at);
    if (!graphemes.isAtBoundary()) return false;
  }
  return true;
}

QString emoji(const char* utf8, qsizetype times) { return QString::fromUtf8(utf8).repeated(times); }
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
  void brokenKeepsCharactersWhole_data();
  void brokenKeepsCharactersWhole();
  void wholeCharacters_data();
  void wholeCharacters();

private:
  std::optional<ProcessState> m_state;
};

void TestParagraphs::longest_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qsizetype>("longest");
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
  const auto row = [](const char* name, const char* before, const char* inserted, const char* after,
                      bool fits) {
    QTest::newRow(name) << QString::fromLatin1(before) << QString::fromLatin1(inserted)
                        << QString::fromLatin1(after) << fits;
  };
  // With a limit of 10.
  row("within", "abc", "de", "fgh", true);
  row("exactly", "abcd", "ef", "ghij", true);
  row("one over", "abcd", "ef", "ghijk", false);
  row("a break ends the first", "abcdefgh", "ij\nk", "lmnopqrst", true);
  row("first too long", "abcdefgh", "ijk\nl", "", false);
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
  QTest::newRow("after the last blank") << "aa bb cc dd ee"
                                        << "aa \nbb \ncc \ndd ee";
  QTest::newRow("a long word") << "abcdefghijklm"
                               << "abcde\nfghij\nklm";
  QTest::newRow("only the long one") << "short\naa bb cc dd ee\r\nx"
                                     << "short\naa \nbb \ncc \ndd ee\r\nx";
  QTest::newRow("carriage returns kept") << "short\raa bb cc dd ee\rx\r\n"
                                         << "short\raa \nbb \ncc \ndd ee\rx\r\n";
  // A line separator breaks a line within the paragraph: a line may break after it.
  QTest::newRow("line separator") << (QStringLiteral("aa bb") + QChar(QChar::LineSeparator) +
                                      QStringLiteral("cc dd ee"))
                                  << (QStringLiteral("aa \nbb") + QChar(QChar::LineSeparator) +
                                      QStringLiteral("\ncc \ndd ee"));
  // Emoji are surrogate pairs: two of them fill a piece of five.
  QTest::newRow("emoji") << emoji("😀", 8) << emoji("😀😀\n", 3) + emoji("😀", 2);
  QTest::newRow("emoji with a skin tone")
      << emoji("👍🏽", 4) << emoji("👍🏽\n", 3) + emoji("👍🏽", 1);
  // One emoji of eight code units, longer than a piece: it stays whole.
  QTest::newRow("a family") << emoji("👨‍👩‍👧", 2)
                            << emoji("👨‍👩‍👧", 1) + "\n" +
                                   emoji("👨‍👩‍👧", 1);
  // Letters with a combining accent: no place to break a line, so between the letters.
  QTest::newRow("combining accents")
      << emoji("e\u0301", 8) << emoji("e\u0301e\u0301\n", 3) + emoji("e\u0301", 2);
  // Chinese breaks between its characters, but not before a full stop.
  QTest::newRow("Chinese") << QString::fromUtf8("我们是中国人。我们是中国人。")
                           << QString::fromUtf8("我们是中国\n人。我们是\n中国人。");
  QTest::newRow("Japanese") << QString::fromUtf8("日本語のテキスト、です。日本")
                            << QString::fromUtf8("日本語のテ\nキスト、で\nす。日本");
}

void TestParagraphs::broken() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  const QString broken = Paragraphs::broken(text, 12, 5);
  QCOMPARE(broken, expected);
  QCOMPARE(withoutAddedBreaks(broken, text), text);
}

void TestParagraphs::brokenKeepsCharactersWhole_data() {
  QTest::addColumn<QString>("text");
  // Paragraphs longer than the limit without a blank, at an odd offset from the pieces.
  QTest::newRow("emoji") << QStringLiteral("x") + emoji("😀", 6000);
  QTest::newRow("emoji with skin tones") << QStringLiteral("xyz") + emoji("👋🏿", 3000);
  QTest::newRow("flags") << QStringLiteral("x") + emoji("🇯🇵", 3000);
  QTest::newRow("combining accents") << emoji("a\u0308\u0323", 4000);
  QTest::newRow("Chinese") << emoji("中文没有空格，", 2000);
  QTest::newRow("Japanese with CRLF") << emoji("日本語には空白がない。", 1500) + "\r\nx";
  QTest::newRow("Devanagari") << emoji("क्षत्रिय", 2000);
}

void TestParagraphs::brokenKeepsCharactersWhole() {
  QFETCH(QString, text);
  const QString broken = Paragraphs::broken(text);
  QCOMPARE(withoutAddedBreaks(broken, text), text);
  const QList<qsizetype> places = addedBreaks(broken, text);
  QVERIFY(!places.isEmpty());
  QVERIFY(betweenWholeCharacters(text, places));
  QVERIFY(Paragraphs::longest(broken) <= Paragraphs::kBrokenWidth);
  // Nothing a text area saves is lost: every character survives the way to UTF-8.
  QCOMPARE(QString::fromUtf8(broken.toUtf8()), broken);
}

void TestParagraphs::wholeCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qsizetype>("max");
  QTest::addColumn<qsizetype>("length");
  QTest::newRow("within") << QStringLiteral("abc") << qsizetype(5) << qsizetype(3);
  QTest::newRow("letters") << QStringLiteral("abcdef") << qsizetype(4) << qsizetype(4);
  QTest::newRow("inside an emoji") << QString::fromUtf8("ab😀c") << qsizetype(3) << qsizetype(2);
  QTest::newRow("after an emoji") << QString::fromUtf8("ab😀c") << qsizetype(4) << qsizetype(4);
  QTest::newRow("before an accent")
      << QStringLiteral("e\u0301e\u0301") << qsizetype(3) << qsizetype(2);
  QTest::newRow("before a skin tone")
      << QString::fromUtf8("a👍🏽") << qsizetype(3) << qsizetype(1);
  QTest::newRow("nothing") << QString::fromUtf8("😀") << qsizetype(1) << qsizetype(0);
}

void TestParagraphs::wholeCharacters() {
  QFETCH(QString, text);
  QFETCH(qsizetype, max);
  QFETCH(qsizetype, length);
  QCOMPARE(Paragraphs::wholeCharacters(text, max), length);
}

QTEST_GUILESS_MAIN(TestParagraphs)
#include "tst_paragraphs.moc"
