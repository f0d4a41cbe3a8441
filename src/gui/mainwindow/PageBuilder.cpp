#include "gui/mainwindow/PageBuilder.h"

#include <QCoreApplication>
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

PageBuilder::~PageBuilder() {
  if (m_pause) QCoreApplication::instance()->removeEventFilter(this);
}

bool PageBuilder::buildNext() {
  if (m_made >= kLaterPages) return false;
  m_makePage(kPageOrder[m_made]);
  ++m_made;
  return true;
}

void PageBuilder::buildAll() {
  if (m_done || m_building) return;
  if (m_pause) {
    m_pause->stop();
    QCoreApplication::instance()->removeEventFilter(this);
  }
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
  QTimer::singleShot(kBuildWithoutPaintMs, this, [this] {
    if (!m_afterPaint) return;
    m_afterPaint = false;
    buildInPauses();
  });
}

void PageBuilder::buildInPauses() {
  if (m_done || m_pause) return;
  m_pause = new QTimer(this);
  m_pause->setSingleShot(true);
  // A pause is never cut short (a coarse timer may end up to a twentieth early).
  m_pause->setTimerType(Qt::PreciseTimer);
  connect(m_pause, &QTimer::timeout, this, &PageBuilder::pauseEnded);
  // Every input of the program passes here while the pages wait, whichever window it is for.
  QCoreApplication::instance()->installEventFilter(this);
  m_pause->start(kPauseMs);
}

void PageBuilder::pauseEnded() {
  if (m_done || m_building) return;
  if (m_made < kLaterPages) {
    buildNext();
    // The next page on the next turn, unless the writer comes first.
    m_pause->start(0);
  } else {
    buildAll();
  }
}

bool PageBuilder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint:
      // The first paint puts the window on the screen: the missing pages follow in the
      // writer's pauses (not while painting).
      if (watched == m_window && m_afterPaint) {
        m_afterPaint = false;
        buildInPauses();
      }
      break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
      if (m_pause && !m_done) m_pause->start(kPauseMs);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
