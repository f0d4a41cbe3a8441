// The main window back to no project, and a stored project opened into its pages.
#include "gui/mainwindow/wStart.h"

#include "gui/controls/Page.h"
#include "gui/controls/RectangleFrame.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/SaveQuestion.h"
#include "gui/editors/ctHelp.h"
#include "gui/projects/StoryDataPage.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"
#include "core/projects/ProjectStore.h"
#include "core/text/OneLine.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {
const QString kUnopenedWords = QStringLiteral(
    "This project could not be opened yet: another program is using the story file.\n\n"
    "Nothing is lost. It opens by itself as soon as the file is free.");

// Lies over a part of the window that shows a project which could not be opened yet: says
// so, and a press on it tries the reads again. The part under it is disabled, so that it takes
// no typing; the cover, its sibling, follows its place and size.
class UnopenedCover final : public QLabel {
public:
  UnopenedCover(QWidget* covered, std::function<void()> pressed)
      : QLabel(kUnopenedWords, covered->parentWidget()), m_covered(covered),
        m_pressed(std::move(pressed)) {
    setObjectName(QStringLiteral("unopenedCover"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(24);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4, 0xE6));
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    setPalette(p);
    QFont f = font();
    f.setPointSize(14);
    setFont(f);
    covered->installEventFilter(this);
    follow();
    show();
    raise();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_covered && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                 event->type() == QEvent::Show || event->type() == QEvent::Hide))
      follow();
    return QLabel::eventFilter(watched, event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (m_pressed) m_pressed();
  }

private:
  void follow() {
    setGeometry(m_covered->geometry());
    setVisible(m_covered->isVisible());
    raise();
  }
  QWidget* m_covered;
  std::function<void()> m_pressed;
};

void setUnopenedCaptionColor(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}
}  // namespace

void wStart::openingStep() const {
  if (!m_openingStep.isEmpty()) Busy::step(m_openingStep);
}

void wStart::ClearFields(bool forOpen) {
  // Typing not written yet goes into the project it was made for before the pages empty.
  SaveQuestion::settle();
  // The panels below send their help as they reset; only the last page stays, so only
  // that one is loaded.
  ctHelp::Hold help(ctHTML);
  Globals::nx = std::make_shared<Narvex>();
  UpdateFld = false;
  for (Page* page : pages()) {
    if (!page) continue;
    page->clear(forOpen);
    openingStep();
  }
  ctHTML->setD(knowledgeHelpRequest(QStringLiteral("StoryData")));
}

void wStart::DBDisplayProject() { loadProject(); }

OpResult wStart::readProjectRow(qint64 project,
                                std::optional<ProjectStore::ProjectRecord>& record) {
  // A database file that has turned writable since it was found read-only takes changes from
  // the project opened anew.
  if (Globals::db) Globals::db->regainWrites();
  return Globals::db ? ProjectStore::readProject(*Globals::db, project, record)
                     : OpResult::failure(QStringLiteral("database is not open"));
}

bool wStart::loadProject() {
  const qint64 project = openProjectId();
  // Under another program's lock the first read stopped waits its moment; none after it waits
  // again (the opening is undone and waits for reads to get through).
  std::optional<Db::LockStop> stop;
  if (Globals::db) stop.emplace(*Globals::db);
  std::optional<ProjectStore::ProjectRecord> record;
  return loadProject(readProjectRow(project, record), record);
}

bool wStart::loadProject(const OpResult& read,
                         const std::optional<ProjectStore::ProjectRecord>& record) {
  const qint64 project = openProjectId();
  // Another program's lock: nothing of the project is shown, and no later read of the opening
  // waits its turn too.
  if (!read && project > 0 && DbReads::isLocked(read.message())) {
    // Pages emptied for an opening keep some of what they showed for the load to replace.
    ClearFields(false);
    openingWaits(project);
    return false;
  }
  if (!read && Globals::db) Globals::MsgBox(QStringLiteral("Error: ") + read.message(), QString());
  // A project deleted elsewhere opens as nothing: that is said, and the list read anew.
  if (read && !record && openProjectId() > 0) {
    reportProjectGone();
    return true;
  }
  // The question about what waits tells what Update!'s row changes by the row read here.
  if (record)
    if (ProjectDocument* document = OpenDocument::document())
      document->setStoredRow(record->values());
  for (Page* page : pages()) {
    if (!page) continue;
    openingStep();
    if (!page->load(record ? &*record : nullptr) && project > 0) {
      // What the pages before it showed goes again: the project opens whole or not at all.
      ClearFields(false);
      openingWaits(project);
      return false;
    }
  }
  return true;
}

void wStart::openingWaits(qint64 project) {
  // No project is open: nothing can be typed for it or stored into its row, and no document
  // stands for it (one made while the opening read holds nothing and is reached no more).
  if (Globals::nx) Globals::nx->id = 0;
  m_unopened = project;
  m_unopenedTitle.clear();
  for (int i = 0; i < lbProject->topLevelItemCount(); ++i)
    if (const QTreeWidgetItem* row = lbProject->topLevelItem(i);
        row->data(0, Qt::UserRole).toLongLong() == project)
      m_unopenedTitle = row->text(0);
  const quint64 attempt = ++m_openingTry;
  showUnopened(true);
  DbReads::instance().whenReadable(this,
                                   [this, project, attempt] { retryOpening(project, attempt); });
}

void wStart::retryOpening(qint64 project, quint64 attempt) {
  // Another row chosen meanwhile, or the list emptied: that one is not to be opened any more.
  if (m_unopened != project || m_openingTry != attempt) return;
  const QList<QTreeWidgetItem*> selected = lbProject->selectedItems();
  if (selected.isEmpty() || selected.first()->data(0, Qt::UserRole).toLongLong() != project) {
    m_unopened = 0;
    showUnopened(false);
    return;
  }
  // The pages are empty since the opening was undone, the model a fresh one.
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = project;
  if (!loadProject()) return;
  m_unopened = 0;
  showUnopened(false);
}

void wStart::showUnopened(bool unopened) {
  // A cover may be the one pressed, whose press opened the project.
  for (const QPointer<QWidget>& cover : std::as_const(m_unopenedCovers))
    if (cover) {
      cover->hide();
      cover->deleteLater();
    }
  m_unopenedCovers.clear();
  // The fields of Story Data and every other page; the project list stays free.
  QList<QWidget*> covered;
  if (storyDataPage) covered << storyDataPage->Rectangle1;
  for (Page* page : pages())
    if (page && page != storyDataPage) covered << page;
  for (QWidget* part : covered) {
    part->setEnabled(!unopened);
    if (unopened) m_unopenedCovers << new UnopenedCover(part, [this] { pressWhileUnopened(); });
  }
  if (!unopened) {
    if (openProjectId() > 0) {
      lblStoryCaption->setText(m_unopenedTitle);
      lblStoryCaption->setToolTip(QString());
      setUnopenedCaptionColor(lblStoryCaption, QColor(0x00, 0x00, 0x00));
    }
    return;
  }
  // The title takes what room the words leave it on the caption's one line; all of them are
  // in its tool tip and on the covers.
  const QString words = QStringLiteral(" \u2014 could not be opened yet; nothing is lost");
  const QFontMetrics metrics = lblStoryCaption->fontMetrics();
  const int room = qMax(80, lblStoryCaption->width() - metrics.horizontalAdvance(words) - 8);
  lblStoryCaption->setText(OneLine::isolated(OneLine::fitted(m_unopenedTitle, metrics, room)) +
                           words);
  lblStoryCaption->setToolTip(
      OneLine::isolated(m_unopenedTitle) +
      QStringLiteral(" \u2014 could not be opened yet: another program is using the story file. "
                     "Nothing is lost; it opens by itself as soon as the file is free."));
  setUnopenedCaptionColor(lblStoryCaption, QColor(0xC0, 0x50, 0x00));
}

bool wStart::pressWhileUnopened() {
  if (m_unopened < 1) return false;
  DbReads::instance().probe();
  return true;
}
