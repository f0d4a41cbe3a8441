// A page asks for help through its one signal: its own help carries its key, and while a
// QuietHelp lives only the requests that go with a press of the writer pass; quiet guards
// nest.
#include "support/ProcessState.h"

#include "gui/controls/Page.h"

#include "core/pages/PageNavigation.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {
class ProbePage final : public Page {
public:
  explicit ProbePage(QWidget* parent) : Page(parent, PageNavigation::Premise) {}
  void ask(const QString& key, bool quietable) {
    requestHelp(makeHelpRequest({{QStringLiteral("FieldVal"), key}}), quietable);
  }
  int refreshes = 0;

protected:
  void refreshForHelp() override { ++refreshes; }
};

QStringList keys(const QSignalSpy& spy) {
  QStringList out;
  for (const QList<QVariant>& args : spy)
    out << args.at(0).value<HelpRequestPtr>()->text(QStringLiteral("FieldVal"));
  return out;
}
}  // namespace

class TestPage : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void helpTravelsThroughOneSignal();

private:
  std::optional<ProcessState> m_state;
};

void TestPage::helpTravelsThroughOneSignal() {
  QWidget parent;
  ProbePage page(&parent);
  QSignalSpy spy(&page, &Page::helpRequested);

  page.showHelp();
  QCOMPARE(page.refreshes, 1);
  QCOMPARE(keys(spy), QStringList{QStringLiteral("StoryPremise")});
  QCOMPARE(spy.at(0).at(0).value<HelpRequestPtr>()->What(), QStringLiteral("Knowledge"));
  spy.clear();

  {
    const Page::QuietHelp outer;
    {
      const Page::QuietHelp inner;
      page.ask(QStringLiteral("replayed"), true);
      page.ask(QStringLiteral("pressed"), false);
    }
    QVERIFY(!Page::DisplayHelp());
    page.showHelp();
    page.ask(QStringLiteral("still quiet"), true);
  }
  QVERIFY(Page::DisplayHelp());
  page.ask(QStringLiteral("shown again"), true);
  QCOMPARE(keys(spy), (QStringList{QStringLiteral("pressed"), QStringLiteral("shown again")}));
  // The page still refreshes while quiet: only its help waits.
  QCOMPARE(page.refreshes, 2);
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
