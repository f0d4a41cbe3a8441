/*
 * Checks the model's values in memory, without opening a database: what a new Narvex contains, how
 * the pattern texts of throughlines and signposts are read and written back, and how answers are
 * joined into a text. The two pattern readers follow different rules. A throughline refuses a text
 * with the wrong number of parts and shows a message, while a signpost takes what it gets. The
 * data-driven tests feed texts in and compare the resulting positions, and ProcessState is rebuilt
 * around each run.
 */
#include "core/model/Narvex.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include <QTest>

#include <optional>

class TestNarvexModel : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void freshModel();
  void relationTablesAreTheirOwnInverse();
  void throughlinePattern_data();
  void throughlinePattern();
  void throughlinePatternRoundTrip();
  void signpostPattern_data();
  void signpostPattern();
  void signpostPatternEmptyKeepsActs();
  void concat_data();
  void concat();
  void constructPattern();
  void modelsAreIndependent();

private:
  // An optional, so that each run gets its own state, made in init() and destroyed in cleanup().
  std::optional<ProcessState> m_state;
};

void TestNarvexModel::init() { m_state.emplace(); }

void TestNarvexModel::cleanup() { m_state.reset(); }

void TestNarvexModel::freshModel() {
  Narvex nx;
  QCOMPARE(nx.id, 0);
  // Invalid means not answered, which is different from an answer of 0 or an empty text.
  for (const auto& v : nx.StoryData) QVERIFY(!v.isValid());
  for (const auto& v : nx.QMainCharacter) QVERIFY(!v.isValid());
  for (const auto& v : nx.QStory) QVERIFY(!v.isValid());
  for (const auto& v : nx.QNotes) QVERIFY(!v.isValid());
  for (const auto& v : nx.Signposts) QVERIFY(!v.isValid());
  for (auto& tl : nx.Q3TL) {
    QCOMPARE(tl.Pattern(), QStringLiteral("0-0-0-0"));
    QVERIFY(!tl.CheckTL());
  }
  for (const auto& sp : nx.spPattern) {
    // The list has four entries from the start, all of them empty, and not the "0" that a bad part
    // gives after setPattern().
    QCOMPARE(sp.spAct, QStringList({QString(), QString(), QString(), QString()}));
    QVERIFY(sp.pattern().isEmpty());
  }
  QCOMPARE(nx.Premise.idxGoalTL, 1);
  QVERIFY(nx.Premise.Requirements.isEmpty() && nx.Premise.Forewarnings.isEmpty());
  QVERIFY(nx.Premise.Driver.isEmpty() && nx.Premise.AuthorMC.isEmpty());
  // Three samples of the long texts: a beginning, a middle with a typographic apostrophe, and an
  // end.
  QVERIFY(nx.nf[0].startsWith(QStringLiteral("Narrative Family: Profound.")));
  QVERIFY(nx.nf[2].contains(QStringLiteral("one\u2019s beliefs.")));
  QVERIFY(nx.nf[3].endsWith(QStringLiteral("learn from the experience.")));
}

void TestNarvexModel::relationTablesAreTheirOwnInverse() {
  Narvex nx;
  // Each table pairs the four positions in another way, for example 0 with 3, with 1 and with 2.
  // Looking up twice must lead back to the start, which the loop checks for every position.
  QCOMPARE(nx.dp, (std::array<qint64, 4>{3, 2, 1, 0}));
  QCOMPARE(nx.companion, (std::array<qint64, 4>{1, 0, 3, 2}));
  QCOMPARE(nx.dependent, (std::array<qint64, 4>{2, 3, 0, 1}));
  for (int k = 0; k < 4; ++k) {
    QCOMPARE(nx.dp[nx.dp[k]], k);
    QCOMPARE(nx.companion[nx.companion[k]], k);
    QCOMPARE(nx.dependent[nx.dependent[k]], k);
  }
}

void TestNarvexModel::throughlinePattern_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");  // positions read back afterwards
  QTest::addColumn<bool>("refused");
  // Every row starts from the positions 1-1-1-1.
  QTest::newRow("empty clears") << ""
                                << "0-0-0-0" << false;
  QTest::newRow("ordered D-C-I-P") << "2-3-1-4"
                                   << "2-3-1-4" << false;
  QTest::newRow("empty part") << "1--3-4"
                              << "1-0-3-4" << false;
  // The separator in front makes an empty first part, so there are four parts and the first is 0.
  QTest::newRow("leading separator") << "-1-2-3"
                                     << "0-1-2-3" << false;
  QTest::newRow("three parts") << "1-2-3"
                               << "1-1-1-1" << true;
  QTest::newRow("five parts") << "1-2-3-4-5"
                              << "1-1-1-1" << true;
  QTest::newRow("above 4") << "5-2-9-4"
                           << "0-2-0-4" << false;
  // A part must consist of digits alone: the blank in " 3" and the letter in "4x" each turn it
  // into 0. The next rows show the same for a plus sign and for a number too large to hold, while
  // a leading zero does no harm.
  QTest::newRow("not decimal") << "a-2- 3-4x"
                               << "0-2-0-0" << false;
  QTest::newRow("sign") << "+1-2-3-4"
                        << "0-2-3-4" << false;
  QTest::newRow("huge") << "99999999999999999999-2-3-4"
                        << "0-2-3-4" << false;
  QTest::newRow("leading zero") << "01-2-3-4"
                                << "1-2-3-4" << false;
}

void TestNarvexModel::throughlinePattern() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QFETCH(bool, refused);
  RecordingMessages messages;
  Throughline tl;
  // Starting from ones makes a refusal, which keeps them, distinguishable from clearing, which
  // gives zeros.
  tl.setPattern(QStringLiteral("1-1-1-1"));
  tl.setPattern(text);
  QCOMPARE(tl.Pattern(), expected);
  QCOMPARE(messages.messages(),
           refused ? QStringList{QStringLiteral("Ooops - pattern of throughline is wrong!")}
                   : QStringList{});
}

void TestNarvexModel::throughlinePatternRoundTrip() {
  Throughline tl;
  // Four different values, so that two members swapped in the text would be noticed.
  tl.Domain = 1;
  tl.Concern = 4;
  tl.Issue = 2;
  tl.Problem = 3;
  QCOMPARE(tl.Pattern(), QStringLiteral("1-4-2-3"));
  QVERIFY(tl.CheckTL());
  // Runs through all 5 * 5 * 5 * 5 = 625 combinations of 0 to 4 by reading n as a number in base
  // 5: 194 gives 1, 2, 3 and 4, hence "1-2-3-4".
  for (int n = 0; n < 625; ++n) {
    const QString text =
        QStringLiteral("%1-%2-%3-%4").arg(n / 125).arg(n / 25 % 5).arg(n / 5 % 5).arg(n % 5);
    Throughline t;
    t.setPattern(text);
    QCOMPARE(t.Pattern(), text);
  }
}

void TestNarvexModel::signpostPattern_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("acts");
  QTest::newRow("four acts") << "2-0-1-4" << QStringList{"2", "0", "1", "4"};
  // Unlike a throughline, a signpost accepts fewer than four parts, and the list of acts is then
  // shorter.
  QTest::newRow("one part") << "3" << QStringList{"3"};
  QTest::newRow("surplus ignored") << "1-2-3-4-4-1" << QStringList{"1", "2", "3", "4"};
  // Letters, a number above 4 and an empty part each become "0" in the acts, while the text itself
  // is kept as given.
  QTest::newRow("bad parts") << "x-7--1" << QStringList{"0", "0", "0", "1"};
}

void TestNarvexModel::signpostPattern() {
  QFETCH(QString, text);
  QFETCH(QStringList, acts);
  SPPattern sp;
  sp.setPattern(text);
  QCOMPARE(sp.pattern(), text);
  QCOMPARE(sp.spAct, acts);
}

void TestNarvexModel::signpostPatternEmptyKeepsActs() {
  SPPattern sp;
  sp.setPattern(QStringLiteral("2-0-1-4"));
  // An empty text empties the pattern only; the acts of the previous pattern stay.
  sp.setPattern(QString());
  QVERIFY(sp.pattern().isEmpty());
  QCOMPARE(sp.spAct, (QStringList{"2", "0", "1", "4"}));
}

void TestNarvexModel::concat_data() {
  QTest::addColumn<QVariantList>("values");
  QTest::addColumn<QString>("expected");
  QTest::newRow("answers") << QVariantList{qint64(1), qint64(2), qint64(1), qint64(2)} << "1-2-1-2";
  // Invalid values become empty texts but keep their separators, so four of them give three.
  QTest::newRow("nothing") << QVariantList{{}, {}, {}, {}} << "---";
  QTest::newRow("last only") << QVariantList{{}, {}, {}, qint64(2)} << "---2";
  QTest::newRow("gaps") << QVariantList{qint64(2), {}, qint64(1), {}} << "2--1-";
  QTest::newRow("texts and negatives") << QVariantList{QStringLiteral("a"), qint64(-3)} << "a--3";
  QTest::newRow("empty array") << QVariantList{} << "";
}

void TestNarvexModel::concat() {
  QFETCH(QVariantList, values);
  QFETCH(QString, expected);
  // A vector, because the rows have different lengths, from none to four values.
  std::vector<QVariant> array(values.begin(), values.end());
  QCOMPARE(Narvex::Concat(array, QStringLiteral("-")), expected);
}

void TestNarvexModel::constructPattern() {
  std::array<QVariant, 4> answers{QVariant(), qint64(2), qint64(1), qint64(1)};
  QCOMPARE(Narvex::ConstructPattern(answers), QStringLiteral("0-2-1-1"));
  // The gap is filled in the caller's array too and not only in the text: the invalid first answer
  // is a valid 0 afterwards. Concat leaves such a gap empty instead.
  QCOMPARE(answers[0].toLongLong(), 0);
  QVERIFY(answers[0].isValid());
  std::array<QVariant, 4> full{qint64(1), qint64(2), qint64(1), qint64(2)};
  QCOMPARE(Narvex::ConstructPattern(full), QStringLiteral("1-2-1-2"));
  QCOMPARE(full[3].toLongLong(), 2);
}

void TestNarvexModel::modelsAreIndependent() {
  auto first = std::make_unique<Narvex>();
  first->Q3TL[1].Domain = 3;
  first->spPattern[2].setPattern(QStringLiteral("1-2-3-4"));
  first->StoryData[0] = QStringLiteral("Old");
  // Created while the first model is still alive and changed, so values shared between the two
  // would show up here.
  auto second = std::make_unique<Narvex>();
  QCOMPARE(second->Q3TL[1].Domain, 0);
  QVERIFY(second->spPattern[2].pattern().isEmpty());
  QVERIFY(!second->StoryData[0].isValid());
}

QTEST_GUILESS_MAIN(TestNarvexModel)
#include "tst_narvexmodel.moc"
