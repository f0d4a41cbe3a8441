// The approach check of the Main Character Domain and the signposts of the throughlines.
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/questions/ThroughlineChecks.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/ShippedCatalogue.h"

#include <QTest>

#include <optional>

// The checks work on the global Narvex model and on the window, which RecordingNarvexView stands
// in for; warnings and errors land in RecordingMessages. Both recorders are local to a slot, so
// each call under test is made while they are alive. Throughlines are counted from 0 here: MC, OS,
// IC, RS.
class TestThroughlineChecks : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void mcDomainWarning_data();
  void mcDomainWarning();
  void signpostsHoldTheConcernLevel();
  void gatheringReadsEveryThroughline();

private:
  std::optional<ProcessState> m_state;
};

void TestThroughlineChecks::init() {
  m_state.emplace();
  // A fresh model for each slot and data row, so that Domains and Signposts set by one do not
  // reach the next.
  Globals::nx = std::make_shared<Narvex>();
}

void TestThroughlineChecks::cleanup() { m_state.reset(); }

void TestThroughlineChecks::mcDomainWarning_data() {
  QTest::addColumn<int>("approach");
  QTest::addColumn<int>("domain");
  QTest::addColumn<QString>("explanation");  // empty: no warning
  const QString doer = QStringLiteral(
      "You selected your Main Character to be a Do'er. Therefore you should select an external "
      "domain (Situation or Activity) in your MC Throughline.");
  const QString beer = QStringLiteral(
      "You selected your Main Character to be a Be'er. Therefore you should select an internal "
      "domain (Manipulation or Fixed Attitude) in your MC Throughline.");
  const char* const domains[4] = {"Situation", "Activity", "Manipulation", "Fixed Attitude"};
  // Domains 0 and 1 are external, 2 and 3 internal. A Do'er is warned for d >= 2 and a Be'er for d
  // < 2, while without an approach there is no warning. This gives twelve rows.
  for (int d = 0; d < 4; ++d) {
    QTest::addRow("unanswered, %s", domains[d]) << -1 << d << QString();
    QTest::addRow("Do'er, %s", domains[d]) << 0 << d << (d < 2 ? QString() : doer);
    QTest::addRow("Be'er, %s", domains[d]) << 1 << d << (d < 2 ? beer : QString());
  }
}

void TestThroughlineChecks::mcDomainWarning() {
  QFETCH(int, approach);
  QFETCH(int, domain);
  QFETCH(QString, explanation);
  RecordingNarvexView view;
  // Entry 2 of the Main Character answers is the approach, held as its captions and the chosen
  // index, with -1 for none.
  view.mainCharacter[2] = {{"Externally (Do'er)", "Internally (Be'er)"}, approach};
  // The model counts Domains from 1 with 0 for none, while CheckMCDomain takes the index from 0.
  // "Activity" is 1 in the call and 2 in the model.
  Globals::nx->Q3TL[0].Domain = domain + 1;
  RecordingMessages messages;
  ThroughlineChecks::CheckMCDomain(domain);
  if (explanation.isEmpty()) {
    QVERIFY(messages.entries().isEmpty());
  } else {
    QCOMPARE(messages.entries().size(), 1);
    QCOMPARE(messages.entries()[0].message, QStringLiteral("Are you sure?"));
    QCOMPARE(messages.entries()[0].explanation, explanation);
  }
  // A warning only: the model keeps the Domain.
  QCOMPARE(Globals::nx->Q3TL[0].Domain, domain + 1);
}

void TestThroughlineChecks::signpostsHoldTheConcernLevel() {
  RecordingNarvexView view;
  view.row = 2;
  const QStringList concerns{"Understanding", "Doing", "Obtaining", "Gathering Information"};
  // Level 1 is the Concern level. The chosen index, here 1, does not matter for the result: all
  // four captions are stored, in their order.
  view.setLevel(2, 1, concerns, 1);
  ThroughlineChecks::SDSaveSignpostsTL(2);
  QCOMPARE(Globals::nx->Signposts[2].toStringList(), concerns);
  // Saving one throughline leaves the entries of the others unset.
  for (int t : {0, 1, 3}) QVERIFY(!Globals::nx->Signposts[std::size_t(t)].isValid());

  // A later store replaces the entry by the new list.
  const QStringList later{"Past", "Progress", "Future", "Present"};
  view.setLevel(2, 1, later, 0);
  ThroughlineChecks::SDSaveSignpostsTL(2);
  QCOMPARE(Globals::nx->Signposts[2].toStringList(), later);
}

// Every throughline with a chosen Concern gets the concerns under its Domain, read from
// the catalogue; the window's chooser is not touched, and a failing read is reported.
void TestThroughlineChecks::gatheringReadsEveryThroughline() {
  ShippedCatalogue catalogue;
  // Without the catalogue the expected names below could not be read, so the slot stops here.
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  // The window shows the one throughline that gets no pattern, so any move of the chooser during
  // the gathering would be visible at the end.
  view.row = 2;
  auto& tl = Globals::nx->Q3TL;
  // Pattern parts count from 1: "2-3-1-2" is the second Domain and its third Concern. Its
  // signposts are all four Concerns of that Domain, not only the chosen one.
  tl[0].setPattern(QStringLiteral("2-3-1-2"));  // Activity, Obtaining
  tl[1].setPattern(QStringLiteral("1-0-0-0"));  // a Domain without a Concern
  tl[3].setPattern(QStringLiteral("4-2-0-0"));  // Fixed Attitude, Preconscious
  const QStringList kept{"kept"};
  // Without a Concern the entry is neither filled nor cleared, so this value has to survive.
  Globals::nx->Signposts[1] = kept;

  ThroughlineChecks::SDGetSignpostsJourneys();

  QCOMPARE(Globals::nx->Signposts[0].toStringList(),
           (QStringList{"Understanding", "Doing", "Obtaining", "Gathering Information"}));
  QCOMPARE(Globals::nx->Signposts[1].toStringList(), kept);
  QVERIFY(!Globals::nx->Signposts[2].isValid());
  QCOMPARE(Globals::nx->Signposts[3].toStringList(),
           (QStringList{"Memories", "Preconscious", "Subconscious", "Conscious"}));
  QCOMPARE(view.selectedRows, QList<int>());
  QCOMPARE(view.row, 2);
  QCOMPARE(messages.entries().size(), 0);

  // Drops what the first gathering read, so that the second one has to query again and can meet
  // the failing statement.
  Globals::db->forgetCatalogue();
  Db::failNthStatement(2);
  // Cleared so that an entry found below could only come from the second run.
  Globals::nx->Signposts = {};
  ThroughlineChecks::SDGetSignpostsJourneys();
  // Throughlines 0 and 3 both have a Concern, yet the failure is reported once.
  QCOMPARE(messages.entries().size(), 1);
  QVERIFY(messages.entries()[0].message.startsWith(QStringLiteral("Error: ")));
  QVERIFY(!Globals::nx->Signposts[0].isValid());
}

QTEST_GUILESS_MAIN(TestThroughlineChecks)
#include "tst_throughlinechecks.moc"
