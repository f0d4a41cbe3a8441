#pragma once

#include <QLabel>

// One "..." label of the window's lblBigScreen array: it opens the text area beside it
// in the large text editor. It reports the pointer entering and leaving it and a press,
// each with its index in the array; the window handles them. Tab reaches it (its page puts it
// after its text area), a frame shows that it has the keyboard, and Space or Return presses it.
class BigScreenLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BigScreenLabel)
public:
  explicit BigScreenLabel(int index, QWidget* parent);

  int Index() const { return m_index; }

signals:
  void MouseEnter(int index);
  void MouseExit(int index);
  void MouseDown(int index);

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int m_index = 0;
};
