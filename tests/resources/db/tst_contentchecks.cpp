// The build checks on the answer combinations and on the archetypes and their traits hold on
// the shipped catalogue and catch broken rows.
#include "DbBuilder.h"
#include "core/app/Db.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Both test functions below run this same pair of files, so a fault is looked for by exactly the
// checks that have to pass on the unchanged catalogue.
QStringList checkFiles() {
  const QString dir = TestEnv::sourceDir() + QStringLiteral("/resources/db/checks/");
  return {dir + QStringLiteral("50_answercombinations.sql"),
          dir + QStringLiteral("65_characters.sql")};
}
}  // namespace

// All test functions share one catalogue, built once in initTestCase(). They can run in any order
// because checksPass() only runs the checks and checksCatchFaults() takes each change back before
// the next row starts.
class TestContentChecks : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void checksPass();
  void checksCatchFaults_data();
  void checksCatchFaults();

private:
  QTemporaryDir m_dir;
  // Declared after m_dir, so it is destroyed first: the database object is gone before the
  // directory with its file is removed.
  std::unique_ptr<Db> m_db;
  // An optional, so that init() can make a new state for each test function and data row and
  // cleanup() can end it there, instead of one living as long as the test object.
  std::optional<ProcessState> m_state;
};

void TestContentChecks::init() { m_state.emplace(); }

void TestContentChecks::cleanup() { m_state.reset(); }

// When a check fails here, Qt Test runs none of the test functions, so these may dereference m_db
// without asking.
void TestContentChecks::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_db = TestEnv::createSourceCatalogueDb(m_dir.filePath(QStringLiteral("catalogue.db")));
  QVERIFY(m_db);
}

// This is also the baseline for checksCatchFaults(): as the unchanged catalogue gives no
// violation, one found there comes from the row's change.
void TestContentChecks::checksPass() {
  const QStringList violations = DbBuilder::runChecks(*m_db, checkFiles());
  QVERIFY2(violations.isEmpty(), qPrintable(violations.mid(0, 10).join(QLatin1Char('\n'))));
}

// Each row holds one SQL change and a piece of the message it must cause. The piece names the row
// or value at fault where it can, so that some other violation does not pass for the expected one.
void TestContentChecks::checksCatchFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");

  // Answer combinations.
  QTest::newRow("answer pattern without text")
      << "DELETE FROM NXAnswerCombination WHERE idQuestion = '7-8' AND pattern = '10'"
      << "\"7-8\": 3 complete answer patterns, expected 4";
  // Four questions with two answers each make 2^4 = 16 patterns, so one deleted leaves 15; for the
  // pair above it is 2^2 = 4 and 3.
  QTest::newRow("four-answer pattern without text")
      << "DELETE FROM NXAnswerCombination WHERE idQuestion = '5-6-7-8' AND pattern = '0110'"
      << "\"5-6-7-8\": 15 complete answer patterns, expected 16";
  // The GLOB takes every id that starts with 5, 6, 7 or 8, so the whole group goes and not just
  // one list of questions.
  QTest::newRow("group without combinations")
      << "DELETE FROM NXAnswerCombination WHERE idQuestion GLOB '[5-8]*'"
      << "no combination for the Overall Story questions";
  // All four patterns of the pair go in, so the set is complete and the mixing is what is left to
  // find.
  QTest::newRow("groups mixed")
      << "INSERT INTO NXAnswerCombination VALUES ('4-5', '00', 'x'), ('4-5', '01', 'x'), "
         "('4-5', '10', 'x'), ('4-5', '11', 'x')"
      << "\"4-5\": mixes the two question groups";
  QTest::newRow("two-digit id") << "UPDATE NXAnswerCombination SET idQuestion = '1-12' "
                                   "WHERE idQuestion = '1-2'"
                                << "\"1-12\": is not a list of question ids";
  QTest::newRow("question twice") << "UPDATE NXAnswerCombination SET idQuestion = '3-3' "
                                     "WHERE idQuestion = '3-4'"
                                  << "\"3-3\": names question 3 twice";
  // One digit for two questions: the length is wrong, while the digit itself is a valid answer.
  QTest::newRow("pattern too short") << "UPDATE NXAnswerCombination SET pattern = '0' "
                                        "WHERE idQuestion = '5-6' AND pattern = '00'"
                                     << "pattern \"0\": not one answer";
  // Here the length is right and the digit 2 is wrong, as answers are written 0 and 1.
  QTest::newRow("1-based pattern") << "UPDATE NXAnswerCombination SET pattern = '12' "
                                      "WHERE idQuestion = '5-6' AND pattern = '01'"
                                   << "pattern \"12\": not one answer";
  // The text differs from the stored one, so the check has to count rows by question list and
  // pattern, not by equal content.
  QTest::newRow("pattern twice")
      << "INSERT INTO NXAnswerCombination VALUES ('1-2', '00', 'Another text.')"
      << "pattern \"00\": 2 rows";
  QTest::newRow("block markup")
      << "UPDATE NXAnswerCombination SET formulation = '<p>x</p>' WHERE pattern = '11'"
      << "block markup in the formulation";
  // The tag is appended to the stored text, so the rest of the formulation stays as it was.
  QTest::newRow("unclosed bold")
      << "UPDATE NXAnswerCombination SET formulation = formulation || ' <b>x' "
         "WHERE idQuestion = '7-8' AND pattern = '00'"
      << "\"7-8\" pattern \"00\": unbalanced";
  // A single blank and not an empty string: text of blanks alone has to count as empty too.
  QTest::newRow("empty text") << "UPDATE NXAnswerCombination SET formulation = ' ' WHERE "
                                 "idQuestion = '1-2' AND pattern = '10'"
                              << "empty formulation";

  // Archetypes, dimensions and traits.
  QTest::newRow("archetype renamed")
      << "UPDATE Characters SET Character = 'Contagonist' WHERE id = 4"
      << "Characters 4 (Distraction): is called \"Contagonist\"";
  QTest::newRow("quad misspelt")
      << "UPDATE Characters SET CharacterQuad = 'Passengers' WHERE id = 8"
      << "Characters 8 (Sceptic): quad \"Passengers\"";
  // Only character 1 is changed. Character 3 still names its own partner, so the pair holds in one
  // direction only.
  QTest::newRow("one-sided dynamic pair") << "UPDATE Characters SET idCharacterDP = 3 WHERE id = 1"
                                          << "Characters 1: its dynamic pair 3 does not pair back";
  QTest::newRow("markup in description")
      << "UPDATE Characters SET Description = '<b>x</b>' WHERE id = 5"
      << "Characters 5: markup in the description";
  QTest::newRow("four dimensions") << "DELETE FROM CharacterDimension WHERE id > 4"
                                   << "CharacterDimension: 4 rows, expected 8";
  QTest::newRow("dimension without its name")
      << "UPDATE CharacterDimension SET dimension = 'Action' WHERE id = 3"
      << "CharacterDimension 3: expected \"Purpose: Action\"";
  // The move leaves archetype 1 without its trait in dimension 1, and that gap is what the
  // expected text names.
  QTest::newRow("trait moved to another archetype")
      << "UPDATE CharacterTreats SET Characters_id = 2 WHERE id = 1"
      << "Characters 1 (Protagonist): 0 traits in dimension 1, expected 1";
  QTest::newRow("trait without archetype")
      << "UPDATE CharacterTreats SET Characters_id = 9 WHERE id = 64"
      << "CharacterTreats 64 \"Induction\": no archetype 9";
  // 3 - x swaps dimensions 1 and 2 (3 - 1 = 2, 3 - 2 = 1), so each dimension keeps its number of
  // traits and only the order is wrong.
  QTest::newRow("action trait after decision trait")
      << "UPDATE CharacterTreats SET CharacterDimension_id = 3 - CharacterDimension_id "
         "WHERE id IN (1, 2)"
      << "the action trait \"Consider\" comes after the decision trait \"Pursuit\"";
  QTest::newRow("trait is no element")
      << "UPDATE CharacterTreats SET caption = 'Pursue' WHERE id = 1"
      << "\"Pursue\" is no problem of Situation";
  QTest::newRow("markup in explanation")
      << "UPDATE CharacterTreats SET dictionary = '<p>x</p>' WHERE id = 10"
      << "CharacterTreats 10 \"Reconsider\": markup in the explanation";
  QTest::newRow("no explanation") << "UPDATE CharacterTreats SET dictionary = NULL WHERE id = 17"
                                  << "CharacterTreats 17 \"Help\": no explanation";
  // One CASE statement swaps both captions at once; two updates in a row would turn the first
  // result back. Both words remain valid elements, so just the pairing is broken.
  QTest::newRow("dynamic pairs crossed")
      << "UPDATE CharacterTreats SET caption = CASE caption WHEN 'Avoid' THEN 'Hinder' "
         "ELSE 'Avoid' END WHERE caption IN ('Avoid', 'Hinder')"
      << "\"Pursuit\" and \"Hinder\" of its dynamic pair are no dynamic pair of elements";
}

void TestContentChecks::checksCatchFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  // The savepoint lets every row start from the unchanged catalogue without building the database
  // anew.
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  const QStringList violations = DbBuilder::runChecks(*m_db, checkFiles());
  // ROLLBACK TO undoes the change but keeps the savepoint open, so RELEASE has to follow. Both
  // come before the verdict, because a failing QVERIFY2 leaves the function at once.
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  // One change may break several rules, so further violations are allowed as long as one contains
  // the expected text.
  QVERIFY2(violations.filter(expected).size() >= 1, qPrintable(violations.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestContentChecks)
#include "tst_contentchecks.moc"
