/*
 * Adds the copy strip to a page popover, locked to the bottom right corner, and hands it to the
 * base through m_strip.
 */
#include "gui/popover/wSPJInfo.h"

#include "gui/placement/Anchors.h"
#include "gui/popover/ctCallAI.h"

wSPJInfo::wSPJInfo(QWidget* parent) : PagePopover(parent, 343) {
  setObjectName(QStringLiteral("wSPJInfo"));
  ctCallAIEncoding = new ctCallAI(this);
  ctCallAIEncoding->setGeometry(372, 367, 208, 20);
  ctCallAIEncoding->setObjectName(QStringLiteral("ctCallAIEncoding"));
  // Replaces the white that the strip's own constructor set.
  QPalette p = ctCallAIEncoding->palette();
  p.setColor(QPalette::Window, QColor(0xFE, 0xFD, 0xC6));
  ctCallAIEncoding->setPalette(p);
  Anchors::lock(ctCallAIEncoding, Qt::RightEdge | Qt::BottomEdge);
  m_strip = ctCallAIEncoding;
}
