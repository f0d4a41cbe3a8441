#pragma once

#include <QScrollArea>

// Holds a page whose controls are placed at its design size and locked with Anchors.
// While the room is at least the page's least size (Anchors::leastSize) the page fills
// it and its locked controls stretch as usual; in less room the page keeps its least
// size and a scroll bar brings the rest into view. The area draws nothing of its own.
class PageScroll final : public QScrollArea {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PageScroll)
public:
  // Takes the page; the area and the page start at the page's present size.
  explicit PageScroll(QWidget* page, QWidget* parent = nullptr);

  // Gives area and page this size, as at their design size before the area is shown.
  void resizeBoth(QSize size);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void updateLeastSize();
};
