// The author-identification text: which archetype carries the crucial element.
#include "ModelTestDb.h"
#include "core/model/AuthorIdentification.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTest>

#include <optional>

namespace {

// Differs from the 9 in the data row for another project, so that row's character must not be
// found.
constexpr qint64 kProject = 5;

// Three archetypes; trait 6 "Faith" belongs to the Protagonist, 16 "Logic" to the
// Antagonist, 7 "Fa_th%" to the Guardian.
void fillCatalogue() {
  // A failing check in this helper returns from the helper only; initTestCase would go on, with
  // the failure recorded.
  QVERIFY2(ModelTestDb::db().exec(QStringLiteral(
               "INSERT INTO Characters (id, Character, Description, CharacterQuad) VALUES "
               "(1, 'Protagonist', 'Pursues the goal.', 'Driver'), "
               "(2, 'Antagonist', 'Works against the goal.', 'Driver'), "
               "(3, 'Guardian', 'Protects and teaches.', 'Driver');"
               "INSERT INTO CharacterDimension (id, dimension) VALUES (1, 'Motivation');"
               "INSERT INTO CharacterTreats (id, caption, Characters_id, CharacterDimension_id) "
               "VALUES (6, 'Faith', 1, 1), (16, 'Logic', 2, 1), (7, 'Fa_th%', 3, 1);")),
           qPrintable(ModelTestDb::db().errorText()));
}

// Builds the full text for one archetype. The character's name goes in twice, the crucial element
// and the description once each.
QString expected(const QString& crucial, const QString& character, const QString& description) {
  return QStringLiteral(
             "Author identification as character: The Crucial Element - this is the "
             "problem element in the Main Character Throughline - is \"") +
         crucial + QStringLiteral("\". It can be found in the ") + character +
         QStringLiteral(
             " character. Since the Author is represented by the Main Character, and "
             "the Main Character is represented by the character with the Crucial "
             "Element, the Author tells the story from the point of view of the ") +
         character + QStringLiteral(" character, who can be characterized as follows: ") +
         description;
}

}  // namespace

class TestAuthorIdentification : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanup();
  void init();
  // Destroying the fixture also clears Globals::db and Globals::nx, which its destructor resets.
  void cleanupTestCase() { m_fixture.reset(); }
  void archetype_data();
  void archetype();
  void valuesStayAsTyped();
  void failingTraitLookup();

private:
  // One keyed file for all cases (keying is slow); each case starts without characters.
  std::unique_ptr<ModelTestDb> m_fixture;
  // Lives for one data row, from init to cleanup, unlike the fixture, which spans the whole run.
  std::optional<ProcessState> m_state;
};

void TestAuthorIdentification::cleanup() { m_state.reset(); }

void TestAuthorIdentification::initTestCase() {
  m_fixture = std::make_unique<ModelTestDb>();
  fillCatalogue();
}

void TestAuthorIdentification::init() {
  m_state.emplace();
  // Only the saved characters go; the archetypes and traits from fillCatalogue stay, as the cases
  // without saved characters fall back on them.
  QVERIFY(ModelTestDb::db().exec(QStringLiteral("DELETE FROM NXCharacters")));
  // A new model for each case, so that no id, crucial element or text is carried over from the
  // case before.
  Globals::nx = std::make_unique<Narvex>();
}

void TestAuthorIdentification::archetype_data() {
  QTest::addColumn<QString>("crucial");
  // The project's saved characters: "archetype:trait ids" per row, in insert order.
  QTest::addColumn<QStringList>("characters");
  // The archetype's name in the catalogue, also used to look up the expected description.
  QTest::addColumn<QString>("archetype");  // empty: the no-data text

  QTest::newRow("no crucial element") << "" << QStringList() << "";
  QTest::newRow("caption of no trait") << "Hope" << QStringList() << "";
  QTest::newRow("no saved character: the catalogue's owner")
      << "Faith" << QStringList() << "Protagonist";
  // Trait 6 now sits in the Guardian's second place and is gone from the Protagonist's list. The
  // saved characters outrank the catalogue, which would still say Protagonist.
  QTest::newRow("trait switched to another slot")
      << "Faith" << QStringList{"1:1-2-3", "3:9-6-11"} << "Guardian";
  // The list "16-2" contains the digit 6 but not the id 6. Ids are compared whole, so no saved
  // character holds Faith and the catalogue's owner is used.
  QTest::newRow("16 is not 6") << "Faith" << QStringList{"3:16-2"} << "Protagonist";
  // Captions match without regard to case. The saved Antagonist holds trait 6, so the answer is
  // not the catalogue's Protagonist.
  QTest::newRow("other letter case") << "FAITH" << QStringList{"2:6"} << "Antagonist";
  QTest::newRow("two holders: the first decides")
      << "Faith" << QStringList{"2:5-6", "3:6"} << "Antagonist";
  // The prefix "9@" stores the character under project 9; for project 5 there is no saved holder,
  // and the catalogue decides.
  QTest::newRow("another project's character") << "Faith" << QStringList{"9@3:6"} << "Protagonist";
  // As a LIKE pattern this would match Faith, and so would Fa_th in the next row. Compared as
  // plain text, neither is the caption of a trait.
  QTest::newRow("wildcards are plain characters") << "Fa%" << QStringList() << "";
  QTest::newRow("underscore is a plain character") << "Fa_th" << QStringList() << "";
  // As a pattern this would match Faith as well, which belongs to the Protagonist. Getting the
  // Guardian shows a literal comparison that still ignores case.
  QTest::newRow("caption with wildcards") << "fa_th%" << QStringList() << "Guardian";
}

void TestAuthorIdentification::archetype() {
  QFETCH(QString, crucial);
  QFETCH(QStringList, characters);
  QFETCH(QString, archetype);

  RecordingMessages messages;
  for (const QString& entry : characters) {
    qint64 project = kProject;
    QString spec = entry;
    // Splits an entry such as "9@3:6" into project 9 and "3:6", from which the insert takes
    // archetype 3 and trait list "6". Without the @ the project stays 5.
    if (spec.contains(QLatin1Char('@'))) {
      project = spec.section(QLatin1Char('@'), 0, 0).toLongLong();
      spec = spec.section(QLatin1Char('@'), 1);
    }
    QVERIFY(ModelTestDb::db()
                .query(QStringLiteral("INSERT INTO NXCharacters (Narvex_id, Characters_id, "
                                      "CharacterTraidIDs) VALUES (?, ?, ?)"),
                       {project, spec.section(QLatin1Char(':'), 0, 0).toLongLong(),
                        spec.section(QLatin1Char(':'), 1)})
                .exec());
  }
  Globals::nx->id = kProject;
  Globals::nx->Premise.CrucialElement = crucial;
  // With the first statement set to fail, a lookup would leave a message. The empty message list
  // below therefore proves that none ran.
  if (crucial.isEmpty()) Db::failNthStatement(1);  // no statement may run

  Globals::nx->Premise.dbMCCharacter();
  // In the empty case the injected failure hasn't been used up, so it must be cleared before other
  // statements run.
  Db::failNthStatement(0);

  QCOMPARE(messages.messages(), QStringList());
  const QString& text = Globals::nx->Premise.AuthorMC;
  if (archetype.isEmpty()) {
    QCOMPARE(text, QStringLiteral("Author identification as character: [No Data]"));
    return;
  }
  // Read from the catalogue by name, so that the data rows need not repeat the descriptions.
  const QString description =
      ModelTestDb::row(QStringLiteral("SELECT Description FROM Characters WHERE Character=?"),
                       {archetype})
          .value(QStringLiteral("Description"))
          .toString();
  QCOMPARE(text, expected(crucial, archetype, description));
}

// A description or crucial element that holds a token name is put in as it is.
void TestAuthorIdentification::valuesStayAsTyped() {
  QCOMPARE(AuthorIdentification::explanation(),
           TestEnv::sourceText(QStringLiteral("tests/core/model/author_explanation.golden.txt")));
  // The crucial element is itself the token for the description, and the description holds the
  // other two tokens. Replacing one token after another over the whole text would expand them;
  // filled in a single pass, they stay as typed.
  const QString filled = AuthorIdentification::fill(
      QStringLiteral("[%CharacterDescription%]"), QStringLiteral("Guardian"),
      QStringLiteral("Quotes [%MCCharakter%] and [%CRUCIALELEMENT%]."));
  QCOMPARE(AuthorIdentification::prefix() + filled,
           expected(QStringLiteral("[%CharacterDescription%]"), QStringLiteral("Guardian"),
                    QStringLiteral("Quotes [%MCCharakter%] and [%CRUCIALELEMENT%].")));
}

// A failing trait lookup shows its error; the text keeps the explanation unfilled.
void TestAuthorIdentification::failingTraitLookup() {
  RecordingMessages messages;
  Globals::nx->id = kProject;
  Globals::nx->Premise.CrucialElement = QStringLiteral("Faith");
  // The trait lookup is the first statement dbMCCharacter runs once there is a crucial element.
  Db::failNthStatement(1);
  Globals::nx->Premise.dbMCCharacter();
  Db::failNthStatement(0);
  QCOMPARE(messages.messages(), QStringList{"Error: injected failure"});
  // The text is still prefix plus explanation with its tokens in place, not the [No Data] text,
  // which stands for a search that found nothing.
  QCOMPARE(Globals::nx->Premise.AuthorMC,
           AuthorIdentification::prefix() + AuthorIdentification::explanation());
}

QTEST_GUILESS_MAIN(TestAuthorIdentification)
#include "tst_authoridentification.moc"
