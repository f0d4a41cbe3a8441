/*
 * Keeps child widgets at fixed distances from chosen edges of their parent. lock records a child's
 * geometry and gaps in the parent's single Anchors object; each resize places the children from
 * those records, so changes never add up.
 */
#include "gui/controls/Anchors.h"

#include <QEvent>

Anchors::Anchors(QWidget* parent) : QObject(parent), m_parent(parent) {
  setObjectName(QStringLiteral("Anchors"));
  parent->installEventFilter(this);
}

void Anchors::lock(QWidget* child, Qt::Edges edges) {
  QWidget* parent = child->parentWidget();
  if (!parent) return;
  auto* anchors =
      parent->findChild<Anchors*>(QStringLiteral("Anchors"), Qt::FindDirectChildrenOnly);
  if (!anchors) anchors = new Anchors(parent);
  const QRect g = child->geometry();
  // QRect::right() is left + width - 1, hence the extra 1: in a parent 500 wide, a child at 20
  // with width 460 has a right gap of 500 - 479 - 1 = 20.
  anchors->m_entries.push_back(
      Entry{child, edges, g, parent->width() - g.right() - 1, parent->height() - g.bottom() - 1});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_parent && event->type() == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}

void Anchors::place() {
  const int w = m_parent->width();
  const int h = m_parent->height();
  for (const Entry& e : m_entries) {
    if (!e.child) continue;
    QRect g = e.design;
    if (e.edges.testFlag(Qt::RightEdge)) {
      if (e.edges.testFlag(Qt::LeftEdge))
        g.setWidth(qMax(0, w - e.design.left() - e.right));
      else
        g.moveLeft(w - e.right - e.design.width());
    }
    if (e.edges.testFlag(Qt::BottomEdge)) {
      if (e.edges.testFlag(Qt::TopEdge))
        g.setHeight(qMax(0, h - e.design.top() - e.bottom));
      else
        g.moveTop(h - e.bottom - e.design.height());
    }
    e.child->setGeometry(g);
  }
}
