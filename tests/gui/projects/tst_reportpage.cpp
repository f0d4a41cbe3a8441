// The Details of a project whose own texts make a large report are read on another thread: the
// click returns while the database is busy elsewhere, the report shows once it is read, whole,
// and what the read says of a failed statement is told on the window's thread. A report left
// while it is laid out rests, and goes on where it stopped when it is shown again, unless the
// project changed meanwhile.
#include "support/LaidOut.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/ShippedCatalogue.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/report/NarvexReport.h"
#include "gui/controls/RadioGroup.h"
#include "gui/projects/ReportPage.h"
#include "gui/report/HtmlView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

class TestReportPage : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void longTextsReadAside_data();
  void longTextsReadAside();
  void shownAgainGoesOn_data();
  void shownAgainGoesOn();

private:
  std::optional<ProcessState> m_state;
};

void TestReportPage::init() { m_state.emplace(); }

void TestReportPage::cleanup() { m_state.reset(); }

void TestReportPage::longTextsReadAside_data() {
  QTest::addColumn<bool>("failing");
  QTest::newRow("read") << false;
  QTest::newRow("a statement failing") << true;
}

void TestReportPage::longTextsReadAside() {
  QFETCH(bool, failing);
  RecordingMessages messages;
  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  const QString note =
      QStringLiteral("keeper \u706f\u5854 ").repeated(int(HtmlView::kReadNextTurnFrom / 10));
  Globals::nx->QNotes.at(0) = note + QStringLiteral("the note's end");
  QWidget window;
  window.resize(900, 1000);
  ReportPage page(&window);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QTextDocument* shown = page.nxHTML->document();
  const QString before = shown->toPlainText();
  {
    // The database is held by this thread: a read on it in the click would not wait for it,
    // a read on another thread does.
    const Db::Use busy(*Globals::db);
    if (failing) Db::failNthStatement(1);
    page.rgNX->setSelectedIndex(1);
    for (int turn = 0; turn < 10; ++turn) QTest::qWait(30);
    QCOMPARE(shown->toPlainText(), before);
    QCOMPARE(messages.messages(), QStringList());
  }
  QTRY_VERIFY_WITH_TIMEOUT(shown->toPlainText().contains(QStringLiteral("CHARACTERS")), 60000);
  QTRY_VERIFY_WITH_TIMEOUT(!page.nxHTML->isFilling(), 60000);
  QVERIFY(shown->toPlainText().contains(QStringLiteral("the note's end")));
  if (failing) {
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().first().startsWith(QStringLiteral("Error: ")));
    return;
  }
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(page.html(), NarvexReport::full(*Globals::nx));
}

void TestReportPage::shownAgainGoesOn_data() {
  QTest::addColumn<qsizetype>("length");
  QTest::newRow("details") << qsizetype(600000);
  QTest::newRow("details read aside") << HtmlView::kReadNextTurnFrom + 200000;
}

// The Details left for another page while they are laid out lay nothing out meanwhile. Shown
// again, as the window shows a page with its help, the report is built anew: the same as the one
// shown, it is not read again, and its layout goes on where it stopped; once the project
// changed, the report shown is the new one.
void TestReportPage::shownAgainGoesOn() {
  QFETCH(qsizetype, length);
  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  QString note;
  for (int line = 0; note.size() < length; ++line)
    note += QStringLiteral("keeper \u706f\u5854 \u0643\u062A\u0627\u0628 line %1\n").arg(line);
  Globals::nx->QNotes.at(0) = note;
  QWidget window;
  window.resize(900, 1000);
  ReportPage page(&window);
  QWidget other(&window);
  other.setGeometry(page.geometry());
  other.hide();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  page.rgNX->setSelectedIndex(1);
  const HtmlView* view = page.nxHTML;
  const QTextDocument* shown = view->document();
  QTRY_VERIFY_WITH_TIMEOUT(shown->toPlainText().contains(QStringLiteral("CHARACTERS")), 60000);
  QTRY_VERIFY_WITH_TIMEOUT(!view->isFilling(), 60000);
  QTRY_VERIFY(LaidOut::paragraphs(shown) > 3);
  QVERIFY(!LaidOut::whole(shown));

  // Another page in its place.
  page.hide();
  other.show();
  QCoreApplication::processEvents();
  const int laidOut = LaidOut::paragraphs(shown);
  for (int turn = 0; turn < 10; ++turn) QTest::qWait(20);
  QCOMPARE(LaidOut::paragraphs(shown), laidOut);

  const auto showAgain = [&] {
    other.hide();
    page.show();
    page.showHelp();
  };
  QSignalSpy changes(shown, &QTextDocument::contentsChange);
  showAgain();
  QTRY_VERIFY_WITH_TIMEOUT(!view->isFilling(), 60000);
  QCoreApplication::processEvents();
  QCOMPARE(changes.size(), 0);
  QVERIFY(LaidOut::paragraphs(shown) >= laidOut);
  QTRY_VERIFY_WITH_TIMEOUT(LaidOut::whole(shown), 60000);
  QCOMPARE(changes.size(), 0);
  QCOMPARE(page.html(), NarvexReport::full(*Globals::nx));

  // The project changed while another page was shown.
  page.hide();
  other.show();
  Globals::nx->QNotes.at(0) = note + QStringLiteral("the note's new end");
  showAgain();
  QTRY_VERIFY_WITH_TIMEOUT(shown->toPlainText().contains(QStringLiteral("the note's new end")),
                           60000);
  QTRY_VERIFY_WITH_TIMEOUT(!view->isFilling(), 60000);
  QCOMPARE(page.html(), NarvexReport::full(*Globals::nx));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestReportPage test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_reportpage.moc"
