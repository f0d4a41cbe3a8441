#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A window shown as a popover: frameless, anchored beside a control, closed by a click
// outside it, and kept on the screen. Facing codes: 0 below the anchor, 1 above it,
// 2 to its right, 3 to its left. A popover deletes itself when it closes; Escape closes it.
//
// The press outside that closes it goes on to what lies under the pointer, as if the
// popover had not been there: a field takes the focus, a button is pressed, a tab is
// chosen, whether press and release come apart or together (a touchpad's tap). The
// control that opened it does not keep the focus once it closes, so keys typed next never
// press it again.
class Popover : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(Popover)
public:
  explicit Popover(QWidget* parent = nullptr);

  // Shows the popover beside anchor on the side the facing code names, made no larger
  // than the available part of the anchor's screen. Where keepClear names widgets, the
  // popover covers none of what the writer sees of them when the screen has room for it
  // (see placeClear); only where it has none does it stand beside the anchor.
  void showPopover(QWidget* anchor, int facing, const QList<QWidget*>& keepClear = {});
  // The position the popover takes beside an anchor rectangle (global coordinates) on
  // a screen area.
  static QPoint placeBeside(const QRect& anchor, const QSize& size, int facing,
                            const QRect& screen);
  // Where a popover of the given size stands on a screen area without covering any of the
  // rectangles to keep clear (global coordinates): in the free room that shows most of it,
  // no larger than its size and at least kLeastClearSize; of such places one off the
  // anchor's window, and of those the one nearest to where placeBeside puts it. A null
  // rectangle where no free room holds kLeastClearSize.
  static QRect placeClear(const QRect& anchor, const QSize& size, int facing,
                          const QList<QRect>& keepClear, const QRect& window, const QRect& screen);
  // The least size a popover takes to stay clear of what the writer needs.
  static constexpr QSize kLeastClearSize{320, 160};

  // A popup closes as soon as another window shows. While a HoldOpen lives, the popover
  // stays where it is as a plain window, so a message raised from inside it leaves it
  // open with everything it shows; when the hold ends it is a popup again, closed by the
  // next click outside it. Holds may nest; the outermost one acts.
  class HoldOpen final {
  public:
    explicit HoldOpen(Popover* popover);
    ~HoldOpen();
    HoldOpen(const HoldOpen&) = delete;
    HoldOpen& operator=(const HoldOpen&) = delete;

  private:
    QPointer<Popover> m_popover;
    QPointer<QWidget> m_focus;
  };

signals:
  // The popover closes; openers attach their closing handler here.
  void Closing();

protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the popover, which has no close button of its own.
  void keyPressEvent(QKeyEvent* event) override;
  // A press outside closes the popover and goes on to what lies under the pointer.
  void mousePressEvent(QMouseEvent* event) override;

private:
  // Shows the popover again in place as the kind of window given (Qt::Popup or Qt::Tool).
  void showAs(Qt::WindowType kind);

  // The control the popover was opened from.
  QPointer<QWidget> m_opener;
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
