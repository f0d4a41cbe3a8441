#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QToolButton;

// A row of checkable segments of which at most one is selected. Selecting from code
// (setSelectedIndex) emits nothing; a press by the user selects the segment and emits
// Pressed(index). Each segment is either as wide as given or shares the width that the
// fixed segments leave. The selected segment is drawn in the highlight colours.
class SegmentedButton : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SegmentedButton)
public:
  explicit SegmentedButton(QWidget* parent = nullptr);
  ~SegmentedButton() override;

  // Replaces all segments by new ones with these captions (shared widths).
  void setSegments(const QStringList& captions);
  // Appends a segment; width 0 shares the free width with the other such segments.
  void addSegment(const QString& caption, int width = 0);
  int segmentCount() const { return static_cast<int>(m_segments.size()); }
  QString segmentCaption(int index) const;
  void setSegmentCaption(int index, const QString& caption);
  int segmentWidth(int index) const;
  void setSegmentWidth(int index, int width);
  // The button of a segment (nullptr outside 0..segmentCount()-1).
  QToolButton* segmentButton(int index) const;

  // The selected segment, -1 when none is.
  int selectedIndex() const;
  // Selects a segment without emitting; -1 (or any index outside the segments) clears.
  void setSelectedIndex(int index);
  bool isSegmentSelected(int index) const;

  QSize sizeHint() const override;

signals:
  // The user pressed the segment with this 0-based index.
  void Pressed(int index);

protected:
  // Runs for every press by the user after the segment is selected; emits Pressed.
  // Subclasses that act on a press do so here and then call the base.
  virtual void handlePress(int index);
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The keyboard, for a control that Tab skips but a label's shortcut reaches (a buddy): the
  // focus goes on to the segment chosen, else the first; the arrows move it among the
  // segments and Space presses the one that has it.
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Segment {
    QToolButton* button = nullptr;
    int width = 0;
  };
  void placeSegments();
  // Gives the keyboard to the next segment that takes presses, step +1 or -1 from from.
  void focusSegment(int from, int step);

  void fitCaption(QToolButton* button, int width);
  void showSelection(QToolButton* button);
  std::vector<Segment> m_segments;
};
