#pragma once

#include <QObject>

class QPushButton;
class QWidget;

// The default button of a main window: Return in a single-line field (which the field
// leaves unused) presses the default button nearest to the field, that is the first
// visible, enabled push button marked as default within the field's closest enclosing
// control that holds one. Multi-line text areas use Return themselves.
class ReturnKeyFilter final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ReturnKeyFilter)
public:
  static void install(QWidget* window);
  // The button Return in this widget presses, nullptr when there is none.
  static QPushButton* defaultButtonFor(QWidget* focus);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit ReturnKeyFilter(QWidget* window);
};
