/*
 * Sets up and tears down the window of a test case: the recorder exists before the window opens
 * and outlives it.
 */
#include "support/MainWindowTest.h"

#include "core/app/Globals.h"
#include "gui/mainwindow/wStart.h"
#include "support/MainWindowFixture.h"

bool MainWindowTest::openWindow(const QString& dbName) {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(dbName));
  return m_window != nullptr;
}

void MainWindowTest::cleanupTestCase() {
  delete m_window;
  m_window = nullptr;
  m_messages.reset();
  Globals::reset();
}
