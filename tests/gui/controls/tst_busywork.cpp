// The display of long work on the window's thread: a busy pointer and a dialog that says what
// the work does, from its first step until the command ends; the windows painted at each step,
// nothing else run meanwhile, input given meanwhile dropped, and out of the way of a message.
// Run offscreen and on the test displays (tests.cmake).
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/XServerInput.h"
#include "support/XServerWindow.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"
#include "gui/controls/BusyWork.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

#include <xcb/xcb.h>

namespace {
// A window with a button in its corner, away from the dialog over its middle; counts its
// paints and the button's clicks.
class Window final : public QWidget {
public:
  Window() {
    setWindowTitle(QStringLiteral("Busy work"));
    // Kept from a window manager, which holds a press on a window back for its own bindings
    // and hands it on in its own time: the click comes to the program in the order the X
    // server sent it, before the marks that follow it (MarkWatch).
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    resize(700, 500);
    button = new QPushButton(QStringLiteral("Work"), this);
    button->setGeometry(20, 20, 120, 30);
    connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
  }
  QPushButton* button = nullptr;
  int clicks = 0;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The dialog of the work, when it shows.
QDialog* shownDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("BusyWork") && w->isVisible())
      return qobject_cast<QDialog*>(w);
  }
  return nullptr;
}

QString shownWhat() {
  const QDialog* dialog = shownDialog();
  const auto* what = dialog ? dialog->findChild<QLabel*>(QStringLiteral("lblBusyWhat")) : nullptr;
  return what ? what->text() : QString();
}

// Sees the X server tell the program of a mark on a window (XServerWindow::mark): all it
// sent before has come to the program by then.
class MarkWatch final : public QAbstractNativeEventFilter {
public:
  explicit MarkWatch(const QWidget* window) : m_window(quint32(window->winId())) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~MarkWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  Q_DISABLE_COPY_MOVE(MarkWatch)

  // Marks the window; marked() tells when the program has the mark.
  void mark() {
    m_seen = false;
    m_atom = XServerWindow::mark(m_window);
  }
  bool marked() const { return m_seen; }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
      const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
      if (change->window == m_window && change->atom == m_atom) m_seen = true;
    }
    return false;
  }

private:
  quint32 m_window = 0;
  quint32 m_atom = 0;
  bool m_seen = false;
};

bool busyPointer() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}
}  // namespace

class TestBusyWork : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void showsWhatTheWorkDoes();
  void stepsAsideForAMessage();
  void paintsButRunsNothingElse();
  void dialogStaysTillTheWorkEnds_data();
  void dialogStaysTillTheWorkEnds();
  void workWithinWorkShowsOnce();
  void barMovesAtEveryStep();
  void clickDuringTheWorkIsDropped_data();
  void clickDuringTheWorkIsDropped();

private:
  std::optional<ProcessState> m_state;
  std::optional<Window> m_window;
};

void TestBusyWork::init() {
  m_state.emplace();
  m_window.emplace();
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(&*m_window));
}

void TestBusyWork::cleanup() {
  m_window.reset();
  m_state.reset();
  QVERIFY(!QApplication::overrideCursor());
}

void TestBusyWork::showsWhatTheWorkDoes() {
  Busy::step(QStringLiteral("Nobody shows this"));
  {
    BusyWork busy(&*m_window);
    // Nothing shows before the work's first step.
    QVERIFY(!shownDialog());
    QVERIFY(!busyPointer());
    Busy::step(QStringLiteral("Reading the file ..."));
    QCOMPARE(shownWhat(), QStringLiteral("Reading the file ..."));
    QVERIFY(busyPointer());
    QDialog* dialog = shownDialog();
    QVERIFY(dialog->isModal());
    QVERIFY(m_window->frameGeometry().contains(dialog->geometry().center()));
    Busy::step(QStringLiteral("Adding the project ..."));
    QCOMPARE(shownDialog(), dialog);
    QCOMPARE(shownWhat(), QStringLiteral("Adding the project ..."));
  }
  QVERIFY(!shownDialog());
  QVERIFY(!busyPointer());
  QVERIFY(!Busy::display());
}

// The bar of the dialog moves a little at every step, also when the step says what the last
// one said (a long call that runs aside steps so): the display never stands still.
void TestBusyWork::barMovesAtEveryStep() {
  BusyWork busy(&*m_window);
  QImage last;
  for (int step = 0; step < 200; ++step) {
    Busy::step(QStringLiteral("Adding the project ..."));
    QWidget* bar = shownDialog()->findChild<QWidget*>(QStringLiteral("barBusyWork"));
    QVERIFY(bar);
    const QImage now = bar->grab().toImage();
    QVERIFY2(now != last, qPrintable(QString::number(step)));
    last = now;
  }
}

void TestBusyWork::stepsAsideForAMessage() {
  RecordingMessages messages;
  bool asideWhileShown = false;
  messages.onShow = [&](const RecordingMessages::Entry&) {
    asideWhileShown = !shownDialog() && !QApplication::overrideCursor();
  };
  BusyWork busy(&*m_window);
  Busy::step(QStringLiteral("Adding the project ..."));
  Dialogs::success(QStringLiteral("Success"), QString());
  QVERIFY(asideWhileShown);
  QVERIFY(!shownDialog());
  // The next step shows it again.
  Busy::step(QStringLiteral("Writing the export file ..."));
  QCOMPARE(shownWhat(), QStringLiteral("Writing the export file ..."));
  QVERIFY(busyPointer());
}

void TestBusyWork::paintsButRunsNothingElse() {
  BusyWork busy(&*m_window);
  Busy::step(QStringLiteral("Reading the project ..."));
  // A timer that is due (a save's pause among them) waits until the work is done.
  bool ran = false;
  QTimer::singleShot(1, [&ran] { ran = true; });
  QThread::msleep(20);
  const int paints = m_window->paints;
  m_window->update();
  Busy::step(QStringLiteral("Preparing the export file ..."));
  QVERIFY(m_window->paints > paints);
  QVERIFY(!ran);
  QTRY_VERIFY(ran);
}

void TestBusyWork::dialogStaysTillTheWorkEnds_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("close") << "close";
}

// The dialog offers no cancel: neither the Escape key nor the window's close button ends it
// while the work goes on.
void TestBusyWork::dialogStaysTillTheWorkEnds() {
  QFETCH(QString, how);
  BusyWork busy(&*m_window);
  Busy::step(QStringLiteral("Saving the project ..."));
  QDialog* dialog = shownDialog();
  QVERIFY(dialog);
  if (how == QLatin1String("Escape"))
    QTest::keyClick(dialog, Qt::Key_Escape);
  else
    dialog->close();
  QCoreApplication::processEvents();
  QCOMPARE(shownDialog(), dialog);
}

void TestBusyWork::workWithinWorkShowsOnce() {
  BusyWork outer(&*m_window);
  Busy::step(QStringLiteral("Saving the project ..."));
  {
    BusyWork inner(&*m_window);
    Busy::step(QStringLiteral("Writing the export file ..."));
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("BusyWork") && w->isVisible()) ++shown;
    QCOMPARE(shown, 1);
  }
  QCOMPARE(Busy::display(), &outer);
  QCOMPARE(shownWhat(), QStringLiteral("Writing the export file ..."));
}

void TestBusyWork::clickDuringTheWorkIsDropped_data() {
  QTest::addColumn<bool>("busy");
  // Without the display, the click waits and lands once the work is done: the command
  // would run a second time.
  QTest::newRow("plain work") << false;
  QTest::newRow("work with its display") << true;
}

// A click given while the window works comes to the program at the next step (or when the
// work ends): while the dialog shows, it is dropped. Only a display server queues a click
// that way, so this runs on the test displays.
void TestBusyWork::clickDuringTheWorkIsDropped() {
  QFETCH(bool, busy);
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !XServerInput::open())
    QSKIP("needs an X display");
  MarkWatch watch(&*m_window);
  std::optional<BusyWork> display;
  if (busy) display.emplace(&*m_window);
  Busy::step(QStringLiteral("Reading the file ..."));
  // The work goes on while the click comes: the program takes what the server sends, but no
  // input, until the server's mark after the click has come (a timer wakes the wait now and
  // then to look at the clock).
  const QPoint at = m_window->button->mapToGlobal(m_window->button->rect().center());
  XServerInput::movePointer(at.x(), at.y());
  XServerInput::button(1, true);
  XServerInput::button(1, false);
  XServerInput::send();
  watch.mark();
  QTimer wake;
  wake.start(20);
  const QDeadlineTimer deadline(10000);
  while (!watch.marked() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  QVERIFY2(watch.marked(), "the click did not come");
  QCOMPARE(m_window->clicks, 0);
  Busy::step(QStringLiteral("Adding the project ..."));
  display.reset();
  // The work is done: once a mark given now has come, the click has been handled or dropped.
  watch.mark();
  QTRY_VERIFY(watch.marked());
  QCOMPARE(m_window->clicks, busy ? 0 : 1);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestBusyWork test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_busywork.moc"
