// The main window's project commands: the project list, saving, deleting, export and
// import, clearing the window and opening a project into the pages.
#include "gui/mainwindow/wStart.h"

#include "gui/controls/BusyWork.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/StoryDataPage.h"
#include "gui/text/TextAreas.h"
#include "gui/text/TypedText.h"
#include "gui/text/nxTextField.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/document/ProjectDocument.h"
#include "core/model/ExportBound.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/model/NarvexView.h"
#include "core/projects/ProjectStore.h"
#include "core/text/OneLine.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace {
const QString kDefaultOrder = QString::fromLatin1(ProjectStore::DefaultOrder);

// A project whose stored values take this many bytes or more takes a while to empty the
// pages of or to open (told from the sizes alone, see ExportBound).
constexpr qint64 kLargeProject = 4 << 20;

bool isLarge(qint64 id) { return id > 0 && ExportBound::of(id).bytes >= kLargeProject; }

void setCaptionColor(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

// A message names a project by its title, or by as much of it as three lines of a message
// (each at most about 500 pixels wide) hold: a title of thousands of characters would make
// the box taller than the screen, and laying it out would hold the window for seconds. A
// right-to-left title is set apart from the sentence around it, so that it reads in its own
// direction, its ellipsis at its left end.
QString titleInMessage(const QString& title, const QFontMetrics& metrics) {
  return OneLine::isolated(OneLine::fitted(title, metrics, 3 * 500));
}
}  // namespace

void wStart::connectProjectList() {
  connect(storyDataPage, &StoryDataPage::ProjectListOpening, this, &wStart::lbProject_Opening);
  connect(storyDataPage, &StoryDataPage::ProjectHeaderPressed, this,
          &wStart::lbProject_HeaderPressed);
  connect(storyDataPage, &StoryDataPage::ProjectSelectionChanged, this,
          &wStart::lbProject_SelectionChanged);
  lbProject->header()->setSortIndicatorShown(false);
  // A press on the row of a project that waits to be opened tries the reads at once.
  connect(lbProject, &QTreeWidget::itemPressed, this, [this] { pressWhileUnopened(); });
}

void wStart::lbProject_Opening() { DBShowProjects(kDefaultOrder); }

void wStart::lbProject_HeaderPressed(int column) {
  // The first click on a column orders ascending, each further click turns the order.
  m_sortDescending = column == m_sortColumn && !m_sortDescending;
  m_sortColumn = column;
  lbProject->header()->setSortIndicatorShown(true);
  lbProject->header()->setSortIndicator(
      column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  const QString order = ProjectStore::orderFor(column, m_sortDescending);
  // A project waiting to be opened stays chosen too.
  const qint64 open = Globals::nx && Globals::nx->id > 0 ? Globals::nx->id : m_unopened;
  if (open < 1) {
    DBShowProjects(order);
    return;
  }
  // Another order changes nothing of the open project: it stays open and selected, its
  // model and pages as they are, typing not yet saved included. The list is refilled
  // without telling of the selection it empties on the way; a project no longer listed
  // closes as on any other re-read.
  {
    const QSignalBlocker quiet(lbProject);
    fillProjectList(order);
    for (int i = 0; i < lbProject->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = lbProject->topLevelItem(i);
      if (item->data(0, Qt::UserRole).toLongLong() != open) continue;
      lbProject->setCurrentItem(item);
      lbProject->scrollToItem(item);
      return;
    }
  }
  lbProject_SelectionChanged();
}

void wStart::DBShowProjects(const QString& order) {
  // A project never saved keeps its model: the window still shows its typing, and Insert!
  // stores what it shows. An open project is closed by the emptying of the list, which
  // clears the window and the model together.
  if (!Globals::nx || Globals::nx->id > 0) Globals::nx = std::make_shared<Narvex>();
  fillProjectList(order);
  // In the default order no heading is marked, and the next click on one orders by it
  // ascending. Nothing is selected now: the list shows its first row, the project saved last.
  if (order == kDefaultOrder) {
    m_sortColumn = -1;
    m_sortDescending = false;
    lbProject->header()->setSortIndicatorShown(false);
  }
  lbProject->scrollToTop();
}

void wStart::fillProjectList(const QString& order) {
  QList<ProjectStore::ProjectRow> rows;
  const OpResult listed = Globals::db ? ProjectStore::listProjects(*Globals::db, order, rows)
                                      : OpResult::failure(QStringLiteral("database is not open"));
  // A failed query leaves no stale rows behind: the list empties and no project is open.
  lbProject->clear();
  if (!listed) {
    if (Globals::db) Globals::MsgBox(QStringLiteral("Error: ") + listed.message(), QString());
    return;
  }
  for (const ProjectStore::ProjectRow& row : rows) {
    auto* item = new QTreeWidgetItem({row.title, row.created, row.updated});
    item->setData(0, Qt::UserRole, row.id);
    lbProject->addTopLevelItem(item);
  }
}

void wStart::lbProject_SelectionChanged() {
  buildPages();
  const QList<QTreeWidgetItem*> selected = lbProject->selectedItems();
  const qint64 chosen =
      selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
  // The project's row is read first: a lock another program holds that stops it stops the
  // opening at once, before any other read waits its turn for the same lock. Once one statement
  // of the opening (or of the closing before it) has waited its moment for a lock, none after
  // it waits again.
  std::optional<Db::LockStop> stop;
  if (Globals::db) stop.emplace(*Globals::db);
  std::optional<ProjectStore::ProjectRecord> record;
  const OpResult read = chosen > 0 ? readProjectRow(chosen, record) : OpResult::success();
  const bool stopped = !read && DbReads::isLocked(read.message());
  // Closing or opening a large project takes seconds: the window shows at once the row
  // chosen and that it works, and paints between the pages' work.
  std::optional<BusyWork> busy;
  const QString previousStep = m_openingStep;
  if (!stopped && (isLarge(Globals::nx ? Globals::nx->id : 0) || isLarge(chosen))) {
    busy.emplace(this);
    m_openingStep = chosen > 0 ? QStringLiteral("Opening the project ...")
                               : QStringLiteral("Closing the project ...");
    openingStep();
  }
  const auto ended = qScopeGuard([this, previousStep] { m_openingStep = previousStep; });
  // A project that waited to be opened waits no more: another row (or the same) is opened.
  if (m_unopened > 0) {
    m_unopened = 0;
    ++m_openingTry;
    showUnopened(false);
  }
  ClearFields(!selected.isEmpty() && !stopped);
  if (selected.isEmpty()) {
    btnAddUpdate->setText(QStringLiteral("Insert!"));
    btnExport->setText(QStringLiteral("Import ..."));
    btnDelete->setEnabled(false);
    lblStoryCaption->setText(
        QStringLiteral("No current project selected - please insert or select one!"));
    setCaptionColor(lblStoryCaption, QColor(0xFF, 0x00, 0x00));
    return;
  }
  QTreeWidgetItem* item = selected.first();
  btnAddUpdate->setText(QStringLiteral("Update and close!"));
  btnDelete->setEnabled(true);
  btnExport->setText(QStringLiteral("Export ..."));
  lblStoryCaption->setText(item->text(0));
  setCaptionColor(lblStoryCaption, QColor(0x00, 0x00, 0x00));
  Globals::nx->id = chosen;
  if (stopped) {
    openingWaits(chosen);
    return;
  }
  loadProject(read, record);
}

void wStart::btnAddUpdate_Pressed() {
  buildPages();
  // A project that could not be opened yet: its row holds what was stored, the window nothing
  // that was read, so nothing is stored (nor a new project made of the empty fields).
  if (pressWhileUnopened()) return;
  // The notes typed last reach the model that is saved.
  TypedText::takeAll();
  if (StoryTitle->text().isEmpty()) {
    Globals::MsgBox(QStringLiteral("Please enter at least the title of the story!"), QString());
    return;
  }
  // A large project takes seconds to save: the window shows that it works.
  BusyWork busy(this);
  // The model's key decides: a project that was never saved is inserted.
  if (Globals::nx->id < 1) {
    // A failed save keeps the window, the page and the model as they are.
    if (!Globals::nx->InsertData()) return;
    tpMain->setCurrentIndex(0);
    DBShowProjects(kDefaultOrder);
    lbProject->clearSelection();
    lbProject_SelectionChanged();
    return;
  }
  // The project's row goes into the open project's document and is stored with everything
  // that waits there, in one write: another program's lock stands the window still a moment
  // only, and then all of it waits, to be stored once the lock ends. A project found gone by
  // that has been said and is being closed.
  if (ProjectDocument* document = OpenDocument::document()) {
    const NarvexView* view = NarvexView::current();
    document->setProjectRow(
        Globals::nx->storedRow(view ? std::optional<QString>(view->premiseText()) : std::nullopt));
  }
  const QString unsaved = PendingSave::flushBeforeStep();
  if (m_projectGone) return;
  if (!unsaved.isEmpty()) {
    Globals::MsgBox(
        QStringLiteral("The project was not saved"),
        QStringLiteral("It could not be saved now.") + QStringLiteral("\n\n") + unsaved);
    return;
  }
  const int page = tpMain->currentIndex();
  if (page == 0 || page == 9) {
    tpMain->setCurrentIndex(0);
    DBShowProjects(kDefaultOrder);
    return;
  }
  btnAddUpdate->setEnabled(false);
  btnAddUpdate->setText(QStringLiteral("Saving project ..."));
  timerUpdate->start();
}

void wStart::projectRowStored(qint64 project, const QString& title) {
  if (openProjectId() == project) lblStoryCaption->setText(title);
  for (int i = 0; i < lbProject->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* row = lbProject->topLevelItem(i);
        row->data(0, Qt::UserRole).toLongLong() == project)
      row->setText(0, title);
}

void wStart::btnDelete_Pressed() {
  buildPages();
  // The project chosen is not open: it opens first, if it can, and is deleted at a press then.
  if (pressWhileUnopened()) return;
  // The question names the project by its title as the list shows it.
  const QList<QTreeWidgetItem*> selected = lbProject->selectedItems();
  const QString title = selected.isEmpty() ? QString() : selected.first()->text(0);
  MessageDialog dialog;
  dialog.ActionButton.Destroys = true;
  const DialogButton* pressed = Globals::mf->MsgDlg(
      dialog, QStringLiteral("Delete Story Project"), QString(),
      QStringLiteral("Do you really want to delete the selected story project '%1'?")
          .arg(titleInMessage(title, fontMetrics())),
      QStringLiteral("This can't be undone!"));
  if (!pressed || pressed->Cancel) return;
  if (const OpResult deleted = ProjectStore::deleteProject(*Globals::db, Globals::nx->id);
      !deleted) {
    const LockedChange locked(
        QStringLiteral("The project could not be deleted"),
        QStringLiteral("Nothing was deleted: the project and all you typed are still here."));
    reportChangeError(deleted.message());
    return;
  }
  // Typing not written yet belonged to the project deleted.
  PendingSave::discardAll();
  tpMain->setCurrentIndex(0);
  DBShowProjects(kDefaultOrder);
}

void wStart::btnExport_Pressed() {
  buildPages();
  // Exporting a project not open would export nothing of it.
  if (pressWhileUnopened()) return;
  if (btnExport->text() == QLatin1String("Export ...")) {
    ExportNarvex();
    return;
  }
  // A project never saved that the writer has put something into: the import clears it.
  TypedText::takeAll();
  if (Globals::nx->holdsTyping(TextAreas::plainText(taPremise))) {
    MessageDialog dialog;
    dialog.ActionButton.Destroys = true;
    const DialogButton* pressed = Globals::mf->MsgDlg(
        dialog, QStringLiteral("Import"), QString(),
        QStringLiteral("Your new story has not been saved."),
        QStringLiteral("An import clears the window, and what you typed is lost."));
    if (!pressed || pressed->Cancel) return;
  }
  // Reading, checking and adding a large file takes seconds.
  BusyWork busy(this);
  const ImportResult result = Globals::nx->ImportNarvex();
  tpMain->setCurrentIndex(0);
  DBShowProjects(kDefaultOrder);
  // The imported project is listed, not open; the window starts anew as after an insert.
  // A cancelled or failed import leaves the typing where it is.
  if (result.status != ImportResult::Status::Imported) return;
  lbProject->clearSelection();
  lbProject_SelectionChanged();
}

void wStart::ProjectGone(const QString& message, const QString& explanation) {
  buildPages();
  if (m_projectGone) return;
  m_projectGone = true;
  // Nothing can take it any more.
  PendingSave::discardAll();
  // Closed once the save that found it gone has ended.
  QTimer::singleShot(0, this, [this, message, explanation] {
    if (!message.isEmpty())
      Globals::MsgBox(message, explanation);
    else
      Dialogs::plain(projectGoneMessage());
    tpMain->setCurrentIndex(0);
    DBShowProjects(kDefaultOrder);
    m_projectGone = false;
  });
}

void wStart::ExportNarvex() {
  // The panels' typing not written yet goes into the export.
  const QString unsaved = PendingSave::flushBeforeStep();
  // Found gone by that: said and closed.
  if (m_projectGone) return;
  if (!unsaved.isEmpty()) {
    Globals::MsgBox(QStringLiteral("Narvex was not exported"),
                    QStringLiteral("What you typed could not be saved, so no file was written.") +
                        QStringLiteral("\n\n") + unsaved);
    return;
  }
  // Another program that holds the story file stops the reads: nothing is written, and the
  // writer is told why, at once.
  const auto tellLocked = [] {
    Globals::MsgBox(QStringLiteral("Narvex was not exported"),
                    QStringLiteral("The project could not be exported now: another program is "
                                   "using the story file. Nothing is lost. Try again in a "
                                   "moment."));
  };
  // The lengths of the stored texts tell of most exports too large to read back at once:
  // such an export is refused before anything is read or built, naming what makes it large.
  const ExportBound bound = ExportBound::of(Globals::nx->id);
  if (bound.locked) {
    tellLocked();
    return;
  }
  if (bound.bytes > NarvexImport::maxFileBytes) {
    QStringList longest;
    for (const ExportBound::Text& text : bound.longest) {
      if (text.bytes < (1 << 20) / 10) break;
      QString named = text.what;
      if (!text.owner.isEmpty())
        named += QStringLiteral(" \u201c%1\u201d")
                     .arg(OneLine::isolated(OneLine::fitted(text.owner, fontMetrics(), 200)));
      longest
          << QStringLiteral("%1 (%2 MB)").arg(named).arg(double(text.bytes) / (1 << 20), 0, 'f', 1);
    }
    QString explanation =
        QStringLiteral(
            "The export would be more than the %1 MB an import can read back: its "
            "texts alone take %2 MB.")
            .arg(NarvexImport::maxFileBytes >> 20)
            .arg(double(bound.bytes) / (1 << 20), 0, 'f', 1);
    if (!longest.isEmpty())
      explanation += QStringLiteral(" The longest: %1.").arg(longest.join(QStringLiteral("; ")));
    Globals::MsgBox(QStringLiteral("Narvex was not exported"), explanation);
    return;
  }
  // Reading a large project and making its file takes seconds, before the file is named:
  // an export too large to read back, which the bound above misses (a text with many
  // characters the file writes longer), is refused without asking for a name. Each is done
  // aside, the busy display moving; the messages come on this thread.
  BusyWork busy(this);
  const ExportContent content = Globals::nx->CreateExport();
  // The run ends (a signal): the export stops where it is, and nobody is left to tell.
  if (Dialogs::ending()) return;
  const QString title = StoryTitle->text();
  if (content.projectGone) {
    ProjectGone(QStringLiteral("Narvex was not exported"),
                QStringLiteral("The project no longer exists: it was deleted elsewhere, so no "
                               "file was written."));
    return;
  }
  if (content.locked) {
    tellLocked();
    return;
  }
  if (!content.complete) {
    // The failing query has been reported; a partial file would look like a whole project.
    Globals::MsgBox(QStringLiteral("Narvex was not exported"),
                    QStringLiteral("The project could not be read completely, so no file "
                                   "was written."));
    return;
  }
  QByteArray text;
  Busy::aside(QStringLiteral("Preparing the export file ..."),
              [&text, &content] { text = content.toJson(&Dialogs::ending); });
  if (Dialogs::ending()) return;
  if (text.size() > NarvexImport::maxFileBytes) {
    Globals::MsgBox(QStringLiteral("Narvex was not exported"),
                    QStringLiteral("The export would be %1 MB, more than the %2 MB an import "
                                   "can read back.")
                        .arg((text.size() + (1 << 20) - 1) >> 20)
                        .arg(NarvexImport::maxFileBytes >> 20));
    return;
  }
  const QString path = FileDialogs::getSaveFileName(
      ProjectStore::exportFileName(title, QDateTime::currentDateTime()));
  if (path.isEmpty()) return;
  OpResult written = OpResult::success();
  Busy::aside(QStringLiteral("Writing the export file ..."),
              [&written, &path, &text] { written = ProjectStore::writeExportFile(path, text); });
  if (!written) {
    Globals::MsgBox(QStringLiteral("Error: ") + written.message(), QString());
    return;
  }
  Dialogs::success(QStringLiteral("Narvex was exported"),
                   QStringLiteral("Your Narvex '") + titleInMessage(title, fontMetrics()) +
                       QStringLiteral("' has been exported."));
}
