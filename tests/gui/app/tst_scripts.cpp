// Text in any script shows as a text editor shows it: in the main window made as the
// program makes it (its application object first), the glyphs of a text in a field and
// in the text areas are those the shaping engine gives the same font (Arabic letters
// joined, Latin ligatures and kerning kept). With NARVEX_SHOTS, pictures of the title, a
// text area, the project list and the report in several scripts.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/TreeRows.h"

#include "gui/app/App.h"
#include "gui/controls/RadioGroup.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/pages/PageNavigation.h"

#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>

#include <optional>

namespace {
const QString kArabic = QStringLiteral("حارس المنارة في الشتاء");

QList<quint32> glyphsOf(const QList<QGlyphRun>& runs) {
  QList<quint32> glyphs;
  for (const QGlyphRun& run : runs) glyphs += run.glyphIndexes();
  return glyphs;
}

// The glyphs of text laid out on one line in the font.
QList<quint32> laidOut(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return glyphsOf(layout.glyphRuns());
}

// The glyphs the control shows for its text: a text area's own layout of its first
// paragraph; a field lays its text out on one line in its font.
QList<quint32> shownGlyphs(QWidget* control) {
  control->grab();  // laid out as when painted
  QTextDocument* document = nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) document = plain->document();
  if (auto* rich = qobject_cast<QTextEdit*>(control)) document = rich->document();
  if (document) {
    const QTextBlock block = document->firstBlock();
    return glyphsOf(block.layout()->glyphRuns(0, block.length()));
  }
  if (auto* field = qobject_cast<QLineEdit*>(control)) return laidOut(field->text(), field->font());
  return {};
}

void setText(QWidget* control, const QString& text) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
  if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setPlainText(text);
  if (auto* field = qobject_cast<QLineEdit*>(control)) field->setText(text);
}
}  // namespace

class TestScripts : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup() { m_state.reset(); }
  void shapedInFieldsAndAreas_data();
  void shapedInFieldsAndAreas();
  void scriptsShots();

private:
  QTemporaryDir m_dir;
  wStart* m_window = nullptr;
  std::optional<ProcessState> m_state;
};

void TestScripts::initTestCase() {
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("scripts.db")));
  QVERIFY(m_window);
}

void TestScripts::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

void TestScripts::init() {
  m_state.emplace();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
}

void TestScripts::shapedInFieldsAndAreas_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("text");
  const auto rows = [](const char* name, int page) {
    QTest::addRow("%s, Arabic", name) << QString::fromLatin1(name) << page << kArabic;
    QTest::addRow("%s, Latin ligatures", name)
        << QString::fromLatin1(name) << page << QStringLiteral("office affluent fjord AVAWAY");
  };
  rows("StoryTitle", PageNavigation::StoryData);
  rows("StoryIdea", PageNavigation::StoryData);
  rows("QMCNotes", PageNavigation::MainCharacter);
}

void TestScripts::shapedInFieldsAndAreas() {
  QFETCH(QString, control);
  QFETCH(int, page);
  QFETCH(QString, text);
  m_window->tpMain->setCurrentIndex(page);
  auto* widget = m_window->findChild<QWidget*>(control);
  QVERIFY(widget);
  QVERIFY(widget->isVisible());
  setText(widget, text);

  // The reference: the same font, laid out by the shaping engine whatever the font asks.
  QFont shaped = widget->font();
  shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
  const QList<quint32> reference = laidOut(text, shaped);
  QFont unshaped = shaped;
  unshaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() | QFont::PreferNoShaping));
  if (text == kArabic) QVERIFY2(reference != laidOut(text, unshaped), "the text must need shaping");
  QCOMPARE(shownGlyphs(widget), reference);
  setText(widget, QString());
}

void TestScripts::scriptsShots() {
  if (Shots::folder().isEmpty()) QSKIP("pictures only with NARVEX_SHOTS");
  RecordingMessages messages;
  const QString title =
      QStringLiteral("حارس المنارة · שומר המגדלור · प्रकाशस्तंभ · ผู้เฝ้าประภาคาร · 灯塔看守人");
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM Narvex")));
  m_window->lbProject_Opening();
  m_window->lbProject->clearSelection();
  m_window->StoryTitle->setText(title);
  m_window->StoryIdea->setPlainText(
      QStringLiteral("عاش حارس المنارة وحده على الجزيرة. office affluent fjord.\n"
                     "שומר המגדלור חי לבדו על האי.\n"
                     "प्रकाशस्तंभ का रक्षक द्वीप पर अकेला रहता था।\n"
                     "ผู้เฝ้าประภาคารอาศัยอยู่บนเกาะเพียงลำพัง\n"
                     "灯塔看守人独自住在岛上。"));
  m_window->MainCharacter->setPlainText(QStringLiteral("مريم، ابنة الحارس"));
  m_window->btnAddUpdate->click();
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(m_window->lblStoryCaption->text(), title);
  // The narrative panels show the open project's document: what is typed there shows.
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  m_window->tpNarrative->setCurrentIndex(1);
  m_window->ctNarrativeDevice1->SAMQuestion->setPlainText(
      QStringLiteral("لماذا بقي الحارس؟ 他为什么留下？ \U0001F6A2\U0001F30A"));
  m_window->tpNarrative->setCurrentIndex(3);
  m_window->ctPOV1->taPOVNotes->setPlainText(
      QStringLiteral("يروي الحارس القصة. 看守人讲述故事。 \U0001F3E0\u2728"));

  for (const bool maximised : {false, true}) {
    if (maximised) {
      m_window->showMaximized();
    } else {
      m_window->showNormal();
      m_window->resize(1280, 800);
    }
    QTest::qWait(50);
    const QString size = maximised ? QStringLiteral("maximised") : QStringLiteral("1280x800");
    m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
    QVERIFY(Shots::take(m_window, QStringLiteral("scripts-storydata-") + size));
    m_window->tpMain->setCurrentIndex(PageNavigation::Report);
    m_window->rgNX->setSelectedIndex(1);
    QVERIFY(Shots::take(m_window, QStringLiteral("scripts-report-") + size));
    m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    for (const int tab : {1, 3}) {
      m_window->tpNarrative->setCurrentIndex(tab);
      QVERIFY(Shots::take(m_window, QStringLiteral("scripts-narrative%1-").arg(tab) + size));
    }
  }
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  // The application object as the program makes it, with the application font it sets.
  App app(argc, argv);
  TestScripts test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_scripts.moc"
