#pragma once

#include <QLabel>

// The "X" label that closes the editor windows: centred, grey, and pressed with a mouse
// button down on it (the label takes no further events of that press).
class CloseMark final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CloseMark)
public:
  explicit CloseMark(QWidget* parent);

signals:
  void MouseDown();

protected:
  void mousePressEvent(QMouseEvent* event) override;
};
