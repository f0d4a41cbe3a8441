// The act card's own controls: the pattern canvas drawing a signpost order, the signpost
// button's question page and placeholder state, the act-progression popover and the
// inner-perspective help window.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/encoding/PatternDrawing.h"
#include "gui/controls/CloseMark.h"
#include "gui/encoding/ActProgressionPopover.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/dlgPSRHelp.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/popover/wPopover.h"
#include "gui/report/HtmlView.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QToolButton>
#include <optional>

namespace {
// Renders an order through BSPattern::DrawPattern without any widget. The image is 10 pixels
// larger than the drawing both ways and starts transparent, so whatever the drawing leaves alone
// outside its square keeps alpha 0 and can be checked.
QImage draw(const QString& order, int width = 50) {
  QImage image(width + 10, width + 10, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  BSPattern::DrawPattern(painter, width, order);
  return image;
}

// The limit of 110 lies below the darkest quadrant fill, 0x99 (grey 153), so lines, digits and the
// frame count as dark and the fills do not. A transparent pixel has grey 0 and would count as dark
// too, so ask about points inside the drawn square.
bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 110; }

// Dark pixels in a rectangle: the act numbers.
int darkIn(const QImage& image, const QRect& area) {
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
  // both loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += dark(image, x, y) ? 1 : 0;
  return n;
}

// Covers x 4 to 11 and y 5 to 15. The right-hand area below ends at x 47, short of the frame at x
// 49 in a drawing 50 wide, so the black of the frame is not counted as a digit.
const QRect kTopLeftNumber(4, 5, 8, 11);
const QRect kTopRightNumber(38, 5, 10, 11);
}  // namespace

// The tests share one fixture database, opened before the first of them, while the ProcessState is
// made anew around each test. A test that adds rows would therefore change what later ones read.
class TestEncodingControls : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void cleanupTestCase();
  void readsOrderParts();
  void drawsTwoOrders();
  void drawsGapsAndNothing();
  void canvasRepaintsAndReportsPresses();
  void signpostButton();
  void progressionPopover();
  void innerPerspectiveHelpWindow();

private:
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestEncodingControls::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("c.db")));
  QVERIFY(Globals::db);
  // The rows hang together by Patterns_id 1 and VariationIdx 2. The example story has the same
  // order, 2-1-4-3, for throughline 1; progressionPopover asks for just that order and throughline
  // and expects the story in the list.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES "
      "(1, 'Zigzag', 'One great reversal in the middle.');"
      "INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES "
      "(1, 2, 'from top right to bottom left');"
      "INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES "
      "(1, 2, '2-1-4-3');"
      "INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES "
      "(1, 'A Winter Tale', 'The miser learns to give.');"
      "INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES "
      "(1, 1, '2-1-4-3');")));
}

// Lets go of the database while its folder still exists: m_dir removes the folder when the test
// object is destroyed, after this.
void TestEncodingControls::cleanupTestCase() { Globals::db.reset(); }

void TestEncodingControls::readsOrderParts() {
  // A part becomes the quadrant of the act at that position. 2.9 is cut to 2, while x is no number
  // and 7 no quadrant from 1 to 4, so both give 0 and keep their place in the list.
  QCOMPARE(PatternDrawing::acts(QStringLiteral("2.9-1-x-7")), (QList<int>{2, 1, 0, 0}));
  // Neither the length nor repetition is limited: a fifth part stays, though its quadrant 2 is
  // taken already.
  QCOMPARE(PatternDrawing::acts(QStringLiteral("1-2-3-4-2")), (QList<int>{1, 2, 3, 4, 2}));
  QCOMPARE(PatternDrawing::acts(QString()), QList<int>());
  // The number is too large for a 32-bit int and gives 0; the empty part after the hyphen gives
  // the second 0.
  QCOMPARE(PatternDrawing::acts(QStringLiteral("99999999999-")), (QList<int>{0, 0}));
}

// Quadrants 1 and 2 are the top row, 3 and 4 the bottom row. In 1-2-3-4 the middle step goes from
// 2 to 3, in 2-1-4-3 from 1 to 4, so the two orders differ in their diagonal.
void TestEncodingControls::drawsTwoOrders() {
  const QImage z = draw(QStringLiteral("1-2-3-4"));
  const QImage s = draw(QStringLiteral("2-1-4-3"));
  for (const QImage* image : {&z, &s}) {
    // Quadrant fills, the frame, and nothing outside it.
    QCOMPARE(image->pixel(20, 3), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(image->pixel(30, 3), qRgb(0xDD, 0xDD, 0xDD));
    QCOMPARE(image->pixel(20, 46), qRgb(0xBB, 0xBB, 0xBB));
    QCOMPARE(image->pixel(30, 46), qRgb(0x99, 0x99, 0x99));
    QCOMPARE(image->pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image->pixel(49, 49), qRgb(0, 0, 0));
    QCOMPARE(qAlpha(image->pixel(52, 52)), 0);
    // The first and the last step run across the top and the bottom row.
    QVERIFY(dark(*image, 25, 12));
    QVERIFY(dark(*image, 25, 37));
    // Both diagonals pass through the centre, so this point cannot tell the orders apart. The
    // points at (31, 19) and (19, 19) below, each 6 pixels off the centre, lie on one diagonal
    // each.
    QVERIFY(dark(*image, 25, 25));
  }
  // The Z crosses from top right to bottom left; the other order from top left to bottom right.
  QVERIFY(dark(z, 31, 19) && !dark(z, 19, 19));
  QVERIFY(dark(s, 19, 19) && !dark(s, 31, 19));
  // Act 1 is numbered in the quadrant of its signpost.
  QVERIFY(darkIn(z, kTopLeftNumber) > 3);
  QVERIFY(darkIn(z, kTopRightNumber) > 3);
  // Here act 2 stands top left and act 1 top right. The counts show that a number is drawn in the
  // corner, not which one.
  QVERIFY(darkIn(s, kTopLeftNumber) > 3);
  QVERIFY(darkIn(s, kTopRightNumber) > 3);
  QVERIFY(z != s);
}

void TestEncodingControls::drawsGapsAndNothing() {
  const QImage empty = draw(QString());
  QCOMPARE(draw(QStringLiteral("0-0-0-0")), empty);
  // Parts that name no quadrant draw nothing, whatever they hold.
  QCOMPARE(draw(QStringLiteral("9-x--0")), empty);
  // The area runs from 2 to 47 both ways and so leaves out the frame; the fills alone are too
  // light to count.
  QCOMPARE(darkIn(empty, QRect(2, 2, 46, 46)), 0);

  // Act 2 without a signpost: only the step from quadrant 3 to 4 is drawn.
  const QImage gap = draw(QStringLiteral("1-0-3-4"));
  // (25, 12) lies on the step from act 1 to act 2, which has no end point here. Act 1 still gets
  // its number although no line leaves it, and the top right corner, which no act names, stays
  // without one.
  QVERIFY(!dark(gap, 25, 12));
  QVERIFY(!dark(gap, 19, 19));
  QVERIFY(dark(gap, 25, 37));
  QVERIFY(darkIn(gap, kTopLeftNumber) > 3);
  QCOMPARE(darkIn(gap, kTopRightNumber), 0);

  // A width of 51 fills 50 by 50 and frames 51 by 51.
  const QImage odd = draw(QStringLiteral("1-2-3-4"), 51);
  // At width 50 the column x 49 belongs to the frame; at 51 it is still fill and the frame moves
  // on to x 50.
  QCOMPARE(odd.pixel(49, 30), qRgb(0x99, 0x99, 0x99));
  QCOMPARE(odd.pixel(50, 30), qRgb(0, 0, 0));
}

void TestEncodingControls::canvasRepaintsAndReportsPresses() {
  BSPattern canvas;
  canvas.setGeometry(0, 0, 50, 50);
  canvas.setPattern(QStringLiteral("2-1-4-3"));
  QCOMPARE(canvas.pattern(), QStringLiteral("2-1-4-3"));
  // grab() paints the canvas though it was never shown, so this checks that the widget's own
  // painting uses the order given to setPattern.
  const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  QVERIFY(dark(shown, 19, 19) && !dark(shown, 31, 19));
  QCOMPARE(canvas.cursor().shape(), Qt::PointingHandCursor);

  QSignalSpy presses(&canvas, &BSPattern::MouseDown);
  QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(7, 40));
  // A click is a press and a release, yet one signal is expected, carrying the position within the
  // canvas as x and y.
  QCOMPARE(presses.size(), 1);
  QCOMPARE(presses.at(0).at(0).toInt(), 7);
  QCOMPARE(presses.at(0).at(1).toInt(), 40);
}

void TestEncodingControls::signpostButton() {
  // Stands from the start of the test, so the comparison at the end also shows that the calls
  // before the injected failure reported nothing.
  RecordingMessages messages;
  nxBtnSPPSR signposts;
  signposts.setObjectName(QStringLiteral("sbtnSignposts"));
  for (const char* caption : {"Concern 5", "Concern 6*", "Concern 7", "Concern 8"})
    signposts.addSegment(QString::fromLatin1(caption), 130);
  signposts.fldThroughline = QStringLiteral("QRS");
  const QString page =
      signposts.ShowPopupInfo(QStringLiteral("Concern 6*"), QStringLiteral("StoryConcern"),
                              QStringLiteral("Beginning Hook"), QStringLiteral("<p>Act one.</p>"));
  // The asterisk of the caption "Concern 6*" is gone from the heading, and QRS is written out as
  // the throughline's name. The text passed last comes before the questions.
  QVERIFY(
      page.contains(QStringLiteral("<h1>Beginning Hook, Relationship Story Throughline: Concern 6 "
                                   "(signpost)</h1>")));
  QVERIFY(
      page.contains(QStringLiteral("<p>Act one.</p><p>RS signpost 6?</p><p>What could be a "
                                   "concise title for this signpost?</p>")));

  nxBtnSPPSR plot;
  plot.setObjectName(QStringLiteral("sbtnPSR"));
  for (const char* caption : {"Issue 1", "Issue 2", "Issue 3", "Issue 4"})
    plot.addSegment(QString::fromLatin1(caption), 138);
  plot.fldThroughline = QStringLiteral("QMC");
  QVERIFY(plot.ShowPopupInfo(QStringLiteral("Issue 2"), QStringLiteral("StoryIssue"),
                             QStringLiteral("Ending Payoff"), QString())
              .contains(QStringLiteral("Main Character Throughline: Issue 2 (item of Plot "
                                       "Sequence)")));
  // Selected and enabled first, so that ClearCaption has both to undo and the checks below cannot
  // pass on a button's starting state.
  plot.setSelectedIndex(2);
  plot.setEnabled(true);
  plot.ClearCaption();
  QCOMPARE(plot.selectedIndex(), -1);
  QVERIFY(!plot.isEnabled());
  // The four segments stay and take one word each, so that the button as a whole reads "Select
  // domain and concern".
  QStringList captions;
  for (int i = 0; i < plot.segmentCount(); ++i) captions << plot.segmentCaption(i);
  QCOMPARE(captions, (QStringList{"Select", "domain", "and", "concern"}));

  // A failed look-up is reported and gives an empty page.
  Globals::db->forgetCatalogue();
  // Armed directly before the call, so that the statement that fails is one of the look-up and not
  // of the setup.
  Db::failNthStatement(1);
  QCOMPARE(plot.ShowPopupInfo(QStringLiteral("Issue 2"), QStringLiteral("StoryIssue"),
                              QStringLiteral("Ending Payoff"), QString()),
           QString());
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

void TestEncodingControls::progressionPopover() {
  QWidget card;
  card.resize(680, 580);
  auto* canvas = new BSPattern(&card);
  canvas->setGeometry(10, 101, 50, 50);
  canvas->setPattern(QStringLiteral("2-1-4-3"));
  card.show();
  // Throughline 1 gives the heading its Main Character and picks the example stored for it. The
  // QPointer turns null if the popover is deleted, so it may outlive its close().
  QPointer<wPopover> popover = ActProgressionPopover::show(canvas, 1);
  QVERIFY(popover);
  QVERIFY(popover->html().contains(
      QStringLiteral("<h1>Act progression for Main Character Throughline</h1>")));
  QVERIFY(popover->html().contains(QStringLiteral("<li><strong>A Winter Tale</strong>")));
  popover->close();

  // No stored variation has this order: the popover opens all the same and says so instead of
  // listing examples.
  canvas->setPattern(QStringLiteral("1-1-0-0"));
  popover = ActProgressionPopover::show(canvas, 1);
  QVERIFY(popover->html().contains(QStringLiteral("is not one of the signpost patterns")));
  popover->close();
}

void TestEncodingControls::innerPerspectiveHelpWindow() {
  QPointer<dlgPSRHelp> dialog = dlgPSRHelp::showFor(nullptr, 2, 2, QStringLiteral("Progress*"));
  QVERIFY(dialog && dialog->isVisible());
  QCOMPARE(dialog->size(), QSize(720, 600));
  // The viewer leaves 20 pixels at the right (20 + 680 = 700 of 720) and below (33 + 547 = 580 of
  // 600). The X ends at y 26, above the viewer's top at 33, so the two do not overlap.
  QCOMPARE(dialog->viewer->geometry(), QRect(20, 33, 680, 547));
  QCOMPARE(dialog->Label2->geometry(), QRect(693, 6, 20, 20));
  QCOMPARE(dialog->Label2->text(), QStringLiteral("X"));
  QVERIFY(dialog->html().contains(QStringLiteral("Signpost &#39;Progress&#39; be explored?")));
  QVERIFY(!dialog->viewer->pageFile().isEmpty());
  QTest::mouseClick(dialog->Label2, Qt::LeftButton);
  // Closing by the X must also delete the window, not just hide it: the QPointer has to become
  // null, and the check waits because that may take a turn of the event loop.
  QTRY_VERIFY(!dialog);
}

QTEST_MAIN(TestEncodingControls)
#include "tst_encodingcontrols.moc"
