#pragma once

#include <QWidget>

class QLabel;

// The start window: the logo while the update check runs, then the hand-off to the
// main window.
class wLogin final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wLogin)
public:
  static wLogin* instance();

  // While set, closing this window quits the application.
  bool CloseApp = true;
  QLabel* cnvLogo = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  wLogin();
  void Opening();
  bool m_opened = false;
};
