/*
 * Checks what values small controls start with, how a LinkLabel looks and what a click on it
 * opens, and that a RadioGroup can be refilled from a handler of its own signal. Qt Test calls
 * init() and cleanup() around each test function and each data row, so every run gets a new
 * ProcessState. The link test is driven by its table of addresses; the others build their controls
 * directly.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/UrlRecorder.h"

#include "gui/controls/LinkLabel.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxPopupMenu.h"

#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <QUrl>
#include <optional>

class TestSmallControls : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void newControlsHaveTheirDefaults();
  void linkLabelLookFollowsTheAddress();
  void linkLabelOpensOnlyWebAddresses_data();
  void linkLabelOpensOnlyWebAddresses();
  void radioGroupRefillFromOwnSignal();

private:
  // Optional, because the test object outlives the single tests: init() makes the state and
  // cleanup() ends it.
  std::optional<ProcessState> m_state;
};

void TestSmallControls::init() { m_state.emplace(); }

void TestSmallControls::cleanup() { m_state.reset(); }

void TestSmallControls::newControlsHaveTheirDefaults() {
  nxButton button;
  QVERIFY(button.Alert);
  nxPopupMenu menu;
  QCOMPARE(menu.IdxSelected, qint64(0));
  nxGroupBox box;
  QVERIFY(box.arrID.isEmpty());
  nxCharacterButton trait;
  QCOMPARE(trait.CharacterTreatID, qint64(0));
  QCOMPARE(trait.CharacterIDDP, qint64(0));
  QCOMPARE(trait.CharacterID, qint64(0));
  for (const QString* text :
       {&trait.CharacterTreatDictionary, &trait.CharacterArchetypeName,
        &trait.CharacterArchetypeDPName, &trait.CharacterQuad, &trait.CharacterTraitDimension})
    QVERIFY(text->isEmpty());
  LinkLabel label;
  QVERIFY(label.URL().isEmpty());
}

void TestSmallControls::linkLabelLookFollowsTheAddress() {
  LinkLabel label;
  label.setText(QStringLiteral("Link to AI"));
  label.setURL(QStringLiteral("https://chat.example.org/c/1"));
  QCOMPARE(label.URL(), QStringLiteral("https://chat.example.org/c/1"));
  QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
  QVERIFY(label.font().underline());
  QCOMPARE(label.text(), QStringLiteral("Link to AI"));

  // Clearing the address has to undo both the colour and the underline, while the text, set
  // separately, stays.
  label.setURL(QString());
  QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 0));
  QVERIFY(!label.font().underline());
  QCOMPARE(label.text(), QStringLiteral("Link to AI"));

  // An address that is no web address still shows as set.
  label.setURL(QStringLiteral("file:///etc/passwd"));
  QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
  QVERIFY(label.font().underline());
}

void TestSmallControls::linkLabelOpensOnlyWebAddresses_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("opened");  // empty: nothing opens
  QTest::addColumn<bool>("refused");    // the user is told the link is no web address
  QTest::newRow("https") << QStringLiteral("https://chat.example.org/c/1?x=1")
                         << QStringLiteral("https://chat.example.org/c/1?x=1") << false;
  QTest::newRow("http") << QStringLiteral("http://example.org/")
                        << QStringLiteral("http://example.org/") << false;
  // The one row where a click does nothing at all: no address opens and no message appears.
  QTest::newRow("empty") << QString() << QString() << false;
  QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString() << true;
  QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString() << true;
  QTest::newRow("mailto") << QStringLiteral("mailto:someone@example.org") << QString() << true;
  QTest::newRow("no scheme, with path") << QStringLiteral(" chat.example.com/x ")
                                        << QStringLiteral("https://chat.example.com/x") << false;
  QTest::newRow("no scheme, host only")
      << QStringLiteral("www.example.com") << QStringLiteral("https://www.example.com") << false;
  // QUrl reads "example.org" before the colon as a scheme, so looking for a scheme alone would
  // take this address for a foreign one.
  QTest::newRow("no scheme, with port") << QStringLiteral("example.org:8080/chat")
                                        << QStringLiteral("https://example.org:8080/chat") << false;
  QTest::newRow("no address at all") << QStringLiteral("two words") << QString() << true;
}

void TestSmallControls::linkLabelOpensOnlyWebAddresses() {
  QFETCH(QString, address);
  QFETCH(QString, opened);
  QFETCH(bool, refused);
  UrlRecorder recorder;
  RecordingMessages messages;
  LinkLabel label;
  // The label is never shown, so it gets its size here; mouseClick() without a position presses
  // the centre, (35, 9).
  label.resize(71, 20);
  label.setURL(address);
  QTest::mouseClick(&label, Qt::LeftButton);
  // Comparing the whole list also catches an address opened twice.
  QCOMPARE(recorder.urls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
  QCOMPARE(messages.entries().size(), refused ? 1 : 0);
  if (refused) {
    QVERIFY(messages.messages().first().startsWith(QStringLiteral("This link cannot be opened")));
  }
}

// A SelectionChanged handler that puts new items in deletes the toggled button while its
// own toggled signal is still being delivered.
void TestSmallControls::radioGroupRefillFromOwnSignal() {
  RadioGroup group;
  group.setItems({QStringLiteral("a"), QStringLiteral("b")});
  group.show();
  // Turns null when the button is destroyed, which tells a button that is only hidden from one
  // that is gone.
  QPointer<QRadioButton> old = group.button(1);
  QList<int> seen;
  connect(&group, &RadioGroup::SelectionChanged, &group, [&](int index) {
    seen << index;
    // Refills on the first signal only; otherwise the click on button 2 below would replace the
    // items again.
    if (seen.size() == 1)
      group.setItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
  });
  QTest::mouseClick(group.button(1), Qt::LeftButton);
  // The refill itself must not report a selection, or a second entry would follow the 1.
  QCOMPARE(seen, QList<int>{1});
  QCOMPARE(group.count(), 3);
  QCOMPARE(group.selectedIndex(), -1);
  // The old button must still exist here, since its signal was on the call stack during the
  // refill; it is only out of sight.
  QVERIFY(old && old->isHidden());
  // Deferred deletions wait for the event loop, so they are delivered by hand before the new
  // buttons are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!old);
  QCOMPARE(group.findChildren<QRadioButton*>().size(), 3);
  // Both sets had a second item, "b" and then "y"; the name must now lead to the new one.
  QCOMPARE(group.findChild<QRadioButton*>(QStringLiteral("item1"))->text(), QStringLiteral("y"));
  group.button(2)->click();
  // The added parentheses keep the macro from splitting its argument at the comma.
  QCOMPARE(seen, (QList<int>{1, 2}));
}

QTEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
