// Project text that looks like markup is shown as it was typed, in the caption line above
// the pages and in the message boxes: never applied as bold text, an image or a link. A
// title longer than the caption line ends with "…", never cut mid-letter, and the caption
// line lays a title out in its own direction, as a label does: a right-to-left title
// stands at the right and shows the ellipsis at its left end, where it is cut.
#include "support/MainWindowTest.h"
#include "support/ModalHelper.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/ShownStart.h"
#include "support/TreeRows.h"

#include "gui/app/QtMessageService.h"
#include "gui/controls/ElidedLabel.h"
#include "gui/mainwindow/wStart.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/text/OneLine.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>

namespace {
// True when the label reads its text as markup.
bool readsMarkup(const QLabel* label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// A run of glyphs drawn in one font and one direction: its text, where it stands and
// whether it reads from right to left.
struct Run {
  QString text;
  qreal left = 0;
  qreal right = 0;
  bool rightToLeft = false;
};

// A paint device that keeps the runs drawn on it, as the widget draws them.
class TextRecorder final : public QPaintDevice {
public:
  explicit TextRecorder(QSize size) : m_size(size) {}
  ~TextRecorder() override = default;
  QPaintEngine* paintEngine() const override { return &m_engine; }
  QList<Run> runs() const { return m_engine.runs; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return m_size.width();
      case PdmHeight:
        return m_size.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

private:
  class Engine final : public QPaintEngine {
  public:
    QList<Run> runs;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      runs << Run{item.text(), at.x(), at.x() + item.width(),
                  item.renderFlags().testFlag(QTextItem::RightToLeft)};
    }
    Type type() const override { return User; }
  };
  QSize m_size;
  mutable Engine m_engine;
};

// The runs the label draws at its present size, as on the screen: there a widget paints
// in its own layout direction.
QList<Run> drawnRuns(QLabel* label) {
  TextRecorder recorder(label->size());
  QPainter painter(&recorder);
  painter.setLayoutDirection(label->layoutDirection());
  label->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.end();
  return recorder.runs();
}

// The characters of a text in their order of code, whatever order they were drawn in.
QString sorted(QString text) {
  std::sort(text.begin(), text.end());
  return text;
}
}  // namespace

class TestProjectTextPlain : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase() { QVERIFY(openWindow(QStringLiteral("plain.db"))); }
  void titleShownAsTyped_data();
  void titleShownAsTyped();
  void longTitleEndsWithEllipsis_data();
  void longTitleEndsWithEllipsis();

private:
  // Saves a project of this title through the window as the only one, and selects it.
  void saveAsOnlyProject(const QString& title);
};

void TestProjectTextPlain::saveAsOnlyProject(const QString& title) {
  RecordingMessages saving;
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM Narvex")));
  m_window->lbProject_Opening();
  m_window->lbProject->clearSelection();
  m_window->StoryTitle->setText(title);
  m_window->btnAddUpdate->click();
  QVERIFY(saving.entries().isEmpty());
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
}

void TestProjectTextPlain::titleShownAsTyped_data() {
  QTest::addColumn<QString>("title");
  QTest::newRow("bold") << QStringLiteral("<b>Sea");
  QTest::newRow("image and link") << QStringLiteral(
      "<img src=\"x.png\"> <a href=\"https://example.org\">Sea</a> &amp;");
}

void TestProjectTextPlain::titleShownAsTyped() {
  QFETCH(QString, title);
  saveAsOnlyProject(title);
  if (QTest::currentTestFailed()) return;

  // Every character of the title is drawn: the line is as wide as the plain text.
  const QLabel* caption = m_window->lblStoryCaption;
  QCOMPARE(caption->text(), title);
  QVERIFY(!readsMarkup(caption));
  QVERIFY(caption->sizeHint().width() >= caption->fontMetrics().horizontalAdvance(title));

  // The export's message names the title: the real message box shows it as typed.
  QtMessageService boxes;
  Dialogs::install(&boxes);
  RecordingFileDialogs files;
  files.choose(m_dir.filePath(QStringLiteral("sea.js")));
  QStringList texts;
  bool markup = false;
  ModalHelper::onNextModal([&texts, &markup](QWidget* modal) {
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      texts << label->text();
      markup = markup || readsMarkup(label);
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->buttons().value(0)->click();
  });
  m_window->btnExport->click();
  QCOMPARE(texts, (QStringList{QStringLiteral("Narvex was exported"),
                               QStringLiteral("Your Narvex '") + title +
                                   QStringLiteral("' has been exported.")}));
  QVERIFY(!markup);
}

void TestProjectTextPlain::longTitleEndsWithEllipsis_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("fits");
  QTest::addColumn<bool>("rightToLeft");
  QTest::newRow("short") << QStringLiteral("Sea") << true << false;
  QTest::newRow("short Arabic") << QString::fromUtf8("مرحبا بالعالم (2)!") << true << true;
  QTest::newRow("Latin") << QStringLiteral("The Lighthouse Keeper's Long Winter ").repeated(4)
                         << false << false;
  QTest::newRow("Arabic") << QStringLiteral("حارس المنارة في الشتاء الطويل ").repeated(6) << false
                          << true;
  QTest::newRow("Hebrew after a year")
      << QStringLiteral("1984 ") + QString::fromUtf8("שומר המגדלור בחורף הארוך ").repeated(6)
      << false << true;
  QTest::newRow("emoji") << QString(QStringLiteral("🌊⛵️🏝️")).repeated(40) << false
                         << false;
}

void TestProjectTextPlain::longTitleEndsWithEllipsis() {
  QFETCH(QString, title);
  QFETCH(bool, fits);
  QFETCH(bool, rightToLeft);
  saveAsOnlyProject(title);
  if (QTest::currentTestFailed()) return;

  auto* caption = qobject_cast<ElidedLabel*>(m_window->lblStoryCaption);
  QVERIFY(caption);
  QCOMPARE(caption->text(), title);
  QVERIFY(Shots::take(
      m_window, QStringLiteral("long-title-") + QString::fromLatin1(QTest::currentDataTag())));
  const QString shown = caption->shownText();
  // Every character shown is drawn, in runs of one font and one direction each.
  const QList<Run> runs = drawnRuns(caption);
  QVERIFY(!runs.isEmpty());
  QString drawn;
  qreal left = runs.first().left;
  qreal right = runs.first().right;
  for (const Run& run : runs) {
    drawn += run.text;
    left = std::min(left, run.left);
    right = std::max(right, run.right);
  }
  QCOMPARE(sorted(drawn), sorted(shown));
  const QRect room = caption->contentsRect();
  if (fits) {
    QCOMPARE(shown, title);
    // The title stands at the side it starts from.
    if (rightToLeft)
      QVERIFY2(qAbs(right - (room.right() + 1)) <= 1, qPrintable(QString::number(right)));
    else
      QVERIFY2(qAbs(left - room.left()) <= 1, qPrintable(QString::number(left)));
    return;
  }
  // As much of the title as fits, cut between two characters, and the ellipsis.
  const QChar ellipsis = OneLine::kEllipsis;
  QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
  const QString wrong = ShownStart::wrong(shown, title, title.size());
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  QVERIFY(caption->fontMetrics().horizontalAdvance(shown) <= room.width());
  // The ellipsis stands where the title is cut: at the end it reads towards.
  const auto cut = std::find_if(runs.cbegin(), runs.cend(),
                                [ellipsis](const Run& run) { return run.text.contains(ellipsis); });
  QVERIFY(cut != runs.cend());
  if (rightToLeft) {
    QVERIFY(cut->rightToLeft);
    QCOMPARE(cut->left, left);
  } else {
    QVERIFY(!cut->rightToLeft);
    QCOMPARE(cut->right, right);
  }
}

QTEST_MAIN(TestProjectTextPlain)
#include "tst_projecttextplain.moc"
