#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMenuBar;

// A window shown as a popover: frameless, anchored beside a control, closed by a click
// outside it, and kept on the screen. Facing codes: 0 below the anchor, 1 above it,
// 2 to its right, 3 to its left. A popover deletes itself when it closes.
//
// It takes no hold of the pointer: it closes when the program sees a press anywhere outside
// it, and that press and its release go on to where the writer pressed as the display
// delivers them, so a field takes the focus, a button is pressed once, a tab is chosen,
// whether press and release come apart or together (a touchpad's tap). A press on the
// control that opened it only closes it. While it shows it has the keys; Escape closes it,
// also where its window has taken the keys back. Its window's menu bar is used with it open,
// by a press or a key of the bar (Alt and the menu's letter): the menu drops down, its Edit
// items act on the popover's page, and Escape in the menu gives the keys back to the popover;
// keys the whole program answers (the quit key) work as anywhere. It closes as well when its window
// moves, is resized or changes state (minimised, maximised, restored), which the display server
// tells the program of without a press, and when the program loses the keys to another application:
// it never stays behind on the screen, away from its control. Closed by Escape or by the program,
// it gives the focus back to the control that opened it; closed by a press elsewhere, the focus is
// where that press put it, and never left on the opener, so keys typed next do not press the opener
// again.
class Popover : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(Popover)
public:
  explicit Popover(QWidget* parent = nullptr);

  // What a window shown beside a control leaves uncovered of the widgets around it (what the
  // writer sees of them): those in always in any case, those in rather too where the screen
  // has room for it.
  struct KeepClear {
    QList<QWidget*> always;
    QList<QWidget*> rather;
  };

  // Shows the popover beside anchor, as placeWindow places it, and gives it the keys.
  void showPopover(QWidget* anchor, int facing, const KeepClear& keepClear = {});
  // Places a top-level window that is about to show beside anchor on the side the facing code
  // names, made no larger than the available part of the anchor's screen. It keeps the
  // commands of the anchor's window (kWindowCommands) in view as if keepClear named them
  // always, and the window's menu bar and the tabs of its pages too; where it has nothing but
  // those bars to keep in view, it stands beside the anchor if that covers none of them. The
  // window covers none of those widgets where the screen has a room for it of kLeastClearSize
  // (see placeClear). Where it has none, the window covers none of the widgets in always, the
  // bars nor the anchor, shrunk into the room that shows most of it (at least
  // kLeastShrunkSize); where there is none of that, it may cover the widgets in always (the
  // page below its opener), then the window's commands too, then the menu bar, then the
  // anchor, but never the tabs of the pages; only where there is none of that either (a screen
  // too small for the tabs and the least size) does it stand beside the anchor whatever it
  // covers.
  static void placeWindow(QWidget* window, QWidget* anchor, int facing, const KeepClear& keepClear);
  // The position the popover takes beside an anchor rectangle (global coordinates) on
  // a screen area.
  static QPoint placeBeside(const QRect& anchor, const QSize& size, int facing,
                            const QRect& screen);
  // Where a popover of the given size stands on a screen area without covering any of the
  // rectangles to keep clear (global coordinates): in the free room that shows most of it,
  // no larger than its size and at least the least size given; of such places one off the
  // anchor's window, and of those the one nearest to where placeBeside puts it. A null
  // rectangle where no free room holds the least size.
  static QRect placeClear(const QRect& anchor, const QSize& size, int facing,
                          const QList<QRect>& keepClear, const QRect& window, const QRect& screen,
                          QSize least = kLeastClearSize);
  // The object names of the window's commands, which the writer presses next whatever a
  // popover shows: save (Insert! / Update!), Delete ... and Export ....
  // The room of the window's notice (the status bar's strip) counts among them: what it says
  // stays readable while a popover is open.
  static constexpr const char* kWindowCommands[] = {"btnAddUpdate", "btnDelete", "btnExport",
                                                    "noticeRoom"};
  // The least size a popover takes to stay clear of what the writer needs.
  static constexpr QSize kLeastClearSize{320, 160};
  // The least size it shrinks to in order to leave in view what the writer uses while
  // reading it.
  static constexpr QSize kLeastShrunkSize{200, 150};

  // The control whose press opened the popover, where that is not the anchor (a segment of
  // the segmented button the popover stands beside). showPopover takes the anchor.
  void setOpener(QWidget* opener) { m_opener = opener; }

  // The popover that shows for a control of the window, if one does.
  static Popover* shownOver(const QWidget* window);

signals:
  // The popover closes; openers attach their closing handler here.
  void Closing();

protected:
  // Watches the program's presses and keys, and the window it belongs to, while the popover
  // shows; Escape closes it, which has no close button of its own.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // The window the popover belongs to: the one that holds its control.
  QWidget* ownerWindow() const;
  // Its window's menu bar, where that shows.
  QMenuBar* ownerMenuBar() const;
  // Whether the widget is that bar, on it, or a menu that it dropped down.
  bool ofOwnerMenuBar(const QObject* watched) const;
  // Where the key opens a menu of its window's menu bar: opens that menu and answers true.
  bool openMenuOf(const QKeyEvent* key);
  // Closed by Escape: gives the keys back to its window first and closes once the window has
  // them, or after kHandBackMs when the window does not take them.
  void handBack();
  static constexpr int kHandBackMs = 500;

  // The control the popover was opened from.
  QPointer<QWidget> m_opener;
  // The widget whose press outside closed the popover; none while it is open, and none when
  // it closed otherwise.
  QPointer<QWidget> m_pressed;
  // Where the window it belongs to stood when it showed, and its size.
  QPoint m_windowAt;
  QSize m_windowSize;
  // Whether it closed as its window was minimised or another application took the keys.
  bool m_away = false;
  // Whether its window has been asked to take the keys back before it closes.
  bool m_handingBack = false;
};

// Where each opener of a prompt shows its popover: the height it sets (0: the window's
// own) and the facing code.
struct PopoverPlacement {
  int height = 0;
  int facing = 0;
};

namespace PopoverPlacements {
inline constexpr PopoverPlacement MainCharacterDynamics{0, 2};
inline constexpr PopoverPlacement OverallStoryDynamics{0, 2};
inline constexpr PopoverPlacement Throughlines{0, 2};
inline constexpr PopoverPlacement Character{0, 0};
inline constexpr PopoverPlacement ActSignpost{0, 1};
inline constexpr PopoverPlacement ActPlotSequence{0, 2};
inline constexpr PopoverPlacement ActSignpostAndPlotSequence{0, 2};
inline constexpr PopoverPlacement ActSignpostOrder{0, 3};
inline constexpr PopoverPlacement ActPattern{0, 3};  // a wPopover
inline constexpr PopoverPlacement Genre{350, 0};
inline constexpr PopoverPlacement SingleAudienceMember{350, 2};
inline constexpr PopoverPlacement AuthorRole{500, 2};
inline constexpr PopoverPlacement DoubleFactorProblem{0, 0};
inline constexpr PopoverPlacement NarrativeSpace{350, 2};
inline constexpr PopoverPlacement PointOfView{450, 0};
}  // namespace PopoverPlacements
