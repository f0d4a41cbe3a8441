/*
 * Exercises the popovers from the text a page yields on copying, through the link the strip opens,
 * to layout, placement on screen and closing. The main function isolates the data directory first,
 * initTestCase then sets the assistant address and creates the shared model, and a fresh
 * ProcessState surrounds each test. The strip tests set StoryData[4] in the global model and read
 * back the recorded addresses and the clipboard. The placement tests are plain rectangle
 * arithmetic, while the last test drives real windows through the opener.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/UrlRecorder.h"

#include "core/app/AppConfig.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageTemplate.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/ctCallAI.h"
#include "gui/popover/wPopover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/report/HtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {
const QString kAssistant = QStringLiteral("https://assistant.example/chat");
}

// Qt Test runs the private slots in the order declared here. It treats initTestCase, init and
// cleanup as hooks, and a slot ending in _data as the row source of the test with the same name,
// so renaming one of a pair breaks the link between them.
class TestPopovers : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void getTextOfFilledPromptPage();
  void linkChoice_data();
  void linkChoice();
  void linkReadAtTheClick();
  void copiesPageBeforeTextArea();
  void promptPopoverLayoutAndPages();
  void plainPopoverHasNoStrip();
  void placement_data();
  void placement();
  void placementClearOfFields_data();
  void placementClearOfFields();
  void openerProtocolAndClosing();

private:
  // Optional so that its lifetime can be tied to one test: constructed in init, destroyed in
  // cleanup, for each data row anew.
  std::optional<ProcessState> m_state;
};

void TestPopovers::init() { m_state.emplace(); }

void TestPopovers::cleanup() { m_state.reset(); }

void TestPopovers::initTestCase() {
  // The variable has to be in place before the reload below, because the link tests expect this
  // address as their fallback.
  qputenv("NARVEX_ASSISTANT_PAGE", kAssistant.toUtf8());
  AppConfig::reload();
  // The tests write StoryData through this pointer without checking it, so a model must exist
  // before the first of them.
  Globals::nx = std::make_unique<Narvex>();
}

void TestPopovers::getTextOfFilledPromptPage() {
  // A builder escapes the writer's text; the copied prompt equals what was typed.
  const QString typed = QStringLiteral("Tom's \"big\" <idea> & more &amp; less");
  // The apostrophe is replaced after toHtmlEscaped, which leaves it alone; done before, the
  // ampersand of &#39; would itself be escaped. The typed "&amp;" is stored as "&amp;amp;", so the
  // text matches only if entities are decoded exactly once.
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Character Development"),
      QStringLiteral("<p>Write about <strong>") +
          typed.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")) +
          QStringLiteral("</strong>.</p>\n<p>It&#39;s yours.</p>\n"));
  ctCallAI strip;
  // The title becomes the first line, each paragraph a line of its own, and the final line break
  // is dropped.
  QCOMPARE(strip.GetText(page), QStringLiteral("Character Development\nWrite about ") + typed +
                                    QStringLiteral(".\nIt's yours."));
  // Markup that did not come from FillPage yields no text at all.
  QCOMPARE(strip.GetText(QStringLiteral("<p>No style rules</p>")), QString());
}

// An empty "opened" stands for a refused link: no address recorded and one message shown.
void TestPopovers::linkChoice_data() {
  QTest::addColumn<QVariant>("link");
  QTest::addColumn<QString>("opened");
  QTest::newRow("project link") << QVariant(QStringLiteral("https://chat.example/c/42"))
                                << "https://chat.example/c/42";
  QTest::newRow("http link") << QVariant(QStringLiteral("http://chat.example/x"))
                             << "http://chat.example/x";
  // An invalid variant, an empty string and mere spaces count alike as no link, and fall back to
  // the assistant page.
  QTest::newRow("none") << QVariant() << kAssistant;
  QTest::newRow("empty") << QVariant(QString()) << kAssistant;
  QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << kAssistant;
  // A link that is no web address opens nothing (the user is told why), not another page.
  QTest::newRow("script") << QVariant(QStringLiteral("javascript:alert(1)")) << QString();
  QTest::newRow("local file") << QVariant(QStringLiteral("file:///etc/passwd")) << QString();
  QTest::newRow("other scheme") << QVariant(QStringLiteral("ftp://chat.example/")) << QString();
  QTest::newRow("no scheme") << QVariant(QStringLiteral("chat.example/c/42"))
                             << "https://chat.example/c/42";
}

void TestPopovers::linkChoice() {
  QFETCH(QVariant, link);
  QFETCH(QString, opened);
  UrlRecorder recorder;
  RecordingMessages messages;
  Globals::nx->StoryData[4] = link;
  ctCallAI strip;
  strip.html = PageTemplate::FillPage(QStringLiteral("Prompt"), QStringLiteral("<p>Text</p>"));
  // A real click, so the label's event wiring is covered too; the tests below call the handler
  // directly.
  QTest::mouseClick(strip.Label19, Qt::LeftButton);
  QCOMPARE(recorder.urls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
  QCOMPARE(messages.entries().size(), opened.isEmpty() ? 1 : 0);
  // Checked for every row: the prompt reaches the clipboard even when the link is refused.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Prompt\nText"));
}

void TestPopovers::linkReadAtTheClick() {
  UrlRecorder recorder;
  ctCallAI strip;
  strip.html = PageTemplate::FillPage(QStringLiteral("P"), QString());
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->StoryData[4] = QStringLiteral("https://first.example/");
  QVERIFY(!strip.Label19_MouseDown());
  // The model is replaced and a new link typed: the next click uses it.
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->StoryData[4] = QStringLiteral("https://second.example/");
  strip.Label19_MouseDown();
  // With no model at all the click must still work and use the assistant page.
  Globals::nx.reset();
  strip.Label19_MouseDown();
  // The model is restored before the comparison, since a failing QCOMPARE returns at once and
  // would leave later tests with a null pointer.
  Globals::nx = std::make_unique<Narvex>();
  // The extra parentheses keep the commas of the braced list from being taken as macro arguments.
  QCOMPARE(recorder.urls,
           (QList<QUrl>{QUrl(QStringLiteral("https://first.example/")),
                        QUrl(QStringLiteral("https://second.example/")), QUrl(kAssistant)}));
}

void TestPopovers::copiesPageBeforeTextArea() {
  UrlRecorder recorder;
  QPlainTextEdit premise;
  premise.setPlainText(QStringLiteral("  Premise prompt <as typed> &amp;\n"));
  ctCallAI strip;
  QCOMPARE(strip.size(), QSize(208, 20));
  QCOMPARE(strip.Label19->text(), QStringLiteral("Copy and use the prompt with AI"));
  QVERIFY(strip.Label19->font().underline());
  QVERIFY(!strip.Label19->toolTip().isEmpty());
  // While html is empty the text area is the source, and its text is copied verbatim: outer
  // spaces, the line break and "&amp;" stay as typed. The area is declared before the strip, so it
  // outlives the pointer kept here.
  strip.ta = &premise;
  strip.Label19_MouseDown();
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("  Premise prompt <as typed> &amp;\n"));
  strip.html = PageTemplate::FillPage(QStringLiteral("Page"), QStringLiteral("<p>wins</p>"));
  strip.Label19_MouseDown();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Page\nwins"));
}

void TestPopovers::promptPopoverLayoutAndPages() {
  wSPJInfo info;
  QCOMPARE(info.windowTitle(), QStringLiteral("Your prompt"));
  QCOMPARE(info.size(), QSize(600, 400));
  // A window of its own that takes no hold of the pointer.
  QVERIFY(info.isWindow() && info.windowType() != Qt::Popup);
  QVERIFY(info.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(info.palette().color(QPalette::Window), QColor(0xFE, 0xFE, 0xB9));
  QCOMPARE(info.viewer->geometry(), QRect(20, 12, 560, 343));
  // The strip ends at 372 + 208 = 580, flush with the viewer's right edge at 20 + 560, and starts
  // 12 pixels below the viewer's end at 355.
  QCOMPARE(info.ctCallAIEncoding->geometry(), QRect(372, 367, 208, 20));
  QCOMPARE(info.ctCallAIEncoding->palette().color(QPalette::Window), QColor(0xFE, 0xFD, 0xC6));
  QCOMPARE(info.ctCallAIEncoding->html, QString());

  const QString first = PageTemplate::FillPage(QStringLiteral("One"), QStringLiteral("<p>1</p>"));
  info.setHtml(first);
  QCOMPARE(info.html(), first);
  // One setHtml call feeds both the viewer and the strip, so what is copied is the page on show.
  QCOMPARE(info.ctCallAIEncoding->html, first);
  QCOMPARE(info.viewer->document()->toPlainText().trimmed(), QStringLiteral("One\n1"));
  const QString firstFile = info.viewer->pageFile();
  info.setHtml(PageTemplate::FillPage(QStringLiteral("Two"), QString()));
  QVERIFY(info.viewer->pageFile() != firstFile);

  // A height set by the opener moves the strip with the bottom edge.
  info.show();
  info.setHeight(350);
  // 50 pixels less height move the strip from 367 to 317 and shorten the viewer from 343 to 293.
  QCOMPARE(info.ctCallAIEncoding->geometry(), QRect(372, 317, 208, 20));
  QCOMPARE(info.viewer->geometry(), QRect(20, 12, 560, 293));
  info.close();
}

void TestPopovers::plainPopoverHasNoStrip() {
  wPopover plain;
  // Without a strip the viewer reaches down to 12 + 368 = 380, 20 above the bottom edge.
  QCOMPARE(plain.viewer->geometry(), QRect(20, 12, 560, 368));
  QVERIFY(!plain.findChild<ctCallAI*>());
  plain.setHtml(QStringLiteral("<p>Pattern</p>"));
  QCOMPARE(plain.html(), QStringLiteral("<p>Pattern</p>"));
  QCOMPARE(plain.viewer->document()->toPlainText().trimmed(), QStringLiteral("Pattern"));
}

void TestPopovers::placement_data() {
  QTest::addColumn<QRect>("anchor");
  QTest::addColumn<int>("facing");
  QTest::addColumn<QPoint>("expected");
  const QRect anchor(500, 300, 100, 20);
  // The top is the anchor's lower edge, 300 + 20 = 320.
  QTest::newRow("0 below") << anchor << 0 << QPoint(500, 320);
  QTest::newRow("2 right") << anchor << 2 << QPoint(600, 300);
  // The popover's own width of 200 is taken off the anchor's left edge: 500 - 200 = 300.
  QTest::newRow("3 left") << anchor << 3 << QPoint(300, 300);
  // Below would start at 720 and end at 920, so the top becomes 768 - 200 = 568.
  QTest::newRow("below, pushed up onto the screen")
      << QRect(500, 700, 100, 20) << 0 << QPoint(500, 568);
  // Starting at 1200 it would leave the screen, so the left edge becomes 1024 - 200 = 824.
  QTest::newRow("right, pushed left onto the screen")
      << QRect(1100, 10, 100, 20) << 2 << QPoint(824, 10);
  // 50 - 200 = -150 is raised to 0.
  QTest::newRow("left, pushed right onto the screen")
      << QRect(50, 10, 100, 20) << 3 << QPoint(0, 10);
}

void TestPopovers::placement() {
  QFETCH(QRect, anchor);
  QFETCH(int, facing);
  QFETCH(QPoint, expected);
  QCOMPARE(Popover::placeBeside(anchor, QSize(200, 200), facing, QRect(0, 0, 1024, 768)), expected);
}

void TestPopovers::placementClearOfFields_data() {
  QTest::addColumn<QRect>("anchor");
  QTest::addColumn<QList<QRect>>("keepClear");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("expected");
  // A window of 1280 x 800: the act in the middle, the help panel at the right; on a screen
  // as large, the only free room is above the act, 300 high.
  const QRect laptop(0, 0, 1280, 800);
  const QList<QRect> act{QRect(60, 300, 700, 450), QRect(830, 40, 380, 700)};
  QTest::newRow("above the act, its height cut to the room")
      << QRect(200, 340, 100, 20) << act << laptop << QRect(200, 0, 600, 300);
  // From x = 700 a width of 600 would run into the panel that begins at 830, so the left edge
  // moves to 830 - 600 = 230.
  QTest::newRow("pushed left off the help panel")
      << QRect(700, 340, 40, 20) << act << laptop << QRect(230, 0, 600, 300);
  // Below the act part of it would lie over the window's last row.
  QTest::newRow("whole, off the window, on a larger screen")
      << QRect(200, 340, 100, 20) << act << QRect(0, 0, 1920, 1200) << QRect(200, 800, 600, 400);
  // Only 100 rows stay free above the blocked area, and the screen ends with it; a null rectangle
  // reports that nothing fits.
  QTest::newRow("no room of the least size")
      << QRect(200, 340, 100, 20) << QList<QRect>{QRect(0, 100, 1280, 700)} << laptop << QRect();
}

void TestPopovers::placementClearOfFields() {
  QFETCH(QRect, anchor);
  QFETCH(QList<QRect>, keepClear);
  QFETCH(QRect, screen);
  QFETCH(QRect, expected);
  QCOMPARE(
      Popover::placeClear(anchor, QSize(600, 400), 0, keepClear, QRect(0, 0, 1280, 800), screen),
      expected);
}

void TestPopovers::openerProtocolAndClosing() {
  QWidget page;
  page.resize(400, 300);
  auto* button = new QPushButton(QStringLiteral("Prompt"), &page);
  button->setGeometry(10, 10, 80, 20);
  page.show();
  // The button's global position is used below, so the window must be on screen first.
  QVERIFY(QTest::qWaitForWindowExposed(&page));

  int closed = 0;
  const QString html = PageTemplate::FillPage(QStringLiteral("Genre"), QStringLiteral("<p>g</p>"));
  // The guarded pointer turns null when the popover is deleted, which is how the test sees that it
  // was dropped.
  QPointer<wSPJInfo> first =
      openPagePopover<wSPJInfo>(button, PopoverPlacements::Genre, html, [&closed] { ++closed; });
  QVERIFY(first->isVisible());
  QCOMPARE(first->height(), 350);
  // The height was set before the popover showed: the strip still keeps to the bottom.
  QCOMPARE(first->ctCallAIEncoding->geometry(), QRect(372, 317, 208, 20));
  QCOMPARE(first->html(), html);
  QCOMPARE(first->ctCallAIEncoding->html, html);
  const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
  const QRect screen = button->screen()->availableGeometry();
  QCOMPARE(first->pos(), Popover::placeBeside(anchor, first->size(), 0, screen));

  // A click outside closes the popover, runs the opener's handler and drops the popover.
  QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(300, 250));
  // Polled, as the deletion may come only in a later turn of the event loop.
  QTRY_VERIFY(!first);
  QCOMPARE(closed, 1);

  // Each press makes a new popover with its own page file.
  QPointer<wPopover> second =
      openPagePopover<wPopover>(button, PopoverPlacements::ActPattern, html);
  QPointer<wPopover> third = openPagePopover<wPopover>(button, PopoverPlacements::ActPattern, html);
  // Opening the third leaves the second alive for now, so the two can be compared.
  QVERIFY(second && third && second != third);
  QVERIFY(second->viewer->pageFile() != third->viewer->pageFile());
  QCOMPARE(second->height(), 400);
  QCOMPARE(second->pos(), Popover::placeBeside(anchor, second->size(), 3, screen));
  QTest::keyClick(third, Qt::Key_Escape);
  QTRY_VERIFY(!third);
  // The second may already be gone by this point, hence the check before closing it.
  if (second) second->close();
  QTRY_VERIFY(!second && !third);
}

int main(int argc, char** argv) {
  // Must stay ahead of the application object and the tests, so that nothing resolves the data
  // directory earlier.
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestPopovers test;
  // The result is the number of failed tests, so the process exits with 0 only when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "tst_popovers.moc"
