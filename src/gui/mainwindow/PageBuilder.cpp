#include "gui/mainwindow/PageBuilder.h"

#include <QApplication>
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

// Until the pages stand: the first key, button, wheel or drop anywhere in the application
// builds them before it is handled.
class InputGuard final : public QObject {
public:
  explicit InputGuard(std::function<void()> build) : m_build(std::move(build)) {}

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::Drop:
      case QEvent::TouchBegin:
        m_build();
        break;
      default:
        break;
    }
    return false;
  }

private:
  std::function<void()> m_build;
};
}  // namespace

PageBuilder::PageBuilder(QWidget* window, std::function<void()> prepare,
                         std::function<void(int)> makePage, std::function<void()> complete)
    : QObject(window), m_window(window), m_prepare(std::move(prepare)),
      m_makePage(std::move(makePage)), m_complete(std::move(complete)) {
  m_window->installEventFilter(this);
}

PageBuilder::~PageBuilder() { guardInput(false); }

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
  guardInput(false);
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
  guardInput(true);
  QTimer::singleShot(kBuildWithoutPaintMs, this, &PageBuilder::buildAll);
}

void PageBuilder::guardInput(bool on) {
  if (on && !m_inputGuard) {
    m_inputGuard = std::make_unique<InputGuard>([this] { buildAll(); });
    qApp->installEventFilter(m_inputGuard.get());
  } else if (!on && m_inputGuard) {
    qApp->removeEventFilter(m_inputGuard.get());
    m_inputGuard.reset();
  }
}

bool PageBuilder::eventFilter(QObject* watched, QEvent* event) {
  // The first paint puts the window on the screen: the missing pages follow at once, on
  // the next turn of the event loop (not while painting).
  if (watched == m_window && event->type() == QEvent::Paint && m_afterPaint) {
    m_afterPaint = false;
    QTimer::singleShot(0, this, &PageBuilder::buildAll);
  }
  return QObject::eventFilter(watched, event);
}
