// Spell checking of the text areas: which words are marked, the context menu's corrections,
// the per-user word list, the silent fallback without a usable dictionary, that only
// editable areas are checked and a long text only in view, and that the marks never reach
// a stored text. The checker itself (dictionaries, words) has its tests in core/text. The
// dictionaries are the small ones in tests/fixtures/dictionaries (UTF-8 ones and a Latin-1 one).
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/genre/GenreCatalogue.h"
#include "core/model/Narvex.h"
#include "core/model/PremiseItems.h"
#include "core/model/StoryPremise.h"
#include "core/text/SpellChecker.h"
#include "gui/app/App.h"
#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/editors/dlgEdit.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/SpellHighlighter.h"
#include "gui/text/TextAreas.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QString fixtureFolder() {
  return TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/dictionaries");
}

QTextDocument* documentOf(const QWidget* area) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) return p->document();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) return t->document();
  return nullptr;
}

bool isSpellingMark(const QTextCharFormat& format) {
  return format.underlineStyle() == QTextCharFormat::WaveUnderline &&
         format.underlineColor() == QColor(Qt::red);
}

// The area's marks drawn over the text (those of a long text), in text order.
QList<QTextEdit::ExtraSelection> viewMarks(const QWidget* area) {
  QList<QTextEdit::ExtraSelection> marks;
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) marks = p->extraSelections();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) marks = t->extraSelections();
  marks.removeIf([](const QTextEdit::ExtraSelection& s) { return !isSpellingMark(s.format); });
  std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
    return a.cursor.selectionStart() < b.cursor.selectionStart();
  });
  return marks;
}

// The words of the area drawn with the spelling mark, in text order; none for a widget
// that is not a text area.
QStringList marked(const QWidget* area) {
  QStringList words;
  const QTextDocument* document = documentOf(area);
  if (!document) return words;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (isSpellingMark(r.format)) words << b.text().mid(r.start, r.length);
  for (const QTextEdit::ExtraSelection& s : viewMarks(area)) words << s.cursor.selectedText();
  return words;
}

// The context menu of the area for a click inside the first occurrence of word.
std::unique_ptr<QMenu> menuAt(QWidget* area, const QString& word) {
  QTextCursor c(documentOf(area));
  c.setPosition(int(documentOf(area)->toPlainText().indexOf(word)) + 1);
  QRect r;
  if (auto* p = qobject_cast<QPlainTextEdit*>(area)) r = p->cursorRect(c);
  if (auto* t = qobject_cast<QTextEdit*>(area)) r = t->cursorRect(c);
  return std::unique_ptr<QMenu>(SpellCheck::contextMenu(area, r.center()));
}

QAction* action(const QMenu* menu, const QString& text) {
  const QList<QAction*> actions = menu->actions();
  for (QAction* a : actions)
    if (a->text() == text) return a;
  return nullptr;
}

// Types text into the widget key by key, characters beyond Latin-1 included.
void type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c == u'\n')
      QTest::keyClick(widget, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The numbers of the paragraphs that carry a spelling mark.
QList<int> markedBlocks(const QWidget* area) {
  QSet<int> blocks;
  const QTextDocument* document = documentOf(area);
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (isSpellingMark(r.format)) blocks.insert(b.blockNumber());
  for (const QTextEdit::ExtraSelection& s : viewMarks(area)) blocks.insert(s.cursor.blockNumber());
  QList<int> sorted(blocks.begin(), blocks.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// The paragraphs the area shows, in part or whole: the first and the last one, found by
// the place of every paragraph.
std::pair<int, int> shownBlocks(QWidget* area) {
  const int height = qobject_cast<QAbstractScrollArea*>(area)->viewport()->height();
  QTextDocument* document = documentOf(area);
  int first = -1;
  int last = -1;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    QRect line;
    if (auto* t = qobject_cast<QTextEdit*>(area)) line = t->cursorRect(QTextCursor(b));
    if (auto* p = qobject_cast<QPlainTextEdit*>(area)) line = p->cursorRect(QTextCursor(b));
    const qreal bottom = line.top() + document->documentLayout()->blockBoundingRect(b).height();
    if (line.top() >= height) break;
    if (bottom <= 0) continue;
    if (first < 0) first = b.blockNumber();
    last = b.blockNumber();
  }
  return {first, last};
}

// The kinds of area a long note is shown in, as a test's data rows.
void longTextKinds() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("plain text area") << "plain";
  QTest::newRow("styled text area") << "styled";
  QTest::newRow("large text editor") << "editor";
  QTest::newRow("weaving notes") << "weaving";
}

// A note long enough to be checked in view only, with a misspelt word a line; the last
// line is given.
// A text long enough to be marked by the view's marks: line repeated, then lastLine.
QString longNote(
    const QString& lastLine,
    const QString& line = QStringLiteral("the writre is a good story, the draft is well known\n")) {
  return line.repeated(SpellHighlighter::kCheckedWholeUpTo / line.size() * 5 / 4) + lastLine;
}

// Other long texts of the same words, whose misspelt words stand elsewhere than in
// longNote's: a mark left over from the text before selects something else in them.
const QString kOtherLine = QStringLiteral("well known is the draft, a good ztory is the story\n");
const QString kThirdLine = QStringLiteral("a good draft is well known, the writre is the story\n");

// The view's marks are the misspelt words of its text, and there are some.
bool marksAreWords(const QWidget* area, const QStringList& misspelt) {
  const QList<QTextEdit::ExtraSelection> marks = viewMarks(area);
  return !marks.isEmpty() && std::all_of(marks.begin(), marks.end(), [&](const auto& m) {
    return misspelt.contains(m.cursor.selectedText());
  });
}

}  // namespace

class TestSpellCheck : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void withoutDictionaryNothingIsMarked();
  void marksComeWithoutAChangeOfTheText();
  void dictionaryLoadsWhenATextShows();
  void correctionIsOneUndoStep_data();
  void correctionIsOneUndoStep();
  void addedWordsAreKeptPerUser();
  void unwritableWordListIsReportedOnce();
  void longParagraphIsLeftUnchecked();
  void longTextIsCheckedWhereItIsSeen();
  void longTextIsCheckedOnlyInView_data();
  void longTextIsCheckedOnlyInView();
  void replacedLongTextIsMarkedAnew_data();
  void replacedLongTextIsMarkedAnew();
  void changingProjectsAfterALongNote();
  void everyTextAreaIsCheckedAndNoTextField();
  void editableAreasOnlyAreChecked_data();
  void editableAreasOnlyAreChecked();
  void storedTextIsUnchanged();
  void programWordsAreNotMarked_data();
  void programWordsAreNotMarked();
  void helpEditorSkipsMarkup();
  void marksAsTheWriterSeesThem();

private:
  std::unique_ptr<SpellChecker> makeChecker(const QString& language) const;
  // Shows text in an area of the kind named by a row of longTextKinds(): an area of its own
  // (kept in own), the large text editor or the weaving notes of the main window.
  QWidget* showInArea(const QString& kind, const QString& text, std::unique_ptr<QWidget>& own);

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<SpellChecker> m_checker;
  QPointer<wStart> m_window;
};

void TestSpellCheck::initTestCase() { TestEnv::isolateDataDir(); }

void TestSpellCheck::init() {
  m_state.emplace();
  m_checker = makeChecker(QStringLiteral("en_US"));
  QCOMPARE(m_checker->language(), QStringLiteral("en_US"));
  SpellChecker::setShared(m_checker.get());
}

void TestSpellCheck::cleanup() {
  if (m_window) {
    delete m_window;
    Globals::reset();
  }
  SpellChecker::setShared(nullptr);
  m_checker.reset();
  m_state.reset();
}

std::unique_ptr<SpellChecker> TestSpellCheck::makeChecker(const QString& language) const {
  auto checker = std::make_unique<SpellChecker>(QStringList{fixtureFolder()}, QStringList{language},
                                                m_dir.filePath("words"));
  checker->waitUntilLoaded();
  return checker;
}

QWidget* TestSpellCheck::showInArea(const QString& kind, const QString& text,
                                    std::unique_ptr<QWidget>& own) {
  QWidget* area = nullptr;
  if (kind == QLatin1String("plain") || kind == QLatin1String("styled")) {
    if (kind == QLatin1String("plain"))
      own = std::make_unique<LimitedPlainTextEdit>();
    else
      own = std::make_unique<LimitedTextEdit>();
    area = own.get();
    if (auto* p = qobject_cast<QPlainTextEdit*>(area)) SpellCheck::attach(p);
    if (auto* t = qobject_cast<QTextEdit*>(area)) SpellCheck::attach(t);
    area->resize(600, 400);
    area->show();
    if (!QTest::qWaitForWindowExposed(area)) return nullptr;
    TextAreas::setPlainText(area, text);
  } else if (kind == QLatin1String("editor")) {
    QPlainTextEdit source;
    TextAreas::setPlainText(&source, text);
    dlgEditBig* editor = dlgEditBig::instance();
    editor->lblHeadline->setText(QStringLiteral("Story Idea"));
    editor->setFld(&source);
    if (!QTest::qWaitForWindowExposed(editor)) return nullptr;
    area = editor->taContent;
  } else {
    m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("weaving.db")));
    if (!m_window) return nullptr;
    m_window->tpMain->setCurrentIndex(8);
    area = m_window->whatNotes;
    TextAreas::setReadOnly(area, false);
    TextAreas::setPlainText(area, text);
  }
  return area;
}

void TestSpellCheck::withoutDictionaryNothingIsMarked() {
  // Without a usable dictionary (see the checker's own tests for which are unusable) the
  // areas stay as they are: no mark, no Add to Dictionary, no message.
  QTemporaryDir empty;
  RecordingMessages messages;
  SpellChecker checker({empty.path()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  checker.waitUntilLoaded();
  QVERIFY(!checker.isActive());
  SpellChecker::setShared(&checker);
  QPlainTextEdit area;
  SpellCheck::attach(&area);
  area.setPlainText(QStringLiteral("the writre is good"));
  QCoreApplication::processEvents();
  QVERIFY(marked(&area).isEmpty());
  const auto menu = menuAt(&area, QStringLiteral("writre"));
  QVERIFY(menu && !action(menu.get(), QStringLiteral("Add to Dictionary")));
  QCOMPARE(area.toPlainText(), QStringLiteral("the writre is good"));
  QVERIFY(messages.entries().isEmpty());
}

void TestSpellCheck::marksComeWithoutAChangeOfTheText() {
  // The areas save on every change of their text: marking text that is already there,
  // once the dictionary has loaded, must not look like one.
  SpellChecker loading({fixtureFolder()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  SpellChecker::setShared(&loading);
  QPlainTextEdit early;
  QTextEdit filled;
  filled.setPlainText(QStringLiteral("the draft writre"));
  QSignalSpy earlyChanged(&early, &QPlainTextEdit::textChanged);
  QSignalSpy filledChanged(&filled, &QTextEdit::textChanged);
  SpellCheck::attach(&early);
  SpellCheck::attach(&filled);
  QSignalBlocker typing(&early);
  early.setPlainText(QStringLiteral("a good writre"));
  typing.unblock();
  loading.waitUntilLoaded();
  QCoreApplication::processEvents();
  QCOMPARE(marked(&early), QStringList{"writre"});
  QCOMPARE(marked(&filled), QStringList{"writre"});
  QCOMPARE(earlyChanged.count(), 0);
  QCOMPARE(filledChanged.count(), 0);
}

void TestSpellCheck::dictionaryLoadsWhenATextShows() {
  SpellChecker checker({fixtureFolder()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  SpellChecker::setShared(&checker);
  QWidget page;
  auto* area = new QPlainTextEdit(&page);
  SpellCheck::attach(area);
  area->setPlainText(QStringLiteral("a good writre"));
  area->hide();
  page.show();
  QCoreApplication::processEvents();
  QVERIFY(!checker.isLoading() && !checker.isActive());
  area->show();
  QVERIFY(checker.isLoading());
  QTRY_COMPARE(marked(area), QStringList{"writre"});
}

void TestSpellCheck::correctionIsOneUndoStep_data() {
  QTest::addColumn<bool>("styled");
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("correction");
  QTest::newRow("plain text area") << false << "en_US"
                                   << "The writre is good"
                                   << "writre"
                                   << "writer";
  QTest::newRow("styled text area") << true << "en_US"
                                    << "The <b>writre</b> is good"
                                    << "writre"
                                    << "writer";
  QTest::newRow("a Latin-1 dictionary") << false << "de_DE"
                                        << "ein Bärr"
                                        << "Bärr"
                                        << "Bär";
}

void TestSpellCheck::correctionIsOneUndoStep() {
  QFETCH(bool, styled);
  QFETCH(QString, language);
  QFETCH(QString, text);
  QFETCH(QString, word);
  QFETCH(QString, correction);
  const auto checker = makeChecker(language);
  SpellChecker::setShared(checker.get());
  std::unique_ptr<QWidget> area;
  if (styled) {
    auto* t = new QTextEdit;
    area.reset(t);
    SpellCheck::attach(t);
    t->setHtml(text);
  } else {
    auto* p = new QPlainTextEdit;
    area.reset(p);
    SpellCheck::attach(p);
    p->setPlainText(text);
  }
  area->resize(400, 200);
  area->show();
  const QString before = documentOf(area.get())->toPlainText();
  QCOMPARE(marked(area.get()), QStringList{word});

  // A correct word gets the usual menu only.
  const auto plainMenu = menuAt(area.get(), QStringLiteral("is"));
  if (plainMenu) QVERIFY(!action(plainMenu.get(), QStringLiteral("Ignore")));

  const auto menu = menuAt(area.get(), word);
  QVERIFY(menu);
  QVERIFY(action(menu.get(), QStringLiteral("Add to Dictionary")));
  QVERIFY(action(menu.get(), QStringLiteral("Ignore")));
  QVERIFY(menu->findChild<QAction*>(QStringLiteral("select-all")));
  QAction* fix = action(menu.get(), correction);
  QVERIFY(fix);
  fix->trigger();
  QString after = before;
  after.replace(word, correction);
  QCOMPARE(documentOf(area.get())->toPlainText(), after);
  QVERIFY(marked(area.get()).isEmpty());
  documentOf(area.get())->undo();
  QCOMPARE(documentOf(area.get())->toPlainText(), before);
  QCOMPARE(marked(area.get()), QStringList{word});
}

void TestSpellCheck::addedWordsAreKeptPerUser() {
  const QString list = SpellChecker::userWordListFile();
  QVERIFY(list.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
  auto checker = std::make_unique<SpellChecker>(QStringList{fixtureFolder()},
                                                QStringList{QStringLiteral("en_US")}, list);
  checker->waitUntilLoaded();
  SpellChecker::setShared(checker.get());
  const QString text = QStringLiteral("Narvexia draft Zorbl");
  QPlainTextEdit one;
  QTextEdit other;
  SpellCheck::attach(&one);
  SpellCheck::attach(&other);
  one.setPlainText(text);
  other.setPlainText(text);
  QCOMPARE(marked(&one), (QStringList{"Narvexia", "Zorbl"}));

  auto menu = menuAt(&one, QStringLiteral("Narvexia"));
  QVERIFY(menu);
  action(menu.get(), QStringLiteral("Add to Dictionary"))->trigger();
  menu = menuAt(&one, QStringLiteral("Zorbl"));
  QVERIFY(menu);
  QSignalSpy otherChanged(&other, &QTextEdit::textChanged);
  action(menu.get(), QStringLiteral("Ignore"))->trigger();
  QCOMPARE(otherChanged.count(), 0);
  QVERIFY(marked(&one).isEmpty());
  QVERIFY(marked(&other).isEmpty());
  QCOMPARE(one.toPlainText(), text);

  // After a restart with the same per-user folder the added word stays accepted, in
  // any field; the ignored one was for that run only.
  checker.reset();
  SpellChecker restarted({fixtureFolder()}, {QStringLiteral("en_US")},
                         SpellChecker::userWordListFile());
  restarted.waitUntilLoaded();
  SpellChecker::setShared(&restarted);
  QPlainTextEdit third;
  SpellCheck::attach(&third);
  third.setPlainText(text);
  QCOMPARE(marked(&third), QStringList{"Zorbl"});
}

void TestSpellCheck::unwritableWordListIsReportedOnce() {
  // The list's folder cannot be made (a file stands in its place): the word is accepted
  // for this run, and the writer is told once, not at every word.
  QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  SpellChecker checker({fixtureFolder()}, {QStringLiteral("en_US")},
                       m_dir.filePath(QStringLiteral("blocker/Narvex/Dictionary.txt")));
  checker.waitUntilLoaded();
  SpellChecker::setShared(&checker);
  RecordingMessages messages;
  QPlainTextEdit area;
  SpellCheck::attach(&area);
  area.setPlainText(QStringLiteral("Narvexia is Zorbl"));
  for (const QString& word : {QStringLiteral("Narvexia"), QStringLiteral("Zorbl")}) {
    const auto menu = menuAt(&area, word);
    QVERIFY(menu);
    action(menu.get(), QStringLiteral("Add to Dictionary"))->trigger();
  }
  QVERIFY(marked(&area).isEmpty());
  QCOMPARE(messages.entries().size(), 1);
  QVERIFY2(messages.entries().at(0).message.contains(QStringLiteral("Narvexia")),
           qPrintable(messages.entries().at(0).message));
  QVERIFY(messages.entries().at(0).explanation.contains(QStringLiteral("Dictionary.txt")));
  QCOMPARE(messages.entries().at(0).icon, MessageDialog::Icon::Caution);
}

void TestSpellCheck::longParagraphIsLeftUnchecked() {
  QPlainTextEdit area;
  SpellCheck::attach(&area);
  QString longLine;
  while (longLine.size() <= SpellHighlighter::kLongestCheckedBlock)
    longLine += QStringLiteral("writre ");
  area.setPlainText(longLine + QStringLiteral("\nthe writre"));
  QCOMPARE(marked(&area), QStringList{"writre"});
  QTextCursor c(area.document());
  c.setPosition(10);
  c.insertText(QStringLiteral("notez "));
  QCOMPARE(marked(&area), QStringList{"writre"});
  // Shortened below the bound, the paragraph is checked again.
  c.movePosition(QTextCursor::Start);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(QStringLiteral("a notez"));
  QCOMPARE(marked(&area), (QStringList{"notez", "writre"}));
}

void TestSpellCheck::longTextIsCheckedWhereItIsSeen() {
  QPlainTextEdit area;
  SpellCheck::attach(&area);
  area.resize(300, 200);
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  const int lines = SpellHighlighter::kCheckedWholeUpTo / 10;
  area.setPlainText(QStringLiteral("the writre\n").repeated(lines) + QStringLiteral("last notez"));
  QSignalSpy changed(&area, &QPlainTextEdit::textChanged);
  // A screenful is checked, not the whole text, and the owner hears of no change.
  QTRY_VERIFY(!marked(&area).isEmpty());
  QVERIFY2(marked(&area).size() < 100, qPrintable(QString::number(marked(&area).size())));
  QVERIFY(!marked(&area).contains(QStringLiteral("notez")));
  // The end, once in view, is checked too.
  area.moveCursor(QTextCursor::End);
  area.ensureCursorVisible();
  QTRY_VERIFY(marked(&area).contains(QStringLiteral("notez")));
  QCOMPARE(changed.count(), 0);
  // A short text is checked whole again.
  area.setPlainText(QStringLiteral("a writre\nnotez"));
  QTRY_COMPARE(marked(&area), (QStringList{"writre", "notez"}));
}

void TestSpellCheck::longTextIsCheckedOnlyInView_data() { longTextKinds(); }

void TestSpellCheck::longTextIsCheckedOnlyInView() {
  // A long note opened in any kind of area costs the check of what is in view, wherever the
  // view stands: the first screen, the middle, the end.
  QFETCH(QString, kind);
  RecordingMessages messages;
  std::unique_ptr<QWidget> own;
  QWidget* area = showInArea(kind, longNote(QStringLiteral("a notez")), own);
  QVERIFY(area);
  QPointer<dlgEditBig> editor = kind == QLatin1String("editor") ? dlgEditBig::instance() : nullptr;
  // Waits for the check of the view (scrolled to the given place first, unless -1), then
  // compares the paragraphs checked since the last call with those in view.
  auto* bar = qobject_cast<QAbstractScrollArea*>(area)->verticalScrollBar();
  QSet<int> before;
  const auto checkedNearView = [&](const char* where, int scrollTo) {
    if (scrollTo >= 0) bar->setValue(scrollTo);
    const auto newlyChecked = [&] {
      const QList<int> all = markedBlocks(area);
      QList<int> blocks;
      for (const int b : all)
        if (!before.contains(b)) blocks << b;
      return blocks;
    };
    QDeadlineTimer deadline(10000);
    while (newlyChecked().isEmpty() && !deadline.hasExpired()) QTest::qWait(10);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const auto [first, last] = shownBlocks(area);
    const QList<int> blocks = newlyChecked();
    for (const int b : blocks) before.insert(b);
    const int margin = last - first + 2;
    const QString seen =
        QStringLiteral("%1: %2 paragraphs checked, from %3 to %4, %5 to %6 in view")
            .arg(QLatin1String(where))
            .arg(blocks.size())
            .arg(blocks.value(0, -1))
            .arg(blocks.value(blocks.size() - 1, -1))
            .arg(first)
            .arg(last);
    // The text in view is drawn (a styled area that stopped laying out shows it blank).
    const QImage shown = qobject_cast<QAbstractScrollArea*>(area)->viewport()->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y)
      for (int x = 0; x < shown.width() && !drawn; ++x) drawn = qGray(shown.pixel(x, y)) < 100;
    return drawn && blocks.contains(first) && blocks.contains(last) &&
                   blocks.first() >= first - margin && blocks.last() <= last + margin
               ? QString()
               : seen + (drawn ? QString() : QStringLiteral(", drawn blank"));
  };
  QCOMPARE(checkedNearView("opened", -1), QString());
  QCOMPARE(checkedNearView("scrolled to the middle", bar->maximum() / 2), QString());
  QCOMPARE(checkedNearView("scrolled to the end", bar->maximum()), QString());
  QVERIFY(marked(area).contains(QStringLiteral("notez")));
  if (editor) editor->close();
  QVERIFY(messages.entries().isEmpty());
}

void TestSpellCheck::replacedLongTextIsMarkedAnew_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("change");
  for (const char* kind : {"plain", "styled", "editor", "weaving"})
    for (const char* change : {"cleared", "short text", "other long text", "deleted and undone"})
      QTest::addRow("%s, %s", kind, change) << kind << change;
}

void TestSpellCheck::replacedLongTextIsMarkedAnew() {
  // A long text is marked by the view's marks, which hold cursors into the text. Replacing
  // the text in any way, and then once more, leaves the area marked as its new text asks,
  // with nothing of the old marks left (a mark freed while the text was being replaced left
  // a dangling cursor behind, which the next replacement wrote through).
  QFETCH(QString, kind);
  QFETCH(QString, change);
  RecordingMessages messages;
  const QStringList misspelt{QStringLiteral("writre"), QStringLiteral("notez"),
                             QStringLiteral("ztory")};
  std::unique_ptr<QWidget> own;
  QWidget* area = showInArea(kind, longNote(QStringLiteral("a notez")), own);
  QVERIFY(area);
  QPointer<dlgEditBig> editor = kind == QLatin1String("editor") ? dlgEditBig::instance() : nullptr;
  QTRY_VERIFY(marksAreWords(area, misspelt));
  if (change == QLatin1String("cleared")) {
    TextAreas::setPlainText(area, QString());
  } else if (change == QLatin1String("short text")) {
    TextAreas::setPlainText(area, QStringLiteral("a good ztory"));
  } else if (change == QLatin1String("other long text")) {
    TextAreas::setPlainText(area, longNote(QStringLiteral("a good ztory"), kOtherLine));
  } else {
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Delete);
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
  }
  QCoreApplication::processEvents();
  if (change == QLatin1String("cleared") || change == QLatin1String("short text"))
    QTRY_VERIFY(viewMarks(area).isEmpty());
  else
    QTRY_VERIFY(marksAreWords(area, misspelt));
  TextAreas::setPlainText(area, longNote(QStringLiteral("the story is well known"), kThirdLine));
  QTRY_VERIFY(marksAreWords(area, misspelt));
  if (editor) editor->close();
  QVERIFY(messages.entries().isEmpty());
}

void TestSpellCheck::changingProjectsAfterALongNote() {
  // The writer's way to the fault above: a project whose Main Character notes are long, the
  // notes shown, then Story Data and another project, and back, several times.
  RecordingMessages messages;
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("projects.db")));
  QVERIFY(m_window);
  Db& db = *Globals::db;
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle, Q1Note) VALUES (1, 'Long', ?), "
                                  "(2, 'Short', 'a good ztory')"),
                   {longNote(QStringLiteral("a notez"))})
              .exec());
  m_window->lbProject_Opening();
  const auto select = [this](const char* title) {
    m_window->tpMain->setCurrentIndex(0);
    QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QString::fromLatin1(title));
    return row && UserInput::clickRow(m_window->lbProject, row);
  };
  const QStringList misspelt{QStringLiteral("writre"), QStringLiteral("notez")};
  for (int round = 0; round < 3; ++round) {
    QVERIFY(select("Long"));
    m_window->tpMain->setCurrentIndex(1);
    QTRY_VERIFY(marksAreWords(m_window->QMCNotes, misspelt));
    if (round == 0) {
      // The large text editor's OK gives the notes back.
      m_window->lblBigScreen_MouseDown(3);
      QPointer<dlgEditBig> editor = dlgEditBig::instance();
      QTRY_VERIFY(marksAreWords(editor->taContent, misspelt));
      QVERIFY(UserInput::click(editor->Button1));
      QTRY_VERIFY(!editor);
    }
    QVERIFY(select("Short"));
    QCOMPARE(TextAreas::plainText(m_window->QMCNotes), QStringLiteral("a good ztory"));
    m_window->tpMain->setCurrentIndex(1);
    QTRY_VERIFY(viewMarks(m_window->QMCNotes).isEmpty());
    QTRY_COMPARE(marked(m_window->QMCNotes), QStringList{QStringLiteral("ztory")});
  }
  // Closing the project clears the notes.
  QVERIFY(select("Long"));
  m_window->tpMain->setCurrentIndex(1);
  QTRY_VERIFY(marksAreWords(m_window->QMCNotes, misspelt));
  m_window->tpMain->setCurrentIndex(0);
  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  QTRY_COMPARE(Globals::nx->id, 0);
  QVERIFY(TextAreas::plainText(m_window->QMCNotes).isEmpty());
  QTRY_VERIFY(viewMarks(m_window->QMCNotes).isEmpty());
  QCOMPARE(messages.messages(), QStringList());
}

void TestSpellCheck::everyTextAreaIsCheckedAndNoTextField() {
  RecordingMessages messages;
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("areas.db")));
  QVERIFY(m_window);
  dlgEdit edit;
  wPopoverStoryExamples examples;
  dlgSwitchCharacterTrait traits;
  const std::unique_ptr<dlgEditBig> big(dlgEditBig::instance());
  int areas = 0;
  QStringList unchecked;
  QStringList readOnly;
  for (QWidget* top :
       std::initializer_list<QWidget*>{m_window, &edit, &examples, &traits, big.get()}) {
    const QList<QWidget*> children = top->findChildren<QWidget*>();
    for (QWidget* w : children) {
      if (!documentOf(w)) continue;
      ++areas;
      const bool editable = !w->property("readOnly").toBool();
      if (editable && !SpellHighlighter::of(documentOf(w))) unchecked << w->objectName();
      if (!editable && SpellHighlighter::of(documentOf(w))) readOnly << w->objectName();
    }
  }
  QCOMPARE(unchecked, QStringList{});
  QCOMPARE(readOnly, QStringList{});
  QVERIFY(areas > 30);

  const QString text = QStringLiteral("The writre");
  m_window->StoryTitle->setText(text);
  m_window->StoryIdea->setPlainText(text);
  QCOMPARE(marked(m_window->StoryIdea), QStringList{"writre"});
  QVERIFY(marked(m_window->StoryTitle).isEmpty());

  // The program's own texts: the hint of the Throughlines page, the author's text of the
  // point of view (and the help panel and the prompts, which are no text areas).
  m_window->taHint->setPlainText(text);
  m_window->ctPOV1->taAuthor->setPlainText(text);
  QCoreApplication::processEvents();
  QVERIFY(marked(m_window->taHint).isEmpty());
  QVERIFY(marked(m_window->ctPOV1->taAuthor).isEmpty());
}

void TestSpellCheck::editableAreasOnlyAreChecked_data() {
  QTest::addColumn<bool>("styled");
  QTest::addColumn<bool>("longText");
  QTest::newRow("plain text area") << false << false;
  QTest::newRow("styled text area") << true << false;
  QTest::newRow("plain text area, long text") << false << true;
  QTest::newRow("styled text area, long text") << true << true;
}

void TestSpellCheck::editableAreasOnlyAreChecked() {
  // An area made read-only loses its marks, one made editable is checked from then on;
  // its owner hears of no change either way.
  QFETCH(bool, styled);
  QFETCH(bool, longText);
  std::unique_ptr<QWidget> area;
  if (styled)
    area = std::make_unique<LimitedTextEdit>();
  else
    area = std::make_unique<LimitedPlainTextEdit>();
  const auto setReadOnly = [&](bool readOnly) {
    if (auto* t = qobject_cast<QTextEdit*>(area.get())) t->setReadOnly(readOnly);
    if (auto* p = qobject_cast<QPlainTextEdit*>(area.get())) p->setReadOnly(readOnly);
  };
  setReadOnly(true);
  if (auto* t = qobject_cast<QTextEdit*>(area.get())) SpellCheck::attach(t);
  if (auto* p = qobject_cast<QPlainTextEdit*>(area.get())) SpellCheck::attach(p);
  area->resize(400, 200);
  area->show();
  QVERIFY(QTest::qWaitForWindowExposed(area.get()));
  const QString line = QStringLiteral("the writre is good\n");
  const QString text = longText ? line.repeated(SpellHighlighter::kCheckedWholeUpTo / 18) : line;
  TextAreas::setPlainText(area.get(), text);
  // A styled area takes a long text in parts on the next turns.
  QTRY_COMPARE(documentOf(area.get())->characterCount() - 1, text.size());
  QSignalSpy changed(documentOf(area.get()), &QTextDocument::contentsChanged);
  QCoreApplication::processEvents();
  QVERIFY(!SpellHighlighter::of(documentOf(area.get())));
  QVERIFY(marked(area.get()).isEmpty());

  setReadOnly(false);
  QTRY_VERIFY(marked(area.get()).contains(QStringLiteral("writre")));
  setReadOnly(true);
  QVERIFY(!SpellHighlighter::of(documentOf(area.get())));
  QVERIFY(marked(area.get()).isEmpty());
  QCoreApplication::processEvents();
  QVERIFY(marked(area.get()).isEmpty());
  QCOMPARE(changed.count(), 0);
}

void TestSpellCheck::storedTextIsUnchanged() {
  RecordingMessages messages;
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("stored.db")));
  QVERIFY(m_window);
  wStart* window = m_window;
  const QString idea = QStringLiteral("A writre’s draft, notez café");
  window->StoryTitle->setText(QStringLiteral("Moon"));
  window->StoryIdea->setFocus();
  type(window->StoryIdea, idea);
  QCOMPARE(window->StoryIdea->toPlainText(), idea);
  QCOMPARE(marked(window->StoryIdea), (QStringList{"writre’s", "notez"}));
  window->btnAddUpdate->click();
  Query q = Globals::db->prepare(QStringLiteral("SELECT SDIdea FROM Narvex"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString().toUtf8(), idea.toUtf8());
  QVERIFY(messages.entries().isEmpty());

  // A styled area's document, marks drawn, holds what it held before.
  const QString html = QStringLiteral("<p>The <b>writre</b> notez</p>");
  QTextDocument reference;
  reference.setDefaultFont(window->whatNotes->document()->defaultFont());
  reference.setHtml(html);
  TextAreas::setReadOnly(window->whatNotes, false);
  window->whatNotes->setHtml(html);
  QCOMPARE(marked(window->whatNotes), (QStringList{"writre", "notez"}));
  QCOMPARE(window->whatNotes->toHtml(), reference.toHtml());
  QVERIFY(!window->whatNotes->toHtml().contains(QStringLiteral("underline")));
}

void TestSpellCheck::programWordsAreNotMarked_data() {
  QTest::addColumn<QString>("area");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("own");
  QTest::newRow("premise prompt") << "taPremisePrompt"
                                  << PremiseItems::premisePrompt({}, StoryPremise())
                                  << QStringList{"Forewarnings", "Throughlines", "Limit"};
  // The genre explanation's fixed parts; its catalogue texts stand where the placeholders are.
  QTest::newRow("genre explanation")
      << "taExplanation"
      << QString(GenreCatalogue::GenreTemplate())
             .replace(QRegularExpression(QStringLiteral("@\\w+")), QStringLiteral("Throughline"))
      << QStringList{"NARVEX", "Throughline", "OBLIGATORY"};
}

void TestSpellCheck::programWordsAreNotMarked() {
  // The words the program writes itself (its catalogue's, its prompts') are no misspellings
  // in the areas it writes them into; a misspelling typed beside them still is.
  QFETCH(QString, area);
  QFETCH(QString, text);
  QFETCH(QStringList, own);
  RecordingMessages messages;
  SpellChecker::setOwnWords(&App::OwnWordTexts);
  SpellChecker checker({fixtureFolder()}, {QStringLiteral("en_US")}, m_dir.filePath("words"));
  SpellChecker::setShared(&checker);
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("own.db")));
  QVERIFY(m_window);
  // The catalogue's words are read once the dictionary loads, over the open catalogue.
  checker.waitUntilLoaded();
  auto* target = m_window->findChild<QPlainTextEdit*>(area);
  QVERIFY(target && !target->isReadOnly());
  TextAreas::setPlainText(target, text + QStringLiteral("\nThe Throughlnie كتاب 故事 📖"));
  const QStringList marks = marked(target);
  for (const QString& word : own) {
    QVERIFY2(text.contains(word), qPrintable(word));
    QVERIFY2(!marks.contains(word), qPrintable(word + QStringLiteral(" is marked")));
  }
  QVERIFY(marks.contains(QStringLiteral("Throughlnie")));
  QVERIFY(messages.entries().isEmpty());
  for (int page = 0; page < m_window->tpMain->count(); ++page)
    if (m_window->tpMain->page(page)->isAncestorOf(target)) m_window->tpMain->setCurrentIndex(page);
  QVERIFY(
      Shots::take(m_window, QStringLiteral("spelling-own-words-%1").arg(QTest::currentDataTag())));
}

void TestSpellCheck::helpEditorSkipsMarkup() {
  // The help editor shows HTML sources: tags (one running over two lines), comments with
  // their include keys and character references are no words; the text between them is
  // checked, and the menu offers nothing for a word of the markup.
  dlgEdit edit;
  edit.show();
  QVERIFY(QTest::qWaitForWindowExposed(&edit));
  const QString html = QStringLiteral(
      "<p>The <b>writre</b> is &amp; good</p><!-- INCLUDE %Top%NarvexWorkflow -->\n"
      "<a href=\"https://x.org\"\ntitle=\"Narvexo\">a notez story</a>&nbsp;draft");
  edit.txtContent->setPlainText(html);
  QCOMPARE(marked(edit.txtContent), (QStringList{"writre", "notez"}));
  const auto menu = menuAt(edit.txtContent, QStringLiteral("Narvexo"));
  QVERIFY(menu && !action(menu.get(), QStringLiteral("Add to Dictionary")));
  const auto onWord = menuAt(edit.txtContent, QStringLiteral("notez"));
  QVERIFY(onWord && action(onWord.get(), QStringLiteral("Add to Dictionary")));
  // A tag closed again leaves the next line checked as text.
  QTextCursor end(edit.txtContent->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QStringLiteral("\nhref writre"));
  QCOMPARE(marked(edit.txtContent), (QStringList{"writre", "notez", "href", "writre"}));
  QCOMPARE(edit.txtContent->toPlainText(), html + QStringLiteral("\nhref writre"));
}

void TestSpellCheck::marksAsTheWriterSeesThem() {
  // Pictures only: marks in a short text in several scripts, and in a long note in the
  // large editor, at the window's least size and maximised.
  if (Shots::folder().isEmpty()) QSKIP("pictures only (NARVEX_SHOTS)");
  RecordingMessages messages;
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("shots.db")));
  QVERIFY(m_window);
  m_window->StoryIdea->setPlainText(
      QStringLiteral("The writre’s draft: كتاب جديد، नमस्ते दुनिया, 故事 is 📖 notez."));
  QCOMPARE(marked(m_window->StoryIdea), (QStringList{"writre’s", "notez"}));
  m_window->resize(1280, 800);
  QCoreApplication::processEvents();
  QVERIFY(Shots::take(m_window, QStringLiteral("spelling-scripts-1280x800")));
  m_window->showMaximized();
  QCoreApplication::processEvents();
  QVERIFY(Shots::take(m_window, QStringLiteral("spelling-scripts-maximised")));

  const QString line = QStringLiteral("the writre is a good story, the draft is well known\n");
  TextAreas::setPlainText(m_window->QMCNotes, line.repeated(40000));
  m_window->lblBigScreen_MouseDown(3);
  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  QVERIFY(QTest::qWaitForWindowExposed(editor));
  QTRY_VERIFY(!marked(editor->taContent).isEmpty());
  QVERIFY(Shots::take(editor, QStringLiteral("spelling-long-note-top")));
  auto* bar = editor->taContent->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  QTest::qWait(200);
  QVERIFY(Shots::take(editor, QStringLiteral("spelling-long-note-middle")));
  editor->showMaximized();
  QTest::qWait(200);
  QVERIFY(Shots::take(editor, QStringLiteral("spelling-long-note-maximised")));
  editor->close();

  // A help text's source in the help editor: its markup unmarked, its words checked.
  dlgEdit help;
  help.txtContent->setPlainText(QStringLiteral(
      "<!-- INCLUDE %Top%NarvexWorkflow -->\n<h3>The <b>writre</b> draft</h3>\n"
      "<p>كتاب جديد، 故事 &amp; 📖 <a href=\"https://x.org\"\ntitle=\"Narvexo\">notez</a></p>"));
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  QCOMPARE(marked(help.txtContent), (QStringList{"writre", "notez"}));
  QVERIFY(Shots::take(&help, QStringLiteral("spelling-help-editor")));
}

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
