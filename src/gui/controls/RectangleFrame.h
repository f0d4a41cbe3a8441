#pragma once

#include <QColor>
#include <QWidget>

// A plain rectangle of the pages: a fill with a border one point wide and square corners,
// in fixed colours. It only encloses other controls.
class RectangleFrame final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(RectangleFrame)
public:
  RectangleFrame(const QColor& border, const QColor& fill, QWidget* parent);

  QColor borderColor() const { return m_border; }
  QColor fillColor() const { return m_fill; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_border;
  QColor m_fill;
};
