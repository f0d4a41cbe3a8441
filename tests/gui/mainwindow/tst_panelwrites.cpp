// What the writer's typing on the panels of an open project comes to, through the main
// window: the age unit the writer sees is the one kept; a write that fails for a cause that
// lasts is told in the window's notice (no box), after which the panel takes no more typing
// until it loads again (when what was typed goes in), whether the database or its file is
// read-only or its folder cannot be written; a write that fails for a while (another
// connection holds the database's write lock, the disk is full) is told in the notice with
// what becomes of the typing and leaves it editable, the writes meanwhile wait only briefly,
// a change of page asks nothing and keeps the typing on screen, and the next change, or the
// lock's end without one, stores all of it and takes the notice away; the question that a
// change of project asks names the fields and shows their page, and its Copy takes every
// text; a save, an export, the report or printing that would miss typing that cannot be
// written says so and does none of it; a project another instance deleted gets no rows, is
// said to be gone once and is closed, whichever save finds it; an import into a read-only
// database says so in one message; a placement on the scene board that waits for a deck never
// encoded names that deck, and the weaving fields look read-only while they are. A key writes
// nothing by itself, and a key in a text area does not even hand its text to the project's
// document (which would copy all of the text at every key): the typing is written once it
// pauses, and at once when its field loses the focus and whenever the window moves on: to
// another page, act, card, throughline, narrative sub-page or project, and before a save, an
// export and the report.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/report/HtmlView.h"
#include "gui/text/TextAreas.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"
#include "gui/text/nxTextField.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {
enum class Panel {
  GenreNotes,
  DeviceAge,
  DeviceQuestion,
  SpaceAlternateWorld,
  PointOfViewNotes,
  ActHeadline,
  ActNotes,
  WeavingNotes,
  CharacterNotes
};
// HeldLock: another connection holds the write lock (a cause that passes).
enum class Cause { ReadOnlyDatabase, ReadOnlyFile, UnwritableFolder, DeletedElsewhere, HeldLock };
// What finds a project deleted elsewhere.
enum class GoneFinder { Typing, UpdateAndClose, Update, Selecting, Export };
// What moves the window on after typing.
// A step that takes what the project holds stored.
enum class Step { Update, UpdateAndClose, Export, Report, Print };
enum class MoveOn {
  Pause,
  FocusLost,
  Page,
  Act,
  Card,
  Throughline,
  SubPage,
  Project,
  Update,
  Export,
  Report
};
constexpr uid_t kNobody = 65534;

// A generous bound for what answers at once: a wait as long as the connection's own for a
// lock would take all of it.
constexpr qint64 kAtOnceMs = Db::DefaultBusyTimeoutMs / 2;
const QString kFull = QStringLiteral(
    "The disk that holds the database is full. What you typed is kept on screen, and saved "
    "once there is room again: free some space on that disk, for instance by deleting or "
    "moving files you no longer need.");
const QString kQuestion = QStringLiteral("What you typed has not been saved.");

const QString kGone =
    QStringLiteral("The project no longer exists: it was deleted elsewhere. Nothing was saved.");
const QString kKept =
    QStringLiteral("What you typed is kept, and saved as soon as the database is free.");
const QString kReadOnlyNow = QStringLiteral(
    "The fields where this happened are read-only now, and what you typed in them is kept on "
    "screen. Once the database can be written again, open the project anew: what you typed is "
    "saved then, and the fields take changes again.");

// Keys that type the text at the cursor; a letter beyond ASCII comes as the key's text.
void typeKeys(QWidget* w, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (c < 128)
      QTest::keyClick(w, char(c));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                          Qt::NoModifier);
  }
}

bool isReadOnly(const QWidget* w) {
  if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->isReadOnly();
  if (auto* area = qobject_cast<const QPlainTextEdit*>(w)) return area->isReadOnly();
  if (auto* area = qobject_cast<const QTextEdit*>(w)) return area->isReadOnly();
  return !w->isEnabled();
}

// The colour a text control shows behind its text: the most frequent colour of a line across
// it (the middle of a field, the bottom of an area, below its first lines).
QColor background(QWidget* w) {
  QWidget* surface = w;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) surface = area->viewport();
  const QImage image = surface->grab().toImage();
  const int y = surface == w ? image.height() / 2 : image.height() - 4;
  QHash<QRgb, int> counts;
  for (int x = 4; x < image.width() - 4; ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(most)) most = it.key();
  return QColor(most);
}
}  // namespace
Q_DECLARE_METATYPE(Panel)
Q_DECLARE_METATYPE(Cause)
Q_DECLARE_METATYPE(GoneFinder)
Q_DECLARE_METATYPE(MoveOn)
Q_DECLARE_METATYPE(Step)

class TestPanelWrites : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void ageUnitIsKept_data();
  void ageUnitIsKept();
  void failedWriteToldOnce_data();
  void failedWriteToldOnce();
  void passingFailureKeepsTyping_data();
  void passingFailureKeepsTyping();
  void passingLockWrittenWithoutAKey_data();
  void passingLockWrittenWithoutAKey();
  void pageChangesDuringALockAskNothing_data();
  void pageChangesDuringALockAskNothing();
  void fullDiskIsNamed();
  void questionNamesTheFieldAndShowsItsPage_data();
  void questionNamesTheFieldAndShowsItsPage();
  void copyTakesEveryText();
  void stepWithoutTheTypingSaysSo_data();
  void stepWithoutTheTypingSaysSo();
  void buttonStoppedByAnotherProgramLosesNothing_data();
  void buttonStoppedByAnotherProgramLosesNothing();
  void reportWarnsOnlyOfWhatItShows_data();
  void reportWarnsOnlyOfWhatItShows();
  void goneProjectToldOnceAndClosed_data();
  void goneProjectToldOnceAndClosed();
  void typingWrittenWhenTheWindowMovesOn_data();
  void typingWrittenWhenTheWindowMovesOn();
  void importIntoReadOnlyDatabaseToldOnce();
  void refusedPlacementNamesTheDeck_data();
  void refusedPlacementNamesTheDeck();
  void weavingFieldsLookReadOnly();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QVariant cell(const QString& sql) const;
  void openProject();
  void closeProject();
  QWidget* showPanel(Panel panel);
  // The panel shown, with the focus and the cursor at the end of its text.
  QWidget* typingAtTheEnd(Panel panel);
  void reload(Panel panel);
  QString stored(Panel panel) const;
  qint64 projectRows() const;
  void apply(Cause cause);
  void undo(Cause cause);
  static void addPanelRows(const std::function<void(const char*, Panel)>& row);
  void writableFolder();
  // Moves on from the control the writer typed in.
  void moveOn(MoveOn event, QWidget* control);
  void placeFromDeck(int throughline);
  // The page of the main window that shows the panel, and its narrative sub-page (-1: none).
  static std::pair<int, int> pageOf(Panel panel);

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other connection of Cause::HeldLock.
  Db m_holder;
  std::optional<ProcessState> m_state;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestPanelWrites::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_dbPath = m_dir.filePath(QStringLiteral("panels.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
}

void TestPanelWrites::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

// Story 1 has the card rows of its Main Character, Overall Story and Impact Character; its
// Relationship Story was never encoded.
void TestPanelWrites::init() {
  m_state.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql +
       QStringLiteral(
           "INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Story');"
           "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, sp1Notes) "
           "VALUES (1, 1, 'Leaves home يغادر 离家', 'At night ليلاً 夜里'), (1, 2, 'War', NULL), "
           "(1, 3, 'Stranger', NULL);"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
  m_messages->clear();
}

void TestPanelWrites::cleanup() {
  Globals::db->exec(QStringLiteral("PRAGMA query_only = OFF"));
  m_holder.close();
  writableFolder();
  // A connection that a test left read-only, or with a limit, starts anew.
  QVERIFY(Globals::db->open(true));
  for (wSPJInfo* popover : m_window->findChildren<wSPJInfo*>()) delete popover;
  // What a test left unwritten goes first: closing the project would ask about it.
  PendingSave::discardAll();
  closeProject();
  m_state.reset();
}

QVariant TestPanelWrites::cell(const QString& sql) const {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

void TestPanelWrites::openProject() {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QTreeWidgetItem* row = m_window->lbProject->topLevelItem(0);
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestPanelWrites::closeProject() {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
}

QWidget* TestPanelWrites::typingAtTheEnd(Panel panel) {
  QWidget* control = showPanel(panel);
  if (!control) return nullptr;
  control->setFocus();
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  return control;
}

QWidget* TestPanelWrites::showPanel(Panel panel) {
  const auto narrative = [this](int subPage) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    m_window->tpNarrative->setCurrentIndex(subPage);
  };
  switch (panel) {
    case Panel::GenreNotes:
      narrative(0);
      return m_window->ctGenre1->taGenreNotes;
    case Panel::DeviceAge:
      narrative(1);
      return m_window->ctNarrativeDevice1->txtAge;
    case Panel::DeviceQuestion:
      narrative(1);
      return m_window->ctNarrativeDevice1->SAMQuestion;
    case Panel::SpaceAlternateWorld:
      narrative(2);
      return m_window->ctPOP1->taAlternateWorld;
    case Panel::PointOfViewNotes:
      narrative(3);
      return m_window->ctPOV1->taPOVNotes;
    case Panel::ActHeadline:
    case Panel::ActNotes: {
      m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
      if (!UserInput::clickCell(m_window->ctCardboard1->lbSPJ(), 0, 1)) return nullptr;
      ctCardboardDetails* card = m_window->ctCardboard1->card(0);
      if (panel == Panel::ActHeadline) return card->sp_Headline();
      return card->sp_Notes();
    }
    case Panel::WeavingNotes:
      m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
      m_window->ctWeaving1->deck(1)->press();
      return m_window->whatNotes;
    case Panel::CharacterNotes:
      m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
      return m_window->ctCharacters[0]->taCharacterNotes[0];
  }
  return nullptr;
}

void TestPanelWrites::reload(Panel panel) {
  switch (panel) {
    case Panel::GenreNotes:
      m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
      break;
    case Panel::DeviceAge:
    case Panel::DeviceQuestion:
    case Panel::SpaceAlternateWorld:
    case Panel::PointOfViewNotes:
      m_window->tpNarrative->setCurrentIndex(0);
      break;
    default:
      break;
  }
  showPanel(panel);
}

QString TestPanelWrites::stored(Panel panel) const {
  const auto narrative = [this](const char* column) {
    return cell(QStringLiteral("SELECT %1 FROM StorySGNarrative WHERE Narvex_id=1")
                    .arg(QLatin1String(column)))
        .toString();
  };
  const auto card = [this](const char* column) {
    return cell(QStringLiteral(
                    "SELECT %1 FROM StoryDevelopment WHERE Narvex_id=1 AND Throughline_id=1")
                    .arg(QLatin1String(column)))
        .toString();
  };
  switch (panel) {
    case Panel::GenreNotes:
      return cell(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=1")).toString();
    case Panel::DeviceAge:
      return narrative("SAMAge");
    case Panel::DeviceQuestion:
      return narrative("SAMQuestion");
    case Panel::SpaceAlternateWorld:
      return narrative("AlternateWorld");
    case Panel::PointOfViewNotes:
      return narrative("POVNotes");
    case Panel::ActHeadline:
      return card("sp1Headline");
    case Panel::ActNotes:
    case Panel::WeavingNotes:
      return card("sp1Notes");
    case Panel::CharacterNotes:
      return cell(QStringLiteral("SELECT NotesMotivation FROM NXCharacters WHERE Narvex_id=1 AND "
                                 "Characters_id=1"))
          .toString();
  }
  return {};
}

// Every row of story 1 in the project tables, its own row included.
qint64 TestPanelWrites::projectRows() const {
  qint64 rows = cell(QStringLiteral("SELECT count(*) FROM Narvex WHERE id=1")).toLongLong();
  for (const QString& table : StoryTables::projectTableNames())
    if (table != QLatin1String("Narvex"))
      rows +=
          cell(QStringLiteral("SELECT count(*) FROM %1 WHERE Narvex_id=1").arg(table)).toLongLong();
  return rows;
}

void TestPanelWrites::apply(Cause cause) {
  switch (cause) {
    case Cause::ReadOnlyDatabase:
      exec(QStringLiteral("PRAGMA query_only = ON"));
      break;
    case Cause::ReadOnlyFile:
      // SQLite opens a file it may not write read-only; root may write any file, so the test
      // takes the rights of the file's owner, nobody, whom its permissions bind. The folder
      // takes the journal of either.
      QVERIFY(QFile::setPermissions(
          m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                            QFile::WriteOther | QFile::ExeOther));
      if (geteuid() == 0) {
        QCOMPARE(chown(QFile::encodeName(m_dbPath).constData(), kNobody, kNobody), 0);
        setfsuid(kNobody);
      }
      QVERIFY(
          QFile::setPermissions(m_dbPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      QVERIFY(Globals::db->open(true));
      QCOMPARE(sqlite3_db_readonly(Globals::db->handle(), "main"), 1);
      break;
    case Cause::UnwritableFolder:
      // The folder is read-only; the file system checks it for a user without the rights
      // of root even when the test runs as root.
      QVERIFY(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::ExeOther));
      if (geteuid() == 0) setfsuid(kNobody);
      break;
    case Cause::DeletedElsewhere: {
      Db other;
      QVERIFY(other.open(m_dbPath, {}, true));
      QVERIFY(ProjectStore::deleteProject(other, 1).ok());
      break;
    }
    case Cause::HeldLock:
      QVERIFY(m_holder.open(m_dbPath, {}, true));
      QVERIFY(m_holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
      break;
  }
}

void TestPanelWrites::undo(Cause cause) {
  if (cause == Cause::ReadOnlyDatabase) exec(QStringLiteral("PRAGMA query_only = OFF"));
  if (cause == Cause::ReadOnlyFile)
    QVERIFY(QFile::setPermissions(
        m_dbPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  if (cause == Cause::UnwritableFolder) writableFolder();
  if (cause == Cause::HeldLock) m_holder.close();
}

void TestPanelWrites::writableFolder() {
  if (geteuid() == 0) setfsuid(0);
  QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(m_dbPath, QFile::ReadOwner | QFile::WriteOwner);
}

void TestPanelWrites::ageUnitIsKept_data() {
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QString>("unit");
  QTest::newRow("never chosen") << -1 << QStringLiteral("years");
  QTest::newRow("seconds") << 0 << QStringLiteral("seconds");
  QTest::newRow("months") << 5 << QStringLiteral("months");
}

// The unit shown when the age is typed is the unit shown when the story is opened again,
// and the one the prompt names.
void TestPanelWrites::ageUnitIsKept() {
  QFETCH(int, chosen);
  QFETCH(QString, unit);
  openProject();
  ctNarrativeDevice* device = m_window->ctNarrativeDevice1;
  QCOMPARE(showPanel(Panel::DeviceAge), device->txtAge);
  QCOMPARE(device->cbAge->currentText(), QStringLiteral("years"));
  if (chosen >= 0) device->cbAge->setCurrentIndex(chosen);
  device->txtAge->setFocus();
  QTest::keyClicks(device->txtAge, QStringLiteral("12"));
  QTRY_COMPARE(stored(Panel::DeviceAge), QStringLiteral("12"));

  closeProject();
  QCOMPARE(device->cbAge->currentText(), QStringLiteral("years"));
  device->cbAge->setCurrentIndex(1);  // what another story's load would leave on screen
  openProject();
  showPanel(Panel::DeviceAge);
  QCOMPARE(device->txtAge->text(), QStringLiteral("12"));
  QCOMPARE(device->cbAge->currentText(), unit);
  device->btnPromptSAM->click();
  const QList<wSPJInfo*> shown = m_window->findChildren<wSPJInfo*>();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown.first()->html().contains(QStringLiteral("is a 12 %1 old male human").arg(unit)),
           qPrintable(shown.first()->html()));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestPanelWrites::addPanelRows(const std::function<void(const char*, Panel)>& row) {
  const std::pair<const char*, Panel> panels[] = {{"genre notes", Panel::GenreNotes},
                                                  {"device age", Panel::DeviceAge},
                                                  {"device question", Panel::DeviceQuestion},
                                                  {"alternate world", Panel::SpaceAlternateWorld},
                                                  {"point-of-view notes", Panel::PointOfViewNotes},
                                                  {"act headline", Panel::ActHeadline},
                                                  {"act notes", Panel::ActNotes},
                                                  {"weaving notes", Panel::WeavingNotes}};
  for (const auto& [name, panel] : panels) row(name, panel);
}

void TestPanelWrites::failedWriteToldOnce_data() {
  QTest::addColumn<Panel>("panel");
  QTest::addColumn<Cause>("cause");
  QTest::addColumn<QString>("message");
  const QString readOnly = QStringLiteral("DB Error: attempt to write a readonly database");
  const QString folder =
      QStringLiteral("DB Error: the folder \"%1\" cannot be written, so nothing can be saved")
          .arg(QDir::toNativeSeparators(m_dir.path()));
  addPanelRows([&](const char* name, Panel panel) {
    QTest::addRow("%s, read-only database", name) << panel << Cause::ReadOnlyDatabase << readOnly;
    QTest::addRow("%s, read-only file", name) << panel << Cause::ReadOnlyFile << readOnly;
    QTest::addRow("%s, folder not writable", name) << panel << Cause::UnwritableFolder << folder;
    QTest::addRow("%s, deleted elsewhere", name) << panel << Cause::DeletedElsewhere << kGone;
  });
}

// However many keys are typed, a failure whose cause lasts is told in the notice, which says
// that the panel is read-only now and how it takes changes again; the panel then looks and
// is read-only, keeps what was typed and writes nothing until it loads again, when what was
// typed goes in (for a file that was read-only when it was opened, and is writable now: once
// the project is opened anew, as the message says). A project deleted elsewhere gets no rows
// and is closed.
void TestPanelWrites::failedWriteToldOnce() {
  QFETCH(Panel, panel);
  QFETCH(Cause, cause);
  QFETCH(QString, message);
  openProject();
  QWidget* control = showPanel(panel);
  QVERIFY(control);
  QVERIFY(!isReadOnly(control));
  const QString before = stored(panel);
  QVERIFY(m_messages->entries().isEmpty());

  apply(cause);
  control->setFocus();
  QTest::keyClicks(control, QStringLiteral("abcde"));
  if (cause == Cause::DeletedElsewhere) {
    QTRY_COMPARE(m_messages->messages(), QStringList{message});
    QCOMPARE(projectRows(), 0);
    QCOMPARE(openProjectId(), qint64(0));
    QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::StoryData));
    QCOMPARE(m_window->lbProject->topLevelItemCount(), 0);
    QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
    return;
  }
  // Told in the window's notice, which blocks nothing; no box.
  QTRY_COMPARE(PendingSave::notice(), message + QLatin1Char('\n') + kReadOnlyNow);
  QVERIFY(m_window->lblSaveNotice->isVisible());
  QVERIFY(m_messages->entries().isEmpty());
  QVERIFY(isReadOnly(control));
  QVERIFY(background(control) != QColor(Qt::white));
  if (cause == Cause::ReadOnlyDatabase)
    Shots::take(m_window, QStringLiteral("locked-%1").arg(int(panel)));
  QCOMPARE(stored(panel), before);
  const QString typed = UserInput::textOf(control);

  // The next load stores what was typed and takes typing again.
  undo(cause);
  if (cause == Cause::ReadOnlyFile) {
    // Should the file not take it, the question's Discard ends the asking.
    int asked = 0;
    m_messages->onShow = [this, &asked](const RecordingMessages::Entry& entry) {
      if (entry.alternate == QLatin1String("Discard") && ++asked > 2)
        m_messages->queue(MessageService::Answer::Alternate);
    };
    const auto quiet = qScopeGuard([this] { m_messages->onShow = {}; });
    closeProject();
    openProject();
    showPanel(panel);
    QCOMPARE(asked, 0);
  } else {
    reload(panel);
  }
  QCOMPARE(stored(panel), typed);
  QVERIFY(!isReadOnly(control));
  QCOMPARE(background(control), QColor(Qt::white));
  control->setFocus();
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(control, QStringLiteral("z"));
  QTRY_VERIFY2(stored(panel).endsWith(QLatin1Char('z')), qPrintable(stored(panel)));
  QVERIFY(m_messages->entries().isEmpty());
  QTRY_COMPARE(PendingSave::notice(), QString());
  QVERIFY(m_window->lblSaveNotice->isHidden());
}

void TestPanelWrites::passingFailureKeepsTyping_data() {
  QTest::addColumn<Panel>("panel");
  addPanelRows([](const char* name, Panel panel) { QTest::addRow("%s", name) << panel; });
}

// Another connection holds the database's write lock past the busy wait, then lets go: the
// notice tells the failure however often the writes meet it, nothing asks, the typing stays
// editable on screen, and the next change stores everything typed.
void TestPanelWrites::passingFailureKeepsTyping() {
  QFETCH(Panel, panel);
  openProject();
  QWidget* control = typingAtTheEnd(panel);
  QVERIFY(control);
  const QString before = UserInput::textOf(control);

  Db other;
  QVERIFY(other.open(m_dbPath, {}, true));
  QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
  // A short busy wait, so that the test does not wait the program's own.
  sqlite3_busy_timeout(Globals::db->handle(), 50);
  const auto wait =
      qScopeGuard([] { sqlite3_busy_timeout(Globals::db->handle(), Db::DefaultBusyTimeoutMs); });
  QTest::keyClicks(control, QStringLiteral("abc"));
  QTRY_COMPARE(PendingSave::notice(), QStringLiteral("DB Error: database is locked\n") + kKept);
  QVERIFY(!isReadOnly(control));
  QTest::keyClicks(control, QStringLiteral("de"));
  QVERIFY(!PendingSave::flushAll());
  QVERIFY(m_messages->entries().isEmpty());
  QVERIFY(!isReadOnly(control));
  QCOMPARE(UserInput::textOf(control), before + QStringLiteral("abcde"));

  QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  QTest::keyClicks(control, QStringLiteral("f"));
  QTRY_COMPARE(stored(panel), before + QStringLiteral("abcdef"));
  QVERIFY(m_messages->entries().isEmpty());
  QTRY_COMPARE(PendingSave::notice(), QString());
}

void TestPanelWrites::passingLockWrittenWithoutAKey_data() {
  QTest::addColumn<Panel>("panel");
  addPanelRows([](const char* name, Panel panel) { QTest::addRow("%s", name) << panel; });
}

// Another connection holds the write lock for a while: the notice says what becomes of the
// typing and asks nothing of the writer, who may have stepped away; the writes meanwhile give
// up after a short wait instead of holding the window for the connection's own seconds, and
// once the lock goes what was typed is stored without another key and the notice goes.
void TestPanelWrites::passingLockWrittenWithoutAKey() {
  QFETCH(Panel, panel);
  openProject();
  QWidget* control = typingAtTheEnd(panel);
  QVERIFY(control);
  const QString before = UserInput::textOf(control);
  const QString storedBefore = stored(panel);
  QCOMPARE(Globals::db->busyTimeout(), Db::ShortBusyTimeoutMs);

  apply(Cause::HeldLock);
  QTest::keyClicks(control, QStringLiteral("abc"));
  QTRY_COMPARE(PendingSave::notice(), QStringLiteral("DB Error: database is locked\n") + kKept);
  QTRY_VERIFY(m_window->lblSaveNotice->isVisible());
  QCOMPARE(m_window->lblSaveNotice->text(), PendingSave::notice());
  // The notice asks nothing of the writer, who has stepped away.
  QVERIFY(m_messages->entries().isEmpty());
  QTest::keyClicks(control, QStringLiteral("de"));
  if (panel == Panel::ActNotes) {
    typeKeys(control, QStringLiteral(" \U0001F600"));
    Shots::take(m_window, QStringLiteral("notice-held-lock"));
    QTest::keyClick(control, Qt::Key_Backspace);
    QTest::keyClick(control, Qt::Key_Backspace);
  }
  // A generous bound: a write that waited as long as the connection's other writes do would
  // take all of it.
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!PendingSave::flushAll());
  QVERIFY2(clock.elapsed() < Db::DefaultBusyTimeoutMs / 2,
           qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(Globals::db->busyTimeout(), Db::ShortBusyTimeoutMs);
  QVERIFY(!isReadOnly(control));
  QCOMPARE(stored(panel), storedBefore);

  undo(Cause::HeldLock);
  QTRY_COMPARE(stored(panel), before + QStringLiteral("abcde"));
  QVERIFY(m_messages->entries().isEmpty());
  QVERIFY(PendingSave::flushAll());
  QTRY_COMPARE(PendingSave::notice(), QString());
  QVERIFY(m_window->lblSaveNotice->isHidden());
}

std::pair<int, int> TestPanelWrites::pageOf(Panel panel) {
  switch (panel) {
    case Panel::GenreNotes:
      return {PageNavigation::Narrative, 0};
    case Panel::DeviceAge:
    case Panel::DeviceQuestion:
      return {PageNavigation::Narrative, 1};
    case Panel::SpaceAlternateWorld:
      return {PageNavigation::Narrative, 2};
    case Panel::PointOfViewNotes:
      return {PageNavigation::Narrative, 3};
    case Panel::ActHeadline:
    case Panel::ActNotes:
      return {PageNavigation::Encoding, -1};
    case Panel::WeavingNotes:
      return {PageNavigation::Weaving, -1};
    case Panel::CharacterNotes:
      return {PageNavigation::Characters, -1};
  }
  return {PageNavigation::StoryData, -1};
}

void TestPanelWrites::pageChangesDuringALockAskNothing_data() {
  QTest::addColumn<Panel>("panel");
  addPanelRows([](const char* name, Panel panel) { QTest::addRow("%s", name) << panel; });
  QTest::addRow("character notes") << Panel::CharacterNotes;
}

// Another connection holds the write lock while the writer goes to another page and back,
// and to another narrative sub-page and back, three times: each step answers at once, nothing
// asks, the typing stays on screen (no load puts the stored text over it), and it is stored
// once the lock goes.
void TestPanelWrites::pageChangesDuringALockAskNothing() {
  QFETCH(Panel, panel);
  openProject();
  QWidget* control = typingAtTheEnd(panel);
  QVERIFY(control);
  const QString typed = UserInput::textOf(control) + QStringLiteral("abc");
  const QString storedBefore = stored(panel);
  QCOMPARE(Globals::db->busyTimeout(), Db::ShortBusyTimeoutMs);
  apply(Cause::HeldLock);
  QTest::keyClicks(control, QStringLiteral("abc"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());

  const auto [page, subPage] = pageOf(panel);
  QList<std::pair<QTabWidget*, int>> steps;
  for (int round = 0; round < 3; ++round) {
    steps << std::pair<QTabWidget*, int>{m_window->tpMain, PageNavigation::StoryData}
          << std::pair<QTabWidget*, int>{m_window->tpMain, page};
    if (subPage >= 0)
      steps << std::pair<QTabWidget*, int>{m_window->tpNarrative, (subPage + 1) % 4}
            << std::pair<QTabWidget*, int>{m_window->tpNarrative, subPage};
  }
  for (const auto& [tabs, index] : std::as_const(steps)) {
    QElapsedTimer clock;
    clock.start();
    QVERIFY(UserInput::clickTab(tabs, index));
    QVERIFY2(clock.elapsed() < kAtOnceMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(m_messages->entries().isEmpty(), qPrintable(m_messages->last().explanation));
  }
  QCOMPARE(UserInput::textOf(control), typed);
  QCOMPARE(stored(panel), storedBefore);

  undo(Cause::HeldLock);
  QTRY_COMPARE(stored(panel), typed);
  QVERIFY(m_messages->entries().isEmpty());
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// The disk is full (here: the database may grow no more): the notice names that cause and
// what to do, and so does the question; once there is room the typing goes in.
void TestPanelWrites::fullDiskIsNamed() {
  openProject();
  QWidget* control = typingAtTheEnd(Panel::GenreNotes);
  QVERIFY(control);
  exec(QStringLiteral("VACUUM"));
  exec(QStringLiteral("PRAGMA max_page_count = %1")
           .arg(cell(QStringLiteral("PRAGMA page_count")).toLongLong()));
  // More than the pages free in the file can take.
  const QString line = QString(500, QLatin1Char('w')) + QStringLiteral(" ليلاً 夜里\n");
  QString typed;
  for (int i = 0; i < 400; ++i) typed += line;
  TextAreas::setPlainText(control, typed);
  QTRY_COMPARE(PendingSave::notice(),
               QStringLiteral("DB Error: database or disk is full\n") + kFull);
  QVERIFY(m_window->lblSaveNotice->isVisible());
  QVERIFY(m_messages->entries().isEmpty());
  Shots::take(m_window, QStringLiteral("notice-full-disk"));

  QString explanation;
  m_messages->onShow = [&](const RecordingMessages::Entry& entry) {
    explanation = entry.explanation;
    exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
  };
  const auto quiet = qScopeGuard([this] { m_messages->onShow = {}; });
  closeProject();
  QCOMPARE(m_messages->messages(), QStringList{kQuestion});
  QVERIFY2(explanation.contains(QStringLiteral("DB Error: database or disk is full\n\nThe disk "
                                               "that holds the database is full: free some space "
                                               "on it")),
           qPrintable(explanation));
  QCOMPARE(stored(Panel::GenreNotes), typed);
  QTRY_COMPARE(PendingSave::notice(), QString());
}

void TestPanelWrites::questionNamesTheFieldAndShowsItsPage_data() {
  QTest::addColumn<Panel>("panel");
  QTest::addColumn<QString>("place");
  const auto quoted = [](const char* field, const char* page) {
    return QStringLiteral("\u201C%1\u201D on %2")
        .arg(QString::fromUtf8(field),
             QString::fromUtf8(page).replace(QLatin1String(" > "), QStringLiteral(" \u25B8 ")));
  };
  QTest::newRow("genre notes") << Panel::GenreNotes
                               << quoted("Your notes and explanations", "Narrative > Genre");
  QTest::newRow("device question")
      << Panel::DeviceQuestion
      << quoted("SAM's question to the Author", "Narrative > Narrative Device");
  QTest::newRow("alternate world")
      << Panel::SpaceAlternateWorld << quoted("Alternate World", "Narrative > Narrative Space");
  QTest::newRow("point-of-view notes")
      << Panel::PointOfViewNotes << quoted("Your notes", "Narrative > Point of View");
  // The act's notes on Encoding and the card's notes on Weaving are one value, named as the
  // act card names it.
  const QString act = quoted("Signpost notes", "Encoding > Main Character (MC) > Beginning Hook");
  QTest::newRow("act notes") << Panel::ActNotes << act;
  QTest::newRow("weaving notes") << Panel::WeavingNotes << act;
  QTest::newRow("character notes")
      << Panel::CharacterNotes << quoted("Notes", "Characters > Protagonist > Motivation (Need)");
}

// Closing the project while the lock holds the typing back asks about it: the question names
// the field and its page and shows that page; Copy puts the typing on the clipboard and asks
// again, Discard drops it, and the window is back where the writer was.
void TestPanelWrites::questionNamesTheFieldAndShowsItsPage() {
  QFETCH(Panel, panel);
  QFETCH(QString, place);
  openProject();
  QWidget* control = typingAtTheEnd(panel);
  QVERIFY(control);
  const QString storedBefore = stored(panel);
  apply(Cause::HeldLock);
  QTest::keyClicks(control, QStringLiteral("abc"));
  const QString typed = UserInput::textOf(control);
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::StoryData));
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  QStringList explanations;
  bool shown = true;
  QString clipboardAtSecond;
  // The page the question names: a weaving card's notes are named as the act card names them.
  QWidget* named =
      panel == Panel::WeavingNotes ? m_window->ctCardboard1->card(0)->sp_Notes() : control;
  m_messages->onShow = [&](const RecordingMessages::Entry& entry) {
    explanations << entry.explanation;
    if (explanations.size() <= 2) shown = shown && named->isVisible();
    if (explanations.size() == 1) {
      m_messages->queue(MessageService::Answer::Cancel);
    } else {
      clipboardAtSecond = QGuiApplication::clipboard()->text();
      m_messages->queue(MessageService::Answer::Alternate);
    }
  };
  const auto quiet = qScopeGuard([this] { m_messages->onShow = {}; });
  closeProject();
  // (Showing the Narrative page may leave a write of the genre panel's load to ask about.)
  QVERIFY2(m_messages->messages().mid(0, 2) == (QStringList{kQuestion, kQuestion}),
           qPrintable(explanations.join(QStringLiteral("\n---\n"))));
  QCOMPARE(m_messages->entries().at(1).cancel, QStringLiteral("Copy"));
  QVERIFY2(explanations.at(0).startsWith(QStringLiteral("Not saved: ") + place + QLatin1Char('\n')),
           qPrintable(explanations.at(0)));
  QVERIFY2(explanations.at(1).startsWith(QStringLiteral("What you typed is on the clipboard now.")),
           qPrintable(explanations.at(1)));
  QVERIFY(shown);
  QCOMPARE(clipboardAtSecond, typed);
  QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::StoryData));
  QCOMPARE(openProjectId(), qint64(0));
  undo(Cause::HeldLock);
  QCOMPARE(stored(panel), storedBefore);
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// Two panels hold typing back, the last keys typed right before the project closes while the
// writer is still in the notes (as a quit by its key closes it): one question names both, and
// its Copy takes both texts to the last key, each under its place.
void TestPanelWrites::copyTakesEveryText() {
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  openProject();
  QWidget* genre = typingAtTheEnd(Panel::GenreNotes);
  QVERIFY(genre);
  apply(Cause::HeldLock);
  typeKeys(genre, QStringLiteral("Genre يغادر"));
  QWidget* act = typingAtTheEnd(Panel::ActNotes);
  QVERIFY(act);
  typeKeys(act, QStringLiteral("Act 离家 \U0001F600"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  typeKeys(act, QStringLiteral(" last"));
  QVERIFY(act->hasFocus());
  QVERIFY(UserInput::textOf(act).endsWith(QStringLiteral(" last")));
  const QString genrePlace =
      QStringLiteral("\u201CYour notes and explanations\u201D on Narrative \u25B8 Genre");
  const QString actPlace = QStringLiteral(
      "\u201CSignpost notes\u201D on Encoding \u25B8 Main Character (MC) \u25B8 Beginning Hook");
  // In the document's order: the encoding's values before the narrative panels'.
  const QString copied = actPlace + QStringLiteral(":\n") + UserInput::textOf(act) +
                         QStringLiteral("\n\n") + genrePlace + QStringLiteral(":\n") +
                         UserInput::textOf(genre);
  m_messages->queue(MessageService::Answer::Cancel);
  m_messages->queue(MessageService::Answer::Alternate);
  // Closed from the list, the page and the focus staying where they are.
  m_window->lbProject->clearSelection();
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(m_messages->messages(), (QStringList{kQuestion, kQuestion}));
  QVERIFY2(m_messages->entries().first().explanation.startsWith(
               QStringLiteral("Not saved: ") + actPlace + QLatin1Char('\n') + genrePlace +
               QStringLiteral("\n\nDB Error: database is locked")),
           qPrintable(m_messages->entries().first().explanation));
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void TestPanelWrites::stepWithoutTheTypingSaysSo_data() {
  QTest::addColumn<Step>("step");
  QTest::addColumn<Cause>("cause");
  QTest::addColumn<QString>("message");
  const std::pair<const char*, Cause> causes[] = {{"held lock", Cause::HeldLock},
                                                  {"read-only database", Cause::ReadOnlyDatabase}};
  const std::tuple<const char*, Step, QString> steps[] = {
      {"update", Step::Update, QStringLiteral("The project was not saved")},
      {"update and close", Step::UpdateAndClose, QStringLiteral("The project was not saved")},
      {"export", Step::Export, QStringLiteral("Narvex was not exported")},
      {"report", Step::Report, QStringLiteral("The report lacks what you typed")},
      {"print", Step::Print, QStringLiteral("The report was not printed")}};
  for (const auto& [stepName, step, message] : steps)
    for (const auto& [causeName, cause] : causes)
      QTest::addRow("%s, %s", stepName, causeName) << step << cause << message;
}

// Typing that cannot be written before a save, an export, the report or printing: the step
// says that it does not hold it, why, and what becomes of the typing, also when the failure
// was told before; nothing is exported, printed or saved without it, and the project stays
// open.
void TestPanelWrites::stepWithoutTheTypingSaysSo() {
  QFETCH(Step, step);
  QFETCH(Cause, cause);
  QFETCH(QString, message);
  const bool lock = cause == Cause::HeldLock;
  RecordingFileDialogs files;
  const QString exported = m_dir.filePath(QStringLiteral("step.js"));
  files.choose(exported);
  int printed = 0;
  HtmlView::setPrintDialog([&printed](QPrinter&, QWidget*) {
    ++printed;
    return false;
  });
  const auto printer = qScopeGuard([] { HtmlView::setPrintDialog({}); });
  // The details of the report show the characters' notes.
  const bool report = step == Step::Report || step == Step::Print;
  const Panel panel = report ? Panel::CharacterNotes : Panel::ActNotes;
  if (report) m_window->rgNX->setSelectedIndex(1);
  const auto overview = qScopeGuard([this] { m_window->rgNX->setSelectedIndex(0); });
  openProject();
  QWidget* control = showPanel(panel);
  QVERIFY(control);
  const QString before = stored(panel);

  apply(cause);
  control->setFocus();
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(control, QStringLiteral("abc"));
  // Told in the notice already.
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QTest::keyClicks(control, QStringLiteral("de"));
  QVERIFY(m_messages->entries().isEmpty());
  if (step == Step::Print) {
    QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::Report));
    QCOMPARE(m_messages->messages(),
             QStringList{QStringLiteral("The report lacks what you typed")});
    m_messages->clear();
  }
  if (step == Step::UpdateAndClose) m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  const QString title = m_window->StoryTitle->text();
  m_window->StoryTitle->setText(QStringLiteral("Retitled"));

  switch (step) {
    case Step::Update:
    case Step::UpdateAndClose:
      QVERIFY(UserInput::click(m_window->btnAddUpdate));
      break;
    case Step::Export:
      QVERIFY(UserInput::click(m_window->btnExport));
      break;
    case Step::Report:
      QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::Report));
      break;
    case Step::Print:
      QVERIFY(UserInput::click(m_window->Button2));
      break;
  }
  QCOMPARE(m_messages->messages(), QStringList{message});
  const QString explanation = m_messages->last().explanation;
  QVERIFY2(explanation.contains(lock ? QStringLiteral("DB Error: database is locked")
                                     : QStringLiteral("DB Error: attempt to write a readonly "
                                                      "database")),
           qPrintable(explanation));
  QVERIFY2(explanation.endsWith(lock ? kKept : kReadOnlyNow), qPrintable(explanation));
  QVERIFY(!QFile::exists(exported));
  QCOMPARE(printed, 0);
  QCOMPARE(openProjectId(), qint64(1));
  QCOMPARE(cell(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1")).toString(), title);
  QCOMPARE(stored(panel), before);
  QVERIFY(m_window->btnAddUpdate->isEnabled());
}

void TestPanelWrites::buttonStoppedByAnotherProgramLosesNothing_data() {
  QTest::addColumn<bool>("update");
  QTest::addColumn<bool>("reader");
  QTest::newRow("Update!, reader") << true << true;
  QTest::newRow("Delete, reader") << false << true;
  QTest::newRow("Delete, write lock") << false << false;
}

// Another program reads the file (its reader stops every commit) or holds its write lock while
// the writer types and presses Update! or Delete: the button says that it did nothing, the
// project and the typing stay, and once the other program is done, the typing before and after
// the press reaches the file (as a third program reads it) without a key.
void TestPanelWrites::buttonStoppedByAnotherProgramLosesNothing() {
  QFETCH(bool, update);
  QFETCH(bool, reader);
  const auto inFile = [this](const QString& sql) {
    Db third;
    if (!third.open(m_dbPath, {}, true)) return QStringLiteral("<not opened>");
    Query q = third.query(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row: %1>").arg(q.error());
  };
  const QString notes = QStringLiteral(
      "SELECT sp1Notes FROM StoryDevelopment WHERE Narvex_id=1 AND "
      "Throughline_id=1");
  openProject();
  QWidget* control = typingAtTheEnd(Panel::ActNotes);
  QVERIFY(control);
  QVERIFY(m_holder.open(m_dbPath, {}, true));
  QVERIFY(m_holder.exec(reader ? QStringLiteral("BEGIN; SELECT count(*) FROM Narvex;")
                               : QStringLiteral("BEGIN IMMEDIATE")));
  QTest::keyClicks(control, QStringLiteral(" during"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  if (update) {
    m_window->StoryTitle->setText(QStringLiteral("Retitled"));
    QVERIFY(UserInput::click(m_window->btnAddUpdate));
    QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("The project was not saved")});
  } else {
    m_messages->queue(MessageService::Answer::Action);
    QVERIFY(UserInput::click(m_window->btnDelete));
    QCOMPARE(m_messages->entries().size(), 2);
    QCOMPARE(m_messages->last().message,
             QStringLiteral("The project could not be deleted now: another program is using the "
                            "story file (a backup or sync program, a database viewer, or Narvex "
                            "open a second time). Nothing was deleted: the project and all you "
                            "typed are still here. Try again in a moment, or close the other "
                            "program first."));
  }
  QVERIFY(!Globals::db->inTransaction());
  QCOMPARE(openProjectId(), qint64(1));
  QVERIFY(UserInput::textOf(control).endsWith(QStringLiteral(" during")));

  QVERIFY(m_holder.exec(QStringLiteral("ROLLBACK")));
  m_holder.close();
  m_messages->clear();
  QCOMPARE(typingAtTheEnd(Panel::ActNotes), control);
  QTest::keyClicks(control, QStringLiteral(" after"));
  QTRY_COMPARE(inFile(notes), UserInput::textOf(control));
  QVERIFY(UserInput::textOf(control).endsWith(QStringLiteral(" during after")));
  if (update)
    QCOMPARE(inFile(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1")),
             QStringLiteral("Retitled"));
  QCOMPARE(inFile(QStringLiteral("SELECT count(*) FROM Narvex")), QStringLiteral("1"));
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(m_messages->entries().size(), 0);
}

void TestPanelWrites::reportWarnsOnlyOfWhatItShows_data() {
  QTest::addColumn<Panel>("panel");
  // The report chosen when the page is shown, and the one chosen on it after that.
  QTest::addColumn<int>("view");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<bool>("shown");
  const std::pair<const char*, Panel> panels[] = {{"genre notes", Panel::GenreNotes},
                                                  {"device question", Panel::DeviceQuestion},
                                                  {"alternate world", Panel::SpaceAlternateWorld},
                                                  {"point-of-view notes", Panel::PointOfViewNotes},
                                                  {"act notes", Panel::ActNotes},
                                                  {"weaving notes", Panel::WeavingNotes},
                                                  {"character notes", Panel::CharacterNotes}};
  for (const auto& [name, panel] : panels) {
    const bool details = panel == Panel::CharacterNotes;
    QTest::addRow("%s, overview", name) << panel << 0 << 0 << false;
    QTest::addRow("%s, details", name) << panel << 1 << 1 << details;
    QTest::addRow("%s, overview, then details", name) << panel << 0 << 1 << details;
  }
}

// Typing that cannot be written is told by the report and stops the print only when the
// report chosen shows it: the details show the characters' notes, the overview none of the
// panels' texts. Whatever the report shows, the typing stays on screen, unwritten.
void TestPanelWrites::reportWarnsOnlyOfWhatItShows() {
  QFETCH(Panel, panel);
  QFETCH(int, view);
  QFETCH(int, chosen);
  QFETCH(bool, shown);
  int printed = 0;
  HtmlView::setPrintDialog([&printed](QPrinter&, QWidget*) {
    ++printed;
    return false;
  });
  const auto printer = qScopeGuard([] { HtmlView::setPrintDialog({}); });
  m_window->rgNX->setSelectedIndex(view);
  const auto overview = qScopeGuard([this] { m_window->rgNX->setSelectedIndex(0); });
  openProject();
  QWidget* control = typingAtTheEnd(panel);
  QVERIFY(control);
  const QString before = stored(panel);
  apply(Cause::ReadOnlyDatabase);
  QTest::keyClicks(control, QStringLiteral("Zq7"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QCOMPARE(m_messages->messages(), QStringList());
  const QString lacks = QStringLiteral("The report lacks what you typed");

  QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::Report));
  QCOMPARE(m_messages->messages(), view == 1 && shown ? QStringList{lacks} : QStringList());
  m_messages->clear();
  if (chosen != view) {
    QVERIFY(UserInput::clickIndicator(m_window->rgNX->button(chosen)));
    QCOMPARE(m_messages->messages(), shown ? QStringList{lacks} : QStringList());
    m_messages->clear();
  }
  QVERIFY(!m_window->nxHTML->toPlainText().contains(QStringLiteral("Zq7")));
  QVERIFY(Shots::take(m_window, QStringLiteral("report-%1-%2").arg(int(panel)).arg(chosen)));
  QVERIFY(UserInput::click(m_window->Button2));
  if (shown) {
    QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("The report was not printed")});
    QVERIFY2(m_messages->last().explanation.endsWith(kReadOnlyNow),
             qPrintable(m_messages->last().explanation));
    QCOMPARE(printed, 0);
  } else {
    QTRY_COMPARE(printed, 1);
    QCOMPARE(m_messages->messages(), QStringList());
  }
  QVERIFY(UserInput::textOf(control).endsWith(QStringLiteral("Zq7")));
  QCOMPARE(stored(panel), before);
}

void TestPanelWrites::goneProjectToldOnceAndClosed_data() {
  QTest::addColumn<GoneFinder>("finder");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("explanation");
  QTest::newRow("typing in a panel") << GoneFinder::Typing << kGone << QString();
  QTest::newRow("update and close") << GoneFinder::UpdateAndClose << kGone << QString();
  QTest::newRow("update on a page") << GoneFinder::Update << kGone << QString();
  QTest::newRow("selecting it in the list") << GoneFinder::Selecting << kGone << QString();
  QTest::newRow("export")
      << GoneFinder::Export << QStringLiteral("Narvex was not exported")
      << QStringLiteral(
             "The project no longer exists: it was deleted elsewhere, so no file was written.");
}

// Another instance deleted the open project: the first save (or opening, or export) that finds
// it gone says so once, writes nothing, closes the project and reads the list anew, so that
// the project is neither open nor listed.
void TestPanelWrites::goneProjectToldOnceAndClosed() {
  QFETCH(GoneFinder, finder);
  QFETCH(QString, message);
  QFETCH(QString, explanation);
  RecordingFileDialogs files;
  const QString exported = m_dir.filePath(QStringLiteral("gone.js"));
  files.choose(exported);
  QWidget* notes = nullptr;
  if (finder != GoneFinder::Selecting) {
    openProject();
    notes = showPanel(Panel::ActNotes);
    QVERIFY(notes);
  }
  apply(Cause::DeletedElsewhere);
  switch (finder) {
    case GoneFinder::Typing:
      notes->setFocus();
      QTest::keyClicks(notes, QStringLiteral("abc"));
      break;
    case GoneFinder::UpdateAndClose:
      m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
      QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
      m_window->btnAddUpdate->click();
      break;
    case GoneFinder::Update:
      QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
      m_window->btnAddUpdate->click();
      break;
    case GoneFinder::Selecting:
      m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
      QVERIFY(UserInput::clickRow(m_window->lbProject, m_window->lbProject->topLevelItem(0)));
      break;
    case GoneFinder::Export:
      QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
      m_window->btnExport->click();
      break;
  }
  QTRY_COMPARE(m_messages->messages(), QStringList{message});
  QCOMPARE(m_messages->last().explanation, explanation);
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::StoryData));
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 0);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Import ..."));
  QCOMPARE(m_window->StoryTitle->text(), QString());
  QCOMPARE(projectRows(), 0);
  QVERIFY(!QFile::exists(exported));
  // Nothing is left to find it gone again.
  QVERIFY(PendingSave::flushAll());
  QCoreApplication::processEvents();
  QCOMPARE(m_messages->messages().size(), 1);
}

// The database's reason stands in the one message that says the import failed.
void TestPanelWrites::importIntoReadOnlyDatabaseToldOnce() {
  const QString path = m_dir.filePath(QStringLiteral("import.js"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(
      R"({"Narvex": "INSERT INTO \"Narvex\" (\"id\", \"SDTitle\") VALUES (NULL, 'In');\n"})");
  file.close();
  RecordingFileDialogs files;
  files.choose(path);
  exec(QStringLiteral("PRAGMA query_only = ON"));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Import ..."));
  m_window->btnExport->click();
  QCOMPARE(m_messages->entries().size(), 1);
  QCOMPARE(m_messages->entries().first().message, QStringLiteral("Error while importing"));
  QCOMPARE(m_messages->entries().first().explanation,
           QStringLiteral("The database cannot be written (attempt to write a readonly "
                          "database), so Narvex was NOT imported. The file itself is sound."));
  QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM Narvex")).toInt(), 1);
}

void TestPanelWrites::placeFromDeck(int throughline) {
  m_window->ctWeaving1->deck(throughline)->press();
  QVERIFY(m_window->btnAction->isEnabled());
  m_window->btnAction->click();
}

void TestPanelWrites::refusedPlacementNamesTheDeck_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("explanation");
  QTest::newRow("one deck never encoded")
      << QString()
      << QStringLiteral(
             "Please encode the Relationship Story throughline first: the RS deck has "
             "no cards yet.")
      << QStringLiteral(
             "The act must be fully completed with the other cards before using this "
             "card. Write the cards of the RS deck on the Encoding page.");
  QTest::newRow("two decks never encoded")
      << QStringLiteral("DELETE FROM StoryDevelopment WHERE Throughline_id=3")
      << QStringLiteral(
             "Please encode the Impact Character and Relationship Story throughlines "
             "first: the IC and RS decks have no cards yet.")
      << QStringLiteral(
             "The act must be fully completed with the other cards before using this "
             "card. Write the cards of the IC and RS decks on the Encoding page.");
  QTest::newRow("every deck encoded")
      << QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id) VALUES (1, 4)")
      << QStringLiteral("Please use the other card decks to complete the act.")
      << QStringLiteral(
             "The act must be fully completed with the other cards before using this card");
}

// Main Character's second signpost waits for the other decks to finish the first act; a
// deck whose throughline has no cards can never do that, so it is the one named.
void TestPanelWrites::refusedPlacementNamesTheDeck() {
  QFETCH(QString, change);
  QFETCH(QString, message);
  QFETCH(QString, explanation);
  if (!change.isEmpty()) exec(change);
  openProject();
  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  placeFromDeck(1);
  placeFromDeck(1);
  QVERIFY(m_messages->entries().isEmpty());
  placeFromDeck(1);
  QCOMPARE(m_messages->entries().size(), 1);
  QCOMPARE(m_messages->entries().first().message, message);
  QCOMPARE(m_messages->entries().first().explanation, explanation);
  QCOMPARE(m_window->ctWeaving1->board().cards().size(), 2);
}

// The fields take no typing while the chosen card has nothing stored, and look it.
void TestPanelWrites::weavingFieldsLookReadOnly() {
  openProject();
  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  const QList<QWidget*> fields{m_window->whatHeadline, m_window->whatNotes};
  m_window->ctWeaving1->deck(4)->press();  // never encoded
  for (QWidget* field : fields) {
    QVERIFY(isReadOnly(field));
    QVERIFY(background(field) != QColor(Qt::white));
  }
  Shots::take(m_window, QStringLiteral("weaving-read-only"));
  m_window->ctWeaving1->deck(1)->press();
  for (QWidget* field : fields) {
    QVERIFY(!isReadOnly(field));
    QCOMPARE(background(field), QColor(Qt::white));
  }
  Shots::take(m_window, QStringLiteral("weaving-editable"));
}

void TestPanelWrites::moveOn(MoveOn event, QWidget* control) {
  switch (event) {
    case MoveOn::Pause:
      break;
    case MoveOn::FocusLost: {
      // To the next control of the page that takes the focus.
      QWidget* next = control->nextInFocusChain();
      while (next != control &&
             !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
      QVERIFY(next != control);
      next->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      QVERIFY(!control->hasFocus());
      break;
    }
    case MoveOn::Page:
      QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::Encoding));
      break;
    case MoveOn::Act:
      QVERIFY(UserInput::clickTab(m_window->ctCardboard1->tpSPJO(), 1));
      break;
    case MoveOn::Card:
      m_window->ctWeaving1->deck(2)->press();
      break;
    case MoveOn::Throughline:
      QVERIFY(UserInput::clickCell(m_window->ctCardboard1->lbSPJ(), 1, 1));
      break;
    case MoveOn::SubPage:
      QVERIFY(UserInput::clickTab(m_window->tpNarrative, 0));
      break;
    case MoveOn::Project:
      // Closed from the list while the page stays.
      m_window->lbProject->clearSelection();
      QCOMPARE(openProjectId(), qint64(0));
      break;
    case MoveOn::Update:
      QVERIFY(UserInput::click(m_window->btnAddUpdate));
      break;
    case MoveOn::Export:
      QVERIFY(UserInput::click(m_window->btnExport));
      break;
    case MoveOn::Report:
      QVERIFY(UserInput::clickTab(m_window->tpMain, PageNavigation::Report));
      break;
  }
}

void TestPanelWrites::typingWrittenWhenTheWindowMovesOn_data() {
  QTest::addColumn<Panel>("panel");
  QTest::addColumn<MoveOn>("event");
  QTest::newRow("act notes, typing pauses") << Panel::ActNotes << MoveOn::Pause;
  QTest::newRow("character notes, typing pauses") << Panel::CharacterNotes << MoveOn::Pause;
  QTest::newRow("device question, focus lost") << Panel::DeviceQuestion << MoveOn::FocusLost;
  QTest::newRow("act headline, focus lost") << Panel::ActHeadline << MoveOn::FocusLost;
  QTest::newRow("act notes, focus lost") << Panel::ActNotes << MoveOn::FocusLost;
  QTest::newRow("weaving notes, focus lost") << Panel::WeavingNotes << MoveOn::FocusLost;
  QTest::newRow("character notes, focus lost") << Panel::CharacterNotes << MoveOn::FocusLost;
  QTest::newRow("genre notes, focus lost") << Panel::GenreNotes << MoveOn::FocusLost;
  QTest::newRow("weaving notes, another page") << Panel::WeavingNotes << MoveOn::Page;
  QTest::newRow("act notes, another act") << Panel::ActNotes << MoveOn::Act;
  QTest::newRow("weaving notes, another card") << Panel::WeavingNotes << MoveOn::Card;
  QTest::newRow("act notes, another throughline") << Panel::ActNotes << MoveOn::Throughline;
  QTest::newRow("point-of-view notes, another sub-page")
      << Panel::PointOfViewNotes << MoveOn::SubPage;
  QTest::newRow("genre notes, project closed") << Panel::GenreNotes << MoveOn::Project;
  QTest::newRow("character notes, update") << Panel::CharacterNotes << MoveOn::Update;
  QTest::newRow("act notes, export") << Panel::ActNotes << MoveOn::Export;
  QTest::newRow("act notes, report") << Panel::ActNotes << MoveOn::Report;
}

void TestPanelWrites::typingWrittenWhenTheWindowMovesOn() {
  QFETCH(Panel, panel);
  QFETCH(MoveOn, event);
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  RecordingFileDialogs files;
  const QString exported = m_dir.filePath(QStringLiteral("typed.js"));
  files.choose(exported);
  openProject();
  QWidget* control = showPanel(panel);
  QVERIFY(control);
  const QString before = stored(panel);
  // However slowly this build runs, only the event under test writes, not the pause.
  QList<QPointer<QTimer>> pauses;
  for (QTimer* pause : m_window->findChildren<QTimer*>(QStringLiteral("typingPause")))
    pauses << pause;
  if (PendingSave* writer = OpenDocument::writer())
    pauses << writer->findChild<QTimer*>(QStringLiteral("typingPause"));
  QVERIFY(!pauses.isEmpty());
  if (event != MoveOn::Pause)
    for (QTimer* pause : pauses) pause->setInterval(60 * 1000);
  const auto putBack = qScopeGuard([pauses] {
    for (QTimer* pause : pauses)
      if (pause) pause->setInterval(PendingSave::PauseMs);
  });
  control->setFocus();
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  const QString typed = UserInput::textOf(control) + QStringLiteral("Zq7");
  int heard = 0;
  const OpenDocument& document = OpenDocument::instance();
  const QList<QMetaObject::Connection> hearing{
      connect(&document, &OpenDocument::valueChanged, this, [&heard] { ++heard; }),
      connect(&document, &OpenDocument::characterChanged, this, [&heard] { ++heard; }),
      connect(&document, &OpenDocument::fieldChanged, this, [&heard] { ++heard; })};
  QTest::keyClicks(control, QStringLiteral("Zq7"));
  for (const QMetaObject::Connection& connection : hearing) disconnect(connection);
  // No key wrote. A key in a text area handed the document nothing (its whole text, at every
  // key); a one-line field's went in at once.
  QCOMPARE(stored(panel), before);
  const bool area = qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control);
  QCOMPARE(heard, area ? 0 : 3);

  moveOn(event, control);
  if (event == MoveOn::Pause)
    QTRY_COMPARE(stored(panel), typed);
  else
    QCOMPARE(stored(panel), typed);
  if (event == MoveOn::Export) {
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Zq7"));
    QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Narvex was exported")});
  } else {
    QVERIFY(m_messages->entries().isEmpty());
  }
}

QTEST_MAIN(TestPanelWrites)
#include "tst_panelwrites.moc"
