#include "gui/mainwindow/PageBuilder.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <iterator>
#include <utility>

namespace {
// The tabs of the later pages, in the order they are built.
constexpr int kPageOrder[] = {1, 2, 3, 9, 6, 7, 5, 8, 4};
constexpr int kLaterPages = int(std::size(kPageOrder));
// Should no paint come (a minimised window), the missing pages are built after this.
constexpr int kBuildWithoutPaintMs = 1000;
}  // namespace

PageBuilder::PageBuilder(QWidget* window, std::function<void()> prepare,
                         std::function<void(int)> makePage, std::function<void()> complete)
    : QObject(window), m_window(window), m_prepare(std::move(prepare)),
      m_makePage(std::move(makePage)), m_complete(std::move(complete)) {
  m_window->installEventFilter(this);
}

PageBuilder::~PageBuilder() = default;

bool PageBuilder::buildNext() {
  if (m_made >= kLaterPages) return false;
  m_makePage(kPageOrder[m_made]);
  ++m_made;
  return true;
}

void PageBuilder::buildAll() {
  if (m_done || m_building) return;
  m_prepare();
  m_building = true;
  while (buildNext()) {
  }
  m_complete();
  m_building = false;
  m_done = true;
  m_afterPaint = false;
}

void PageBuilder::buildStepwise() {
  if (m_done || m_stepping) return;
  m_stepping = true;
  QTimer::singleShot(0, this, [this] {
    m_stepping = false;
    if (m_done || m_building) return;
    if (m_made < kLaterPages) {
      buildNext();
      buildStepwise();
    } else {
      buildAll();
    }
  });
}

void PageBuilder::buildAfterFirstPaint() {
  if (m_done) return;
  m_afterPaint = true;
  QTimer::singleShot(kBuildWithoutPaintMs, this, &PageBuilder::buildStepwise);
}

bool PageBuilder::eventFilter(QObject* watched, QEvent* event) {
  // The first paint puts the window on the screen: the missing pages follow, one a turn of
  // the event loop, from the next turn on (not while painting).
  if (watched == m_window && event->type() == QEvent::Paint && m_afterPaint) {
    m_afterPaint = false;
    buildStepwise();
  }
  return QObject::eventFilter(watched, event);
}
