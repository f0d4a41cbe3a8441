#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// Locks child widgets to edges of their parent: on every resize of the parent a locked
// child keeps its distance to each edge it is locked to. A child locked to two opposite
// edges stretches with the parent; locked to one it keeps its size and moves with it.
// The distances are taken from the geometry of child and parent at the time of locking,
// so build the parent at its design size first. Locking a child again replaces its lock.
class Anchors final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(Anchors)
public:
  static void lock(QWidget* child, Qt::Edges edges);

  // The least size of the parent at which each of its children is whole and inside it:
  // a child locked to two opposite edges keeps its own least size (what its layout
  // needs, for a container without a layout the least size of its children, for a list
  // room for its header and three rows, for another control room for two lines of text),
  // one that moves with the right or bottom edge does not run into a sibling before it that
  // stays in place, and a child that is not locked keeps its place.
  static QSize leastSize(const QWidget* parent);

  static constexpr Qt::Edges All = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit Anchors(QWidget* parent);
  void place();

  struct Entry {
    QPointer<QWidget> child;
    Qt::Edges edges;
    QRect design;
    int right = 0;
    int bottom = 0;
  };
  QWidget* m_parent = nullptr;
  std::vector<Entry> m_entries;
};
