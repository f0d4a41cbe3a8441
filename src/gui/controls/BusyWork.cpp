#include "gui/controls/BusyWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Paint events, and input that the dialog's modality drops for the windows it blocks; no
// timer runs, so that nothing else starts in the midst of the work.
constexpr QEventLoop::ProcessEventsFlags kPaintOnly = QEventLoop::X11ExcludeTimers;
// The display server answers a window's showing in its own time: the dialog is waited for
// so long at most.
constexpr int kShowWaitMs = 500;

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
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(what);
    layout->addWidget(bar);
  }
  void reject() override {}

  QLabel* what = nullptr;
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
  if (!dialog->isVisible()) {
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
