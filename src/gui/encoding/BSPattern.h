#pragma once

#include <QWidget>

// The small square picture of a throughline's signpost order on an act card. The pointing
// hand shows over it; a press is reported to the owner, which explains the order.
class BSPattern final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BSPattern)
public:
  explicit BSPattern(QWidget* parent = nullptr);

  // The order text ("2-1-4-3"); setting it repaints at once, also when it is unchanged.
  QString pattern() const { return mpattern; }
  void setPattern(const QString& text);

  // Draws an order onto a painter over an area of the given width.
  static void DrawPattern(QPainter& painter, int width, const QString& text);

signals:
  // A mouse button went down on the canvas at x, y.
  void MouseDown(int x, int y);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString mpattern;
};
