// ProcessState puts back the process-wide state a test changed: what the database opening
// left, the maintenance tool's quit handler, the folder of generated pages and the act
// cards' shared values.
#include "support/ProcessState.h"

#include "gui/encoding/ctCardboardDetails.h"

#include "core/app/DbMaintenance.h"
#include "core/app/EncDecDB.h"
#include "core/pages/PageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestProcessState : public QObject {
  Q_OBJECT
private slots:
  void openingAndMaintenance();
  void pageFolder();
  void actCards();
};

void TestProcessState::openingAndMaintenance() {
  const EncDecDB::OpeningState before = EncDecDB::openingState();
  int quits = 0;
  DbMaintenance::setQuitHandler([&quits] { ++quits; });
  {
    const ProcessState state;
    EncDecDB::restoreOpeningState({QStringLiteral("other.db"), 340, !before.quitRequested});
    DbMaintenance::setQuitHandler({});
  }
  const EncDecDB::OpeningState after = EncDecDB::openingState();
  QCOMPARE(after.dbName, before.dbName);
  QCOMPARE(after.currentUserVersion, before.currentUserVersion);
  QCOMPARE(after.quitRequested, before.quitRequested);
  const auto handler = DbMaintenance::quitHandler();
  QVERIFY(handler);
  handler();
  QCOMPARE(quits, 1);
  DbMaintenance::setQuitHandler({});
}

// A folder the test made goes with the pages in it; one made before stays.
void TestProcessState::pageFolder() {
  QVERIFY(!PageFiles::hasFolder());
  QString made;
  {
    const ProcessState state;
    made = QFileInfo(PageFiles::write(QStringLiteral("<p>page</p>"))).absolutePath();
    QVERIFY(QDir(made).exists());
  }
  QVERIFY(!PageFiles::hasFolder());
  QVERIFY(!QDir(made).exists());

  const QString kept = PageFiles::folder();
  {
    const ProcessState state;
    QVERIFY(!PageFiles::write(QStringLiteral("<p>page</p>")).isEmpty());
  }
  QCOMPARE(PageFiles::folder(), kept);
  QVERIFY(QDir(kept).exists());
  PageFiles::removeAll();
}

void TestProcessState::actCards() {
  ctCardboardDetails::setShared({1, 2, 3, 4});
  {
    const ProcessState state;
    ctCardboardDetails::setShared({4, 0, 0, 1});
  }
  QCOMPARE(ctCardboardDetails::sharedPattern(), (std::array<qint64, 4>{1, 2, 3, 4}));
  ctCardboardDetails::setShared({});
}

QTEST_GUILESS_MAIN(TestProcessState)
#include "tst_processstate.moc"
