/*
 * Shows help pages in a viewer and opens an editor on the entry behind them. A request given to
 * setD is stored and built into a page, which goes to the viewer through showPage or, while
 * m_holds is above zero, waits until the last Hold ends. setHtml bypasses both the request and the
 * holds. The editor gets the same shared request object, and its Updated signal leads back into
 * setD, which builds the page again.
 */
#include "gui/editors/ctHelp.h"

#include "gui/editors/dlgEdit.h"
#include "gui/placement/Anchors.h"
#include "gui/report/HtmlView.h"

#include "core/app/OsVersion.h"
#include "core/pages/HelpPage.h"
#include "core/pages/PageTemplate.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {
// Every help panel alive, for the holds that take them all.
std::vector<ctHelp*>& allPanels() {
  static std::vector<ctHelp*> panels;
  return panels;
}
}  // namespace

ctHelp::ctHelp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctHelp"));
  resize(390, 590);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);

  // The view ends above the button, so the button never covers a line of text.
  m_viewer = new HtmlView(this);
  m_viewer->setGeometry(0, 0, 390, 560);
  m_viewer->setObjectName(QStringLiteral("viewer"));
  Anchors::lock(m_viewer, Anchors::All);

  m_button1 = new QPushButton(QStringLiteral("Edit ..."), this);
  m_button1->setGeometry(290, 570, 80, 20);
  m_button1->setObjectName(QStringLiteral("Button1"));
  m_button1->setAutoDefault(false);
  m_button1->setDefault(false);
  m_button1->setVisible(false);
  Anchors::lock(m_button1, Qt::RightEdge | Qt::BottomEdge);

  connect(m_button1, &QPushButton::clicked, this, &ctHelp::Button1_Pressed);
  Button1_Opening();
  // The list holds raw pointers, so the destructor has to take this panel out again before a later
  // Hold walks it.
  allPanels().push_back(this);
}

ctHelp::~ctHelp() { std::erase(allPanels(), this); }

void ctHelp::setD(HelpRequestPtr request) {
  md = std::move(request);
  if (!md) return;
  QString page;
  if (!HelpPage::Build(*md, page)) return;
  if (m_holds > 0) {
    // Overwrites what was held before: of pages A, B and C built under one Hold, only C reaches
    // the viewer.
    m_heldPage = page;
    m_pageHeld = true;
    return;
  }
  showPage(page);
}

void ctHelp::prepareFonts() {
  static const QString letters = QStringLiteral("Narvex");
  QString content;
  for (const char* tag : {"h1", "h2", "h3", "p"})
    content += QStringLiteral("<%1>%2 <i>%2</i> <b>%2</b></%1>").arg(QLatin1String(tag), letters);
  content += QStringLiteral("<p class=\"small\">%1</p><ul><li>%1</li></ul>").arg(letters);
  QTextDocument sample;
  sample.setDefaultFont(m_viewer->document()->defaultFont());
  sample.setHtml(PageTemplate::FillPage(letters, content));
  sample.setTextWidth(m_viewer->width());
  QImage canvas(QSize(m_viewer->width(), 64), QImage::Format_ARGB32_Premultiplied);
  // Declared after canvas, so it is destroyed first: a painter must end before its image goes.
  QPainter painter(&canvas);
  sample.drawContents(&painter);
}

void ctHelp::setHtml(const QString& page) {
  mhtml = page;
  if (page.isEmpty()) return;
  // Newer than anything held back.
  m_pageHeld = false;
  m_heldPage.clear();
  showPage(page);
}

void ctHelp::showPage(const QString& page) {
  // Equal text is not enough: once the viewer has moved to another file, the page has to be loaded
  // again.
  if (page == m_shownPage && !m_shownFile.isEmpty() && m_viewer->pageFile() == m_shownFile) {
    // Loading the same page again would only bring the view back to its top.
    m_viewer->setTextCursor(QTextCursor(m_viewer->document()));
    m_viewer->horizontalScrollBar()->setValue(0);
    m_viewer->verticalScrollBar()->setValue(0);
    return;
  }
  m_shownFile = m_viewer->showPage(page);
  m_shownPage = page;
}

ctHelp::Hold::Hold(ctHelp* help) { hold(help); }

ctHelp::Hold::Hold() {
  for (ctHelp* help : allPanels()) hold(help);
}

void ctHelp::Hold::hold(ctHelp* help) {
  if (!help) return;
  ++help->m_holds;
  m_helps.emplace_back(help);
}

ctHelp::Hold::~Hold() {
  for (const QPointer<ctHelp>& help : m_helps) {
    // The order of the tests matters: a deleted panel is skipped before its count is touched, and
    // a held page is looked for only at zero. With two nested Holds the count goes from 2 to 1 and
    // nothing shows, then to 0 and the page does.
    if (!help || --help->m_holds > 0 || !help->m_pageHeld) continue;
    help->m_pageHeld = false;
    help->showPage(std::exchange(help->m_heldPage, QString()));
  }
}

void ctHelp::Button1_Opening() { m_button1->setVisible(true); }

void ctHelp::Button1_Pressed() {
  auto* editor = new dlgEdit(window());
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->setD(md);
  // The written entry is shown anew here, whoever holds this panel.
  connect(editor, &dlgEdit::Updated, this,
          [this](const HelpRequestPtr& request) { setD(request); });
  // exec() returns only after the editor has closed, so the connection above has to be made first.
  if (OsVersion::showEditorsModally())
    editor->exec();
  else
    editor->show();
}
