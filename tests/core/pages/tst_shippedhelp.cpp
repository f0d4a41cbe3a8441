/*
 * Builds a help page for each request in a long list and fails when a build is refused, a caption
 * or content is empty, or a message is raised. Before the first test a copy of the shipped
 * database is opened as Globals::db, which the table queries read. Some requests use fixed keys;
 * the rest take their captions from the tables, so a row added there is covered without a change
 * here.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/pages/HelpPage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Every help request that the pages send renders a page from the shipped catalogue.
class TestShippedHelp : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void everyRequestRendersAPage();

private:
  QStringList column(const QString& sql);
  // Holds the database copy for the whole run; the folder is removed when the test object is
  // destroyed at the end of main.
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestShippedHelp::init() { m_state.emplace(); }

void TestShippedHelp::cleanup() { m_state.reset(); }

void TestShippedHelp::initTestCase() {
  // Working on a copy keeps whatever is done through this connection out of the shipped file.
  const QString copy = m_dir.filePath(QStringLiteral("shipped.db"));
  QVERIFY(QFile::copy(TestEnv::shippedDbFile(), copy));
  Globals::db = std::make_unique<Db>();
  QVERIFY(Globals::db->open(copy, EncDecDB::connectionKey(), true));
}

// Returns the first column of each row as text; a query without rows gives an empty list, and its
// loop then adds no requests.
QStringList TestShippedHelp::column(const QString& sql) {
  QStringList values;
  Query q = Globals::db->query(sql);
  while (q.next()) values << q.value(0).toString();
  return values;
}

void TestShippedHelp::everyRequestRendersAPage() {
  QList<HelpRequest> requests;
  const auto add = [&requests](const char* what, const QString& table, const QString& value,
                               const char* fld = nullptr) {
    HelpRequest r{{QStringLiteral("What"), QLatin1String(what)},
                  {QStringLiteral("Table"), table},
                  {QStringLiteral("FieldVal"), value}};
    // Without a field name the key is left out altogether, not set to an empty text. Only the
    // "MOE" requests below carry one.
    if (fld) r.insert(QStringLiteral("Fld"), QLatin1String(fld));
    requests << r;
  };
  for (const char* key : {"StoryData", "QMainCharacter", "QPlot", "QOverallStory", "SGGenre",
                          "SGNarrativeDevice", "SGNarrativeSpace", "SGNarrativePOV", "StoryPremise",
                          "Archetypes", "StoryEncoding", "StoryWeaving", "Narvex"})
    add("Knowledge", QString(), QLatin1String(key));
  for (const char* key :
       {"MCResolve", "MCGroth", "MCProblemSolvingApproach", "MCProblemSolvingStyle", "StoryDriver",
        "StoryLimit", "StoryOutcome", "StoryJudgement"})
    add("Question", QString(), QLatin1String(key));
  for (const QString& caption : column(QStringLiteral("SELECT caption FROM Throughline")))
    add("Throughline", QString(), caption);
  // A table name cannot be bound as a query value, so it is written into the SQL; the names come
  // only from this fixed list.
  for (const char* table : {"StoryProblemClass", "StoryConcern", "StoryIssue", "StoryProblem"})
    for (const QString& caption :
         column(QStringLiteral("SELECT caption FROM %1").arg(QLatin1String(table))))
      add("Item", QLatin1String(table), caption);
  for (const char* table : {"ModeOfExpression", "ThroughlineMOE"})
    for (const QString& caption :
         column(QStringLiteral("SELECT caption FROM %1").arg(QLatin1String(table))))
      add("MOE", QLatin1String(table), caption, "content");
  // The fixed keys give 13 + 8 = 21 requests, so at least 80 must come from the tables. Empty
  // tables would otherwise let the test pass on the fixed keys alone.
  QVERIFY(requests.size() > 100);

  RecordingMessages messages;
  for (const HelpRequest& request : requests) {
    // Names the failing request, for example "Knowledge StoryData". It is kept in a variable
    // because the pointers from constData() must stay valid through the checks.
    const QByteArray name =
        (request.What() + QLatin1Char(' ') + request.text(QStringLiteral("FieldVal"))).toUtf8();
    QString page;
    QVERIFY2(HelpPage::Build(request, page), name.constData());
    // A successful build is not enough: these are the traces that an empty caption, an empty
    // content and an unfilled content token leave in the template.
    QVERIFY2(!page.contains(QStringLiteral("<h1></h1>")), name.constData());
    QVERIFY2(!page.contains(QStringLiteral("\n\n</body>")), name.constData());
    QVERIFY2(!page.contains(QStringLiteral("@content")), name.constData());
  }
  QCOMPARE(messages.messages(), QStringList());
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestShippedHelp test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_shippedhelp.moc"
