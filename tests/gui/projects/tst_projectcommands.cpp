// The project commands of the main window on a real database: the list, saving,
// deleting, export and import through the commands, clearing and opening a project.
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/TreeRows.h"
#include "support/UserInput.h"

#include "gui/app/QtMessageService.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/ExportBound.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/model/ThroughlineLevels.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <optional>

class TestProjectCommands : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void insertListsAndUpdateStamps();
  void failedSaveKeepsTheTypedProject();
  void deleteRemovesEveryRow();
  void destroyingQuestionsKeepOnTheirKeys_data();
  void destroyingQuestionsKeepOnTheirKeys();
  void headerClickOrders();
  void sortingKeepsTheOpenProject_data();
  void sortingKeepsTheOpenProject();
  void refillShowsTheDefaultOrder();
  void exportImportRoundTrip();
  void exportRefusesWhatCannotBeReadBack();
  void exportTooLargeRefusedBeforeItIsBuilt_data();
  void exportTooLargeRefusedBeforeItIsBuilt();
  void exportProposesANameTheDiskTakes();
  void exportMadeAsideIsTheSame();
  void longWorkShowsThatItWorks_data();
  void longWorkShowsThatItWorks();
  void largeProjectShowsChosenAtOnce_data();
  void largeProjectShowsChosenAtOnce();
  void exportBoundHoldsAtItsEdge_data();
  void exportBoundHoldsAtItsEdge();
  void failedListQueryEmptiesTheList();
  void clearingWritesNothing();
  void openingFillsThePages_data();
  void openingFillsThePages();
  void storedAnswers_data();
  void storedAnswers();
  void newProjectKeepsItsTyping_data();
  void newProjectKeepsItsTyping();
  void importAsksForTypingInEveryStoredArea();
  void closingResetsTheThroughlineLevels();
  void levelsUnderAGapAreDropped_data();
  void levelsUnderAGapAreDropped();
  void grabStoryData();
  void grabLongReport();

private:
  std::optional<ProcessState> m_state;
  qint64 count(const QString& table) const;
  qint64 projectRows() const;
  qint64 save(const QString& title);
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

qint64 TestProjectCommands::count(const QString& table) const {
  Query q = Globals::db->prepare(QStringLiteral("SELECT COUNT(*) FROM ") + table);
  return q.next() ? q.value(0).toLongLong() : -1;
}

qint64 TestProjectCommands::projectRows() const {
  qint64 n = 0;
  for (const QString& t : StoryTables::projectTableNames()) n += count(t);
  return n;
}

// Saves a new project with the title and returns its key.
qint64 TestProjectCommands::save(const QString& title) {
  m_window->lbProject->clearSelection();
  m_window->StoryTitle->setText(title);
  m_window->btnAddUpdate->click();
  Query q = Globals::db->prepare(QStringLiteral("SELECT MAX(id) FROM Narvex"));
  return q.next() ? q.value(0).toLongLong() : 0;
}

void TestProjectCommands::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("projects.db")));
  QVERIFY(m_window);
}

void TestProjectCommands::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestProjectCommands::init() {
  m_state.emplace();
  exec(QStringLiteral("DELETE FROM Narvex"));
  m_window->tpMain->setCurrentIndex(0);
  m_window->lbProject_Opening();
  m_window->lbProject_SelectionChanged();
  m_messages->clear();
}

void TestProjectCommands::cleanup() { m_state.reset(); }

void TestProjectCommands::insertListsAndUpdateStamps() {
  const qint64 id = save(QStringLiteral("Moon"));
  QVERIFY(id > 0);
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  QTreeWidgetItem* row = m_window->lbProject->topLevelItem(0);
  QCOMPARE(row->text(0), QStringLiteral("Moon"));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QVERIFY(m_window->StoryTitle->text().isEmpty());

  exec(QStringLiteral("UPDATE Narvex SET tsUpdated='2001-01-01 00:00:00'"));
  row->setSelected(true);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
  QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("Moon"));
  m_window->StoryIdea->setPlainText(QStringLiteral("a new idea"));
  m_window->btnAddUpdate->click();
  Query q = Globals::db->prepare(QStringLiteral("SELECT tsUpdated, SDIdea FROM Narvex"));
  QVERIFY(q.next());
  QVERIFY(q.value(0).toString() != QStringLiteral("2001-01-01 00:00:00"));
  QCOMPARE(q.value(1).toString(), QStringLiteral("a new idea"));
  QVERIFY(m_window->lbProject->selectedItems().isEmpty());

  // Away from the first page the project stays open and the button rests for a second;
  // the rest ends in the caption of the state the window is in by then.
  // A title changed and saved there shows at once in the caption line and the list.
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  const QString title = QStringLiteral("Moon \u0642\u0645\u0631 \u6708 \U0001F319");
  m_window->StoryTitle->setText(title);
  m_window->tpMain->setCurrentIndex(3);
  m_window->btnAddUpdate->click();
  QCOMPARE(m_window->lblStoryCaption->text(), title);
  QCOMPARE(TreeRows::text(m_window->lbProject, 0), title);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Saving project ..."));
  QVERIFY(!m_window->btnAddUpdate->isEnabled());
  m_window->lbProject->clearSelection();
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestProjectCommands::failedSaveKeepsTheTypedProject() {
  exec(
      QStringLiteral("CREATE TRIGGER failInsert BEFORE INSERT ON Narvex "
                     "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
  m_window->tpMain->setCurrentIndex(5);
  m_window->StoryTitle->setText(QStringLiteral("Kept"));
  m_window->StoryIdea->setPlainText(QStringLiteral("typed idea"));
  m_window->btnAddUpdate->click();
  exec(QStringLiteral("DROP TRIGGER failInsert"));
  QCOMPARE(count(QStringLiteral("Narvex")), 0);
  QVERIFY(m_messages->messages().join(QLatin1Char('|')).contains(QStringLiteral("DB Error: ")));
  QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("Kept"));
  QCOMPARE(Globals::nx->StoryData[1].toString(), QStringLiteral("typed idea"));
  QCOMPARE(m_window->tpMain->currentIndex(), 5);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  // Saving again once the database works writes what was typed.
  m_window->btnAddUpdate->click();
  QCOMPARE(count(QStringLiteral("Narvex")), 1);
}

void TestProjectCommands::deleteRemovesEveryRow() {
  const qint64 id = save(QStringLiteral("Doomed"));
  const qint64 other = save(QStringLiteral("Kept"));
  for (const QString& t : StoryTables::projectTableNames()) {
    if (t == QLatin1String("Narvex")) continue;
    for (qint64 key : {id, other})
      exec(QStringLiteral("INSERT INTO %1 (Narvex_id) VALUES (%2)").arg(t).arg(key));
  }
  const qint64 before = projectRows();
  for (int i = 0; i < m_window->lbProject->topLevelItemCount(); ++i)
    if (m_window->lbProject->topLevelItem(i)->text(0) == QLatin1String("Doomed"))
      m_window->lbProject->topLevelItem(i)->setSelected(true);
  QCOMPARE(Globals::nx->id, id);

  m_messages->queue(MessageService::Answer::Cancel);
  m_window->btnDelete->click();
  QCOMPARE(projectRows(), before);
  m_messages->queue(MessageService::Answer::Action);
  m_window->btnDelete->click();
  QCOMPARE(m_messages->last().message,
           QStringLiteral("Do you really want to delete the selected story project 'Doomed'?"));
  QCOMPARE(projectRows(), before - 7);
  for (const QString& t : StoryTables::projectTableNames()) {
    const QString column =
        t == QLatin1String("Narvex") ? QStringLiteral("id") : QStringLiteral("Narvex_id");
    Query q = Globals::db->prepare(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=%3").arg(t, column).arg(id));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 0);
  }
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  QVERIFY(!m_window->btnDelete->isEnabled());
}

void TestProjectCommands::destroyingQuestionsKeepOnTheirKeys_data() {
  QTest::addColumn<bool>("import");  // else Delete ...
  QTest::addColumn<int>("key");
  for (const bool import : {false, true})
    for (const auto& [name, key] :
         {std::pair{"Return", Qt::Key_Return}, std::pair{"Space", Qt::Key_Space},
          std::pair{"Escape", Qt::Key_Escape}})
      QTest::addRow("%s, %s", import ? "import over typing" : "delete", name) << import << int(key);
}

// The question before a project is deleted, or before an import clears the typing of a project
// never saved, shown in its real box: Return (as the writer presses it after Space on Delete ...),
// Space and Escape on the box keep the project and the typing. The recorded question names the
// answer that keeps as its default.
void TestProjectCommands::destroyingQuestionsKeepOnTheirKeys() {
  QFETCH(bool, import);
  QFETCH(int, key);
  RecordingFileDialogs files;
  if (import) {
    QVERIFY(UserInput::type(m_window->StoryTitle, QStringLiteral("Harbour")));
  } else {
    save(QStringLiteral("Doomed"));
    QVERIFY(UserInput::clickRow(m_window->lbProject,
                                UserInput::row(m_window->lbProject, QStringLiteral("Doomed"))));
  }
  QPushButton* asks = import ? m_window->btnExport : m_window->btnDelete;
  const qint64 before = projectRows();

  // As recorded: the answer that keeps is the default.
  m_messages->queue(MessageService::Answer::Cancel);
  QVERIFY(UserInput::click(asks));
  QCOMPARE(m_messages->last().byDefault, QStringLiteral("Cancel"));
  QCOMPARE(m_messages->last().destroys,
           QStringList{import ? QStringLiteral("Import") : QStringLiteral("Delete Story Project")});

  // As shown: the key goes to the box as the display brings it, to its focus.
  QtMessageService shown;
  Dialogs::install(&shown);
  bool seen = false;
  ModalHelper::onNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen = true;
    QTest::keyClick(box->windowHandle(), Qt::Key(key));
    if (box->isVisible()) box->done(QDialog::Rejected);  // never leave the test waiting
  });
  QVERIFY(UserInput::click(asks));
  Dialogs::install(m_messages.get());
  QVERIFY(seen);
  QCOMPARE(projectRows(), before);
  if (import) {
    // Kept: the import went no further than its question, to no file.
    QVERIFY(files.requests().isEmpty());
    QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("Harbour"));
  } else {
    QVERIFY(UserInput::row(m_window->lbProject, QStringLiteral("Doomed")));
    QVERIFY(Globals::nx->id > 0);
  }
}

void TestProjectCommands::headerClickOrders() {
  save(QStringLiteral("b"));
  save(QStringLiteral("a"));
  save(QStringLiteral("c"));
  const auto titles = [this] {
    QStringList t;
    for (int i = 0; i < m_window->lbProject->topLevelItemCount(); ++i)
      t << m_window->lbProject->topLevelItem(i)->text(0);
    return t;
  };
  m_window->lbProject_HeaderPressed(0);
  QCOMPARE(titles(), QStringList({"a", "b", "c"}));
  m_window->lbProject_HeaderPressed(0);
  QCOMPARE(titles(), QStringList({"c", "b", "a"}));
  // An unlisted order never reaches the database.
  m_window->DBShowProjects(QStringLiteral("SDTitle; DROP TABLE Narvex"));
  QCOMPARE(titles().size(), 3);
  QCOMPARE(count(QStringLiteral("Narvex")), 3);
}

// A click on a heading orders the list and leaves the open project as it was: open and
// selected, its pages and model holding what the writer typed and did not save, which
// Update and close! then stores.
void TestProjectCommands::sortingKeepsTheOpenProject_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<Qt::SortOrder>("order");
  QTest::addColumn<QStringList>("titles");
  QTest::newRow("Project") << 0 << Qt::AscendingOrder << QStringList{"a", "b", "c"};
  QTest::newRow("Project, turned") << 0 << Qt::DescendingOrder << QStringList{"c", "b", "a"};
  QTest::newRow("Created") << 1 << Qt::AscendingOrder << QStringList{"c", "a", "b"};
}

void TestProjectCommands::sortingKeepsTheOpenProject() {
  QFETCH(int, column);
  QFETCH(Qt::SortOrder, order);
  QFETCH(QStringList, titles);
  const qint64 open = save(QStringLiteral("b"));
  save(QStringLiteral("a"));
  save(QStringLiteral("c"));
  exec(
      QStringLiteral("UPDATE Narvex SET tsCreated = CASE SDTitle WHEN 'c' THEN '2025-01-31 "
                     "10:00:00' WHEN 'a' THEN '2025-02-17 08:05:00' ELSE '2025-03-01 09:00:00' "
                     "END"));
  m_window->lbProject_Opening();
  QVERIFY(UserInput::clickRow(m_window->lbProject, UserInput::row(m_window->lbProject, "b")));
  QCOMPARE(Globals::nx->id, open);
  QVERIFY(UserInput::clickTab(m_window->tpMain, 1));
  QVERIFY(UserInput::type(m_window->QMCNotes, QStringLiteral("notes not yet saved")));
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  QVERIFY(UserInput::type(m_window->StoryTitle, QStringLiteral("b, retitled")));

  // Each click orders anew; the second one turns the order when the first did not give it.
  QHeaderView* header = m_window->lbProject->header();
  for (int clicks = 0; clicks < 2; ++clicks) {
    QVERIFY(UserInput::click(
        header->viewport(),
        QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2)));
    if (header->sortIndicatorSection() == column && header->sortIndicatorOrder() == order) break;
  }
  QCOMPARE(header->sortIndicatorOrder(), order);

  QStringList listed;
  for (int i = 0; i < m_window->lbProject->topLevelItemCount(); ++i)
    listed << m_window->lbProject->topLevelItem(i)->text(0);
  QCOMPARE(listed, titles);
  const QList<QTreeWidgetItem*> selected = m_window->lbProject->selectedItems();
  QCOMPARE(selected.size(), 1);
  QCOMPARE(selected.first()->data(0, Qt::UserRole).toLongLong(), open);
  QCOMPARE(m_window->lbProject->currentItem(), selected.first());
  QCOMPARE(Globals::nx->id, open);
  QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("b, retitled"));
  QCOMPARE(m_window->QMCNotes->toPlainText(), QStringLiteral("notes not yet saved"));
  QCOMPARE(Globals::nx->QNotes[0].toString(), QStringLiteral("notes not yet saved"));
  QCOMPARE(m_window->lblStoryCaption->text(), QStringLiteral("b"));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
  QVERIFY(m_window->btnDelete->isEnabled());

  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  Query q = Globals::db->prepare(QStringLiteral("SELECT SDTitle, Q1Note FROM Narvex WHERE id=?"));
  q.bind({open});
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("b, retitled"));
  QCOMPARE(q.value(1).toString(), QStringLiteral("notes not yet saved"));
  QCOMPARE(m_messages->messages(), QStringList());
}

// Saved and closed, a project heads the list, which is filled again in the default order: in
// view, with no heading marked, so that the next click on a heading orders by it ascending.
void TestProjectCommands::refillShowsTheDefaultOrder() {
  for (int i = 0; i < 40; ++i)
    exec(QStringLiteral("INSERT INTO Narvex (SDTitle, tsCreated, tsUpdated) VALUES ('p%1', "
                        "'2020-01-01 10:00:00', '2020-02-%2 10:00:00')")
             .arg(i, 2, 10, QLatin1Char('0'))
             .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
  m_window->lbProject_Opening();
  QTreeWidget* list = m_window->lbProject;
  QHeaderView* header = list->header();
  const auto titles = [list] {
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i) t << list->topLevelItem(i)->text(0);
    return t;
  };
  // Ordered by title, the last project opened and saved.
  QVERIFY(UserInput::click(header->viewport(),
                           QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2)));
  QVERIFY(header->isSortIndicatorShown());
  QCOMPARE(titles().first(), QStringLiteral("p00"));
  QVERIFY(UserInput::clickRow(list, UserInput::row(list, QStringLiteral("p39"))));
  QVERIFY(list->verticalScrollBar()->value() > 0);
  QVERIFY(UserInput::click(m_window->btnAddUpdate));

  QCOMPARE(titles().first(), QStringLiteral("p39"));
  QVERIFY(list->selectedItems().isEmpty());
  QVERIFY(!header->isSortIndicatorShown());
  QCOMPARE(list->verticalScrollBar()->value(), 0);
  QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->topLevelItem(0))));
  QVERIFY(UserInput::click(header->viewport(),
                           QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2)));
  QVERIFY(header->isSortIndicatorShown());
  QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
  QCOMPARE(titles().first(), QStringLiteral("p00"));
  QCOMPARE(m_messages->messages(), QStringList());
}

void TestProjectCommands::exportImportRoundTrip() {
  save(QStringLiteral("Sun/Moon"));
  exec(QStringLiteral("UPDATE Narvex SET SDIdea='idea', Q1MC='1-2-2-1'"));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));

  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("moon.js"));
  files.choose(path);
  m_window->btnExport->click();
  QCOMPARE(files.requests().size(), 1);
  QVERIFY(files.requests().first().proposedName.startsWith(QStringLiteral("Narvex 'Sun_Moon' ")));
  QVERIFY(files.requests().first().proposedName.endsWith(QStringLiteral(".js")));
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was exported"));
  QCOMPARE(m_messages->last().icon, MessageDialog::Icon::Information);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QCOMPARE(text.count('\n'), 1);
  QVERIFY(text.endsWith('\n'));

  // An unwritable file is reported, not thrown.
  files.choose(m_dir.filePath(QStringLiteral("missing/dir/x.js")));
  m_window->btnExport->click();
  QVERIFY(m_messages->last().message.startsWith(QStringLiteral("Error: ")));

  m_window->lbProject->clearSelection();
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Import ..."));
  m_window->tpMain->setCurrentIndex(4);
  files.choose(path);
  m_window->btnExport->click();
  QCOMPARE(m_window->tpMain->currentIndex(), 0);
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 2);
  Query q = Globals::db->prepare(
      QStringLiteral("SELECT COUNT(*) FROM Narvex WHERE SDTitle='Sun/Moon' AND SDIdea='idea' "
                     "AND Q1MC='1-2-2-1'"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toLongLong(), 2);
}

// A project with a 100,000-character title: the export proposes a name that a file can be
// made with, starting with the title, and writes the file chosen.
void TestProjectCommands::exportProposesANameTheDiskTakes() {
  const QString title = QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u4f60\u597d \U0001F600 ")
                            .repeated(8334)
                            .left(100000);
  QVERIFY(Globals::db->query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES (?)"), {title})
              .exec());
  m_window->lbProject_Opening();
  QVERIFY(UserInput::clickRow(m_window->lbProject, m_window->lbProject->topLevelItem(0)));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));

  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("long-title.js"));
  files.choose(path);
  QVERIFY(UserInput::click(m_window->btnExport));
  QCOMPARE(files.requests().size(), 1);
  const QString proposed = files.requests().first().proposedName;
  QVERIFY2(proposed.toUtf8().size() <= 255, qPrintable(QString::number(proposed.toUtf8().size())));
  QVERIFY(proposed.startsWith(QStringLiteral("Narvex '") + title.left(20)));
  QVERIFY(proposed.endsWith(QStringLiteral(".js")));
  QFile named(m_dir.filePath(proposed));
  QVERIFY2(named.open(QIODevice::WriteOnly), qPrintable(named.errorString()));
  named.remove();
  QVERIFY(QFileInfo(path).size() > 0);
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was exported"));
}

namespace {
// What the display of a command's long work showed: each text its dialog painted, whether
// the pointer was busy meanwhile, and whether the main window painted while it showed.
class BusyWatch final : public QObject {
public:
  explicit BusyWatch(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
  ~BusyWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    if (watched->objectName() == QLatin1String("lblBusyWhat")) {
      const QString text = static_cast<QLabel*>(watched)->text();
      // Something of the window to paint anew while the dialog shows.
      if (texts.isEmpty()) {
        m_window->update();
        if (onFirst) onFirst();
      }
      if (texts.isEmpty() || texts.last() != text) texts << text;
      busyPointer = busyPointer && QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    } else if (static_cast<QWidget*>(watched)->window() == m_window && busyShown()) {
      windowPainted = true;
    }
    return false;
  }
  static bool busyShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("BusyWork") && w->isVisible()) return true;
    return false;
  }
  QStringList texts;
  bool busyPointer = true;
  bool windowPainted = false;
  // Called as the dialog paints its first text.
  std::function<void()> onFirst;

private:
  QWidget* m_window;
};
}  // namespace

void TestProjectCommands::longWorkShowsThatItWorks_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("ideaLength");  // of the project's story idea
  QTest::addColumn<QStringList>("texts");
  QTest::newRow("Update and close!, a large project")
      << "update" << 2000000 << QStringList{"Saving the project ..."};
  // A save of a few texts takes a moment: nothing shows.
  QTest::newRow("Update and close!, a small project") << "update" << 100 << QStringList();
  QTest::newRow("Export ...") << "export" << 100
                              << QStringList{"Reading the project ...",
                                             "Preparing the export file ...",
                                             "Writing the export file ..."};
  QTest::newRow("Import ...") << "import" << 100
                              << QStringList{"Reading the file ...", "Checking the file ...",
                                             "Adding the project ..."};
}

// Saving, exporting and importing take seconds with a large project: from the work's start
// to its end the pointer is busy and a dialog says what is being done, the window paints
// meanwhile, and the messages come without them. Once the command is done, both are gone.
void TestProjectCommands::longWorkShowsThatItWorks() {
  QFETCH(QString, command);
  QFETCH(int, ideaLength);
  QFETCH(QStringList, texts);
  save(QStringLiteral("Moon"));
  exec(QStringLiteral("UPDATE Narvex SET SDIdea=printf('%.*c', %1, 'x')").arg(ideaLength));
  const QString path = m_dir.filePath(QStringLiteral("busy.js"));
  RecordingFileDialogs files;
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  if (command == QLatin1String("import")) {
    files.choose(path);
    QVERIFY(UserInput::click(m_window->btnExport));
    m_window->lbProject->clearSelection();
    QCOMPARE(m_window->btnExport->text(), QStringLiteral("Import ..."));
  }
  m_messages->clear();
  bool messagesPlain = true;
  m_messages->onShow = [&messagesPlain](const RecordingMessages::Entry&) {
    if (BusyWatch::busyShown() || QApplication::overrideCursor()) messagesPlain = false;
  };
  files.choose(path);
  BusyWatch watch(m_window);
  QVERIFY(UserInput::click(command == QLatin1String("update") ? m_window->btnAddUpdate
                                                              : m_window->btnExport));
  m_messages->onShow = nullptr;
  QCOMPARE(watch.texts, texts);
  QVERIFY(watch.busyPointer);
  QCOMPARE(watch.windowPainted, !texts.isEmpty());
  QVERIFY(messagesPlain);
  QVERIFY(!QApplication::overrideCursor());
  QVERIFY(!BusyWatch::busyShown());
  if (command != QLatin1String("update"))
    QVERIFY2(m_messages->last().message.startsWith(command == QLatin1String("export")
                                                       ? QStringLiteral("Narvex was exported")
                                                       : QStringLiteral("Success")),
             qPrintable(m_messages->last().message));
}

// The export reads the project and makes its file aside, the busy display moving: the file
// holds byte for byte what the export made in one call holds.
void TestProjectCommands::exportMadeAsideIsTheSame() {
  const qint64 id = save(QStringLiteral("Moon \u0645\u0631\u062d\u0628\u0627"));
  const QString text = QStringLiteral(
                           "She said \"no\" \u0645\u0631\u062d\u0628\u0627 \u706f\u5854 "
                           "\U0001F468\u200D\U0001F469\u200D\U0001F467 it's\n")
                           .repeated(60000);
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE Narvex SET SDIdea=?, Q1Note=? WHERE id=?"),
                      {text, text, id})
              .exec());
  QVERIFY(Globals::db
              ->query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                     "CharacterSex, Narvex_id) VALUES (?, ?, 1, ?)"),
                      {QStringLiteral("Mara"), text, id})
              .exec());
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(Globals::nx->id, id);
  // Without a busy display the export is made in one call.
  const QByteArray inOneCall = Globals::nx->CreateExport().toJson();
  QVERIFY(inOneCall.size() > 3 * text.size());
  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("aside.js"));
  files.choose(path);
  m_messages->clear();
  BusyWatch watch(m_window);
  QVERIFY(UserInput::click(m_window->btnExport));
  QCOMPARE(watch.texts.first(), QStringLiteral("Reading the project ..."));
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was exported"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll() == inOneCall);
}

void TestProjectCommands::largeProjectShowsChosenAtOnce_data() {
  QTest::addColumn<int>("idea");    // characters of the story idea
  QTest::addColumn<int>("notes");   // characters of the notes on the Main Character
  QTest::addColumn<bool>("shown");  // whether its opening and closing show the busy display
  QTest::newRow("large") << 3000000 << 2000000 << true;
  QTest::newRow("small") << 3000 << 2000 << false;
}

// A click on a large project's row shows the row chosen and the busy display before the
// project has been loaded into the pages, and the window paints between the pages' loads;
// the pages then hold its texts whole (a long one once it has filled its area), and the list
// takes the next click. Closing it shows
// the display alike, also when a small project is opened in its place. A small project
// opens without the display.
void TestProjectCommands::largeProjectShowsChosenAtOnce() {
  QFETCH(int, idea);
  QFETCH(int, notes);
  QFETCH(bool, shown);
  const qint64 small = save(QStringLiteral("Small"));
  const qint64 id = save(QStringLiteral("Large"));
  // Texts in lines of 80, as the text areas show them.
  const QString ideaText = (QString(79, QLatin1Char('i')) + QLatin1Char('\n')).repeated(idea / 80);
  const QString notesText =
      (QString(79, QLatin1Char('n')) + QLatin1Char('\n')).repeated(notes / 80);
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE Narvex SET SDIdea=?, Q1Note=? WHERE id=?"),
                      {ideaText, notesText, id})
              .exec());
  const auto opening = [shown](const char* text) {
    return shown ? QStringList{QLatin1String(text)} : QStringList();
  };
  // The large project opened twice, closed between.
  for (int open = 0; open < 2; ++open) {
    QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Large"));
    QVERIFY(row);
    bool chosenFirst = false;
    qsizetype ideaFirst = -1;
    BusyWatch watch(m_window);
    watch.onFirst = [&] {
      chosenFirst = row->isSelected() && m_window->lbProject->selectedItems().size() == 1;
      ideaFirst = m_window->StoryIdea->toPlainText().size();
      QVERIFY(Shots::take(m_window, QStringLiteral("projects-opening-large")));
    };
    QVERIFY(UserInput::clickRow(m_window->lbProject, row));
    QCOMPARE(watch.texts, opening("Opening the project ..."));
    QCOMPARE(watch.windowPainted, shown);
    QCOMPARE(chosenFirst, shown);
    QCOMPARE(ideaFirst, qsizetype(shown ? 0 : -1));
    QVERIFY(!BusyWatch::busyShown());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(Globals::nx->id, id);
    QCOMPARE(m_window->lblStoryCaption->text(), QStringLiteral("Large"));
    // A long text fills its area over the next turns.
    QTRY_COMPARE(m_window->StoryIdea->toPlainText(), ideaText);
    QTRY_COMPARE(m_window->QMCNotes->toPlainText(), notesText);
    if (open == 1) break;
    BusyWatch closing(m_window);
    m_window->lbProject->clearSelection();
    QCOMPARE(closing.texts, opening("Closing the project ..."));
    QCOMPARE(Globals::nx->id, 0);
    QVERIFY(m_window->StoryIdea->toPlainText().isEmpty());
    QVERIFY(m_window->QMCNotes->toPlainText().isEmpty());
  }
  BusyWatch watch(m_window);
  QVERIFY(UserInput::clickRow(m_window->lbProject,
                              UserInput::row(m_window->lbProject, QStringLiteral("Small"))));
  QCOMPARE(watch.texts, opening("Opening the project ..."));
  QCOMPARE(Globals::nx->id, small);
  QCOMPARE(m_window->lblStoryCaption->text(), QStringLiteral("Small"));
  QVERIFY(m_window->StoryIdea->toPlainText().isEmpty());
  QVERIFY(m_window->QMCNotes->toPlainText().isEmpty());
  QVERIFY(m_messages->entries().isEmpty());
}

void TestProjectCommands::exportRefusesWhatCannotBeReadBack() {
  save(QStringLiteral("Big"));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("refused.js"));

  // A child table that cannot be read: no partial file and no success.
  exec(QStringLiteral("ALTER TABLE StorySGGenres RENAME TO StorySGGenresAway"));
  files.choose(path);
  m_window->btnExport->click();
  exec(QStringLiteral("ALTER TABLE StorySGGenresAway RENAME TO StorySGGenres"));
  QVERIFY(files.requests().isEmpty());
  QVERIFY(!QFile::exists(path));
  QVERIFY(!m_messages->messages().contains(QStringLiteral("Narvex was exported")));
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was not exported"));

  // Larger than an import reads: refused before a file is asked for.
  exec(QStringLiteral("UPDATE Narvex SET SDIdea=printf('%.*c', 33554432, 'x')"));
  m_messages->clear();
  m_window->btnExport->click();
  exec(QStringLiteral("UPDATE Narvex SET SDIdea=NULL"));
  QVERIFY(files.requests().isEmpty());
  QVERIFY(!QFile::exists(path));
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was not exported"));
  QVERIFY(m_messages->last().explanation.contains(QStringLiteral("import")));
}

void TestProjectCommands::exportTooLargeRefusedBeforeItIsBuilt_data() {
  QTest::addColumn<int>("idea");        // characters of the story idea
  QTest::addColumn<QString>("letter");  // the story idea's one letter
  QTest::addColumn<int>("motivation");  // characters of Mara's Motivation notes
  QTest::addColumn<QStringList>("work");
  QTest::addColumn<QStringList>("told");  // what the explanation says; empty: exported
  const QStringList built{QStringLiteral("Reading the project ..."),
                          QStringLiteral("Preparing the export file ...")};
  const int mb = 1 << 20;
  QTest::newRow("texts over the bound: refused at once")
      << 14 * mb << "x" << 20 * mb << QStringList()
      << QStringList{QStringLiteral("its texts alone take 34.0 MB"),
                     QStringLiteral("the Motivation notes of the character \u201cMara\u201d "
                                    "(20.0 MB); the story idea (14.0 MB)")};
  QTest::newRow("just under the bound: exported")
      << 32 * mb - 64 * 1024 << "x" << 0
      << built + QStringList{QStringLiteral("Writing the export file ...")} << QStringList();
  // Each single quote is written twice: the file grows past what the bound tells.
  QTest::newRow("written longer than stored: refused once built")
      << 17 * mb << "'" << 0 << built
      << QStringList{QStringLiteral("MB, more than the 32 MB an import can read back.")};
}

// An export too large for an import to read back is refused from the lengths of the stored
// texts, before anything is read or built, and the message names the texts that make it
// large; what the lengths cannot tell is refused once the file is built, and a project just
// within the bound exports.
void TestProjectCommands::exportTooLargeRefusedBeforeItIsBuilt() {
  QFETCH(int, idea);
  QFETCH(QString, letter);
  QFETCH(int, motivation);
  QFETCH(QStringList, work);
  QFETCH(QStringList, told);
  const qint64 id = save(QStringLiteral("Big"));
  // Chosen while small; the texts grow in the database only.
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE Narvex SET SDIdea=printf('%.*c', ?, ?) WHERE id=?"),
                      {idea, letter, id})
              .exec());
  if (motivation > 0)
    QVERIFY(Globals::db
                ->query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                       "Characters_id, Narvex_id) VALUES ('Mara', "
                                       "printf('%.*c', ?, 'm'), 1, ?)"),
                        {motivation, id})
                .exec());
  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("large.js"));
  files.choose(path);
  m_messages->clear();
  {
    BusyWatch watch(m_window);
    QVERIFY(UserInput::click(m_window->btnExport));
    QCOMPARE(watch.texts, work);
  }
  exec(QStringLiteral("DELETE FROM NXCharacters"));
  if (told.isEmpty()) {
    QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was exported"));
    QCOMPARE(files.requests().size(), 1);
    QVERIFY(QFileInfo(path).size() <= NarvexImport::maxFileBytes);
    QFile::remove(path);
    return;
  }
  QVERIFY(files.requests().isEmpty());
  QVERIFY(!QFile::exists(path));
  QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Narvex was not exported")});
  for (const QString& part : told)
    QVERIFY2(m_messages->last().explanation.contains(part),
             qPrintable(m_messages->last().explanation));
}

void TestProjectCommands::exportBoundHoldsAtItsEdge_data() {
  QTest::addColumn<int>("over");  // bytes the stored values take beyond what an import reads
  QTest::addColumn<bool>("refusedAtOnce");
  QTest::newRow("at the edge: built, then refused") << 0 << false;
  QTest::newRow("a byte over: refused at once") << 1 << true;
}

// The early refusal takes what the stored values take exactly: a project whose values take
// as many bytes as an import reads is built (and refused once its file is seen to be larger),
// one byte more is refused before anything is built.
void TestProjectCommands::exportBoundHoldsAtItsEdge() {
  QFETCH(int, over);
  QFETCH(bool, refusedAtOnce);
  const qint64 id = save(QStringLiteral("Edge"));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  // What the project's values take besides the story idea.
  QVERIFY(
      Globals::db->query(QStringLiteral("UPDATE Narvex SET SDIdea='' WHERE id=?"), {id}).exec());
  const qint64 rest = ExportBound::of(id).bytes;
  QVERIFY(rest > 0);
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE Narvex SET SDIdea=printf('%.*c', ?, 'x') WHERE id=?"),
                      {NarvexImport::maxFileBytes - rest + over, id})
              .exec());
  QCOMPARE(ExportBound::of(id).bytes, NarvexImport::maxFileBytes + over);
  RecordingFileDialogs files;
  files.choose(m_dir.filePath(QStringLiteral("edge.js")));
  m_messages->clear();
  {
    BusyWatch watch(m_window);
    QVERIFY(UserInput::click(m_window->btnExport));
    QCOMPARE(watch.texts.isEmpty(), refusedAtOnce);
  }
  QVERIFY(files.requests().isEmpty());
  QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Narvex was not exported")});
  QCOMPARE(m_messages->last().explanation.contains(QStringLiteral("its texts alone take")),
           refusedAtOnce);
}

void TestProjectCommands::failedListQueryEmptiesTheList() {
  save(QStringLiteral("Listed"));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QVERIFY(Globals::nx->id > 0);
  exec(QStringLiteral("ALTER TABLE Narvex RENAME TO NarvexAway"));
  m_window->DBShowProjects(QStringLiteral("tsUpdated DESC"));
  exec(QStringLiteral("ALTER TABLE NarvexAway RENAME TO Narvex"));
  QVERIFY(m_messages->last().message.startsWith(QStringLiteral("Error: ")));
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 0);
  QCOMPARE(Globals::nx->id, 0);
  QVERIFY(m_window->StoryTitle->text().isEmpty());
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
}

void TestProjectCommands::clearingWritesNothing() {
  save(QStringLiteral("Open"));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  m_window->QMCNotes->setPlainText(QStringLiteral("unsaved"));
  const qint64 before = projectRows();
  Query q = Globals::db->prepare(QStringLiteral("SELECT total_changes()"));
  QVERIFY(q.next());
  const qint64 changes = q.value(0).toLongLong();
  m_window->ClearFields();
  m_window->ClearFields();
  QCOMPARE(projectRows(), before);
  Query after = Globals::db->prepare(QStringLiteral("SELECT total_changes()"));
  QVERIFY(after.next());
  QCOMPARE(after.value(0).toLongLong(), changes);
  QCOMPARE(Globals::nx->id, 0);
  QVERIFY(m_window->StoryTitle->text().isEmpty());
  QVERIFY(m_window->QMCNotes->toPlainText().isEmpty());
  QCOMPARE(m_window->QProblemNotes->toPlainText(),
           Narvex::throughlineNotesTemplate().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TestProjectCommands::openingFillsThePages_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("field");
  const auto row = [](const char* column, const char* field) {
    QTest::newRow(column) << QString::fromLatin1(column) << QString::fromLatin1(field);
  };
  row("SDTitle", "StoryTitle");
  row("SDIdea", "StoryIdea");
  row("SDMainCharacter", "MainCharacter");
  row("SDImpactCharacter", "ImpactCharacter");
  row("SDAIUrl", "AIURL");
  row("Q1Note", "QMCNotes");
  row("Q2Note", "QStoryNotes");
  row("Q3Note", "QProblemNotes");
  row("Premise", "taPremise");
}

void TestProjectCommands::openingFillsThePages() {
  QFETCH(QString, column);
  QFETCH(QString, field);
  const qint64 id = save(QStringLiteral("Open"));
  Query q = Globals::db->prepare(QStringLiteral("UPDATE Narvex SET %1=? WHERE id=?").arg(column));
  QVERIFY(q.bind({QStringLiteral("stored <text>"), id}) && q.exec());
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  auto* widget = m_window->findChild<QWidget*>(field);
  QVERIFY(widget);
  QString shown;
  if (auto* line = qobject_cast<QLineEdit*>(widget))
    shown = line->text();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    shown = plain->toPlainText();
  QCOMPARE(shown, QStringLiteral("stored <text>"));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestProjectCommands::storedAnswers_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QList<int>>("segments");
  QTest::newRow("all") << "1-2-2-1" << QList<int>{0, 1, 1, 0};
  QTest::newRow("one unset") << "2-0-1-1" << QList<int>{1, -1, 0, 0};
  QTest::newRow("short") << "2-1" << QList<int>{1, 0, -1, -1};
  QTest::newRow("out of range") << "3-x-1-1" << QList<int>{-1, -1, 0, 0};
  QTest::newRow("surplus parts") << "1-1-1-1-1" << QList<int>{-1, -1, -1, -1};
}

void TestProjectCommands::storedAnswers() {
  QFETCH(QString, pattern);
  QFETCH(QList<int>, segments);
  const qint64 id = save(QStringLiteral("Answers"));
  Query q = Globals::db->prepare(QStringLiteral("UPDATE Narvex SET Q1MC=?, Q2Story=? WHERE id=?"));
  QVERIFY(q.bind({pattern, pattern, id}) && q.exec());
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(m_window->sbtnMainCharacter[i]->selectedIndex(), segments[i]);
    QCOMPARE(m_window->sbtnPlot[i]->selectedIndex(), segments[i]);
    QCOMPARE(Globals::nx->QMainCharacter[i].toInt(), segments[i] + 1);
  }
}

void TestProjectCommands::grabStoryData() {
  // A picture of the Story Data page with two projects, one of them open, for a look by
  // eye: NARVEX_SHOTS=<folder>.
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  save(QStringLiteral("The Long Way Home"));
  save(QStringLiteral("Moon over the Harbour"));
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 2);
  QTreeWidgetItem* first = m_window->lbProject->topLevelItem(0);
  first->setSelected(true);
  QCOMPARE(m_window->StoryTitle->text(), first->text(0));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
  QVERIFY(Shots::take(m_window, QStringLiteral("projects-storydata")));
}

// A new project typed by the writer, then the list is re-read (a heading clicked) or a file
// imported: the typing stays with its model until Insert! stores it, unless an import that
// clears the window was confirmed and imported a project.
void TestProjectCommands::newProjectKeepsItsTyping_data() {
  QTest::addColumn<bool>("typed");
  QTest::addColumn<bool>("viaImport");  // else a click on the "Project" heading
  QTest::addColumn<QList<MessageService::Answer>>("answers");  // to the import's question
  QTest::addColumn<bool>("chooseFile");
  QTest::addColumn<bool>("kept");
  using A = MessageService::Answer;
  QTest::newRow("heading click") << true << false << QList<A>{} << false << true;
  QTest::newRow("import not confirmed") << true << true << QList<A>{A::Cancel} << true << true;
  QTest::newRow("import, no file chosen") << true << true << QList<A>{A::Action} << false << true;
  QTest::newRow("import of a file") << true << true << QList<A>{A::Action} << true << false;
  QTest::newRow("import, nothing typed") << false << true << QList<A>{} << true << false;
}

void TestProjectCommands::newProjectKeepsItsTyping() {
  QFETCH(bool, typed);
  QFETCH(bool, viaImport);
  QFETCH(QList<MessageService::Answer>, answers);
  QFETCH(bool, chooseFile);
  QFETCH(bool, kept);
  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("typing.js"));
  if (chooseFile) {
    save(QStringLiteral("Exported"));
    QVERIFY(UserInput::clickRow(m_window->lbProject, m_window->lbProject->topLevelItem(0)));
    files.choose(path);
    QVERIFY(UserInput::click(m_window->btnExport));
    m_window->lbProject->clearSelection();
    m_messages->clear();
  }
  if (typed) {
    QVERIFY(UserInput::type(m_window->StoryTitle, QStringLiteral("Harbour")));
    QVERIFY(UserInput::type(m_window->StoryIdea, QStringLiteral("A ship that never leaves")));
    QVERIFY(UserInput::clickTab(m_window->tpMain, 1));
    QVERIFY(UserInput::clickSegment(m_window->sbtnMainCharacter[0], 1));
    QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  }
  for (MessageService::Answer a : answers) m_messages->queue(a);
  if (chooseFile) files.choose(path);
  const qint64 before = count(QStringLiteral("Narvex"));
  if (viaImport) {
    QVERIFY(UserInput::click(m_window->btnExport));
  } else {
    QHeaderView* header = m_window->lbProject->header();
    QVERIFY(UserInput::click(
        header->viewport(), QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2)));
  }

  // The import says first that it clears the window, and only when there is typing to lose.
  const QList<RecordingMessages::Entry>& shown = m_messages->entries();
  QCOMPARE(!shown.isEmpty() && shown.first().action == QLatin1String("Import"), !answers.isEmpty());
  if (!answers.isEmpty()) {
    QCOMPARE(shown.first().message, QStringLiteral("Your new story has not been saved."));
    QVERIFY(shown.first().cancelShown);
  }
  const bool imported =
      viaImport && chooseFile && answers.value(0) != MessageService::Answer::Cancel;
  QCOMPARE(count(QStringLiteral("Narvex")), before + (imported ? 1 : 0));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  if (!kept) {
    QVERIFY(m_window->StoryTitle->text().isEmpty());
    QVERIFY(m_window->StoryIdea->toPlainText().isEmpty());
    QCOMPARE(m_window->sbtnMainCharacter[0]->selectedIndex(), -1);
    return;
  }
  QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("Harbour"));
  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  Query q = Globals::db->prepare(
      QStringLiteral("SELECT SDIdea, Q1MC FROM Narvex WHERE SDTitle='Harbour'"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("A ship that never leaves"));
  QCOMPARE(q.value(1).toString(), QStringLiteral("2---"));
  QVERIFY(!q.next());
}

namespace {
// A control a writer types text into.
bool typedInto(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w))
    return !line->isReadOnly() && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  return false;
}

// Makes every page on the way to the widget the current one, the outermost first; true
// when a writer can then reach it.
bool reveal(QWidget* w) {
  QList<QPair<QStackedWidget*, QWidget*>> steps;
  for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget())
    if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
      steps.prepend({stack, child});
  for (const auto& [stack, page] : steps) {
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(page);
    else
      stack->setCurrentWidget(page);
  }
  QApplication::processEvents();
  return w->isVisible() && w->isEnabled();
}

// Every text that the project's rows hold, in all project tables.
QString storedTexts(qint64 id) {
  QString texts;
  for (const StoryTables::ProjectTable& part : StoryTables::projectTables()) {
    const QString key = QLatin1String(part.table) == QLatin1String("Narvex")
                            ? QStringLiteral("id")
                            : QStringLiteral("Narvex_id");
    Query q = Globals::db->query(
        QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QLatin1String(part.table), key), {id});
    while (q.next())
      for (int i = 0; i < q.columnCount(); ++i)
        texts += q.columnName(i) + QLatin1Char('=') + q.value(i).toString() + QLatin1Char('\n');
  }
  return texts;
}
}  // namespace

// Every area whose typing in a new project Insert! stores makes the import ask before it
// clears the window. The areas are found, not listed: a mark of its own is typed into
// every text control that a writer can reach, and those whose mark the inserted project
// holds are the stored areas; each of them alone must then hold typing that the import
// asks about. An area added later is walked too.
void TestProjectCommands::importAsksForTypingInEveryStoredArea() {
  QList<QPair<QPointer<QWidget>, QString>> areas;
  for (QWidget* w : m_window->findChildren<QWidget*>()) {
    if (!typedInto(w) || !reveal(w)) continue;
    const QString mark = QStringLiteral("mark%1x").arg(areas.size());
    QVERIFY(UserInput::type(w, mark));
    areas.append({w, mark});
  }
  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  Query inserted = Globals::db->prepare(QStringLiteral("SELECT MAX(id) FROM Narvex"));
  QVERIFY(inserted.next());
  const QString stored = storedTexts(inserted.value(0).toLongLong());
  QStringList columns;
  QList<QPointer<QWidget>> storedAreas;
  for (const auto& [w, mark] : areas) {
    const qsizetype at = stored.indexOf(QLatin1Char('=') + mark + QLatin1Char('\n'));
    if (at < 0) continue;
    columns << stored.mid(stored.lastIndexOf(QLatin1Char('\n'), at) + 1).section('=', 0, 0);
    storedAreas << w;
  }
  columns.sort();
  // The text columns of the project row.
  QCOMPARE(columns, (QStringList{"Premise", "Q1Note", "Q2Note", "Q3Note", "SDAIUrl", "SDIdea",
                                 "SDImpactCharacter", "SDMainCharacter", "SDTitle"}));

  RecordingFileDialogs files;  // no file chosen: nothing is imported
  for (const QPointer<QWidget>& w : storedAreas) {
    QVERIFY(w);
    m_window->ClearFields();
    m_messages->clear();
    QVERIFY(reveal(w));
    QVERIFY(UserInput::type(w, QStringLiteral("typed")));
    m_messages->queue(MessageService::Answer::Cancel);
    QVERIFY(UserInput::click(m_window->btnExport));
    QVERIFY2(m_messages->last().message == QLatin1String("Your new story has not been saved."),
             qPrintable(w->objectName() + QStringLiteral(": ") + m_messages->last().message));
  }
}

// The Main Character throughline shown while a project closes: the levels below the Domain
// wait for it again, so no Concern can be chosen under an unchosen Domain.
void TestProjectCommands::closingResetsTheThroughlineLevels() {
  const qint64 id = save(QStringLiteral("Levels"));
  exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=%1").arg(id));
  QVERIFY(UserInput::clickRow(m_window->lbProject, m_window->lbProject->topLevelItem(0)));
  QVERIFY(UserInput::clickTab(m_window->tpMain, 3));
  QCOMPARE(m_window->sbtnOverall[3]->selectedIndex(), 3);
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  QVERIFY(UserInput::click(m_window->btnAddUpdate));  // "Update and close!"
  QVERIFY(m_window->lbProject->selectedItems().isEmpty());

  QVERIFY(UserInput::clickTab(m_window->tpMain, 3));
  QCOMPARE(m_window->popThroughline->currentIndex(), 0);
  QVERIFY(m_window->sbtnOverall[0]->isEnabled());
  for (int k = 1; k < 4; ++k) {
    nxSBTNAnswerProblem* level = m_window->sbtnOverall[std::size_t(k)];
    QVERIFY2(!level->isEnabled(), qPrintable(QString::number(k)));
    QCOMPARE(level->selectedIndex(), -1);
    QStringList captions;
    for (int i = 0; i < 4; ++i) captions << level->segmentCaption(i);
    QCOMPARE(captions, ThroughlineLevels::waitingCaptions(k));
  }
  for (QPushButton* b : m_window->btnExplain) QVERIFY(!b->isVisible());
  QVERIFY(!m_window->btnConstructTL->isVisible());

  // A press on the waiting Concern stores nothing, and the new project's pattern is empty.
  QTest::mouseClick(m_window->sbtnOverall[1]->segmentButton(1), Qt::LeftButton);
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  QVERIFY(UserInput::type(m_window->StoryTitle, QStringLiteral("Fresh")));
  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  Query q = Globals::db->prepare(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE SDTitle='Fresh'"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("0-0-0-0"));
}

// A stored pattern with a level chosen under one without a choice opens as far as its gap,
// and saving it again stores only that.
void TestProjectCommands::levelsUnderAGapAreDropped_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("chosen");  // levels shown with a choice
  QTest::addColumn<QString>("saved");
  QTest::newRow("no Domain") << "0-2-0-0" << 0 << "0-0-0-0";
  QTest::newRow("no Concern") << "2-0-3-1" << 1 << "2-0-0-0";
  QTest::newRow("complete") << "2-3-1-4" << 4 << "2-3-1-4";
}

void TestProjectCommands::levelsUnderAGapAreDropped() {
  QFETCH(QString, stored);
  QFETCH(int, chosen);
  QFETCH(QString, saved);
  const qint64 id = save(QStringLiteral("Gap"));
  Query set = Globals::db->prepare(QStringLiteral("UPDATE Narvex SET Q3TLMC=? WHERE id=?"));
  QVERIFY(set.bind({stored, id}) && set.exec());
  QVERIFY(UserInput::clickRow(m_window->lbProject, m_window->lbProject->topLevelItem(0)));
  QVERIFY(UserInput::clickTab(m_window->tpMain, 3));
  for (int k = 0; k < 4; ++k) {
    const nxSBTNAnswerProblem* level = m_window->sbtnOverall[std::size_t(k)];
    QCOMPARE(level->selectedIndex() >= 0, k < chosen);
    QCOMPARE(level->isEnabled(), k <= chosen);
  }
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  QVERIFY(UserInput::click(m_window->btnAddUpdate));  // "Update and close!"
  Query q = Globals::db->prepare(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE id=?"));
  QVERIFY(q.bind({id}) && q.next());
  QCOMPARE(q.value(0).toString(), saved);
  QVERIFY(m_messages->entries().isEmpty());
}

void TestProjectCommands::grabLongReport() {
  // Pictures of the Narvex page with a long report in Arabic, Chinese and emoji mixed, while it
  // fills and at its end, at 1280x800 (or the screen, when smaller) and maximised, and of the
  // busy display of its print, copy and export, with the printed PDF, for a look by eye:
  // NARVEX_SHOTS=<folder>.
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  const qint64 id = save(QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u706f\u5854 \U0001F3EE"));
  QString note;
  for (int line = 0; note.size() < 200000; ++line)
    note += QStringLiteral(
                "%1 \u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
                "\u706f\u5854\u5b88\u62a4\u8005 \U0001F600\U0001F30D\U0001F3EE keeper "
                "\U0001F468\u200D\U0001F469\u200D\U0001F467 \u05e1\u05d9\u05e4\u05d5\u05e8\n")
                .arg(line);
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE Narvex SET SDIdea=?, Q1Note=?, Q2Note=?, Q3Note=? "
                                     "WHERE id=?"),
                      {note, note, note, note, id})
              .exec());
  for (int slot = 1; slot <= 8; ++slot)
    QVERIFY(Globals::db
                ->query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                       "NotesPurpose, NotesEvaluation, NotesMethodology, "
                                       "CharacterSex, Characters_id, Narvex_id) VALUES (?, ?, "
                                       "?, ?, ?, 1, ?, ?)"),
                        {QStringLiteral("\u05e1\u05d9\u05e4\u05d5\u05e8 %1").arg(slot), note, note,
                         note, note, slot, id})
                .exec());
  m_window->lbProject_Opening();
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(Globals::nx->id, id);
  // The busy display of each long work, as it first shows.
  struct BusyShots final : QObject {
    QStringList taken;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("lblBusyWhat"))
        return false;
      const QString name =
          static_cast<QLabel*>(watched)->text().section(QLatin1Char(' '), 0, 0).toLower();
      if (taken.contains(name)) return false;
      taken << name;
      QWidget* dialog = static_cast<QWidget*>(watched)->window();
      QMetaObject::invokeMethod(
          dialog, [dialog, name] { Shots::take(dialog, QStringLiteral("busy-") + name); },
          Qt::QueuedConnection);
      return false;
    }
  } busy;
  qApp->installEventFilter(&busy);
  HtmlView* view = m_window->nxHTML;
  for (const bool maximised : {false, true}) {
    if (maximised)
      MainWindowFixture::showMaximized(m_window);
    else
      m_window->resize(QSize(1280, 800).boundedTo(m_window->screen()->availableSize()));
    m_window->tpMain->setCurrentIndex(9);
    m_window->rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    m_window->rgNX->setSelectedIndex(1);
    QTRY_VERIFY(view->document()->toPlainText().contains(QStringLiteral("CHARACTERS")));
    QTest::qWait(100);
    const QString size = maximised ? QStringLiteral("maximised") : QStringLiteral("least");
    QVERIFY(Shots::take(m_window, QStringLiteral("report-long-filling-") + size));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(view->document()->lastBlock().layout()->lineCount() > 0, 120000);
    QTest::qWait(200);
    QVERIFY(Shots::take(m_window, QStringLiteral("report-long-end-") + size));
  }
  m_window->rgNX->setSelectedIndex(0);
  QCoreApplication::processEvents();
  m_window->rgNX->setSelectedIndex(1);
  QTRY_VERIFY(view->document()->toPlainText().contains(QStringLiteral("CHARACTERS")));
  QVERIFY(view->printToPdf(Shots::folder() + QStringLiteral("/report-long.pdf")));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  RecordingFileDialogs files;
  files.choose(m_dir.filePath(QStringLiteral("long.js")));
  m_window->btnExport->click();
  qApp->removeEventFilter(&busy);
  QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was exported"));
}

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
