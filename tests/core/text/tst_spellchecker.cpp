// The spell checker without any widget: which installed dictionary serves which
// languages, which words of a text it judges and marks, which dictionaries it cannot use
// (it then stays inactive, silently), and the per-user word list. The dictionaries are
// the small ones in tests/fixtures/dictionaries (UTF-8 ones and a Latin-1 one).
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/text/SpellChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

QString fixtureFolder() {
  return TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/dictionaries");
}

// Start and length count UTF-16 code units, as mid() does, so the ranges must come from this very
// text. The words keep the order of the ranges, and a comparison therefore also catches a range
// reported twice or out of order.
QStringList rangeWords(const QString& text, const QList<SpellChecker::Range>& ranges) {
  QStringList words;
  for (const SpellChecker::Range& r : ranges) words << text.mid(r.start, r.length);
  return words;
}

}  // namespace

// Each data row gets a fresh ProcessState, but m_dir lives as long as the test object. The file
// "words" in it is therefore shared by the checkers of several tests, and a word saved there would
// be accepted by later ones. A test that adds words needs a list file of its own.
class TestSpellChecker : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void dictionaryFollowsTheLanguage_data();
  void dictionaryFollowsTheLanguage();
  void misspeltWords_data();
  void misspeltWords();
  void unusableDictionaryLeavesCheckingOff_data();
  void unusableDictionaryLeavesCheckingOff();
  void wordListWithoutFinalLineBreak();
  void ownWordsAreAccepted_data();
  void ownWordsAreAccepted();
  void markupIsBlanked_data();
  void markupIsBlanked();

private:
  std::unique_ptr<SpellChecker> makeChecker(const QString& language) const;

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestSpellChecker::initTestCase() { TestEnv::isolateDataDir(); }

void TestSpellChecker::init() { m_state.emplace(); }

// Runs after each data row, even one that failed and returned early. The shared checker is dropped
// first, while the process state of the row still stands.
void TestSpellChecker::cleanup() {
  SpellChecker::setShared(nullptr);
  m_state.reset();
}

// Waits for the dictionary, so the caller can query the checker at once. It may still be inactive
// when no dictionary could be loaded, which is why callers check isActive() first.
std::unique_ptr<SpellChecker> TestSpellChecker::makeChecker(const QString& language) const {
  auto checker = std::make_unique<SpellChecker>(QStringList{fixtureFolder()}, QStringList{language},
                                                m_dir.filePath("words"));
  checker->waitUntilLoaded();
  return checker;
}

// The expected lists are ordered: the first name is the dictionary to try first, the later ones
// stand in for it.
void TestSpellChecker::dictionaryFollowsTheLanguage_data() {
  QTest::addColumn<QStringList>("languages");
  QTest::addColumn<QStringList>("available");
  QTest::addColumn<QStringList>("expected");
  const QStringList several{"en_US", "de_AT", "de_DE", "fr_FR", "en_GB"};
  // The exact match leads, then the other German one, then English as the last resort. French
  // serves neither and is left out.
  QTest::newRow("the system's language and country")
      << QStringList{"de_DE"} << several << QStringList{"de_DE", "de_AT", "en_US", "en_GB"};
  // The hyphen is read like an underscore. Without a de_CH dictionary, de_DE goes before de_AT
  // although de_AT stands first among the available ones.
  QTest::newRow("another country: the language's own first")
      << QStringList{"de-CH"} << several << QStringList{"de_DE", "de_AT", "en_US", "en_GB"};
  QTest::newRow("a locale name with encoding")
      << QStringList{"fr_FR.UTF-8"} << several << QStringList{"fr_FR", "en_US", "en_GB"};
  QTest::newRow("the C locale falls back to English")
      << QStringList{"C"} << several << QStringList{"en_US", "en_GB"};
  QTest::newRow("English of any country")
      << QStringList{"it_IT"} << QStringList{"fr_FR", "en_AU"} << QStringList{"en_AU"};
  // An empty result, not just any installed dictionary: French must not judge Italian text.
  QTest::newRow("neither the language nor English")
      << QStringList{"it_IT"} << QStringList{"fr_FR"} << QStringList{};
  QTest::newRow("no dictionary") << QStringList{"de_DE"} << QStringList{} << QStringList{};
}

void TestSpellChecker::dictionaryFollowsTheLanguage() {
  QFETCH(QStringList, languages);
  QFETCH(QStringList, available);
  QFETCH(QStringList, expected);
  // Works on names alone, so the rows need no dictionary files.
  QCOMPARE(SpellChecker::candidates(languages, available), expected);
}

void TestSpellChecker::misspeltWords_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("plain") << "en_US"
                         << "The writre is good" << QStringList{"writre"};
  // Both the straight and the typographic apostrophe belong to the word. The misspelt one is
  // reported whole, with its ending, and not as "writre".
  QTest::newRow("apostrophes inside a word") << "en_US"
                                             << "it's it’s writre's" << QStringList{"writre's"};
  // Only the wrong half is marked; "well" before the hyphen is judged as a word of its own.
  QTest::newRow("a hyphen separates words") << "en_US"
                                            << "well-known well-knwn" << QStringList{"knwn"};
  QTest::newRow("affixes") << "en_US"
                           << "notes notez writers" << QStringList{"notez"};
  QTest::newRow("letters beyond ASCII") << "en_US"
                                        << "café cafë" << QStringList{"cafë"};
  // "exmple" is in all three addresses and would be reported if they were split at their dots and
  // slashes. A run with a digit, an underscore or the form of an address is passed over as a
  // whole.
  QTest::newRow("digits, underscores and addresses")
      << "en_US"
      << "draft2 draft_x http://exmple.org/x mail@exmple.org www.exmple.org" << QStringList{};
  // The text is UTF-16 and the dictionary Latin-1. With a wrong conversion the correct words with
  // umlauts or ß would turn up in the result as well.
  QTest::newRow("a Latin-1 dictionary") << "de_DE"
                                        << "Bär Bärr schön Spaß" << QStringList{"Bärr"};
  // A word in a script the dictionary has no word in is not its to judge.
  QTest::newRow("Arabic and Hindi under English")
      << "en_US"
      << "the كتاب writre नमस्ते दुनिया 故事" << QStringList{"writre"};
  // Latin-1 has no codes for Greek letters. The word must be passed over, not reported because it
  // cannot be converted, while the Latin word beside it is still judged.
  QTest::newRow("Greek under a Latin-1 dictionary") << "de_DE"
                                                    << "Bärr λόγος" << QStringList{"Bärr"};
  QTest::newRow("Latin under a Cyrillic dictionary") << "ru_RU"
                                                     << "мир writre дрм" << QStringList{"дрм"};
}

void TestSpellChecker::misspeltWords() {
  QFETCH(QString, language);
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  const auto checker = makeChecker(language);
  // An inactive checker reports nothing, so without this check the rows that expect an empty list
  // would pass with no dictionary at all.
  QVERIFY(checker->isActive());
  QCOMPARE(rangeWords(text, checker->misspelt(text)), expected);
}

// A null aff means that no files are written. QByteArray("") is empty but not null, so that row
// does write a word file, of zero bytes.
void TestSpellChecker::unusableDictionaryLeavesCheckingOff_data() {
  QTest::addColumn<QByteArray>("aff");
  QTest::addColumn<QByteArray>("dic");
  QTest::newRow("no dictionary") << QByteArray() << QByteArray();
  QTest::newRow("an empty word file") << QByteArray("SET UTF-8\n") << QByteArray("");
  // The first line of a word file is the number of words; here a word stands in its place.
  QTest::newRow("a word file without its count")
      << QByteArray("SET UTF-8\n") << QByteArray("writre\n");
  QTest::newRow("an encoding nobody converts")
      << QByteArray("SET NO-SUCH-ENCODING\n") << QByteArray("1\nwritre\n");
  QTest::newRow("an absurd word count")
      << QByteArray("SET UTF-8\n") << QByteArray("999999999\nthe\nwriter\n");
  // The words take 11 bytes, "the" and "writer" with their line feeds, which cannot hold 50 words.
  // This count looks plausible by itself and only shows as wrong against the size of the file.
  QTest::newRow("more words counted than the file can hold")
      << QByteArray("SET UTF-8\n") << QByteArray("50\nthe\nwriter\n");
  QTest::newRow("a count and no words") << QByteArray("SET UTF-8\n") << QByteArray("2\n\n\n\n");
  // The count is right and both words are there, but the flag X marks them as forbidden, so the
  // dictionary has no word to accept.
  QTest::newRow("words it does not load")
      << QByteArray("SET UTF-8\nFORBIDDENWORD X\n") << QByteArray("2\nthe/X\nwriter/X\n");
}

void TestSpellChecker::unusableDictionaryLeavesCheckingOff() {
  QFETCH(QByteArray, aff);
  QFETCH(QByteArray, dic);
  QTemporaryDir folder;
  if (!aff.isNull()) {
    // Both files close at the end of this block, which puts their contents on disk before the
    // checker looks for them.
    QFile a(folder.filePath("en_US.aff"));
    QFile d(folder.filePath("en_US.dic"));
    QVERIFY(a.open(QIODevice::WriteOnly) && a.write(aff) == aff.size());
    QVERIFY(d.open(QIODevice::WriteOnly) && d.write(dic) == dic.size());
  }
  // Created before the checker, so that a message shown while loading is recorded too.
  RecordingMessages messages;
  SpellChecker checker({folder.path()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  checker.waitUntilLoaded();
  QVERIFY(checker.language().isEmpty());
  QVERIFY(!checker.isActive());
  // Inactive, it accepts every word and offers nothing, without a word to the writer.
  QVERIFY(checker.isCorrect(QStringLiteral("writre")));
  QVERIFY(checker.misspelt(QStringLiteral("the writre is good")).isEmpty());
  QVERIFY(checker.suggestions(QStringLiteral("writre")).isEmpty());
  QVERIFY(messages.entries().isEmpty());

  // A broken dictionary for the language gives way to a usable English one.
  QVERIFY(
      QFile::copy(fixtureFolder() + QStringLiteral("/en_US.aff"), folder.filePath("en_GB.aff")));
  QVERIFY(
      QFile::copy(fixtureFolder() + QStringLiteral("/en_US.dic"), folder.filePath("en_GB.dic")));
  // The wish is still en_US, so the broken one is tried first where it exists. Since en_GB is a
  // copy of the working fixture, language() tells which was taken, and the refused "writre" shows
  // that it was really loaded.
  SpellChecker fallback({folder.path()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  fallback.waitUntilLoaded();
  QCOMPARE(fallback.language(), QStringLiteral("en_GB"));
  QVERIFY(!fallback.isCorrect(QStringLiteral("writre")));
}

void TestSpellChecker::wordListWithoutFinalLineBreak() {
  // A list written by hand may end without a line break: an added word goes on a line of
  // its own, and both words are there after a restart.
  const QString list = m_dir.filePath(QStringLiteral("handwritten.txt"));
  QFile file(list);
  // "Narvexia" is 8 bytes, written without a line break after it.
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Narvexia") == 8);
  // Closing flushes the word to disk before the first checker reads the list. The same object is
  // opened again below to read the result.
  file.close();
  const auto restart = [&] {
    auto checker = std::make_unique<SpellChecker>(QStringList{fixtureFolder()},
                                                  QStringList{QStringLiteral("en_US")}, list);
    checker->waitUntilLoaded();
    return checker;
  };
  auto checker = restart();
  QVERIFY(checker->isCorrect(QStringLiteral("Narvexia")));
  checker->addToDictionary(QStringLiteral("Zorbl"));
  // The new checker is built and loaded before the assignment destroys the old one. The added word
  // must therefore be in the file already; a list saved only by the destructor would come too
  // late.
  checker = restart();
  QVERIFY(checker->isCorrect(QStringLiteral("Narvexia")));
  QVERIFY(checker->isCorrect(QStringLiteral("Zorbl")));
  // Shows that the checker is active: an inactive one would accept the two names above as well.
  QVERIFY(!checker->isCorrect(QStringLiteral("writre")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // One line break was put before the new word and one after it. Without the first, the list would
  // hold the single word "NarvexiaZorbl".
  QCOMPARE(file.readAll(), QByteArray("Narvexia\nZorbl\n"));
}

void TestSpellChecker::ownWordsAreAccepted_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("names") << "the Throughline is good" << QStringList{};
  // The texts hold "forewarnings", "Forewarnings" and "Narvex". The form in capitals is in none of
  // them and must be accepted through these.
  QTest::newRow("a word of a text, capitalised and in capitals")
      << "Forewarnings FOREWARNINGS NARVEX Narvex" << QStringList{};
  QTest::newRow("a misspelling of one") << "the Throughlnie is good" << QStringList{"Throughlnie"};
  // These stand only in a tag, a character reference and a comment of the texts below. "Narvex",
  // the text of the link, does count as a word.
  QTest::newRow("a word only in the texts' markup")
      << "href amp INCLUDE NarvexWorkflow"
      << QStringList{"href", "amp", "INCLUDE", "NarvexWorkflow"};
}

void TestSpellChecker::ownWordsAreAccepted() {
  // The program's own words come from texts it holds (its catalogue, the fixed parts of
  // what it writes), read when the dictionary starts loading and not before.
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  int asked = 0;
  // Must be set before the checker loads, since the texts are asked for once, at that time.
  SpellChecker::setOwnWords([&asked] {
    ++asked;
    return QStringList{QStringLiteral("Main Character Throughline"),
                       QStringLiteral("<p>Working with <a href=\"x\">Narvex</a> &amp; co</p>"
                                      "<!-- INCLUDE NarvexWorkflow -->"),
                       QStringLiteral("blending forewarnings and the Limit:\nForewarnings = ")};
  });
  SpellChecker checker({fixtureFolder()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  QCOMPARE(asked, 0);
  checker.waitUntilLoaded();
  QCOMPARE(asked, 1);
  QCOMPARE(rangeWords(text, checker.misspelt(text)), expected);
  // They are no words the writer added.
  QFile list(m_dir.filePath("words"));
  // The file may be absent because nothing was added. contains() also finds the name inside a
  // longer word, so "Narvexia" in this list would fail the check; the test that uses it keeps a
  // separate file.
  QVERIFY(!list.exists() || (list.open(QIODevice::ReadOnly) && !list.readAll().contains("Narvex")));
}

// Every blanked character becomes one space, so the line keeps its length and a range found in the
// result fits the original line.
void TestSpellChecker::markupIsBlanked_data() {
  using M = SpellChecker::Markup;
  QTest::addColumn<QString>("line");
  QTest::addColumn<M>("before");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<M>("after");
  QTest::newRow("tags") << "a <b>bold</b> <br/>word" << M::Outside << "a    bold          word"
                        << M::Outside;
  // The opening tag is 37 characters long, attributes in either kind of quotes included.
  QTest::newRow("a tag with attributes")
      << "<a href=\"http://x.org\" title='Draft'>link</a>" << M::Outside
      << QString(37, u' ') + "link    " << M::Outside;
  QTest::newRow("character references") << "x &amp; y &#8212; z &#x2014;" << M::Outside
                                        << "x       y         z         " << M::Outside;
  QTest::newRow("an include key") << "<!-- INCLUDE %Top%NarvexWorkflow -->Text" << M::Outside
                                  << QString(36, u' ') + "Text" << M::Outside;
  // Only the closing "-->" ends a comment. If the ">" after "a" did, " b -->" would be left as
  // text.
  QTest::newRow("a comment holding a tag's end")
      << "<!-- a > b -->c" << M::Outside << "              c" << M::Outside;
  // An ampersand or a "<" followed by a blank is plain text, even with a semicolon further on.
  QTest::newRow("signs that open nothing")
      << "salt & pepper; a < b > c" << M::Outside << "salt & pepper; a < b > c" << M::Outside;
  // The 11 characters of the unfinished tag are blanked up to the end of the line, and InTag tells
  // the next line to go on blanking.
  QTest::newRow("a tag that goes on")
      << "word <a href=\"x\"" << M::Outside << "word            " << M::InTag;
  QTest::newRow("the end of a tag")
      << "title=\"y\">word" << M::InTag << "          word" << M::Outside;
  QTest::newRow("a comment that goes on")
      << "<!-- INCLUDE" << M::Outside << "            " << M::InComment;
  QTest::newRow("the end of a comment")
      << "Key -->after" << M::InComment << "       after" << M::Outside;
  // Inside a comment "<b>" neither opens a tag nor ends anything, so the state stays InComment.
  QTest::newRow("a line inside a comment")
      << "no words <b>" << M::InComment << "            " << M::InComment;
}

void TestSpellChecker::markupIsBlanked() {
  using M = SpellChecker::Markup;
  QFETCH(QString, line);
  QFETCH(M, before);
  QFETCH(QString, expected);
  QFETCH(M, after);
  // blankMarkup() reads the state at the start of the line and leaves in it the state at the end.
  // Lines must therefore be passed in order, each with the state the one before left.
  M state = before;
  QCOMPARE(SpellChecker::blankMarkup(line, state), expected);
  QCOMPARE(int(state), int(after));
}

QTEST_GUILESS_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
