#include "support/ProcessState.h"

#include "gui/controls/SegmentedButton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <QToolButton>
#include <optional>

class TestSegmentedButton : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void selectionFromCodeIsSilentAndUserPressEmits();
  void widthsFixedOrShared_data();
  void widthsFixedOrShared();
  void refillFromOwnPress();
  void longCaptionIsSetSmallerNotCut();
  void chosenSegmentStandsOut();

private:
  std::optional<ProcessState> m_state;
};

void TestSegmentedButton::init() { m_state.emplace(); }

void TestSegmentedButton::cleanup() { m_state.reset(); }

void TestSegmentedButton::selectionFromCodeIsSilentAndUserPressEmits() {
  SegmentedButton button;
  button.setSegments({QStringLiteral("Change"), QStringLiteral("Steadfast")});
  button.resize(200, 24);
  QSignalSpy pressed(&button, &SegmentedButton::Pressed);

  QCOMPARE(button.segmentCount(), 2);
  QCOMPARE(button.segmentCaption(1), QStringLiteral("Steadfast"));
  QCOMPARE(button.segmentButton(1)->text(), QStringLiteral("Steadfast"));
  QCOMPARE(button.selectedIndex(), -1);

  button.setSelectedIndex(1);
  QCOMPARE(button.selectedIndex(), 1);
  button.setSelectedIndex(-1);
  QCOMPARE(button.selectedIndex(), -1);
  button.setSelectedIndex(7);  // outside the segments: nothing selected
  QCOMPARE(button.selectedIndex(), -1);
  QCOMPARE(pressed.count(), 0);

  QTest::mouseClick(button.segmentButton(0), Qt::LeftButton);
  QCOMPARE(pressed.count(), 1);
  QCOMPARE(pressed.takeFirst().at(0).toInt(), 0);
  QCOMPARE(button.selectedIndex(), 0);

  QTest::mouseClick(button.segmentButton(1), Qt::LeftButton);
  QCOMPARE(button.selectedIndex(), 1);
  QVERIFY(!button.isSegmentSelected(0));
  // Pressing the selected segment again keeps it selected and is still a press.
  QTest::mouseClick(button.segmentButton(1), Qt::LeftButton);
  QCOMPARE(button.selectedIndex(), 1);
  QCOMPARE(pressed.count(), 2);

  button.setSegmentCaption(0, QStringLiteral("Start"));
  QCOMPARE(button.segmentCaption(0), QStringLiteral("Start"));
  QCOMPARE(button.segmentCaption(5), QString());
}

void TestSegmentedButton::widthsFixedOrShared_data() {
  QTest::addColumn<int>("total");
  QTest::addColumn<QList<int>>("given");
  QTest::addColumn<QList<int>>("placed");
  QTest::newRow("all shared") << 300 << QList<int>{0, 0, 0} << QList<int>{100, 100, 100};
  QTest::newRow("remainder to the last") << 301 << QList<int>{0, 0, 0} << QList<int>{100, 100, 101};
  QTest::newRow("one fixed") << 300 << QList<int>{50, 0, 0} << QList<int>{50, 125, 125};
  QTest::newRow("all fixed") << 300 << QList<int>{40, 60, 80} << QList<int>{40, 60, 80};
}

void TestSegmentedButton::widthsFixedOrShared() {
  QFETCH(int, total);
  QFETCH(QList<int>, given);
  QFETCH(QList<int>, placed);
  SegmentedButton button;
  for (int i = 0; i < given.size(); ++i) button.addSegment(QStringLiteral("S%1").arg(i));
  for (int i = 0; i < given.size(); ++i) button.setSegmentWidth(i, given[i]);
  button.resize(total, 24);
  button.show();
  int left = 0;
  for (int i = 0; i < placed.size(); ++i) {
    QCOMPARE(button.segmentButton(i)->geometry(), QRect(left, 0, placed[i], 24));
    left += placed[i];
  }
}

// A handler of Pressed that puts new segments in deletes the pressed one while its own
// click is still being delivered.
void TestSegmentedButton::refillFromOwnPress() {
  SegmentedButton button;
  button.setSegments({QStringLiteral("a"), QStringLiteral("b")});
  button.resize(200, 24);
  button.show();
  QPointer<QToolButton> old = button.segmentButton(1);
  int refills = 0;
  connect(&button, &SegmentedButton::Pressed, &button, [&] {
    ++refills;
    button.setSegments({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
  });
  QTest::mouseClick(button.segmentButton(1), Qt::LeftButton);
  QCOMPARE(refills, 1);
  QCOMPARE(button.segmentCount(), 3);
  QVERIFY(old && old->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!old);
  QCOMPARE(button.findChildren<QToolButton*>().size(), 3);
  QCOMPARE(button.findChild<QToolButton*>(QStringLiteral("segment1"))->text(), QStringLiteral("y"));
  QCOMPARE(button.selectedIndex(), -1);
}

void TestSegmentedButton::longCaptionIsSetSmallerNotCut() {
  SegmentedButton buttons;
  buttons.setSegments({QStringLiteral("Doing"), QStringLiteral("Gathering Information")});
  buttons.resize(240, 22);
  buttons.show();
  QToolButton* shortOne = buttons.segmentButton(0);
  QToolButton* longOne = buttons.segmentButton(1);
  const QFont inherited = buttons.font();

  // A caption that fits keeps the inherited font and no tooltip.
  QCOMPARE(shortOne->font().pointSizeF(), inherited.pointSizeF());
  QVERIFY(shortOne->toolTip().isEmpty());

  // One that does not is set smaller, down to a floor, and carries its whole text as tooltip.
  QVERIFY(longOne->font().pointSizeF() < inherited.pointSizeF());
  QVERIFY(longOne->font().pointSizeF() >= 7.0);
  QCOMPARE(longOne->toolTip(), QStringLiteral("Gathering Information"));

  // Given room again it goes back to the inherited font.
  buttons.resize(800, 22);
  QCOMPARE(longOne->font().pointSizeF(), inherited.pointSizeF());
  QVERIFY(longOne->toolTip().isEmpty());
}

// The chosen segment differs from the others at a glance, whether chosen by the user or
// by code, and goes back to the common look when another one is chosen.
void TestSegmentedButton::chosenSegmentStandsOut() {
  SegmentedButton button;
  button.setSegments({QStringLiteral("Change"), QStringLiteral("Steadfast")});
  button.resize(200, 24);
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  // The face colour beside the caption.
  const auto face = [&](int i) {
    return button.segmentButton(i)->grab().toImage().pixelColor(4, 12);
  };
  const auto apart = [](const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
  };
  const QColor plain[2] = {face(0), face(1)};

  button.setSelectedIndex(1);
  QVERIFY2(apart(face(1), plain[1]) > 120, qPrintable(face(1).name() + " on " + plain[1].name()));
  QCOMPARE(face(0), plain[0]);

  QTest::mouseClick(button.segmentButton(0), Qt::LeftButton);
  QCOMPARE(face(1), plain[1]);
  QVERIFY(apart(face(0), plain[0]) > 120);
  button.setSelectedIndex(-1);
  QCOMPARE(face(0), plain[0]);
}

QTEST_MAIN(TestSegmentedButton)
#include "tst_segmentedbutton.moc"
