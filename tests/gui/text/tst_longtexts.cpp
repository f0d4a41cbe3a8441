// Long paragraphs in the text areas: typing, pasting and dropping stop at the limit and
// say so; a stored text with a longer paragraph is shown with line breaks added, takes no
// change until the writer lets the breaks in, and goes back to the database byte for byte,
// whatever its line ends, through every page that shows it. A one-line field holds a stored
// value longer than it takes the same way. A change the writer makes changes nothing else.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TreeRows.h"
#include "support/UserInput.h"

#include "gui/characters/ctCharacter.h"
#include "gui/document/PendingSave.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/TextAreas.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/text/Paragraphs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <initializer_list>
#include <memory>
#include <optional>

namespace {
const QString kMessageTooLong =
    QStringLiteral("A paragraph of a text area takes at most 10,000 characters.");

// A paragraph of n characters without a line break.
QString paragraph(qsizetype n) {
  return QStringLiteral("The keeper counts the stairs again. ").repeated(n / 36 + 1).left(n);
}

std::unique_ptr<QWidget> makeArea(const QString& kind) {
  if (kind == QLatin1String("rich")) return std::make_unique<LimitedTextEdit>();
  if (kind == QLatin1String("model")) {
    auto area = std::make_unique<nxTextArea>();
    area->NXArrayName = QStringLiteral("StoryData");
    area->NXArrayIDX = 1;
    return area;
  }
  return std::make_unique<LimitedPlainTextEdit>();
}

QString shownText(const QWidget* area) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) return t->toPlainText();
  return {};
}

bool readOnly(const QWidget* area) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) return p->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) return t->isReadOnly();
  return false;
}

void putCursor(QWidget* area, int position) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(area)) {
    QTextCursor c = p->textCursor();
    c.setPosition(position);
    p->setTextCursor(c);
  } else if (auto* t = qobject_cast<QTextEdit*>(area)) {
    QTextCursor c = t->textCursor();
    c.setPosition(position);
    t->setTextCursor(c);
  }
}

void paste(QWidget* area) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(area)) p->paste();
  if (auto* t = qobject_cast<QTextEdit*>(area)) t->paste();
}

// True when a field that holds value shows only a start of it that its width can show: at
// most four characters a pixel, ended with "…", cut between whole characters.
bool showsStartFitting(const QLineEdit* field, const QString& value) {
  const QString shown = field->text();
  const bool fits = !shown.isEmpty() && shown.size() <= 4 * field->width() + 1 &&
                    shown.endsWith(QChar(0x2026)) && value.startsWith(shown.chopped(1)) &&
                    !shown.at(shown.size() - 2).isHighSurrogate();
  if (!fits)
    qWarning("%s shows %lld characters in %d pixels", qPrintable(field->objectName()),
             qlonglong(shown.size()), field->width());
  return fits;
}

// The columns of the first row of each query, in order; for a query that finds no row,
// only that.
QStringList firstRows(Db& db, std::initializer_list<const char*> queries) {
  QStringList values;
  for (const char* sql : queries) {
    Query q = db.query(QString::fromLatin1(sql));
    if (!q.next()) return {QStringLiteral("no row: ") + QLatin1String(sql)};
    for (int i = 0; i < q.columnCount(); ++i) values << q.value(i).toString();
  }
  return values;
}
}  // namespace

class TestLongTexts : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void storedTextIsShownBrokenAndKept_data();
  void storedTextIsShownBrokenAndKept();
  void typingStopsAtTheLimit_data();
  void typingStopsAtTheLimit();
  void pastingPastTheLimitAsks_data();
  void pastingPastTheLimitAsks();
  void changingAHeldTextAsksFirst_data();
  void changingAHeldTextAsksFirst();
  void projectKeepsEveryByteThroughThePages_data();
  void projectKeepsEveryByteThroughThePages();
  void fieldsKeepValuesTheyCannotShow();
  void cutValueIsStoredWhole_data();
  void cutValueIsStoredWhole();
  void heldFieldShowsAStartOfItsWidth_data();
  void heldFieldShowsAStartOfItsWidth();
  void changeKeepsEveryOtherCharacter_data();
  void changeKeepsEveryOtherCharacter();
  void heldValueIsCopiedWholeAndCutForTyping();
  void heldValuesMenuHasTheToolkitsItems_data();
  void heldValuesMenuHasTheToolkitsItems();
  void heldValueCountsItsCharacters_data();
  void heldValueCountsItsCharacters();
  void longNoteFillsItsAreaInSteps();
  void projectChangedWhileANoteFills();
  void keyWhileFillingGoesWherePressed_data();
  void keyWhileFillingGoesWherePressed();
  void undoTakesBackKeysTypedWhileFilling_data();
  void undoTakesBackKeysTypedWhileFilling();

private:
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
  QTemporaryDir m_dir;
};

void TestLongTexts::init() {
  m_state.emplace();
  m_messages.emplace();
  Globals::nx = std::make_shared<Narvex>();
}

void TestLongTexts::cleanup() {
  if (wStart::exists()) delete wStart::instance();
  m_messages.reset();
  m_state.reset();
}

void TestLongTexts::storedTextIsShownBrokenAndKept_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("plain") << "plain";
  QTest::newRow("rich") << "rich";
  QTest::newRow("bound to the model") << "model";
}

void TestLongTexts::storedTextIsShownBrokenAndKept() {
  QFETCH(QString, kind);
  const std::unique_ptr<QWidget> area = makeArea(kind);
  area->setToolTip(QStringLiteral("Your notes"));
  const QString stored = paragraph(Paragraphs::kMax + 1) + QStringLiteral("\nA short one.");
  TextAreas::setPlainText(area.get(), stored);

  QVERIFY(TextAreas::isHeld(area.get()));
  QCOMPARE(TextAreas::plainText(area.get()), stored);
  QVERIFY(Paragraphs::longest(shownText(area.get())) <= Paragraphs::kMax);
  QVERIFY(shownText(area.get()).endsWith(QLatin1String("\nA short one.")));
  QVERIFY(readOnly(area.get()));
  QVERIFY(area->toolTip().contains(QLatin1String("10,000")));
  if (kind == QLatin1String("model")) QCOMPARE(Globals::nx->StoryData[1].toString(), stored);

  // A text within the limit lets the held one go: shown as it is, editable, own tool tip.
  const QString limit = paragraph(Paragraphs::kMax);
  TextAreas::setPlainText(area.get(), limit);
  QVERIFY(!TextAreas::isHeld(area.get()));
  QCOMPARE(shownText(area.get()), limit);
  QCOMPARE(TextAreas::plainText(area.get()), limit);
  QVERIFY(!readOnly(area.get()));
  QCOMPARE(area->toolTip(), QStringLiteral("Your notes"));
  if (kind == QLatin1String("model")) QCOMPARE(Globals::nx->StoryData[1].toString(), limit);
  QVERIFY(m_messages->entries().isEmpty());
}

void TestLongTexts::typingStopsAtTheLimit_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("plain") << "plain";
  QTest::newRow("rich") << "rich";
}

void TestLongTexts::typingStopsAtTheLimit() {
  QFETCH(QString, kind);
  const std::unique_ptr<QWidget> area = makeArea(kind);
  const QString full = paragraph(Paragraphs::kMax);
  TextAreas::setPlainText(area.get(), full + QStringLiteral("\nxy"));
  area->show();
  area->setFocus();

  // A letter at the end of the full paragraph is refused, and the writer told why.
  putCursor(area.get(), int(full.size()));
  QTest::keyClick(area.get(), Qt::Key_A);
  QCOMPARE(TextAreas::plainText(area.get()), full + QStringLiteral("\nxy"));
  QCOMPARE(m_messages->messages(), QStringList{kMessageTooLong});
  // So is joining it with the next one.
  QTest::keyClick(area.get(), Qt::Key_Delete);
  putCursor(area.get(), int(full.size()) + 1);
  QTest::keyClick(area.get(), Qt::Key_Backspace);
  QCOMPARE(TextAreas::plainText(area.get()), full + QStringLiteral("\nxy"));
  QCOMPARE(m_messages->entries().size(), 3);

  // A new paragraph takes the typing; a short paragraph is joined.
  m_messages->clear();
  putCursor(area.get(), int(full.size()));
  QTest::keyClick(area.get(), Qt::Key_Return);
  QTest::keyClick(area.get(), Qt::Key_B);
  QCOMPARE(TextAreas::plainText(area.get()), full + QStringLiteral("\nb\nxy"));
  QTest::keyClick(area.get(), Qt::Key_Delete);
  QCOMPARE(TextAreas::plainText(area.get()), full + QStringLiteral("\nbxy"));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestLongTexts::pastingPastTheLimitAsks_data() {
  QTest::addColumn<QString>("clip");
  QTest::addColumn<bool>("accept");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("pasted");
  const QString tooLong = paragraph(Paragraphs::kMax - 3);
  QTest::newRow("within the limit") << paragraph(Paragraphs::kMax - 4) << true << false << true;
  QTest::newRow("too long, cancelled") << tooLong << false << true << false;
  QTest::newRow("too long, with line breaks") << tooLong << true << true << true;
  QTest::newRow("a huge paragraph, with line breaks")
      << (QStringLiteral("First.\n") + paragraph(300000)) << true << true << true;
  // Without a blank: broken between whole characters, every emoji kept when saved.
  QTest::newRow("emoji, with line breaks")
      << (QStringLiteral("x") + QString::fromUtf8("😀").repeated(6000)) << true << true << true;
  QTest::newRow("Chinese, with line breaks")
      << QString::fromUtf8("中文没有空格，").repeated(2000) << true << true << true;
}

void TestLongTexts::pastingPastTheLimitAsks() {
  QFETCH(QString, clip);
  QFETCH(bool, accept);
  QFETCH(bool, asked);
  QFETCH(bool, pasted);
  for (const QString& kind : {QStringLiteral("plain"), QStringLiteral("rich")}) {
    m_messages->clear();
    const std::unique_ptr<QWidget> area = makeArea(kind);
    // The paste goes between "abcd" and "\nnext" of a paragraph of four characters.
    TextAreas::setPlainText(area.get(), QStringLiteral("abcd\nnext"));
    putCursor(area.get(), 4);
    QApplication::clipboard()->setText(clip);
    if (asked)
      m_messages->queue(accept ? MessageService::Answer::Action : MessageService::Answer::Cancel);
    paste(area.get());

    const QString text = TextAreas::plainText(area.get());
    QCOMPARE(m_messages->entries().size(), asked ? 1 : 0);
    if (asked) {
      QCOMPARE(m_messages->entries().first().action, QStringLiteral("Paste with Line Breaks"));
      QVERIFY(m_messages->entries().first().cancelShown);
    }
    if (!pasted) {
      QCOMPARE(text, QStringLiteral("abcd\nnext"));
      continue;
    }
    QVERIFY(Paragraphs::longest(text) <= Paragraphs::kMax);
    QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
    QVERIFY(text.startsWith(QLatin1String("abcd")) && text.endsWith(QLatin1String("\nnext")));
    // Nothing but line breaks was added to what was pasted.
    QString inserted = text.mid(4, text.size() - 9);
    QCOMPARE(inserted.remove(QLatin1Char('\n')), QString(clip).remove(QLatin1Char('\n')));
    if (!asked) QCOMPARE(text, QStringLiteral("abcd") + clip + QStringLiteral("\nnext"));
  }
}

void TestLongTexts::changingAHeldTextAsksFirst_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("plain") << "plain";
  QTest::newRow("rich") << "rich";
}

void TestLongTexts::changingAHeldTextAsksFirst() {
  QFETCH(QString, kind);
  const std::unique_ptr<QWidget> area = makeArea(kind);
  const QString stored = paragraph(3 * Paragraphs::kMax);
  TextAreas::setPlainText(area.get(), stored);
  const QString shown = shownText(area.get());
  area->show();
  area->setFocus();
  QSignalSpy changed(area.get(), SIGNAL(textChanged()));

  // Said no: nothing changes.
  m_messages->queue(MessageService::Answer::Cancel);
  QTest::keyClick(area.get(), Qt::Key_A);
  QCOMPARE(m_messages->entries().size(), 1);
  QCOMPARE(m_messages->entries().first().action, QStringLiteral("Add Line Breaks"));
  QVERIFY(TextAreas::isHeld(area.get()));
  QCOMPARE(TextAreas::plainText(area.get()), stored);
  QCOMPARE(changed.count(), 0);

  // Said yes: the text takes the breaks it is shown with, as a change its owner hears of,
  // and takes typing from then on.
  m_messages->queue(MessageService::Answer::Action);
  QTest::keyClick(area.get(), Qt::Key_A);
  QCOMPARE(m_messages->entries().size(), 2);
  QVERIFY(!TextAreas::isHeld(area.get()));
  QCOMPARE(TextAreas::plainText(area.get()), shown);
  QVERIFY(!readOnly(area.get()));
  QVERIFY(changed.count() > 0);
  putCursor(area.get(), 0);
  QTest::keyClick(area.get(), Qt::Key_Z);
  QCOMPARE(TextAreas::plainText(area.get()), QStringLiteral("z") + shown);
}

void TestLongTexts::projectKeepsEveryByteThroughThePages_data() {
  QTest::addColumn<QString>("lineEnd");
  QTest::newRow("LF") << QStringLiteral("\n");
  QTest::newRow("CRLF") << QStringLiteral("\r\n");
  QTest::newRow("CR") << QStringLiteral("\r");
  QTest::newRow("line separator") << QString(QChar(QChar::LineSeparator));
  QTest::newRow("paragraph separator") << QString(QChar(QChar::ParagraphSeparator));
}

void TestLongTexts::projectKeepsEveryByteThroughThePages() {
  QFETCH(QString, lineEnd);
  QPointer<wStart> window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("long.db")));
  QVERIFY(window);
  // Every kind of text area of the pages, each with a paragraph too long to show whole, and
  // short texts that the areas show with line ends of their own.
  const QString longText = paragraph(25000) + lineEnd + QStringLiteral("End.");
  const QString a = longText + QStringLiteral(" A"), b = longText + lineEnd + QStringLiteral("B");
  const QString s = QStringLiteral("Short") + lineEnd + QStringLiteral("text") + lineEnd + lineEnd +
                    QStringLiteral("with a") + QChar(QChar::Nbsp) + QStringLiteral("gap");
  Db& db = *Globals::db;
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle, SDIdea, SDMainCharacter, "
                                  "Premise, Q1Note, Q2Note, Q3Note, GenreNotes) VALUES (1, 'Long', "
                                  "?, ?, ?, ?, ?, ?, ?)"),
                   {a, s, b, a, b, s, a})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                  "NotesPurpose, NotesEvaluation, Characters_id, Narvex_id) VALUES "
                                  "('Keeper', ?, ?, ?, 1, 1)"),
                   {a, b, s})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, "
                                  "sp1Notes, jo1Notes) VALUES (1, 1, ?, ?)"),
                   {b, s})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, DFP, POVNotes) "
                                  "VALUES (1, ?, ?)"),
                   {a, s})
              .exec());
  const auto stored = [&db] {
    return firstRows(db, {"SELECT SDIdea, SDMainCharacter, Premise, Q1Note, Q2Note, Q3Note, "
                          "GenreNotes FROM Narvex WHERE id=1",
                          "SELECT NotesMotivation, NotesPurpose, NotesEvaluation FROM "
                          "NXCharacters WHERE Narvex_id=1",
                          "SELECT sp1Notes, jo1Notes FROM StoryDevelopment WHERE Narvex_id=1",
                          "SELECT DFP, POVNotes FROM StorySGNarrative WHERE Narvex_id=1"});
  };
  const QStringList before = stored();
  QCOMPARE(before.size(), 14);

  window->lbProject_Opening();
  REQUIRE_TREE_ROW(listed, window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(Globals::nx->id, 1);
  for (QWidget* area : std::initializer_list<QWidget*>{
           window->StoryIdea, window->taPremise, window->QMCNotes, window->QStoryNotes,
           window->ctCharacters[0]->taCharacterNotes[0],
           window->ctCharacters[0]->taCharacterNotes[1]})
    QVERIFY2(TextAreas::isHeld(area), qPrintable(area->objectName()));
  QCOMPARE(window->StoryIdea->text(), a);
  QCOMPARE(window->MainCharacter->text(), s);
  QVERIFY(Shots::take(window, QStringLiteral("longtexts-storydata")));

  // Every page shown once, the act card of the first throughline loaded on the way.
  for (int page = 1; page < window->tpMain->count(); ++page) {
    window->tpMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
    if (page == 4) {
      window->tpNarrative->setCurrentIndex(1);
      window->tpNarrative->setCurrentIndex(3);
    }
    if (page == 7) {
      QTableWidget* list = window->ctCardboard1->lbSPJ();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(0, 1)).center());
      QCOMPARE(TextAreas::plainText(window->ctCardboard1->card(0)->sp_Notes()), b);
      QCOMPARE(TextAreas::plainText(window->ctCardboard1->card(0)->jo_Notes()), s);
    }
  }
  QCOMPARE(TextAreas::plainText(window->ctNarrativeDevice1->taDFP), a);
  QCOMPARE(TextAreas::plainText(window->ctPOV1->taPOVNotes), s);
  window->tpMain->setCurrentIndex(1);

  // The large text editor takes each text and gives it back unchanged.
  for (int label : {0, 1, 3}) {
    QTest::mouseClick(window->lblBigScreen[label], Qt::LeftButton);
    QPointer<dlgEditBig> editor = dlgEditBig::instance();
    QTest::mouseClick(editor->Button1, Qt::LeftButton);
    QTRY_VERIFY(!editor);
  }
  // A change of the sex writes the character's whole row, its notes with it.
  ctCharacter* keeper = window->ctCharacters[0];
  keeper->cbSex->setCurrentIndex(keeper->cbSex->currentIndex() == 1 ? 2 : 1);
  window->btnAddUpdate->click();
  QCOMPARE(stored(), before);
  QCOMPARE(m_messages->messages(), QStringList());
}

void TestLongTexts::fieldsKeepValuesTheyCannotShow() {
  QPointer<wStart> window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("values.db")));
  QVERIFY(window);
  // Values longer than a one-line field takes, each a run of emoji after two letters: a cut
  // at the field's length would part a surrogate pair.
  const auto value = [](const char* start) {
    return QString::fromLatin1(start) + QString::fromUtf8("😀").repeated(50000);
  };
  const QString title = value("Ti"), link = value("Li"), name = value("Na"), like = value("Sa"),
                incident = value("In"), headline = value("He");
  Db& db = *Globals::db;
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle, SDAIUrl) VALUES (1, ?, ?)"),
                   {title, link})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, Characters_id, "
                                  "Narvex_id) VALUES (?, 1, 1)"),
                   {name})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, SAMLike, "
                                  "IncitingIncident) VALUES (1, ?, ?)"),
                   {like, incident})
              .exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, "
                                  "sp1Headline) VALUES (1, 1, ?)"),
                   {headline})
              .exec());
  const auto stored = [&db] {
    return firstRows(db, {"SELECT SDTitle, SDAIUrl FROM Narvex WHERE id=1",
                          "SELECT CharacterName FROM NXCharacters WHERE Narvex_id=1",
                          "SELECT SAMLike, IncitingIncident FROM StorySGNarrative",
                          "SELECT sp1Headline FROM StoryDevelopment WHERE Narvex_id=1"});
  };
  const QStringList before = stored();
  QCOMPARE(before, (QStringList{title, link, name, like, incident, headline}));

  window->lbProject_Opening();
  REQUIRE_TREE_ROW(listed, window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(Globals::nx->id, 1);
  // Held: shown as a start that its width can show, read-only, and said why.
  QLineEdit* titleField = window->StoryTitle;
  QVERIFY(TextAreas::isHeld(titleField));
  QVERIFY(titleField->isReadOnly());
  QVERIFY(showsStartFitting(titleField, title));
  QVERIFY(showsStartFitting(window->AIURL, link));
  // Two letters and 50,000 emoji.
  QVERIFY2(titleField->toolTip().contains(QLatin1String("50,002 characters")),
           qPrintable(titleField->toolTip()));
  QCOMPARE(window->StoryTitle->text(), title);
  QCOMPARE(Globals::nx->StoryData[0].toString(), title);
  QCOMPARE(Globals::nx->StoryData[4].toString(), link);
  QVERIFY(Shots::take(window, QStringLiteral("longvalues-storydata")));

  // Typing into a held value asks first; said no, nothing changes and nothing is written.
  const auto typeInto = [this](QLineEdit* field, MessageService::Answer answer) {
    m_messages->queue(answer);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Backspace);
  };
  typeInto(titleField, MessageService::Answer::Cancel);
  window->tpMain->setCurrentIndex(4);
  window->tpNarrative->setCurrentIndex(1);
  QVERIFY(TextAreas::isHeld(window->ctNarrativeDevice1->txtSAMLike));
  QVERIFY(showsStartFitting(window->ctNarrativeDevice1->txtSAMLike, like));
  typeInto(window->ctNarrativeDevice1->txtSAMLike, MessageService::Answer::Cancel);
  window->tpNarrative->setCurrentIndex(2);
  QLineEdit* incidentField = window->ctPOP1->txtIncitingIncident;
  QVERIFY(TextAreas::isHeld(incidentField));
  QVERIFY(showsStartFitting(incidentField, incident));
  typeInto(incidentField, MessageService::Answer::Cancel);
  window->tpMain->setCurrentIndex(7);
  QTableWidget* list = window->ctCardboard1->lbSPJ();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0, 1)).center());
  QVERIFY(TextAreas::isHeld(window->ctCardboard1->card(0)->sp_Headline()));
  QVERIFY(showsStartFitting(window->ctCardboard1->card(0)->sp_Headline(), headline));
  typeInto(window->ctCardboard1->card(0)->sp_Headline(), MessageService::Answer::Cancel);
  QCOMPARE(m_messages->entries().size(), 4);
  for (const RecordingMessages::Entry& entry : m_messages->entries()) {
    QVERIFY2(entry.message.startsWith(QLatin1String("This value has 50,002 characters")),
             qPrintable(entry.message));
    QCOMPARE(entry.action, QStringLiteral("Cut the Value"));
  }
  // A change of the sex writes the character's whole row, the name with it; saving the
  // project writes its title and link.
  ctCharacter* character = window->ctCharacters[0];
  QVERIFY(TextAreas::isHeld(character->txtCharacterName));
  QVERIFY(showsStartFitting(character->txtCharacterName, name));
  character->cbSex->setCurrentIndex(character->cbSex->currentIndex() == 1 ? 2 : 1);
  window->tpMain->setCurrentIndex(1);
  window->btnAddUpdate->click();
  QCOMPARE(stored(), before);

  // Said yes: the value is cut to its start of TextAreas::kCutValue characters (up to the
  // last whole character) and takes typing from then on.
  m_messages->clear();
  window->tpMain->setCurrentIndex(4);
  window->tpNarrative->setCurrentIndex(2);
  const QString cut = incident.left(TextAreas::kCutValue);
  typeInto(incidentField, MessageService::Answer::Action);
  QCOMPARE(m_messages->entries().size(), 1);
  QVERIFY(!TextAreas::isHeld(incidentField));
  QVERIFY(!incidentField->isReadOnly());
  QCOMPARE(incidentField->text(), cut);
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(stored().value(4), cut);
  QTest::keyClick(incidentField, Qt::Key_End);
  QTest::keyClick(incidentField, Qt::Key_Backspace);
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(stored().value(4), cut.chopped(2));
  QCOMPARE(m_messages->entries().size(), 1);
}

void TestLongTexts::cutValueIsStoredWhole_data() {
  QTest::addColumn<bool>("paste");
  QTest::newRow("cut, then pasted") << true;
  QTest::newRow("cut, then taken back") << false;
}

// Select All and Cut of a held value, then Paste or Undo, by their keys: what is stored is the
// whole value again, the project's title by Update!, the inciting incident by the field's own
// write, as after typing.
void TestLongTexts::cutValueIsStoredWhole() {
  QFETCH(bool, paste);
  QPointer<wStart> window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("cut.db")));
  QVERIFY(window);
  const QString title = QStringLiteral("Ti") + QString::fromUtf8("灯塔 😀 مرحبا ").repeated(30000);
  const QString incident = QStringLiteral("In") + QString::fromUtf8("😀").repeated(50000);
  Db& db = *Globals::db;
  QVERIFY(
      db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, ?)"), {title}).exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, IncitingIncident) "
                                  "VALUES (1, ?)"),
                   {incident})
              .exec());
  const auto stored = [&db] {
    return firstRows(db, {"SELECT SDTitle FROM Narvex WHERE id=1",
                          "SELECT IncitingIncident FROM StorySGNarrative"});
  };
  const QStringList before = stored();
  window->lbProject_Opening();
  REQUIRE_TREE_ROW(listed, window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(Globals::nx->id, 1);

  const auto cutAndBack = [paste](QLineEdit* field, const QString& value) {
    if (!TextAreas::isHeld(field)) return false;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    if (!TextAreas::plainText(field).isEmpty() || QGuiApplication::clipboard()->text() != value)
      return false;
    QTest::keyClick(field, paste ? Qt::Key_V : Qt::Key_Z, Qt::ControlModifier);
    return TextAreas::isHeld(field) && TextAreas::plainText(field) == value;
  };
  QVERIFY(cutAndBack(window->StoryTitle, title));
  window->tpMain->setCurrentIndex(4);
  window->tpNarrative->setCurrentIndex(2);
  QVERIFY(cutAndBack(window->ctPOP1->txtIncitingIncident, incident));
  QVERIFY(PendingSave::flushAll());
  window->tpMain->setCurrentIndex(1);
  window->btnAddUpdate->click();
  QVERIFY(stored() == before);
  QCOMPARE(m_messages->messages(), QStringList());
}

// A field lays out all it is given, and tens of thousands of characters in Arabic, Chinese
// or emoji take it a second or more: a held value shows only the start its width can show,
// a longer one once the field grows, without a change anyone hears of; the value's cut keeps
// a start that the field edits at once.
void TestLongTexts::heldFieldShowsAStartOfItsWidth_data() {
  QTest::addColumn<QString>("words");
  QTest::newRow("Latin") << QStringLiteral("The keeper counts the stairs again. ");
  QTest::newRow("Arabic") << QString::fromUtf8("مرحبا بالعالم (2)! ");
  QTest::newRow("Chinese") << QString::fromUtf8("灯塔守护者再数一遍台阶。");
  QTest::newRow("emoji") << QString::fromUtf8("😀🌍👨‍👩‍👧");
  QTest::newRow("mixed") << QString::fromUtf8("1948 סיפור על ירושלים 灯塔 😀 keeper ");
}

void TestLongTexts::heldFieldShowsAStartOfItsWidth() {
  QFETCH(QString, words);
  const QString value = words.repeated(100000 / words.size());
  QLineEdit field;
  field.resize(150, 22);
  field.show();
  QVERIFY(QTest::qWaitForWindowExposed(&field));
  QSignalSpy changed(&field, &QLineEdit::textChanged);
  TextAreas::setPlainText(&field, value);
  QVERIFY(TextAreas::isHeld(&field));
  QVERIFY(showsStartFitting(&field, value));
  QCOMPARE(field.cursorPosition(), 0);
  QCOMPARE(changed.count(), 1);

  const QString narrow = field.text();
  field.resize(900, 22);
  QVERIFY(field.text().size() > narrow.size());
  QVERIFY(showsStartFitting(&field, value));
  field.resize(100, 22);
  QVERIFY(field.text().size() > narrow.size());
  QVERIFY(TextAreas::isHeld(&field));
  QCOMPARE(TextAreas::plainText(&field), value);
  QCOMPARE(changed.count(), 1);
  QVERIFY(field.isReadOnly());

  m_messages->queue(MessageService::Answer::Action);
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_A);
  QCOMPARE(m_messages->entries().size(), 1);
  const QString cut = value.left(Paragraphs::wholeCharacters(value, TextAreas::kCutValue));
  QCOMPARE(TextAreas::plainText(&field), cut);
  QCOMPARE(field.text(), cut);
  QVERIFY(!TextAreas::isHeld(&field));
  QVERIFY(!field.isReadOnly());
  QCOMPARE(changed.count(), 2);
}

// One letter typed at the end of a stored text, in a text area, in the large editor
// (a styled area) and in a one-line field: what is stored afterwards is the text as it was
// with that letter, every no-break, narrow no-break and joining space, soft hyphen and tab
// kept byte for byte.
void TestLongTexts::changeKeepsEveryOtherCharacter_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("lineEnd");  // within the text, as stored and as after a change
  QTest::newRow("text area") << "SDIdea"
                             << "\n";
  QTest::newRow("large editor") << "SDMainCharacter"
                                << "\n";
  QTest::newRow("one-line field") << "SDTitle" << QString();
}

void TestLongTexts::changeKeepsEveryOtherCharacter() {
  QFETCH(QString, column);
  QFETCH(QString, lineEnd);
  QPointer<wStart> window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("chars.db")));
  QVERIFY(window);
  const QString text = QStringLiteral(
                           "Un\u00a0vrai\u202f! Tab\there, joined\u200dletters, "
                           "soft\u00adhyphen") +
                       (lineEnd.isEmpty() ? QString() : lineEnd + QStringLiteral("\u00a0end"));
  Db& db = *Globals::db;
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle, SDIdea, SDMainCharacter) "
                                  "VALUES (1, ?, ?, ?)"),
                   {text, text, text})
              .exec());
  window->lbProject_Opening();
  QVERIFY(UserInput::clickRow(window->lbProject, window->lbProject->topLevelItem(0)));
  QCOMPARE(Globals::nx->id, 1);

  const auto typeAtTheEnd = [](QWidget* w) {
    if (!UserInput::click(w)) return false;
    QTest::keyClick(w, Qt::Key_End,
                    qobject_cast<QLineEdit*>(w) ? Qt::NoModifier : Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_X);
    return true;
  };
  if (column == QLatin1String("SDTitle")) {
    QVERIFY(typeAtTheEnd(window->StoryTitle));
  } else if (column == QLatin1String("SDIdea")) {
    QVERIFY(typeAtTheEnd(window->StoryIdea));
  } else {
    QVERIFY(UserInput::click(window->lblBigScreen[1]));
    QPointer<dlgEditBig> editor = dlgEditBig::instance();
    QCOMPARE(editor->fld(), window->MainCharacter);
    QVERIFY(typeAtTheEnd(editor->taContent));
    QVERIFY(UserInput::click(editor->Button1));
    QTRY_VERIFY(!editor);
  }
  QVERIFY(UserInput::click(window->btnAddUpdate));
  QCOMPARE(m_messages->messages(), QStringList());

  Query q = db.query(QStringLiteral("SELECT CAST(%1 AS BLOB) FROM Narvex WHERE id=1").arg(column));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toByteArray(), (text + QLatin1Char('x')).toUtf8());
}

// A held value in mixed scripts: Ctrl+A and Ctrl+C copy the whole value (not the start shown
// with its "…"), and so does Ctrl+X, which takes it out of the field; a selection that ends
// before the "…" copies only what it covers. Let cut, the value keeps a start short enough
// for the field to take the letters typed next, all of them.
namespace {
// Words in Arabic, Chinese, emoji (a family joined by zero-width joiners), Latin and Hebrew,
// repeated to a value of about the length.
QString mixedScripts(qsizetype length) {
  const QString words = QString::fromUtf8(
      "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
      "\u706f\u5854\u5b88\u62a4\u8005 \U0001F600\U0001F30D keeper \u05e1\u05d9\u05e4\u05d5\u05e8 "
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 1948 ");
  return words.repeated(length / words.size());
}
}  // namespace

void TestLongTexts::heldValueIsCopiedWholeAndCutForTyping() {
  const QString value = mixedScripts(100000);
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 300, 22);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy changed(field, &QLineEdit::textChanged);
  QClipboard* clipboard = QGuiApplication::clipboard();
  const auto hold = [field, &value] {
    TextAreas::setPlainText(field, value);
    field->setFocus();
    return TextAreas::isHeld(field) && field->text().size() < value.size();
  };

  QVERIFY(hold());
  clipboard->clear();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), value);
  field->setSelection(0, 5);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), value.left(5));
  // The field's own menu copies as the key does.
  clipboard->clear();
  field->selectAll();
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* copy = menu ? menu->findChild<QAction*>(QStringLiteral("edit-copy")) : nullptr;
    if (copy) copy->trigger();
    if (menu) menu->close();
  });
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &menuKey);
  QCOMPARE(clipboard->text(), value);

  QVERIFY(hold());
  clipboard->clear();
  changed.clear();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), value);
  QCOMPARE(TextAreas::plainText(field), QString());
  QVERIFY(!TextAreas::isHeld(field));
  QCOMPARE(changed.count(), 1);
  QCOMPARE(m_messages->entries().size(), 0);

  QVERIFY(hold());
  m_messages->queue(MessageService::Answer::Action);
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClick(field, Qt::Key_Z);
  QCOMPARE(m_messages->entries().size(), 1);
  const QString cut = value.left(Paragraphs::wholeCharacters(value, TextAreas::kCutValue));
  QCOMPARE(TextAreas::plainText(field), cut);
  QVERIFY(!TextAreas::isHeld(field));
  QTest::keyClicks(field, QStringLiteral("abcdefghij"));
  QCOMPARE(TextAreas::plainText(field), cut + QStringLiteral("abcdefghij"));
  QCOMPARE(m_messages->entries().size(), 1);
}

namespace {
// The names of the items of the menu that the field shows for the menu key, in their order,
// with the enabled ones marked "+", and their texts; the item of that name is triggered, if
// one is given. With pictures wanted, texts asked for: a picture of the field's window and of
// the menu.
QStringList menuOf(QLineEdit* field, const QString& trigger = {}, QStringList* texts = nullptr) {
  QStringList items;
  QTimer::singleShot(0, [&items, &trigger, texts, field] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    if (texts) {
      const QString name = QStringLiteral("held-menu-%1")
                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                               .replace(QLatin1Char(' '), QLatin1Char('-'));
      Shots::take(field->window(), name + QStringLiteral("-field"));
      Shots::take(menu, name);
    }
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      items << (action->isEnabled() ? QStringLiteral("+") : QString()) + action->objectName();
      if (texts) *texts << action->text();
      if (action->objectName() == trigger && action->isEnabled()) chosen = action;
    }
    menu->close();
    if (chosen) chosen->trigger();
  });
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &menuKey);
  return items;
}
}  // namespace

void TestLongTexts::heldValuesMenuHasTheToolkitsItems_data() {
  QTest::addColumn<bool>("readOnly");
  QTest::newRow("field that takes changes") << false;
  QTest::newRow("read-only field") << true;
}

// The menu of a held value has the items of the toolkit's menu of such a field, and each
// works on the whole value: Cut, Copy, Paste and Delete on all that the selection stands for,
// Undo and Redo on the changes made to the whole value, each change heard as the writer's.
void TestLongTexts::heldValuesMenuHasTheToolkitsItems() {
  QFETCH(bool, readOnly);
  const QString value = mixedScripts(40000);
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 300, 22);
  field->setMaxLength(10000);
  field->setReadOnly(readOnly);
  auto* plain = new QLineEdit(&window);
  plain->setGeometry(10, 40, 300, 22);
  plain->setReadOnly(readOnly);
  plain->setText(QStringLiteral("short"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("\u7f8e"));
  TextAreas::setPlainText(field, value);
  QVERIFY(TextAreas::isHeld(field));
  QSignalSpy changed(field, &QLineEdit::textChanged);

  // The toolkit's items, in its order, with their keys.
  QStringList toolkit;
  {
    std::unique_ptr<QMenu> menu(plain->createStandardContextMenu());
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) toolkit << action->text();
  }
  field->setFocus();
  field->setSelection(0, 3);
  QStringList texts;
  const QStringList items = menuOf(field, {}, &texts);
  QCOMPARE(texts, toolkit);
  if (readOnly) {
    QCOMPARE(items, QStringList({QStringLiteral("+edit-copy"), QStringLiteral("+select-all")}));
    QVERIFY(menuOf(field, QStringLiteral("select-all")).size() == 2);
    QVERIFY(field->hasSelectedText());
    menuOf(field, QStringLiteral("edit-copy"));
    QCOMPARE(clipboard->text(), value);
    QCOMPARE(TextAreas::plainText(field), value);
    QCOMPARE(changed.count(), 0);
    return;
  }
  QCOMPARE(items, QStringList({QStringLiteral("edit-undo"), QStringLiteral("edit-redo"),
                               QStringLiteral("+edit-cut"), QStringLiteral("+edit-copy"),
                               QStringLiteral("+edit-paste"), QStringLiteral("+edit-delete"),
                               QStringLiteral("+select-all")}));

  // Delete takes out what the selection covers, the rest of the value stays whole.
  menuOf(field, QStringLiteral("edit-delete"));
  const QString deleted = value.mid(3);
  QCOMPARE(TextAreas::plainText(field), deleted);
  QVERIFY(TextAreas::isHeld(field));
  QCOMPARE(changed.count(), 1);
  // Paste puts the clipboard's text in where the cursor stands.
  field->setCursorPosition(0);
  menuOf(field, QStringLiteral("edit-paste"));
  QCOMPARE(TextAreas::plainText(field), QStringLiteral("\u7f8e") + deleted);
  QCOMPARE(changed.count(), 2);
  // Undo takes both back, one at a time, and Redo does them again.
  QVERIFY(menuOf(field).contains(QStringLiteral("+edit-undo")));
  menuOf(field, QStringLiteral("edit-undo"));
  QCOMPARE(TextAreas::plainText(field), deleted);
  menuOf(field, QStringLiteral("edit-undo"));
  QCOMPARE(TextAreas::plainText(field), value);
  QVERIFY(!menuOf(field).contains(QStringLiteral("+edit-undo")));
  menuOf(field, QStringLiteral("edit-redo"));
  QCOMPARE(TextAreas::plainText(field), deleted);
  QCOMPARE(changed.count(), 5);
  // Select All and Cut take the whole value to the clipboard.
  menuOf(field, QStringLiteral("select-all"));
  menuOf(field, QStringLiteral("edit-cut"));
  QCOMPARE(clipboard->text(), deleted);
  QCOMPARE(TextAreas::plainText(field), QString());
  QVERIFY(!TextAreas::isHeld(field));
  // A value given anew has nothing to take back.
  TextAreas::setPlainText(field, value);
  QVERIFY(!menuOf(field).contains(QStringLiteral("+edit-undo")));
  // Paste over a selection of all of it, by its key: the whole pasted value, held.
  field->selectAll();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(TextAreas::plainText(field), deleted);
  QVERIFY(TextAreas::isHeld(field));
  // Paste and Undo by their keys.
  TextAreas::setPlainText(field, value);
  clipboard->setText(QStringLiteral("\u7f8e"));
  field->setSelection(0, 3);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(TextAreas::plainText(field), QStringLiteral("\u7f8e") + deleted);
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(TextAreas::plainText(field), value);
  QCOMPARE(m_messages->entries().size(), 0);
}

void TestLongTexts::heldValueCountsItsCharacters_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("length");
  QTest::addColumn<QString>("cutTo");
  const QString emoji = QString::fromUtf8("\U0001F600");
  QTest::newRow("Latin") << QStringLiteral("a").repeated(40000)
                         << "40,000 characters, more than a one-line field takes (32,767)"
                         << "first 1,000 characters";
  // 45,000 code units.
  QTest::newRow("Latin with emoji")
      << (QStringLiteral("abcdefghijklmnop") + emoji).repeated(2500)
      << "42,500 characters, more than a one-line field takes (32,767, where an emoji counts as "
         "two)"
      << "first 945 characters";
  // Fewer characters than the field's length, but more code units.
  QTest::newRow("emoji") << emoji.repeated(20000)
                         << "20,000 characters, more than a one-line field takes (32,767, where "
                            "an emoji counts as two)"
                         << "first 500 characters";
}

// What a held value says of itself, in its tool tip and when typing asks to cut it, counts its
// characters as the writer does: an emoji is one, though it takes two of the field's places.
void TestLongTexts::heldValueCountsItsCharacters() {
  QFETCH(QString, value);
  QFETCH(QString, length);
  QFETCH(QString, cutTo);
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 300, 22);
  TextAreas::setPlainText(field, value);
  QVERIFY(TextAreas::isHeld(field));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY2(field->toolTip().startsWith(QStringLiteral("This value has ") + length + '.'),
           qPrintable(field->toolTip()));
  m_messages->queue(MessageService::Answer::Cancel);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A);
  QCOMPARE(m_messages->entries().size(), 1);
  const RecordingMessages::Entry asked = m_messages->entries().first();
  QCOMPARE(asked.message, QStringLiteral("This value has ") + length + '.');
  QVERIFY2(asked.explanation.contains(cutTo), qPrintable(asked.explanation));
  QVERIFY(TextAreas::plainText(field) == value);
}

namespace {
// A writer's long note of about n characters in mixed scripts, in lines of some 80.
QString noteInLines(qsizetype n) {
  QString note = mixedScripts(n);
  for (qsizetype i = 80; i < note.size(); i += 81)
    if (!note.at(i).isSurrogate()) note[i] = QLatin1Char('\n');
  return note;
}

// The Q1Note of each project, by its id.
QStringList storedNotes(Db& db) {
  QStringList notes;
  Query q = db.query(QStringLiteral("SELECT Q1Note FROM Narvex ORDER BY id"));
  while (q.next()) notes << q.value(0).toString();
  return notes;
}

void chooseProject(wStart* window, qint64 id) {
  QTreeWidget* list = window->lbProject;
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->data(0, Qt::UserRole).toLongLong() == id)
      list->setCurrentItem(list->topLevelItem(row));
}
}  // namespace

// A note of a million characters goes into its text area over several turns of the event loop,
// not in one call: the area shows its start first and is read-only until the note is whole;
// whatever reads the area's text meanwhile reads the whole note. Once whole, the area takes
// keys again; a key pressed before has the rest put in first and goes in as into the whole
// note, never into a part of it.
void TestLongTexts::longNoteFillsItsAreaInSteps() {
  const QString note = noteInLines(1000000);
  LimitedPlainTextEdit area;
  area.resize(600, 400);
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  area.setFocus();
  int puts = 0;
  connect(area.document(), &QTextDocument::contentsChange, this,
          [&puts](int, int, int added) { puts += added > 0 ? 1 : 0; });
  TextAreas::setPlainText(&area, note);
  QVERIFY2(shownText(&area).size() < note.size(), "the note went in whole in one call");
  QVERIFY(note.startsWith(shownText(&area)));
  QVERIFY(readOnly(&area));
  QCOMPARE(TextAreas::plainText(&area), note);
  QTRY_VERIFY_WITH_TIMEOUT(!readOnly(&area), 60000);
  QCOMPARE(shownText(&area), note);
  QVERIFY2(puts > 2, qPrintable(QString::number(puts)));
  QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&area, QStringLiteral("!"));
  QCOMPARE(TextAreas::plainText(&area), note + QLatin1Char('!'));

  TextAreas::setPlainText(&area, note);
  QVERIFY(readOnly(&area));
  QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&area, QStringLiteral("x"));
  QVERIFY(!readOnly(&area));
  QCOMPARE(TextAreas::plainText(&area), note + QLatin1Char('x'));
  QCOMPARE(shownText(&area), note + QLatin1Char('x'));
}

// Another project chosen while the Main Character's long note still fills its area: the area
// shows the other project's note, and neither project's stored note takes anything of the
// other. Saved while it fills, the long note is stored whole.
void TestLongTexts::projectChangedWhileANoteFills() {
  QPointer<wStart> window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("fill.db")));
  QVERIFY(window);
  const QString note = noteInLines(1000000);
  const QString other = QStringLiteral("A short note \u706f\u5854 \U0001F3EE.");
  Db& db = *Globals::db;
  QVERIFY(db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle, Q1Note) VALUES (1, 'Long', ?), "
                                  "(2, 'Short', ?)"),
                   {note, other})
              .exec());
  window->lbProject_Opening();
  QPlainTextEdit* area = window->QMCNotes;

  chooseProject(window, 1);
  QCOMPARE(Globals::nx->id, 1);
  QVERIFY(shownText(area).size() < note.size());
  QCOMPARE(TextAreas::plainText(area), note);
  chooseProject(window, 2);
  QCOMPARE(Globals::nx->id, 2);
  QTest::qWait(300);
  QCOMPARE(shownText(area), other);
  QCOMPARE(TextAreas::plainText(area), other);
  QVERIFY(!readOnly(area));
  QCOMPARE(Globals::nx->QNotes[0].toString(), other);
  QCOMPARE(storedNotes(db), (QStringList{note, other}));

  chooseProject(window, 1);
  QVERIFY(shownText(area).size() < note.size());
  window->btnAddUpdate->click();
  QCOMPARE(storedNotes(db), (QStringList{note, other}));
  QCOMPARE(m_messages->messages(), QStringList());
}

void TestLongTexts::keyWhileFillingGoesWherePressed_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("asTaken");
  // Where the cursor is put, from the start of the part shown (or at its end when 0, which stands
  // for the note's end), before the first key.
  QTest::addColumn<int>("at");
  const QString lines = noteInLines(1000000);
  QString crlf = paragraph(1000000);
  for (qsizetype i = 70; i + 1 < crlf.size(); i += 72) {
    crlf[i] = QLatin1Char('\r');
    crlf[i + 1] = QLatin1Char('\n');
  }
  QString lf = crlf;
  lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const char* kind : {"plain", "rich"}) {
    QTest::addRow("%s, mixed scripts in lines, near the start", kind)
        << QString::fromLatin1(kind) << lines << lines << 5;
    QTest::addRow("%s, mixed scripts in lines, at the end of the part shown", kind)
        << QString::fromLatin1(kind) << lines << lines << 0;
    // In the middle of the part shown, which is smaller in a rich text area.
    QTest::addRow("%s, CR LF line ends, in the middle", kind)
        << QString::fromLatin1(kind) << crlf << lf
        << (QLatin1String(kind) == "rich" ? 4000 : 40000);
  }
}

// Keys typed while a long note still fills its area (plain, or rich as the Weaving page's) go in
// at once where the writer pressed them, the rest of the note still coming in after the part
// shown: nothing is put in whole first, nothing typed is lost or lands elsewhere, and the parts
// that come later leave the writer's cursor where it is. At the end of the part shown, which
// stands for the note's end, the keys go in at the note's end.
// Whoever reads the area's text meanwhile (its owner, told of the change) reads the whole note
// with the keys in it; the owner's read-only setting holds again once the area takes keys.
void TestLongTexts::keyWhileFillingGoesWherePressed() {
  QFETCH(QString, kind);
  QFETCH(QString, note);
  QFETCH(QString, asTaken);
  QFETCH(int, at);
  const std::unique_ptr<QWidget> owned = makeArea(kind);
  QWidget* area = owned.get();
  auto* plain = qobject_cast<QPlainTextEdit*>(area);
  auto* rich = qobject_cast<QTextEdit*>(area);
  const QTextDocument* document = plain ? plain->document() : rich->document();
  const auto cursorAt = [plain, rich] {
    return plain ? plain->textCursor().position() : rich->textCursor().position();
  };
  const auto inArea = [document] { return document->characterCount() - 1; };
  area->resize(600, 400);
  area->show();
  QVERIFY(QTest::qWaitForWindowExposed(area));
  area->setFocus();
  QStringList heard;
  const auto hear = [&heard, area] { heard << TextAreas::plainText(area); };
  if (plain)
    connect(plain, &QPlainTextEdit::textChanged, this, hear);
  else
    connect(rich, &QTextEdit::textChanged, this, hear);
  TextAreas::setPlainText(area, note);
  QVERIFY2(inArea() < asTaken.size(), "the note went in whole in one call");
  QVERIFY(readOnly(area));
  heard.clear();
  putCursor(area, at > 0 ? at : inArea());
  const int first = at;
  QTest::keyClicks(area, QStringLiteral("ab"));
  const int partShown = inArea();
  QVERIFY(!readOnly(area));
  if (at == 0) {
    QCOMPARE(TextAreas::plainText(area), asTaken + QStringLiteral("ab"));
    QCOMPARE(shownText(area), asTaken + QStringLiteral("ab"));
    QCOMPARE(heard.last(), asTaken + QStringLiteral("ab"));
    return;
  }
  QVERIFY2(partShown < asTaken.size() + 2, "the rest went in at once");
  QString expected = asTaken;
  expected.insert(first, QStringLiteral("ab"));
  QCOMPARE(TextAreas::plainText(area), expected);
  QVERIFY(!heard.isEmpty());
  QCOMPARE(heard.last(), expected);

  // A part comes in, and the next key goes on where the cursor stood.
  QTRY_VERIFY(inArea() > partShown);
  QCOMPARE(cursorAt(), first + 2);
  QTest::keyClicks(area, QStringLiteral("c"));
  expected.insert(first + 2, QLatin1Char('c'));
  QCOMPARE(TextAreas::plainText(area), expected);
  TextAreas::setReadOnly(area, true);
  QVERIFY(readOnly(area));
  TextAreas::setReadOnly(area, false);

  QTRY_COMPARE_WITH_TIMEOUT(inArea(), expected.size(), 60000);
  QTest::qWait(50);
  QCOMPARE(TextAreas::plainText(area), expected);
  QCOMPARE(heard.last(), expected);
  QCOMPARE(cursorAt(), first + 3);
  QTest::keyClicks(area, QStringLiteral("d"));
  expected.insert(first + 3, QLatin1Char('d'));
  QCOMPARE(TextAreas::plainText(area), expected);
}

void TestLongTexts::undoTakesBackKeysTypedWhileFilling_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("plain") << "plain";
  QTest::newRow("rich") << "rich";
}

// Undo takes back what the writer typed while a long note fills, whether the note is whole by
// then or not, and never a part of the note: after each, the area reads the note whole.
void TestLongTexts::undoTakesBackKeysTypedWhileFilling() {
  QFETCH(QString, kind);
  const QString note = noteInLines(1000000);
  const std::unique_ptr<QWidget> owned = makeArea(kind);
  QWidget* area = owned.get();
  auto* plain = qobject_cast<QPlainTextEdit*>(area);
  auto* rich = qobject_cast<QTextEdit*>(area);
  const QTextDocument* document = plain ? plain->document() : rich->document();
  const auto inArea = [document] { return document->characterCount() - 1; };
  const auto undoKey = [area] { QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier); };
  area->resize(600, 400);
  area->show();
  QVERIFY(QTest::qWaitForWindowExposed(area));
  area->setFocus();
  TextAreas::setPlainText(area, note);
  putCursor(area, 5);
  QTest::keyClicks(area, QStringLiteral("ab"));
  const int partShown = inArea();
  QVERIFY2(partShown < note.size() + 2, "the note was whole before the keys");
  QTRY_VERIFY(inArea() > partShown);
  undoKey();
  QCOMPARE(TextAreas::plainText(area), note);
  QVERIFY(note.startsWith(shownText(area)));
  const int afterUndo = inArea();
  undoKey();
  QVERIFY(inArea() >= afterUndo);
  QCOMPARE(TextAreas::plainText(area), note);

  putCursor(area, 3);
  QTest::keyClicks(area, QStringLiteral("x"));
  QString expected = note;
  expected.insert(3, QLatin1Char('x'));
  QCOMPARE(TextAreas::plainText(area), expected);
  QTRY_COMPARE_WITH_TIMEOUT(inArea(), expected.size(), 60000);
  QTRY_VERIFY(!readOnly(area));
  undoKey();
  QCOMPARE(shownText(area), note);
  QCOMPARE(TextAreas::plainText(area), note);
  undoKey();
  QCOMPARE(shownText(area), note);
}

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
