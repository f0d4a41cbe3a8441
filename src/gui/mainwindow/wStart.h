#pragma once

#include <QMainWindow>

class QLabel;
class ctHelp;
class ctEncDecDB;

// The main window. Created once, on first use, through instance().
class wStart final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wStart)
public:
  static wStart* instance();
  // True when the window has been created (without creating it).
  static bool exists();

  // Makes the window visible and brings it to the front.
  void Show();

  QLabel* cnvLogo = nullptr;
  QLabel* lblVersion = nullptr;
  // The help panel at the right edge of the window.
  ctHelp* ctHTML = nullptr;
  // The hidden database maintenance panel; never made visible.
  ctEncDecDB* ctEncDecDB1 = nullptr;

private:
  wStart();
  void ctEncDecDB1_Opening() {}
};
