#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The start window: shows the logo while the update check runs, then records the
// start of the run, opens the main window and closes itself. Carries a hidden
// developer group that writes the local database's schema version.
class wLogin final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wLogin)
public:
  // The one start window, created on first use.
  static wLogin* instance();

  QLabel* cnvLogo = nullptr;
  QGroupBox* gbDB = nullptr;
  QLineEdit* txtDBVersion = nullptr;
  QPushButton* Button1 = nullptr;

  // The hidden schema-version tool: writes the typed number as the database's
  // user_version.
  void Button1_Pressed();
  // Runs once, when the window is first shown (from the event loop).
  void Event_Opening();
  // Quits the application while CloseApp is set.
  void Event_Closing();

  bool closeApp() const { return CloseApp; }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  wLogin();
  // True when the user chose to download the new version and the application quits.
  bool CheckForUpdate();

  // While set, closing this window quits the application.
  bool CloseApp = true;
  bool m_opened = false;
};
