#include "gui/controls/BusyWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Paint events, and input that the dialog's modality drops for the windows it blocks; no
// timer runs, so that nothing else starts in the midst of the work.
constexpr QEventLoop::ProcessEventsFlags kPaintOnly = QEventLoop::X11ExcludeTimers;
// The display server answers a window's showing in its own time: the dialog is waited for
// so long at most.
constexpr int kShowWaitMs = 500;

// A bar that shows the work going on: a block runs to and fro along it, a little further at
// each step of the work. The toolkit's own busy bar moves on timers, which wait while the
// work runs.
class WorkBar final : public QWidget {
public:
  explicit WorkBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("barBusyWork"));
    setMinimumHeight(fontMetrics().height() + 6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void advance() {
    ++m_steps;
    update();
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QStyleOptionProgressBar groove;
    groove.initFrom(this);
    style()->drawControl(QStyle::CE_ProgressBarGroove, &groove, &painter, this);
    // Back and forth over the room the block leaves, kStride pixels a step.
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const int block = std::max(1, inside.width() / 4);
    const int turn = std::max(1, (inside.width() - block) / kStride);
    const int step = m_steps % (2 * turn);
    const int x = kStride * (step <= turn ? step : 2 * turn - step);
    painter.fillRect(QRect(inside.left() + x, inside.top(), block, inside.height()),
                     palette().highlight());
  }

private:
  static constexpr int kStride = 6;
  int m_steps = 0;
};

// What the work does, over a bar that shows it is working. No button: the Escape key and
// the window's close button do nothing.
class BusyDialog final : public QDialog {
public:
  explicit BusyDialog(QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("BusyWork"));
    setWindowTitle(QStringLiteral("Narvex"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    what = new QLabel(this);
    what->setObjectName(QStringLiteral("lblBusyWhat"));
    what->setMinimumWidth(320);
    bar = new WorkBar(this);
    layout->addWidget(what);
    layout->addWidget(bar);
  }
  void reject() override {}

  QLabel* what = nullptr;
  WorkBar* bar = nullptr;
  bool painted = false;

protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  void paintEvent(QPaintEvent* event) override {
    painted = true;
    QDialog::paintEvent(event);
  }
};
}  // namespace

BusyWork::BusyWork(QWidget* window) : m_window(window), m_previous(Busy::display()) {
  // Work within work shows in the outer display.
  if (!m_previous) Busy::install(this);
}

BusyWork::~BusyWork() {
  // The clicks and keys given since the last step are dropped while the windows are still
  // blocked. What the work put off until its end runs now, a message among it shown as in
  // any step.
  if (m_dialog && m_dialog->isVisible()) paint();
  if (!m_previous) Busy::install(nullptr);
  delete m_dialog;
  if (m_busyPointer) QApplication::restoreOverrideCursor();
  // The keys go back to the window whose command worked, where they were before the dialog
  // took them: a window manager may give them to no window when the dialog goes.
  if (m_keysBack && m_window && m_window->window()->isVisible())
    m_window->window()->activateWindow();
}

void BusyWork::step(const QString& what) {
  if (!m_busyPointer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busyPointer = true;
  }
  auto* dialog = static_cast<BusyDialog*>(m_dialog.data());
  if (!dialog) {
    dialog = new BusyDialog(m_window ? m_window->window() : nullptr);
    m_dialog = dialog;
  }
  dialog->what->setText(what);
  dialog->bar->advance();
  if (!dialog->isVisible()) {
    if (m_window && m_window->window()->isActiveWindow()) m_keysBack = true;
    dialog->adjustSize();
    if (m_window) dialog->move(m_window->window()->geometry().center() - dialog->rect().center());
    dialog->painted = false;
    dialog->show();
    QElapsedTimer waited;
    waited.start();
    while (!dialog->painted && waited.elapsed() < kShowWaitMs) {
      QCoreApplication::processEvents(kPaintOnly);
      if (!dialog->painted) QThread::msleep(2);
    }
  }
  paint();
}

void BusyWork::stepAside() {
  if (m_dialog) m_dialog->hide();
  if (m_busyPointer) QApplication::restoreOverrideCursor();
  m_busyPointer = false;
}

void BusyWork::paint() { QCoreApplication::processEvents(kPaintOnly); }
