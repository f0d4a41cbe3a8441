/*
 * Builds a popover at fixed positions, fills it from a result list and acts on the row the user
 * picks. DisplayStories stores the list, and lbStories_SelectionChanged then turns the picked row
 * into the synopsis text, the link address and the enabled state of the copy button. A press on
 * the link label arrives through the event filter and leads to the browser, while the button runs
 * the adoption and may emit NarvexAdopted. The list must be stored before a row can be picked,
 * since the selection code looks records up in it by row number.
 */
#include "gui/questions/wPopoverStoryExamples.h"

#include "core/app/AppConfig.h"
#include "core/app/WebLinks.h"
#include "core/document/ProjectDocument.h"
#include "core/questions/ExampleAdoption.h"
#include "core/questions/StoryExamples.h"
#include "gui/controls/Widgets.h"
#include "gui/document/OpenDocument.h"
#include "gui/placement/Anchors.h"
#include "gui/placement/ScreenFit.h"
#include "gui/text/SpellCheck.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariantMap>

wPopoverStoryExamples::wPopoverStoryExamples(QWidget* parent) : Popover(parent) {
  setWindowTitle(QStringLiteral("Story examples"));
  resize(600, 450);
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, QColor(0xFE, 0xFE, 0xB9));
  setPalette(back);

  // On a screen with less room the popover becomes smaller and its controls scroll.
  QWidget* page = ScreenFit::scrollingPage(this);

  // Made before its siblings because Qt stacks later children of one parent on top: created last,
  // this white frame would cover the list, the synopsis and the button.
  Rectangle1 = new QFrame(page);
  Rectangle1->setGeometry(20, 52, 560, 378);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setStyleSheet(
      QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid #A9A9A9; }"));

  lbStories = new QTreeWidget(page);
  lbStories->setGeometry(40, 88, 520, 183);
  lbStories->setObjectName(QStringLiteral("lbStories"));
  lbStories->setColumnCount(1);
  lbStories->setHeaderHidden(true);
  lbStories->setRootIsDecorated(false);
  lbStories->setSortingEnabled(false);
  lbStories->setSelectionMode(QAbstractItemView::SingleSelection);
  lbStories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbStories->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lbStories->setUniformRowHeights(true);
  lbStories->setStyleSheet(QStringLiteral("QTreeWidget::item { height: 25px; }"));

  taSynopsis = new QPlainTextEdit(page);
  taSynopsis->setGeometry(40, 305, 520, 73);
  taSynopsis->setObjectName(QStringLiteral("taSynopsis"));
  taSynopsis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  taSynopsis->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette area = taSynopsis->palette();
  area.setColor(QPalette::Base, Qt::white);
  area.setColor(QPalette::Text, Qt::black);
  taSynopsis->setPalette(area);
  SpellCheck::attach(taSynopsis);

  Label1 = Widgets::label(page, QStringLiteral("Label1"), QStringLiteral("Story synopsis"),
                          {40, 278, 100, 20}, Widgets::Weight::Bold, Widgets::Ink::Black);

  lblLinkTheory =
      Widgets::label(page, QStringLiteral("lblLinkTheory"), QStringLiteral("Visit the analysis!"),
                     {40, 390, 122, 20}, Widgets::Weight::Regular, Widgets::Ink::Black);
  lblLinkTheory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont linkFont = lblLinkTheory->font();
  linkFont.setUnderline(true);
  lblLinkTheory->setFont(linkFont);
  QPalette linkLook = lblLinkTheory->palette();
  linkLook.setColor(QPalette::WindowText, QColor(0x04, 0x33, 0xFF));
  lblLinkTheory->setPalette(linkLook);
  lblLinkTheory->setCursor(Qt::PointingHandCursor);
  lblLinkTheory->setVisible(false);

  Label2 = Widgets::label(page, QStringLiteral("Label2"), QStringLiteral("Stories"),
                          {40, 61, 100, 20}, Widgets::Weight::Bold, Widgets::Ink::Black);

  btnCopyNX = new QPushButton(QStringLiteral("Use complete narvex!"), page);
  btnCopyNX->setGeometry(380, 390, 180, 20);
  btnCopyNX->setObjectName(QStringLiteral("btnCopyNX"));
  btnCopyNX->setDefault(true);
  btnCopyNX->setEnabled(false);

  lblCaption = Widgets::label(page, QStringLiteral("lblCaption"),
                              QStringLiteral("Stories with this pattern for "), {20, 20, 560, 20},
                              Widgets::Weight::Bold, Widgets::Ink::Black);
  QFont captionFont = lblCaption->font();
  captionFont.setPointSize(16);
  lblCaption->setFont(captionFont);
  lblCaption->setMinimumHeight(24);
  lblCaption->setGeometry(20, 16, 560, 28);
  Widgets::growToText(lblCaption);

  Anchors::lock(lbStories, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  Anchors::lock(taSynopsis, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  Anchors::lock(lblLinkTheory, Qt::LeftEdge | Qt::BottomEdge);
  Anchors::lock(btnCopyNX, Qt::RightEdge | Qt::BottomEdge);

  connect(lbStories, &QTreeWidget::itemSelectionChanged, this,
          &wPopoverStoryExamples::lbStories_SelectionChanged);
  // A QLabel has no clicked signal, so the press is caught by eventFilter, which recognises the
  // label by its pointer.
  lblLinkTheory->installEventFilter(this);
  connect(btnCopyNX, &QPushButton::clicked, this, &wPopoverStoryExamples::btnCopyNX_Pressed);
}

// An empty list is accepted: value(0) then gives an empty caption, the loop adds no row, and the
// final reset leaves the link hidden and the button disabled.
void wPopoverStoryExamples::DisplayStories(const QVariantList& results) {
  arrStories = results;
  lbStories->clear();
  lblCaption->setText(results.value(0).toString());
  fitCaption();
  // Starts at 1 to step over the caption: a list of four elements makes three rows, with element 1
  // in row 0.
  for (qsizetype i = 1; i < results.size(); ++i) {
    const QVariantMap record = results.at(i).toMap();
    auto* row =
        new QTreeWidgetItem(lbStories, {record.value(QStringLiteral("Caption")).toString()});
    // The id travels with the row, so that btnCopyNX_Pressed can read it from the picked item
    // without going back to arrStories.
    row->setData(0, Qt::UserRole, record.value(QStringLiteral("id")).toLongLong());
  }
  lbStories->clearSelection();
  lbStories->setCurrentItem(nullptr);
  // Called directly because clearing a selection that is already empty emits no signal, and the
  // synopsis and link must be reset in that case too.
  lbStories_SelectionChanged();
  lbStories->setFocus();
}

void wPopoverStoryExamples::fitCaption() {
  // The caption is 16 points unless a long label would be cut off: then as large as fits.
  QFont font = lblCaption->font();
  // Each fit starts from 16 again, not from the size left by the last caption, so a short caption
  // after a long one gets its full size back.
  font.setPointSize(16);
  // Steps down one point at a time and stops at 9 even when the text is still wider than the
  // label, which keeps the loop finite.
  while (font.pointSize() > 9 &&
         QFontMetrics(font).horizontalAdvance(lblCaption->text()) > lblCaption->width())
    font.setPointSize(font.pointSize() - 1);
  lblCaption->setFont(font);
}

void wPopoverStoryExamples::lbStories_SelectionChanged() {
  const QList<QTreeWidgetItem*> picked = lbStories->selectedItems();
  if (picked.isEmpty()) {
    taSynopsis->clear();
    URLTheory.clear();
    m_detailPath.clear();
    lblLinkTheory->setVisible(false);
    btnCopyNX->setEnabled(false);
    return;
  }
  // The third row has index 2 and so reads element 3. An index past the end would give an empty
  // record, since value() does not fail there.
  const int r = lbStories->indexOfTopLevelItem(picked.first());
  const QVariantMap record = arrStories.value(r + 1).toMap();
  taSynopsis->setPlainText(record.value(QStringLiteral("Synopsis")).toString());
  m_detailPath = record.value(QStringLiteral("URL")).toString();
  // This joined text is what theoryAddress reports and what the click tests for emptiness; the
  // address that is opened is built separately from m_detailPath.
  URLTheory = AppConfig::value(AppConfig::Key::ExamplesBaseAddress) + m_detailPath;
  lblLinkTheory->setVisible(true);
  btnCopyNX->setEnabled(true);
}

bool wPopoverStoryExamples::lblLinkTheory_MouseDown(int /*x*/, int /*y*/) {
  // Only an http(s) address on the configured host reaches the browser.
  if (!URLTheory.isEmpty()) {
    // detailUrl may answer an empty address, and then the click does nothing.
    const QUrl url = StoryExamples::detailUrl(AppConfig::value(AppConfig::Key::ExamplesBaseAddress),
                                              m_detailPath);
    if (!url.isEmpty()) WebLinks::open(url);
  }
  return false;
}

// Returning true consumes the press, so the label itself never sees it. Other events go on to the
// base class, whose own filtering would be lost without that call.
bool wPopoverStoryExamples::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblLinkTheory && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    lblLinkTheory_MouseDown(int(press->position().x()), int(press->position().y()));
    return true;
  }
  return Popover::eventFilter(watched, event);
}

void wPopoverStoryExamples::btnCopyNX_Pressed() {
  const QList<QTreeWidgetItem*> picked = lbStories->selectedItems();
  if (picked.isEmpty()) return;
  // The id and caption are copied out before anything is stored or adopted, so the steps below no
  // longer depend on the row.
  const qint64 id = picked.first()->data(0, Qt::UserRole).toLongLong();
  const QString caption = picked.first()->text(0);
  // What waits in the project's document goes in first: the adoption writes the signposts
  // of its rows, which the document reads anew afterwards.
  OpenDocument::storeNow();
  const ExampleAdoption::Outcome outcome = ExampleAdoption::copyNarvex(id, caption);
  // Any other outcome leaves the document in place and emits nothing.
  if (outcome == ExampleAdoption::Outcome::Copied || outcome == ExampleAdoption::Outcome::Failed) {
    // A document that still has something waiting after storeNow is kept, since forgetting it
    // would drop that. Forgetting comes before the signal, so whoever reloads on it does not find
    // the old document; the signal goes out in either case.
    if (const ProjectDocument* document = OpenDocument::document(); document && !document->waits())
      ProjectDocument::forget();
    emit NarvexAdopted();
  }
}
