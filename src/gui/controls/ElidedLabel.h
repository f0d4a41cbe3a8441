#pragma once

#include <QLabel>

// A one-line label whose text, when wider than the label, is cut at a character boundary
// and ended with "…" instead of being clipped mid-letter. The text is laid out in its own
// direction, as a label lays out its text: a right-to-left text stands at the right and
// shows the ellipsis at its left end, where it is cut. Only as much of the text as the label
// can show is ever laid out, so a text of any length draws at once. Its text, size hint and
// every other property are a label's.
//
// With more lines than one (setLines) the text wraps between words onto at most that many
// lines, each of its line breaks starting a new one, and the last line shown ends with "…"
// where the rest is cut. The label is then as high as those lines, whatever its text, so that
// nothing around it moves when its text changes.
class ElidedLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ElidedLabel)
public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  // The text as it is drawn at the label's present width (its first line only where it
  // has several).
  QString shownText() const;
  // The most lines the text takes; 1 is the one-line label described above.
  void setLines(int lines);
  int lines() const { return m_lines; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QRect textRect() const;
  void paintLines(QPainter& painter) const;

  int m_lines = 1;
};
