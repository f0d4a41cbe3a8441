// The hidden maintenance panel: its staging label and button caption, and that it stays
// invisible on the main window.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "gui/app/ctEncDecDB.h"
#include "gui/mainwindow/wStart.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <optional>

// Drives the panel twice: alone on a bare window, where each data row feeds a button caption in
// and reads the label and new caption back, and as the child the main window builds. The caption
// is the input that picks the staging, so it has to be set before the opening runs.
class TestCtEncDecDB : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void opening_data();
  void opening();
  void hiddenOnMainWindow();

private:
  std::optional<ProcessState> m_state;
};

// Runs before each data row as well as each test, so no row sees the state of the one before.
void TestCtEncDecDB::init() { m_state.emplace(); }

void TestCtEncDecDB::cleanup() { m_state.reset(); }

void TestCtEncDecDB::opening_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("newCaption");
  QTest::newRow("layout caption") << "Enc/Dec"
                                  << "Staging: DEPLOY"
                                  << "Decrypt DB ...";
  QTest::newRow("testing") << "TESTING: Encrypt DB ..."
                           << "Staging: TESTING"
                           << "Encrypt DB ...";
  // The caption comes back as "Encrypt DB ...", not "encrypt db ...": it is set anew, not cut from
  // the old one.
  QTest::newRow("testing, any case") << "testing: encrypt db ..."
                                     << "Staging: TESTING"
                                     << "Encrypt DB ...";
}

void TestCtEncDecDB::opening() {
  QFETCH(QString, caption);
  QFETCH(QString, label);
  QFETCH(QString, newCaption);
  QWidget window;
  auto* panel = new ctEncDecDB(&window);
  QCOMPARE(panel->size(), QSize(238, 24));
  QCOMPARE(panel->lblStaging->geometry(), QRect(0, 0, 118, 20));
  QCOMPARE(panel->btnEncDecDB->geometry(), QRect(117, 0, 120, 20));
  QCOMPARE(panel->lblStaging->palette().color(QPalette::WindowText), QColor(255, 38, 0));
  QVERIFY(!panel->btnEncDecDB->isDefault());
  panel->btnEncDecDB->setText(caption);
  QSignalSpy opened(panel, &ctEncDecDB::Opening);
  // Shown first, so that the button's invisibility below is its own and not that of an unshown
  // parent.
  window.show();
  panel->RunOpening();
  QCOMPARE(opened.count(), 1);
  QCOMPARE(panel->lblStaging->text(), label);
  QCOMPARE(panel->btnEncDecDB->text(), newCaption);
  QVERIFY(!panel->btnEncDecDB->isVisible());
}

void TestCtEncDecDB::hiddenOnMainWindow() {
  RecordingMessages messages;  // the stand-in window may report a missing database
  wStart* w = wStart::instance();
  ctEncDecDB* panel = w->ctEncDecDB1;
  QVERIFY(panel);
  QCOMPARE(panel->objectName(), QStringLiteral("ctEncDecDB1"));
  // The main window gives the panel its own size, larger than the 238 by 24 it starts with.
  QCOMPARE(panel->geometry(), QRect(20, 967, 272, 26));
  w->Show();
  QVERIFY(w->isVisible());
  QVERIFY(!panel->isVisible());
  QVERIFY(panel->isHidden());
  // The same outcome as the "layout caption" row, here on a panel that stays hidden.
  QCOMPARE(panel->btnEncDecDB->text(), QStringLiteral("Decrypt DB ..."));
  QCOMPARE(panel->lblStaging->text(), QStringLiteral("Staging: DEPLOY"));
  w->close();
}

QTEST_MAIN(TestCtEncDecDB)
#include "tst_ctencdecdb.moc"
