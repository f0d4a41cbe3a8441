#include "support/UserInput.h"

#include "gui/controls/SegmentedButton.h"
#include "support/XServerInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

bool UserInput::click(QWidget* w, QPoint at) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  return true;
}

bool UserInput::clickIndicator(QAbstractButton* b) {
  return click(b, QPoint(6, b ? b->height() / 2 : 0));
}

bool UserInput::clickTab(QTabWidget* tabs, int index) {
  return tabs && click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) &&
         tabs->currentIndex() == index;
}

bool UserInput::clickSegment(SegmentedButton* b, int index) {
  return b && click(b->segmentButton(index)) && b->selectedIndex() == index;
}

bool UserInput::clickRow(QTreeWidget* list, QTreeWidgetItem* item) {
  if (!list || !item) return false;
  list->scrollToItem(item);
  return click(list->viewport(), list->visualItemRect(item).center());
}

bool UserInput::clickCell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (!item) return false;
  table->scrollToItem(item);
  return click(table->viewport(), table->visualItemRect(item).center());
}

bool UserInput::chooseRow(QComboBox* box, int index) {
  if (!box || !box->isVisible() || !box->isEnabled()) return false;
  box->setFocus();
  for (int guard = 0; box->currentIndex() != index && guard < box->count(); ++guard)
    QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  return box->currentIndex() == index;
}

bool UserInput::type(QWidget* w, const QString& text) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  click(w);
  QTest::keySequence(w, QKeySequence::SelectAll);
  QTest::keyClick(w, Qt::Key_Delete);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(w, Qt::Key_Return);
    for (const QChar c : lines.at(i)) {
      // Letters beyond ASCII have no key of their own here: they come as the key's text.
      if (c.unicode() < 128)
        QTest::keyClick(w, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  return true;
}

namespace {
// What the display has delivered to the program's windows, counted by kind.
class Arrivals final : public QObject {
public:
  Arrivals() { qApp->installEventFilter(this); }
  ~Arrivals() override { qApp->removeEventFilter(this); }
  Arrivals(const Arrivals&) = delete;
  Arrivals& operator=(const Arrivals&) = delete;

  // Runs the event loop until n events of the kind have come, at most five seconds.
  bool waitFor(QEvent::Type type, int n) {
    return QTest::qWaitFor([this, type, n] { return m_counts.value(type) >= n; }, 5000);
  }

  // Runs the event loop until n keys have come, pressed and released, at most five seconds.
  // A key that closes the window it is pressed in (a menu's item by its letter) may have its
  // release come once that window is hidden: the toolkit drops it, and no window has it.
  bool waitForKeys(int n) {
    return QTest::qWaitFor(
        [this, n] {
          return m_counts.value(QEvent::KeyRelease) >= n ||
                 (m_counts.value(QEvent::KeyPress) >= n &&
                  (!m_pressedIn || !m_pressedIn->isVisible()));
        },
        5000);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A capital letter comes with a release of Shift too: only the typed keys count.
    if (watched->isWindowType() && event->spontaneous() && !isModifierRelease(event)) {
      ++m_counts[event->type()];
      if (event->type() == QEvent::KeyPress) m_pressedIn = static_cast<QWindow*>(watched);
    }
    return false;
  }

private:
  static bool isModifierRelease(const QEvent* event) {
    if (event->type() != QEvent::KeyRelease) return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
        return true;
      default:
        return false;
    }
  }

  QHash<int, int> m_counts;
  QPointer<QWindow> m_pressedIn;
};

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Waits, at most five seconds, until the server's keyboard is in a window of this program.
// A window manager can tell the program that a window has the keyboard and give the server's
// focus to it only a moment later (meanwhile it holds it in a window of its own): keys sent
// then go to the manager and are lost. (A popup takes the keys through a grab while the
// keyboard stays in its window's top-level window.)
// Past that the keys are sent all the same: where they go, the test finds.
void waitForTheKeyboard() {
  static_cast<void>(QTest::qWaitFor(
      [] {
        const unsigned long focus = XServerInput::focusWindow();
        const QWindowList windows = QGuiApplication::allWindows();
        return std::any_of(windows.cbegin(), windows.cend(), [focus](const QWindow* w) {
          // (winId() would make a window that has none yet.)
          return focus != 0 && w->handle() && w->winId() == focus;
        });
      },
      5000));
}
}  // namespace

bool UserInput::clickOnDisplay(QWidget* w, Press press, QPoint at) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  const QPoint point = at.isNull() ? w->rect().center() : at;
  if (!onX()) {
    QWindow* window = w->window()->windowHandle();
    if (!window) return false;
    const QPoint local = w->mapTo(w->window(), point);
    if (press == Press::Tap) {
      QTest::mouseClick(window, Qt::LeftButton, {}, local);
    } else {
      QTest::mousePress(window, Qt::LeftButton, {}, local);
      QTest::mouseRelease(window, Qt::LeftButton, {}, local);
    }
    return true;
  }
  if (!XServerInput::open()) return false;
  Arrivals arrivals;
  // A layout still to be done (a strip shown or taken away above the page) would move the
  // widget after its place was read: the press would land where it no longer stands.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QPointF global = QPointF(w->mapToGlobal(point)) * w->devicePixelRatioF();
  XServerInput::movePointer(qRound(global.x()), qRound(global.y()));
  XServerInput::button(1, true);
  XServerInput::send();
  if (press == Press::Tap) {
    // The release follows within a few milliseconds, whether the program has taken the press
    // or not: from one tap to the next the gap runs through 0, 4, 8 and 12 ms.
    static int taps = 0;
    QThread::usleep(static_cast<unsigned long>(taps++ % 4) * 4000);
  } else if (!arrivals.waitFor(QEvent::MouseButtonPress, 1)) {
    return false;
  }
  XServerInput::button(1, false);
  XServerInput::send();
  return arrivals.waitFor(QEvent::MouseButtonRelease, 1);
}

bool UserInput::typeOnDisplay(QWidget* window, const QString& text) {
  if (!onX()) {
    // The window that has the keyboard, as on X; the one given while none has.
    QWindow* handle = QGuiApplication::focusWindow();
    if (!handle && window) handle = window->window()->windowHandle();
    if (!handle) return false;
    for (const QChar c : text) {
      // As in type: a letter beyond ASCII comes as the key's text.
      if (c == QLatin1Char('\n'))
        QTest::keyClick(handle, Qt::Key_Return);
      else if (c.unicode() < 128)
        QTest::keyClick(handle, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
  }
  if (!XServerInput::open()) return false;
  waitForTheKeyboard();
  Arrivals arrivals;
  int keys = 0;
  for (const char32_t c : text.toUcs4()) {
    if (!XServerInput::typeCharacter(c)) return false;
    ++keys;
  }
  XServerInput::send();
  return arrivals.waitForKeys(keys);
}

bool UserInput::chordOnDisplay(QWidget* window, std::initializer_list<const char*> keys) {
  if (keys.size() == 0) return false;
  if (!onX()) {
    QWindow* handle = QGuiApplication::focusWindow();
    if (!handle && window) handle = window->window()->windowHandle();
    if (!handle) return false;
    Qt::KeyboardModifiers modifiers;
    for (const char* name : keys) {
      const QByteArray key(name);
      if (key.startsWith("Control_"))
        modifiers |= Qt::ControlModifier;
      else if (key.startsWith("Alt_"))
        modifiers |= Qt::AltModifier;
      else if (key.startsWith("Shift_"))
        modifiers |= Qt::ShiftModifier;
    }
    const QKeySequence last(QString::fromLatin1(*(keys.end() - 1)));
    if (last.isEmpty()) return false;
    QTest::keyClick(handle, last[0].key(), modifiers);
    return true;
  }
  if (!XServerInput::open()) return false;
  waitForTheKeyboard();
  Arrivals arrivals;
  if (!XServerInput::pressChord(keys)) return false;
  XServerInput::send();
  return arrivals.waitForKeys(1);
}

QTreeWidgetItem* UserInput::row(QTreeWidget* list, const QString& text, int column) {
  for (int i = 0; list && i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
  return nullptr;
}

QString UserInput::textOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->toPlainText();
  return {};
}
