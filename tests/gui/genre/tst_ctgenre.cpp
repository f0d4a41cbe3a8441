// The genre panel: the picker chain by the user's choices, adding, updating and removing
// genres with the main genre, restoring stored genres into the pickers, the notes, the
// clearing and the prompt button.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/genre/ctGenre.h"
#include "gui/popover/wSPJInfo.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
QStringList rowsOf(const QComboBox* picker) {
  QStringList rows;
  for (int i = 0; i < picker->count(); ++i) rows << picker->itemText(i);
  return rows;
}

// The user's choices: a row of a pop-up menu by the keyboard, a button by a click.
void choose(QComboBox* picker, int row) {
  picker->setFocus();
  while (picker->currentIndex() < row) QTest::keyClick(picker, Qt::Key_Down);
  while (picker->currentIndex() > row) QTest::keyClick(picker, Qt::Key_Up);
}

void click(RadioGroup* group, int button) {
  QTest::mouseClick(group->button(button), Qt::LeftButton, {}, QPoint(6, 6));
}

QStringList listed(const QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = list->topLevelItem(i);
    rows << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join('|');
  }
  return rows;
}

QStringList stored() {
  QStringList out;
  Query q = Globals::db->query(QStringLiteral(
      "SELECT maingenre, pattern, SGGenre_id, ifnull(SGGenreSub_id, 'NULL'), Throughline_id, "
      "StoryProblemClass_id FROM StorySGGenres WHERE Narvex_id = 3 ORDER BY id"));
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < 6; ++c) cells << q.value(c).toString();
    out << cells.join('|');
  }
  return out;
}

void openStory(qint64 id) {
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = id;
}
}  // namespace

class TestCtGenre : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void chainByChoices();
  void addUpdateRemoveMain();
  void restoreStoredPattern_data();
  void restoreStoredPattern();
  void notesAndClearFields();
  void notesFollowTheDocument();
  void domainColumnShowsWholeNames();
  void promptAndHelp();

private:
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<QWidget> m_window;
  ctGenre* m_panel = nullptr;
};

void TestCtGenre::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("genre.db")));
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db,
      TestEnv::sourceDir() + QStringLiteral("/tests/core/genre/genre_catalogue.sql")));
}

void TestCtGenre::cleanupTestCase() { Globals::reset(); }

void TestCtGenre::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral(
      "DELETE FROM StorySGGenres; DELETE FROM Narvex; INSERT INTO Narvex (id, GenreNotes) "
      "VALUES (3, 'Stored notes')")));
  openStory(3);
  m_window = std::make_unique<QWidget>();
  m_panel = new ctGenre(m_window.get());
  m_window->resize(m_panel->size());
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCtGenre::cleanup() {
  m_window.reset();
  m_state.reset();
}

void TestCtGenre::chainByChoices() {
  RecordingMessages messages;
  ctGenre& p = *m_panel;
  // As opened: all genres, the category Value with its values, the throughline OS.
  QCOMPARE(rowsOf(p.popCategory), (QStringList{"-- Please select Value --", "Damnation to Life",
                                               "Death to Life", "Ignorance to Wisdom"}));
  QCOMPARE(rowsOf(p.popGenre), QStringList{"-- Please select Genre --"});
  QCOMPARE(p.arrTLId, (QList<qint64>{2, 1, 3, 4}));
  QCOMPARE(p.idDomain, 0);

  choose(p.popGenreKind, 1);  // external genres only
  QCOMPARE(rowsOf(p.popCategory).size(), 3);
  choose(p.popCategory, 1);  // Damnation to Life: two genres, none chosen yet
  QCOMPARE(rowsOf(p.popGenre),
           (QStringList{"-- Please select Genre --", "Horror (External)", "Thriller (External)"}));
  QCOMPARE(p.popGenre->currentIndex(), 0);
  QVERIFY(p.taExplanation->toPlainText().isEmpty());

  choose(p.popGenre, 1);  // Horror
  const QString horror = p.taExplanation->toPlainText();
  QVERIFY(horror.startsWith(QStringLiteral("FITTING THE GENRE TO YOUR NARVEX:\n") +
                            QString(44, '-') +
                            "\n\nHorror fits Situation (see @TL).\n\n"
                            "For the selected Throughline 'OS', you can guide yourself by asking "
                            "the following question: Horror question for OS?\n"));
  QVERIFY(horror.contains("Value: Damnation to Life\nNeed: Survival\nEmotion: Dread\n"));
  QVERIFY(horror.endsWith("Horror moments.\n\n\n"));
  QCOMPARE(p.idDomain, 1);
  // Sub-genres by their label: Monster before Place.
  QCOMPARE(rowsOf(p.popGenreSub), (QStringList{"-- Please select Subgenre --",
                                               "Body horror (Monster)", "Haunted house (Place)"}));

  choose(p.popGenreSub, 2);
  const QString sub = "SUBGENRE:\n" + QString(12, '-') +
                      "\n\nHaunted house. A house holds its victims.\n\nExamples: An old manor.";
  QCOMPARE(p.taExplanation->toPlainText(), horror + sub);
  click(p.rgTL, 1);  // MC: the genre text for MC, the sub-genre text once
  QVERIFY(p.taExplanation->toPlainText().contains("Throughline 'MC'"));
  QVERIFY(p.taExplanation->toPlainText().contains("Horror question for MC?"));
  QCOMPARE(p.taExplanation->toPlainText().count("SUBGENRE:"), 1);
  choose(p.popGenreSub, 0);  // the placeholder keeps the text
  QCOMPARE(p.taExplanation->toPlainText().count("SUBGENRE:"), 1);

  // Another category: its placeholder and values. A value shared by an external and an
  // internal genre lists only the genres of the chosen kind.
  click(p.rgCategory, 1);
  QCOMPARE(p.idx, 1);
  QCOMPARE(rowsOf(p.popCategory), (QStringList{"-- Please select Need --", "Safety", "Survival"}));
  QCOMPARE(rowsOf(p.popGenre), QStringList{"-- Please select Genre --"});
  QVERIFY(p.taExplanation->toPlainText().isEmpty());
  QCOMPARE(p.idDomain, 1);   // kept until the next explanation
  choose(p.popCategory, 1);  // Safety
  QCOMPARE(rowsOf(p.popGenre), (QStringList{"-- Please select Genre --", "Action (External)"}));
  choose(p.popGenreKind, 2);  // internal genres only
  QCOMPARE(rowsOf(p.popCategory), (QStringList{"-- Please select Need --", "Safety"}));
  choose(p.popCategory, 1);
  QCOMPARE(rowsOf(p.popGenre), (QStringList{"-- Please select Genre --", "Worldview (Internal)"}));
  choose(p.popGenreKind, 0);  // all genres: both
  choose(p.popCategory, 1);
  QCOMPARE(rowsOf(p.popGenre),
           (QStringList{"-- Please select Genre --", "Action (External)", "Worldview (Internal)"}));

  // A value with one genre chooses it at once, and its only sub-genre with it.
  choose(p.popGenreKind, 0);
  click(p.rgCategory, 0);
  choose(p.popCategory, 3);  // Ignorance to Wisdom
  QCOMPARE(p.popGenre->currentIndex(), 1);
  QCOMPARE(p.popGenreSub->currentIndex(), 1);
  QCOMPARE(p.idDomain, 4);
  QVERIFY(p.taExplanation->toPlainText().contains("Worldview question for MC?"));
  QVERIFY(p.taExplanation->toPlainText().endsWith("Examples: A summer."));
  // A genre without a guiding question for the throughline keeps the placeholders.
  choose(p.popCategory, 1);
  choose(p.popGenre, 2);  // Thriller
  click(p.rgTL, 3);       // RS
  QVERIFY(
      p.taExplanation->toPlainText().contains("guide yourself by asking the following "
                                              "question: @TLQuestion"));
  QVERIFY(messages.entries().isEmpty());
}

void TestCtGenre::addUpdateRemoveMain() {
  RecordingMessages messages;
  ctGenre& p = *m_panel;
  p.DBLoadGenres();
  QCOMPARE(p.btnAction->text(), QStringLiteral("Add genre!"));
  QVERIFY(!p.btnRemoveGenre->isEnabled());
  p.btnAction->click();
  QCOMPARE(messages.messages(), QStringList{"Please select the genre before saving!"});

  // Horror with its second sub-genre as the main genre of the OS.
  choose(p.popCategory, 1);
  choose(p.popGenre, 1);
  choose(p.popGenreSub, 2);
  p.cbMainGenre->setChecked(true);
  p.btnAction->click();
  QCOMPARE(stored(), QStringList{"1|0-0-1-0-1-2|2|3|2|1"});
  QCOMPARE(p.popGenre->currentIndex(), 0);  // back to the placeholders
  QVERIFY(!p.cbMainGenre->isChecked());

  // Thriller in RS, where it has no guiding question: the explanation could not tell its
  // Domain, yet the stored Domain is Thriller's own and the row is listed.
  choose(p.popCategory, 1);
  click(p.rgTL, 3);
  choose(p.popGenre, 1);  // Horror read last: the panel's Domain is Situation
  choose(p.popGenre, 2);
  QCOMPARE(p.idDomain, 1);
  p.btnAction->click();
  QCOMPARE(stored().last(), QStringLiteral("0|0-0-1-3-2-0|3|NULL|4|3"));
  QCOMPARE(listed(p.lbGenre), (QStringList{"Horror*|OS|Situation|Horror question for OS?",
                                           "Thriller|RS|Manipulation|"}));

  // Selecting a row restores it and offers the update; a new main genre takes the flag.
  p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(1));
  QCOMPARE(p.btnAction->text(), QStringLiteral("Update genre!"));
  QVERIFY(p.btnRemoveGenre->isEnabled());
  QCOMPARE(p.popGenre->currentText(), QStringLiteral("Thriller (External)"));
  QCOMPARE(p.rgTL->selectedIndex(), 3);
  QVERIFY(!p.cbMainGenre->isChecked());
  click(p.rgTL, 1);
  p.cbMainGenre->setChecked(true);
  p.btnAction->click();
  QCOMPARE(stored(), (QStringList{"0|0-0-1-0-1-2|2|3|2|1", "1|0-0-1-1-2-0|3|NULL|1|3"}));
  QCOMPARE(p.btnAction->text(), QStringLiteral("Add genre!"));
  QVERIFY(p.lbGenre->selectedItems().isEmpty());
  QVERIFY(!p.btnRemoveGenre->isEnabled());

  // Losing the selection returns the button to adding: no update without a row.
  p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(0));
  QCOMPARE(p.btnAction->text(), QStringLiteral("Update genre!"));
  QVERIFY(p.cbMainGenre->isChecked() == false);
  QCOMPARE(p.popGenreSub->currentText(), QStringLiteral("Haunted house (Place)"));
  p.lbGenre->clearSelection();
  QCOMPARE(p.btnAction->text(), QStringLiteral("Add genre!"));
  QVERIFY(!p.btnRemoveGenre->isEnabled());
  p.btnAction->click();  // the restored Horror is added, nothing is overwritten
  QCOMPARE(stored().size(), 3);

  // Remove the selected row.
  p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(2));
  p.btnRemoveGenre->click();
  QCOMPARE(stored().size(), 2);
  QCOMPARE(p.lbGenre->topLevelItemCount(), 2);
  QCOMPARE(p.btnAction->text(), QStringLiteral("Add genre!"));
  QCOMPARE(p.popGenre->currentIndex(), 0);

  // A failed removal keeps the list and the selection.
  p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(0));
  messages.clear();
  Db::failNthStatement(1);
  p.btnRemoveGenre->click();
  QCOMPARE(messages.messages(), QStringList{"DB Error: injected failure"});
  QCOMPARE(p.lbGenre->topLevelItemCount(), 2);
  QCOMPARE(p.btnAction->text(), QStringLiteral("Update genre!"));

  // A failed Add, then a failed Update, keep the writer's choice in the pickers, and the
  // button what it was, to be tried again.
  for (const bool update : {false, true}) {
    if (update)
      p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(1));
    else
      p.lbGenre->clearSelection();
    choose(p.popCategory, 1);
    choose(p.popGenre, 1);
    choose(p.popGenreSub, 2);
    p.cbMainGenre->setChecked(true);
    const auto pickers = [&p] {
      return QList<int>{p.popGenreKind->currentIndex(), p.rgCategory->selectedIndex(),
                        p.popCategory->currentIndex(),  p.rgTL->selectedIndex(),
                        p.popGenre->currentIndex(),     p.popGenreSub->currentIndex()};
    };
    const QList<int> chosen = pickers();
    const QString button = p.btnAction->text();
    messages.clear();
    Db::failNthStatement(1);
    p.btnAction->click();
    Db::failNthStatement(0);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().first().startsWith(QStringLiteral("DB Error: ")));
    QCOMPARE(pickers(), chosen);
    QVERIFY(p.cbMainGenre->isChecked());
    QCOMPARE(p.btnAction->text(), button);
    QCOMPARE(stored().size(), 2);
  }

  // Without a saved project nothing is stored.
  openStory(0);
  messages.clear();
  p.btnAction->click();
  QCOMPARE(messages.messages(), QStringList{"Please select your story project before saving!"});
  QCOMPARE(stored().size(), 2);
}

void TestCtGenre::restoreStoredPattern_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<qint64>("genre");
  QTest::addColumn<QVariant>("sub");
  QTest::addColumn<QString>("genreShown");  // empty: the placeholder
  QTest::addColumn<QString>("restored");    // the pickers' positions; empty: not restored
  const QVariant none;
  QTest::newRow("a stored choice") << "1-1-2-2-1-0" << qint64(2) << none << "Horror (External)"
                                   << "1-1-2-2-1-0";
  QTest::newRow("a single match with its sub-genre")
      << "0-0-3-0-1-1" << qint64(4) << QVariant(5) << "Worldview (Internal)"
      << "0-0-3-0-1-1";
  // Stored while the internal kind still listed the external genre of a shared value first.
  QTest::newRow("a genre listed at another row now")
      << "2-1-1-0-2-0" << qint64(4) << none << "Worldview (Internal)"
      << "2-1-1-0-1-0";
  QTest::newRow("not six numbers") << "1-1-2" << qint64(2) << none << ""
                                   << "";
  QTest::newRow("a value beyond the list") << "0-0-9-0-1-0" << qint64(2) << none << ""
                                           << "";
  QTest::newRow("a genre row that is another genre now") << "0-0-1-0-2-0" << qint64(1) << none << ""
                                                         << "";
  QTest::newRow("a sub-genre beyond the list")
      << "0-0-1-0-1-5" << qint64(2) << QVariant(3) << "Horror (External)"
      << "";
  QTest::newRow("a throughline beyond the buttons") << "0-0-1-7-1-0" << qint64(2) << none << ""
                                                    << "";
}

void TestCtGenre::restoreStoredPattern() {
  QFETCH(QString, pattern);
  QFETCH(qint64, genre);
  QFETCH(QVariant, sub);
  QFETCH(QString, genreShown);
  QFETCH(QString, restored);
  QVERIFY(Globals::db
              ->query(QStringLiteral("INSERT INTO StorySGGenres (maingenre, pattern, "
                                     "SGGenre_id, SGGenreSub_id, Narvex_id, "
                                     "Throughline_id, StoryProblemClass_id) VALUES "
                                     "(1, ?, ?, ?, 3, 2, 1)"),
                      {pattern, genre, sub})
              .exec());
  RecordingMessages messages;
  ctGenre& p = *m_panel;
  p.DBLoadGenres();
  p.lbGenre->setCurrentItem(p.lbGenre->topLevelItem(0));
  const QStringList expected =
      !restored.isEmpty() ? QStringList{}
                          : QStringList{"Ooops - this genre cannot be shown in the pickers."};
  QCOMPARE(messages.messages(), expected);
  QCOMPARE(p.popGenre->currentIndex() > 0 ? p.popGenre->currentText() : QString(), genreShown);
  if (restored.isEmpty()) QCOMPARE(p.popGenreSub->currentIndex(), 0);
  if (!restored.isEmpty()) {
    const QStringList shown{QString::number(p.popGenreKind->currentIndex()),
                            QString::number(p.rgCategory->selectedIndex()),
                            QString::number(p.popCategory->currentIndex()),
                            QString::number(p.rgTL->selectedIndex()),
                            QString::number(p.popGenre->currentIndex()),
                            QString::number(p.popGenreSub->currentIndex())};
    QCOMPARE(shown.join('-'), restored);
  }
  // Whether restored or not, the row can be changed and removed.
  QVERIFY(p.cbMainGenre->isChecked());
  QCOMPARE(p.btnAction->text(), QStringLiteral("Update genre!"));
  p.btnRemoveGenre->click();
  QVERIFY(stored().isEmpty());
}

void TestCtGenre::notesAndClearFields() {
  RecordingMessages messages;
  ctGenre& p = *m_panel;
  const auto notes = [] {
    Query q = Globals::db->query(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id = 3"));
    return q.next() ? q.value(0).toString() : QStringLiteral("none");
  };
  p.DBLoadGenres();
  QCOMPARE(p.taGenreNotes->toPlainText(), QStringLiteral("Stored notes"));
  // The sub-page brought to the front shows the help; the notes take typing as before.
  p.setIsStartup(true);
  p.taGenreNotes->moveCursor(QTextCursor::End);
  QTest::keyClicks(p.taGenreNotes, "!");
  QTRY_COMPARE(notes(), QStringLiteral("Stored notes!"));  // written once typing pauses

  choose(p.popGenreKind, 2);
  click(p.rgCategory, 2);
  choose(p.popCategory, 1);
  click(p.rgTL, 2);
  p.cbMainGenre->setChecked(true);
  p.lbGenre->addTopLevelItem(new QTreeWidgetItem(QStringList{"x"}));

  // The window clears after it has replaced the model: nothing is written.
  openStory(0);
  p.ClearFields();
  QCOMPARE(p.lbGenre->topLevelItemCount(), 0);
  QCOMPARE(p.popGenreKind->currentIndex(), 0);
  QCOMPARE(p.rgCategory->selectedIndex(), 0);
  QCOMPARE(p.popCategory->itemText(0), QStringLiteral("-- Please select Value --"));
  QCOMPARE(p.popCategory->currentIndex(), 0);
  QCOMPARE(p.popGenre->currentIndex(), 0);
  QCOMPARE(p.rgTL->selectedIndex(), 0);
  QVERIFY(!p.cbMainGenre->isChecked());
  QVERIFY(p.taGenreNotes->toPlainText().isEmpty());  // no other project's notes on screen
  QCOMPARE(notes(), QStringLiteral("Stored notes!"));
  QTest::keyClicks(p.taGenreNotes, "unsaved");
  QCOMPARE(notes(), QStringLiteral("Stored notes!"));
  QVERIFY(messages.entries().isEmpty());
}

// The notes show at once what the project's document holds: notes typed in another genre
// panel of the same project, and the stored notes again when a write that failed is discarded,
// also in the panel they were typed in.
void TestCtGenre::notesFollowTheDocument() {
  RecordingMessages messages;
  ctGenre& typedIn = *m_panel;
  auto* shown = new ctGenre(m_window.get());
  typedIn.DBLoadGenres();
  shown->DBLoadGenres();
  typedIn.taGenreNotes->moveCursor(QTextCursor::End);
  QTest::keyClicks(typedIn.taGenreNotes, " too");
  QCOMPARE(shown->taGenreNotes->toPlainText(), QStringLiteral("Stored notes too"));

  Db::failNthStatement(1);
  QVERIFY(!PendingSave::flushAll());
  PendingSave::discardAll();
  QCOMPARE(typedIn.taGenreNotes->toPlainText(), QStringLiteral("Stored notes"));
  QCOMPARE(shown->taGenreNotes->toPlainText(), QStringLiteral("Stored notes"));
  QVERIFY(messages.entries().isEmpty());
}

void TestCtGenre::domainColumnShowsWholeNames() {
  // Worldview in the longest Domain name: the column holds it without cutting it.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, SGGenreSub_id, Narvex_id, "
      "Throughline_id, StoryProblemClass_id) VALUES (0, '0-0-3-0-1-0', 4, NULL, 3, 2, 4)")));
  ctGenre& p = *m_panel;
  p.DBLoadGenres();
  QCOMPARE(listed(p.lbGenre),
           QStringList{"Worldview|OS|Fixed Attitude|Worldview question for OS?"});
  // What the list's delegate needs to draw the cell unelided.
  QStyleOptionViewItem option;
  option.initFrom(p.lbGenre);
  option.widget = p.lbGenre;
  const int needed =
      p.lbGenre->itemDelegate()->sizeHint(option, p.lbGenre->model()->index(0, 2)).width();
  QVERIFY2(p.lbGenre->columnWidth(2) >= needed,
           qPrintable(QStringLiteral("%1 < %2").arg(p.lbGenre->columnWidth(2)).arg(needed)));
}

void TestCtGenre::promptAndHelp() {
  ctGenre& p = *m_panel;
  QStringList help;
  p.setHelpSink([&help](const HelpRequestPtr& r) { help << r->text("FieldVal"); });
  p.setIsStartup(true);
  QCOMPARE(help, QStringList{"SGGenre"});
  QVERIFY(p.isStartup());

  RecordingNarvexView view;
  view.plot[3] = SegmentChoice{{QStringLiteral("Good"), QStringLiteral("Bad")}, 1};
  p.Button1->click();
  p.Button1->click();
  const QList<wSPJInfo*> popovers = m_window->findChildren<wSPJInfo*>();
  QCOMPARE(popovers.size(), 2);  // a new one for each press
  QCOMPARE(popovers.first()->height(), 350);
  QVERIFY(popovers.first()->html().contains("<h1>Detecting the genres of the Overall Story</h1>"));
  QVERIFY(
      popovers.first()->html().contains("&quot;Bad&quot;, choose the order of the values as "
                                        "positive to negative."));
  QVERIFY(Globals::db->query(QStringLiteral("SELECT 1 FROM StorySGGenres")).next() == false);

  // Nothing of the panel lies outside it at its designed size.
  QVERIFY(Shots::take(m_panel, QStringLiteral("ctgenre")));
  for (QWidget* child : m_panel->findChildren<QWidget*>()) {
    if (!child->isVisible() || child->parentWidget() != m_panel) continue;
    QVERIFY2(m_panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
  }
}

QTEST_MAIN(TestCtGenre)
#include "tst_ctgenre.moc"
