// Closing the main window ends the run: the event loop returns 0, the application's closing
// runs once (the database is closed), the one window is gone, and what was typed into the
// story data but not saved is neither saved nor asked about, while what was typed into a
// panel that stores its fields itself, and was not written yet, is written.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "gui/app/App.h"
#include "gui/controls/TabPanel.h"
#include "gui/controls/nxTextField.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

class TestWStartQuit : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void closingTheWindowQuits();

private:
  std::optional<ProcessState> m_state;
};

void TestWStartQuit::closingTheWindowQuits() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quit.db"));
  const QByteArray key("quit-key");
  RecordingMessages messages;
  QStringList log;
  QPointer<wStart> window;
  bool closedWhileRunning = false;

  App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck = [] {};
  steps.dbConnect = [&] {
    Globals::db = TestEnv::createFixtureDb(path, key);
    Globals::dbversion = TestEnv::programDbVersionText();
  };
  steps.makeStatistic = [&log] { log << QStringLiteral("statistic"); };
  // Straight to the main window: a saved project is open and its title changed, unsaved.
  steps.showLogin = [&] {
    window = wStart::instance();
    window->Show();
    window->StoryTitle->setText(QStringLiteral("Kept"));
    window->btnAddUpdate->click();
    window->lbProject->topLevelItem(0)->setSelected(true);
    window->StoryTitle->setText(QStringLiteral("Typed, never saved"));
    // The genre notes, their typing not written yet when the window closes.
    window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    QPlainTextEdit* notes = window->ctGenre1->taGenreNotes;
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Notes"));
    Query stored = Globals::db->query(QStringLiteral("SELECT GenreNotes FROM Narvex"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QString());
    QTimer::singleShot(0, window, [&] {
      closedWhileRunning = true;
      window->close();
    });
  };
  steps.closeDb = [&log, base = steps.closeDb] {
    log << QStringLiteral("close db");
    base();
  };
  steps.stopStatistic = [&log] { log << QStringLiteral("stop statistic"); };
  App* app = App::instance();
  app->setSteps(steps);

  // A guard: a window that does not end the run would leave the loop running. It is
  // generous, as a loaded machine or a sanitized build starts the window slowly.
  bool guardFired = false;
  QTimer::singleShot(120000, app, [&] {
    guardFired = true;
    QCoreApplication::exit(3);
  });
  const int rc = app->run();
  app->setSteps(App::defaultSteps());

  QVERIFY(!guardFired);
  QVERIFY(closedWhileRunning);
  QCOMPARE(rc, 0);
  QCOMPARE(log, (QStringList{QStringLiteral("statistic"), QStringLiteral("close db"),
                             QStringLiteral("stop statistic")}));
  QVERIFY(Globals::db && !Globals::db->isOpen());
  QTRY_VERIFY(!window);
  QVERIFY(!wStart::exists());
  QCOMPARE(messages.messages(), QStringList());

  Db check;
  QVERIFY(check.open(path, key, true));
  Query titles = check.prepare(QStringLiteral("SELECT SDTitle, GenreNotes FROM Narvex"));
  QStringList stored;
  while (titles.next()) stored << titles.value(0).toString() << titles.value(1).toString();
  QCOMPARE(stored, (QStringList{QStringLiteral("Kept"), QStringLiteral("Notes")}));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  App app(argc, argv);
  TestWStartQuit test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_wstartquit.moc"
