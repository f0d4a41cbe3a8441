// A one-line value of any length (a title, a headline) where the window shows it in a room
// of its own width: the project list, the caption line above the pages, the Encoding page's
// list of headlines and the messages that name a project. Each is given only the start of
// the value that it can show, cut between two characters as the reader sees them and ended
// with "…" where it is cut, and lays it out in the value's own direction; the value stays
// whole in the project list, the caption line and the database (the Encoding page's list
// reads no more of a headline than a cell can show).
#include "support/MainWindowTest.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/ShownStart.h"
#include "support/TreeRows.h"
#include "support/UserInput.h"

#include "gui/controls/ElidedLabel.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"

#include <QMap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <utility>

namespace {
constexpr int kEncodingPage = 7;

// What a list cell gives the style to draw.
struct Given {
  QString text;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  int width = 0;
};
using Cell = std::pair<int, int>;

// A style that keeps what each cell of a list gives it to draw, by row and column.
class CellRecorder final : public QProxyStyle {
public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (cell && element == CE_ItemViewItem)
      given[{cell->index.row(), cell->index.column()}] = {cell->text, cell->direction,
                                                          cell->rect.width()};
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable QMap<Cell, Given> given;
};

// What the cells of the list give the style as the list is drawn.
QMap<Cell, Given> drawnCells(QAbstractItemView* list) {
  CellRecorder recorder;
  list->setStyle(&recorder);
  list->viewport()->grab();
  list->setStyle(nullptr);
  return recorder.given;
}

}  // namespace

class TestOneLineValues : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase() { QVERIFY(openWindow(QStringLiteral("values.db"))); }
  void placesShowAStart_data();
  void placesShowAStart();
};

void TestOneLineValues::placesShowAStart_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("rightToLeft");
  QTest::newRow("Latin") << QStringLiteral("The lighthouse keeper's long winter ").repeated(3000)
                         << false;
  QTest::newRow("Arabic") << QString::fromUtf8("حارس المنارة في الشتاء الطويل ").repeated(3500)
                          << true;
  QTest::newRow("Hebrew after a year")
      << QStringLiteral("1984 ") + QString::fromUtf8("שומר המגדלור בחורף הארוך ").repeated(4000)
      << true;
  QTest::newRow("emoji") << QString::fromUtf8("🌊⛵️🏝️👨‍👩‍👧 ").repeated(5000)
                         << false;
  QTest::newRow("short Arabic") << QString::fromUtf8("مرحبا بالعالم (2)!") << true;
}

void TestOneLineValues::placesShowAStart() {
  QFETCH(QString, value);
  QFETCH(bool, rightToLeft);
  const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  RecordingMessages messages;
  Db& db = *Globals::db;
  QVERIFY(db.exec(QStringLiteral("DELETE FROM StoryDevelopment")));
  QVERIFY(db.exec(QStringLiteral("DELETE FROM Narvex")));
  QVERIFY(
      db.query(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, ?)"), {value}).exec());
  QVERIFY(db.query(QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, "
                                  "sp1Headline, jo1Headline, sp2Headline, jo2Headline, "
                                  "sp3Headline, jo3Headline, sp4Headline) "
                                  "VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList(7, QVariant(value)))
              .exec());
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  m_window->lbProject_Opening();
  QTreeWidget* projects = m_window->lbProject;
  QVERIFY(UserInput::clickRow(projects, projects->topLevelItem(0)));
  QCOMPARE(Globals::nx->id, 1);

  // The project list.
  const Given title = drawnCells(projects).value({0, 0});
  QVERIFY(title.width > 0);
  const QString listed = ShownStart::wrong(title.text, value, 4 * qsizetype(title.width));
  QVERIFY2(listed.isEmpty(), qPrintable(listed));
  QCOMPARE(title.direction, direction);
  QCOMPARE(TreeRows::text(projects, 0), value);

  // The caption line: as much as fits.
  auto* caption = qobject_cast<ElidedLabel*>(m_window->lblStoryCaption);
  QVERIFY(caption);
  const QString shown = caption->shownText();
  const QString captioned = ShownStart::wrong(shown, value, 4 * qsizetype(caption->width()));
  QVERIFY2(captioned.isEmpty(), qPrintable(captioned));
  QVERIFY(caption->fontMetrics().horizontalAdvance(shown) <= caption->contentsRect().width());
  QCOMPARE(caption->text(), value);

  // The Encoding page's list: every card's headline of the Main Character.
  QVERIFY(UserInput::clickTab(m_window->tpMain, kEncodingPage));
  QTableWidget* board = m_window->ctCardboard1->lbSPJ();
  QVERIFY(Shots::take(m_window,
                      QStringLiteral("oneline-") + QString::fromLatin1(QTest::currentDataTag())));
  const QMap<Cell, Given> cells = drawnCells(board);
  for (int column = 1; column <= 7; ++column) {
    const Given headline = cells.value({0, column});
    QVERIFY(headline.width > 0);
    const QString wrong = ShownStart::wrong(headline.text, value, 4 * qsizetype(headline.width));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("column %1: ").arg(column) + wrong));
    QCOMPARE(headline.direction, direction);
    const QList<uint> start = value.toUcs4().mid(0, StoryDevelopment::listedHeadline);
    QCOMPARE(board->item(0, column)->text(),
             QString::fromUcs4(reinterpret_cast<const char32_t*>(start.constData()), start.size()));
  }
  QVERIFY(messages.entries().isEmpty());

  // The messages that name the project: its title, or as much as a few lines of a message
  // hold; a right-to-left title set apart from the sentence around it.
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  RecordingFileDialogs files;
  files.choose(m_dir.filePath(QStringLiteral("values.js")));
  QVERIFY(UserInput::click(m_window->btnExport));
  messages.queue(MessageService::Answer::Cancel);
  QVERIFY(UserInput::click(m_window->btnDelete));
  QCOMPARE(messages.entries().size(), 2);
  for (const RecordingMessages::Entry& entry : messages.entries()) {
    // The question names the project in its message, the report of the export below it.
    const QString text =
        entry.message.contains(QLatin1Char('\'')) ? entry.message : entry.explanation;
    const qsizetype from = text.indexOf(QLatin1Char('\'')) + 1;
    QString named = text.mid(from, text.lastIndexOf(QLatin1Char('\'')) - from);
    if (rightToLeft) {
      QVERIFY2(named.startsWith(QChar(0x2067)) && named.endsWith(QChar(0x2069)),
               qPrintable(text.left(80)));
      named = named.mid(1, named.size() - 2);
    }
    const QString wrong = ShownStart::wrong(named, value, 1000);
    QVERIFY2(wrong.isEmpty(), qPrintable(entry.message + QStringLiteral(": ") + wrong));
  }

  // Stored as it was.
  Query stored =
      db.query(QStringLiteral("SELECT SDTitle, sp1Headline, jo1Headline, sp2Headline, "
                              "jo2Headline, sp3Headline, jo3Headline, sp4Headline FROM Narvex "
                              "JOIN StoryDevelopment ON Narvex_id = Narvex.id"));
  QVERIFY(stored.next());
  for (int i = 0; i < 8; ++i) QCOMPARE(stored.value(i).toString(), value);
}

QTEST_MAIN(TestOneLineValues)
#include "tst_onelinevalues.moc"
