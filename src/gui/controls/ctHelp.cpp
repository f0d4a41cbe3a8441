/*
 * Shows a help page in a view that fills the panel, with an edit button lying over its corner. A
 * request given to setD() is turned into a page by HelpPage; the same request object goes to the
 * editor, whose Updated signal leads back into setD().
 */
#include "gui/controls/ctHelp.h"

#include "gui/controls/Anchors.h"
#include "gui/controls/HtmlView.h"
#include "gui/controls/dlgEdit.h"

#include "core/app/OsVersion.h"
#include "core/pages/HelpPage.h"

#include <QPushButton>

ctHelp::ctHelp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctHelp"));
  resize(390, 590);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);

  m_viewer = new HtmlView(this);
  m_viewer->setGeometry(0, 0, 390, 590);
  m_viewer->setObjectName(QStringLiteral("viewer"));
  Anchors::lock(m_viewer, Anchors::All);

  m_button1 = new QPushButton(QStringLiteral("Edit ..."), this);
  m_button1->setGeometry(290, 550, 80, 20);
  m_button1->setObjectName(QStringLiteral("Button1"));
  m_button1->setAutoDefault(false);
  m_button1->setDefault(false);
  m_button1->setVisible(false);
  m_button1->raise();
  Anchors::lock(m_button1, Qt::RightEdge | Qt::BottomEdge);
  // The button stays over the view's lower edge: the text ends above it.
  m_viewer->setBottomMargin(height() - m_button1->y() + 10);

  connect(m_button1, &QPushButton::clicked, this, &ctHelp::Button1_Pressed);
  Button1_Opening();
}

void ctHelp::setD(HelpRequestPtr request) {
  md = std::move(request);
  if (!md) return;
  QString page;
  // When no page can be built the old one stays in view, though md is already the new request.
  if (HelpPage::Build(*md, page)) m_viewer->showPage(page);
}

void ctHelp::setHtml(const QString& page) {
  mhtml = page;
  if (!page.isEmpty()) m_viewer->showPage(page);
}

void ctHelp::Button1_Opening() { m_button1->setVisible(true); }

void ctHelp::Button1_Pressed() {
  // The editor deletes itself on closing, so the pointer must not be used after exec() or show().
  auto* editor = new dlgEdit(window());
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->setD(md);
  // The written entry is shown anew here, whoever holds this panel.
  connect(editor, &dlgEdit::Updated, this,
          [this](const HelpRequestPtr& request) { setD(request); });
  if (OsVersion::showEditorsModally())
    editor->exec();
  else
    editor->show();
}
