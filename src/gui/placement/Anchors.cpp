#include "gui/placement/Anchors.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {
// A child of the parent as it was placed: its rectangle, the edges it is locked to and
// the parent's size at that time. A child that is not locked keeps its place.
struct Placed {
  QRect design;
  Qt::Edges edges;
  QSize parent;
  // The child's own least size, for a child that stretches along either side.
  QSize least;
};

int along(QSize size, Qt::Orientation o) {
  return o == Qt::Horizontal ? size.width() : size.height();
}
int startOf(const QRect& r, Qt::Orientation o) { return o == Qt::Horizontal ? r.left() : r.top(); }
int endOf(const QRect& r, Qt::Orientation o) {
  return o == Qt::Horizontal ? r.left() + r.width() : r.top() + r.height();
}
Qt::Edge startEdge(Qt::Orientation o) { return o == Qt::Horizontal ? Qt::LeftEdge : Qt::TopEdge; }
Qt::Edge endEdge(Qt::Orientation o) { return o == Qt::Horizontal ? Qt::RightEdge : Qt::BottomEdge; }

QList<const QWidget*> childWidgets(const QWidget* parent) {
  QList<const QWidget*> children;
  for (const QObject* o : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && !w->isWindow()) children << w;
  }
  return children;
}

// The height of a list's header row, where it shows one.
int headerHeight(const QAbstractItemView* view) {
  const QHeaderView* header = nullptr;
  if (const auto* tree = qobject_cast<const QTreeView*>(view))
    header = tree->header();
  else if (const auto* table = qobject_cast<const QTableView*>(view))
    header = table->horizontalHeader();
  return header && !header->isHidden() ? header->sizeHint().height() : 0;
}

// The height of a list's row as its delegate draws it, whether or not the list holds rows.
int rowHeight(const QAbstractItemView* view) {
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.font = view->font();
  option.fontMetrics = view->fontMetrics();
  option.text = QStringLiteral("Xg");
  option.features = QStyleOptionViewItem::HasDisplay;
  const int drawn = view->itemDelegate()->sizeHint(option, QModelIndex()).height();
  return std::max(drawn, view->fontMetrics().height());
}

// The least size of a child that stretches with its parent: what a layout or a tab
// panel needs, what the children of a plain container need, for a list room for its
// header and three rows, and for another control (a text area) room for two lines of its
// text; never less than its minimum size.
QSize leastOf(const QWidget* w) {
  QSize least;
  if (w->layout() || qobject_cast<const QTabWidget*>(w)) {
    least = w->minimumSizeHint();
  } else if (!qobject_cast<const QAbstractScrollArea*>(w) && !childWidgets(w).isEmpty()) {
    least = Anchors::leastSize(w);
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
    const int rows = headerHeight(view) + 3 * rowHeight(view) + 2 * view->frameWidth();
    least = QSize(rows, rows);
  } else {
    const auto* frame = qobject_cast<const QFrame*>(w);
    const int lines = 2 * w->fontMetrics().lineSpacing() + (frame ? 2 * frame->frameWidth() : 0);
    least = QSize(lines, lines);
  }
  return w->minimumSize().expandedTo(least);
}

int leastAlong(const std::vector<Placed>& placed, Qt::Orientation o) {
  int least = 0;
  for (const Placed& p : placed) {
    const int start = startOf(p.design, o);
    const int end = endOf(p.design, o);
    const int after = along(p.parent, o) - end;
    const bool toStart = p.edges.testFlag(startEdge(o));
    const bool toEnd = p.edges.testFlag(endEdge(o));
    if (toStart && toEnd)
      least = std::max(least, start + after + along(p.least, o));
    else if (toEnd)
      least = std::max(least, after + end - start);
    else
      least = std::max(least, end);
  }
  // A child that moves with the far edge stops at a sibling before it that stays.
  const Qt::Orientation across = o == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
  for (const Placed& moving : placed) {
    if (!moving.edges.testFlag(endEdge(o)) || moving.edges.testFlag(startEdge(o))) continue;
    for (const Placed& staying : placed) {
      if (staying.edges.testFlag(endEdge(o))) continue;
      const int gap = startOf(moving.design, o) - endOf(staying.design, o);
      const bool inLine = startOf(moving.design, across) < endOf(staying.design, across) &&
                          startOf(staying.design, across) < endOf(moving.design, across);
      if (gap >= 0 && inLine) least = std::max(least, along(moving.parent, o) - gap);
    }
  }
  return least;
}
}  // namespace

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
  // Locked again, the child keeps only its new lock.
  std::erase_if(anchors->m_entries, [child](const Entry& e) { return e.child == child; });
  const QRect g = child->geometry();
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

QSize Anchors::leastSize(const QWidget* parent) {
  const auto* anchors =
      parent->findChild<Anchors*>(QStringLiteral("Anchors"), Qt::FindDirectChildrenOnly);
  std::vector<Placed> placed;
  for (const QWidget* child : childWidgets(parent)) {
    Placed p{child->geometry(), Qt::LeftEdge | Qt::TopEdge, parent->size(), QSize()};
    if (anchors) {
      for (const Entry& e : anchors->m_entries) {
        if (e.child != child) continue;
        p.design = e.design;
        p.edges = e.edges;
        p.parent = QSize(e.design.right() + 1 + e.right, e.design.bottom() + 1 + e.bottom);
        break;
      }
    }
    // Worked out once for both sides: a nested container would otherwise be measured
    // again for each side at every level above it.
    const bool stretches = (p.edges.testFlag(Qt::LeftEdge) && p.edges.testFlag(Qt::RightEdge)) ||
                           (p.edges.testFlag(Qt::TopEdge) && p.edges.testFlag(Qt::BottomEdge));
    if (stretches) p.least = leastOf(child);
    placed.push_back(p);
  }
  return {leastAlong(placed, Qt::Horizontal), leastAlong(placed, Qt::Vertical)};
}
