#include "gui/projects/ReportPage.h"

#include "gui/controls/RadioGroup.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/placement/WindowPlace.h"
#include "gui/report/HtmlView.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/ModelValue.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/report/NarvexReport.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace WindowPlace;

namespace {
// The size of the texts of the model that the details show, in characters.
qsizetype ownTextsSize(const Narvex& nx) {
  qsizetype size = 0;
  for (const QVariant& value : nx.StoryData) size += ModelValue::textForm(value).size();
  for (const QVariant& value : nx.QNotes) size += ModelValue::textForm(value).size();
  return size;
}

// What the details read of the model, copied: the copy is read on another thread while the
// writer goes on with the model. The texts are shared, not copied.
std::shared_ptr<const Narvex> detailsModel(const Narvex& nx) {
  auto copy = std::make_shared<Narvex>();
  copy->id = nx.id;
  copy->StoryData = nx.StoryData;
  copy->QMainCharacter = nx.QMainCharacter;
  copy->QStory = nx.QStory;
  copy->QNotes = nx.QNotes;
  copy->Q3TL = nx.Q3TL;
  return copy;
}
}  // namespace

ReportPage::ReportPage(QWidget* page) : Page(page, PageNavigation::Report) {
  fillParent(this, QStringLiteral("ReportPage"));

  GroupBox4 = addGroupBox(this, QStringLiteral("GroupBox4"), QStringLiteral("Your Narvex"),
                          QRect(40, 126, 798, 816), L | T | B);
  nxHTML = new HtmlView(GroupBox4);
  place(nxHTML, QStringLiteral("nxHTML"), QRect(60, 162, 758, 733), L | T | R | B);
  Button2 = addButton(GroupBox4, QStringLiteral("Button2"), QStringLiteral("Print ..."),
                      QRect(718, 907, 100, 20), R | B);

  rgNX = new RadioGroup(GroupBox4);
  place(rgNX, QStringLiteral("rgNX"), QRect(60, 907, 178, 20), L | B);
  if (auto* box = qobject_cast<QBoxLayout*>(rgNX->layout())) {
    box->setDirection(QBoxLayout::LeftToRight);
    box->setSpacing(12);
  }
  rgNX->setItems({QStringLiteral("Overview"), QStringLiteral("Details")});
  rgNX->setSelectedIndex(0);

  tabOrder({nxHTML, Button2, rgNX});

  connect(rgNX, &RadioGroup::SelectionChanged, this, &ReportPage::rgNX_SelectionChanged);
}

ReportPage::~ReportPage() {
  // A read holds the database until it ends.
  for (const auto& reading : m_readings) reading.wait();
}

void ReportPage::CreateNarvexCompact() {
  if (!Globals::nx) return;
  bool locked = false;
  nxHTML->showPage(NarvexReport::compact(*Globals::nx, &locked));
  if (locked) remakeWhenReadable();
}

void ReportPage::remakeWhenReadable() {
  if (std::exchange(m_waitingForReads, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    m_waitingForReads = false;
    // The report chosen now, of the project open now.
    refreshForHelp();
  });
}

void ReportPage::CreateNarvex() {
  if (!Globals::nx) return;
  std::erase_if(m_readings, [](const std::shared_future<NarvexReport::Parts>& reading) {
    return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // The project's own texts make a report that is read on the turn after it is made (see
  // HtmlView::showPage): the writer's texts in the database are read meanwhile too, on the
  // same thread, with what the report says of failed reads shown once they are read.
  if (Globals::db && ownTextsSize(*Globals::nx) >= HtmlView::kReadNextTurnFrom) {
    Db* db = Globals::db.get();
    // The page outlives the read (see ~ReportPage): what the read says is told on this thread,
    // unless the page went first.
    ReportPage* page = this;
    m_reading = std::async(std::launch::async, [db, model = detailsModel(*Globals::nx), page] {
                  HeldMessages held;
                  NarvexReport::Parts parts;
                  {
                    const Db::Use use(*db);
                    parts = NarvexReport::fullParts(*model, *db);
                  }
                  // A report a lock stopped says so itself, and is made again once reads get
                  // through.
                  if (parts.locked)
                    QMetaObject::invokeMethod(
                        page, [page] { page->remakeWhenReadable(); }, Qt::QueuedConnection);
                  else if (const QStringList messages = held.texts(); !messages.isEmpty())
                    QMetaObject::invokeMethod(
                        page,
                        [messages] {
                          for (const QString& message : messages) Dialogs::plain(message);
                        },
                        Qt::QueuedConnection);
                  return parts;
                }).share();
    m_readings.push_back(m_reading);
    mhtml.clear();
    m_parts.reset();
    nxHTML->showPage([reading = m_reading] { return reading.get().page(); });
    return;
  }
  m_reading = {};
  // Reading the report's parts is quick; putting the writer's long texts in takes long, and is
  // done on another thread for a large report (see HtmlView::showPage).
  NarvexReport::Parts parts = NarvexReport::fullParts(*Globals::nx);
  if (parts.locked) remakeWhenReadable();
  qsizetype size = parts.html.size();
  for (const auto& [at, text] : parts.texts) size += text.size();
  if (size < HtmlView::kReadNextTurnFrom) {
    setHtml(parts.page());
    return;
  }
  mhtml.clear();
  m_parts = std::move(parts);
  nxHTML->showPage([parts = *m_parts] { return parts.page(); });
}

QString ReportPage::html() const {
  if (m_reading.valid()) return m_reading.get().page();
  return m_parts ? m_parts->page() : mhtml;
}

void ReportPage::rgNX_SelectionChanged(int index) {
  // The details show the characters' texts: what was typed there goes in first.
  const QString unsaved = flushShown();
  if (index == 0)
    CreateNarvexCompact();
  else if (index == 1)
    CreateNarvex();
  if (!unsaved.isEmpty()) tellUnsaved(unsaved);
}

QString ReportPage::flushShown() const {
  if (rgNX->selectedIndex() == 0) return {};
  QStringList unsaved;
  if (m_detailsPanels) unsaved << PendingSave::flushBeforeStep(m_detailsPanels);
  // The characters are the open project's document's: told only when they wait.
  if (const ProjectDocument* document = OpenDocument::document();
      document && document->charactersWait()) {
    const QString fate = PendingSave::flushBeforeStep(document);
    if (document->charactersWait()) unsaved << fate;
  }
  unsaved.removeAll(QString());
  return unsaved.join(QStringLiteral("\n\n"));
}

void ReportPage::tellUnsaved(const QString& unsaved) {
  Globals::MsgBox(QStringLiteral("The report lacks what you typed"),
                  QStringLiteral("What you typed could not be saved, so the report shows what "
                                 "was saved before.\n\n") +
                      unsaved);
}

void ReportPage::setHtml(const QString& page) {
  m_reading = {};
  m_parts.reset();
  mhtml = page;
  nxHTML->showPage(page);
}

void ReportPage::refreshForHelp() {
  if (rgNX->selectedIndex() == 0)
    CreateNarvexCompact();
  else
    CreateNarvex();
}
