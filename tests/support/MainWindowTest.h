#pragma once

#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class wStart;

// The base of a test of the whole main window: a temporary folder for its database, a
// ProcessState for each test function, the dialogs recorded from the opening of the window
// to the end of the test case, and the window, closed with the database and the Globals at
// the end. A test opens the window in its initTestCase() with openWindow(), or makes
// m_messages and m_window itself; it adds no init() or cleanupTestCase(), and a cleanup() of its
// own (to put back what its cases change in the window) ends with MainWindowTest::cleanup().
class MainWindowTest : public QObject {
  Q_OBJECT
protected:
  // Records the dialogs from here on and opens the window as MainWindowFixture::open does,
  // over a new fixture catalogue of this file name in the temporary folder.
  bool openWindow(const QString& dbName);

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;

protected slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void cleanupTestCase();
};
