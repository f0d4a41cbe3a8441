#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpdateCheckTask;

// The start window: shows the logo while the update check runs (on a worker thread, so
// the window stays painted and responsive), then records the start of the run, asks its
// owner to open the main window (OpenMainWindow) and closes itself. Carries a hidden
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

signals:
  // The hand-off: the owner opens the main window. Emitted once, before the start window
  // closes.
  void OpenMainWindow();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  wLogin();
  // Starts the update check; its result arrives in updateChecked.
  void CheckForUpdate();
  // Asks about a differing version; quits when the user goes to the download page,
  // else hands over to the main window.
  void updateChecked(bool found, const QString& published);
  void handOff();

  // While set, closing this window quits the application.
  bool CloseApp = true;
  bool m_opened = false;
  UpdateCheckTask* m_update = nullptr;
};
