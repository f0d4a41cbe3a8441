#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;
class QWindow;

// Keeps a top-level window within the part of its screen that windows may take: the
// screen's available geometry (the screen without its panels and docks, in logical pixels,
// so at the screen's scaling, and whole in the device pixels of a fractional scaling), less
// the frame the window system draws around the window.
// The window asks for its size and its least size only as far as that room allows; where
// the screen has the room they stay as designed and nothing changes. When the window moves
// to another screen, or its screen changes size or scaling, the rule applies again: a
// window that no longer lies within its room is made to fit and moved inside; so too when
// the window leaves the maximised state and when its frame becomes known.
class ScreenFit final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ScreenFit)
public:
  enum class Sizing { Resizable, Fixed };

  // Fits the window (not shown yet) from now on: it opens with the given size, centred on
  // its screen, and keeps the given least size; a Fixed window keeps to its size. Each as
  // far as the room allows. The fit belongs to the window.
  static ScreenFit* attach(QWidget* window, QSize size, QSize least, Sizing sizing);

  // For a window whose controls keep a fixed design place: a page of the window's present
  // size, held by a scroll area that fills the window. Place the controls on the page; in
  // less room than they need, the page scrolls instead of being cut.
  static QWidget* scrollingPage(QWidget* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  ScreenFit(QWidget* window, QSize size, QSize least, Sizing sizing);
  // The screen of a window; for one not shown yet the screen it will open on: that of the
  // window it belongs to, else of the active window, else the primary screen.
  static QScreen* screenOf(const QWidget* window);
  // The frame the window system draws around the window: as reported once the window has
  // shown; before that a generous guess for a window with a title bar, which at worst makes
  // the window ask for a little less until its frame is known.
  static QMargins frameOf(const QWidget* window);
  // Where the window itself (without its frame) may lie: the screen's available geometry
  // less the frame.
  static QRect room(const QWidget* window);
  static QRect room(const QWidget* window, const QMargins& frame);
  // Maximised or full screen: the window system places the window itself.
  bool placedBySystem() const;
  // The size and the least size the room allows.
  void limit(const QRect& room);
  // Opening size, centred in the room.
  void placeCentred(const QRect& room);
  // Applies the rule now: the least (or fixed) size as far as the room allows, and a shown
  // window that does not lie within its room is made to fit and moved inside.
  void refit();
  // Refits now and checks each new place of the window for a moment after.
  void settle();
  // Refits once the event at hand has been handled.
  void refitSoon();
  void watchWindow();
  void watchScreen();

  QPointer<QWidget> m_window;
  QSize m_size;
  QSize m_least;
  Sizing m_sizing;
  bool m_shown = false;
  bool m_pending = false;
  QElapsedTimer m_settling;
  // The frame last asked for; before that, the guess for a window not shown yet.
  QMargins m_frame;
  // Where the window was put when it opened.
  QRect m_opened;
  QPointer<QWindow> m_handle;
  QPointer<QScreen> m_screen;
  QList<QMetaObject::Connection> m_screenLinks;
};
