#pragma once

#include <QWidget>

#include <optional>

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
  // Starts the update check's transfer before the start window exists, so that its
  // time-out runs while the rest of the opening goes on; the window takes it over when
  // it opens. Does nothing when a transfer was started already.
  static void startUpdateCheck();
  // Deletes the start window, if one is left, and ends the update check's transfer, whether
  // the window took it over or not.
  static void destroy();

  QLabel* cnvLogo = nullptr;
  QGroupBox* gbDB = nullptr;
  QLineEdit* txtDBVersion = nullptr;
  QPushButton* Button1 = nullptr;

  // The hidden schema-version tool: writes the typed number as the database's
  // user_version.
  void Button1_Pressed();
  // Runs once, when the window is first shown: hides the group, sets the height and
  // starts the update check.
  void Event_Opening();
  // Quits the application while CloseApp is set.
  void Event_Closing();

  bool closeApp() const { return CloseApp; }

signals:
  // The hand-off: the owner opens the main window. Emitted once, before the start window
  // closes.
  void OpenMainWindow();
  // The window has been painted and the update check has not ended yet: the owner may
  // build the main window meanwhile, unseen. Emitted at most once, before OpenMainWindow.
  void PrepareMainWindow();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  wLogin();
  // Starts the update check's transfer; its result arrives in updateChecked.
  void CheckForUpdate();
  void updateChecked(bool found, const QString& published);
  void markPainted();
  // Once the window is painted and the transfer has ended: asks about a differing
  // version; quits when the user goes to the download page, else hands over.
  void finishOpening();
  void handOff();

  // While set, closing this window quits the application.
  bool CloseApp = true;
  bool m_opened = false;
  bool m_painted = false;
  bool m_finished = false;
  UpdateCheckTask* m_update = nullptr;
  // Set when the transfer has ended: the published version, or nullopt inside when none.
  std::optional<std::optional<QString>> m_published;
};
