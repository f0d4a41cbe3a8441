#include "gui/placement/PageScroll.h"

#include "gui/placement/Anchors.h"

PageScroll::PageScroll(QWidget* page, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // The page's controls take the focus, the area itself is no stop on the way.
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const QSize size = page->size();
  setWidget(page);
  // The page and the area show what lies behind them, as a plain page would.
  viewport()->setAutoFillBackground(false);
  page->setAutoFillBackground(false);
  resizeBoth(size);
}

void PageScroll::resizeBoth(QSize size) {
  resize(size);
  // Hidden, the area lays out neither its view nor its page: both take the whole room
  // now, as they will when shown in it, and the page's controls are placed against it.
  const QRect room(QPoint(0, 0), size);
  viewport()->setGeometry(room);
  if (widget()) widget()->setGeometry(room);
}

void PageScroll::resizeEvent(QResizeEvent* event) {
  updateLeastSize();
  QScrollArea::resizeEvent(event);
}

void PageScroll::showEvent(QShowEvent* event) {
  updateLeastSize();
  QScrollArea::showEvent(event);
}

void PageScroll::updateLeastSize() {
  if (QWidget* page = widget()) page->setMinimumSize(Anchors::leastSize(page));
}
