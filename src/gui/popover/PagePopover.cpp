/*
 * Builds a popover from a web view that stretches with it and a size grip in its corner, and
 * passes each assigned page to the view. The strip starts as null and is not created here, so
 * resizing and assigning a page both check for it.
 */
#include "gui/popover/PagePopover.h"

#include "gui/placement/Anchors.h"
#include "gui/popover/ctCallAI.h"
#include "gui/report/HtmlView.h"

#include <QSizeGrip>

PagePopover::PagePopover(QWidget* parent, int viewerHeight) : Popover(parent) {
  setWindowTitle(QStringLiteral("Your prompt"));
  resize(600, 400);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xFE, 0xFE, 0xB9));
  setPalette(p);

  viewer = new HtmlView(this);
  viewer->setGeometry(20, 12, 560, viewerHeight);
  viewer->setObjectName(QStringLiteral("viewer"));
  Anchors::lock(viewer, Anchors::All);

  // The popover has no frame: the grip lets the user resize it.
  auto* grip = new QSizeGrip(this);
  // 584 + 16 = 600 and 384 + 16 = 400, the corner of the size set above.
  grip->setGeometry(584, 384, 16, 16);
  grip->setObjectName(QStringLiteral("grip"));
  Anchors::lock(grip, Qt::RightEdge | Qt::BottomEdge);
}

void PagePopover::resizeEvent(QResizeEvent* event) {
  Popover::resizeEvent(event);
  // The anchors have placed the strip by now.
  if (m_strip && m_strip->x() < 0) m_strip->move(0, m_strip->y());
}

void PagePopover::setHtml(const QString& page) {
  mhtml = page;
  if (m_strip) m_strip->html = page;
  viewer->showPage(page);
}
