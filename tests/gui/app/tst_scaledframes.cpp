// The frames of the text areas and the list at 150 %: on a screen scaled by a fraction a
// control that starts at an odd logical pixel starts half way into a device pixel; its frame
// still shows on all four sides. The application runs with its own style on a screen of
// 1920 x 1200 device pixels at 150 %.
#include "support/MainWindowTest.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <utility>

namespace {
// The darkest grey along the middle third of one side of the rectangle, within the two
// outermost device pixels of it.
int darkestAlong(const QImage& image, const QRect& r, Qt::Edge side) {
  int darkest = 255;
  const bool across = side == Qt::TopEdge || side == Qt::BottomEdge;
  const int from = across ? r.left() + r.width() / 3 : r.top() + r.height() / 3;
  const int to = across ? r.right() - r.width() / 3 : r.bottom() - r.height() / 3;
  for (int along = from; along <= to; ++along) {
    for (int in = 0; in < 2; ++in) {
      QPoint p;
      switch (side) {
        case Qt::TopEdge:
          p = QPoint(along, r.top() + in);
          break;
        case Qt::BottomEdge:
          p = QPoint(along, r.bottom() - in);
          break;
        case Qt::LeftEdge:
          p = QPoint(r.left() + in, along);
          break;
        case Qt::RightEdge:
          p = QPoint(r.right() - in, along);
          break;
      }
      if (image.rect().contains(p)) darkest = std::min(darkest, qGray(image.pixel(p)));
    }
  }
  return darkest;
}
}  // namespace

class TestScaledFrames : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase();
  void framesShowOnEverySide_data();
  void framesShowOnEverySide();
};

void TestScaledFrames::initTestCase() {
  QVERIFY(openWindow(QStringLiteral("frames.db")));
  QCOMPARE(m_window->devicePixelRatio(), 1.5);
}

void TestScaledFrames::framesShowOnEverySide_data() {
  QTest::addColumn<QString>("control");
  for (const char* name : {"lbProject", "StoryIdea", "MainCharacter", "ImpactCharacter"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void TestScaledFrames::framesShowOnEverySide() {
  QFETCH(QString, control);
  auto* w = m_window->findChild<QWidget*>(control);
  QVERIFY(w && w->isVisible());
  const QImage shot = m_window->grab().toImage();
  Shots::take(m_window, QStringLiteral("scaled-frames"));
  const qreal scale = shot.devicePixelRatio();
  const QRectF logical(w->mapTo(m_window, QPoint(0, 0)), w->size());
  const QRect device(
      QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
      QPoint(qRound(logical.right() * scale) - 1, qRound(logical.bottom() * scale) - 1));
  // The frame is a mid grey; inside lies the white of the control and around it the white of
  // its group or the grey of the window, both lighter than the frame.
  const std::pair<Qt::Edge, const char*> sides[] = {{Qt::TopEdge, "top"},
                                                    {Qt::BottomEdge, "bottom"},
                                                    {Qt::LeftEdge, "left"},
                                                    {Qt::RightEdge, "right"}};
  for (const auto& [side, name] : sides) QVERIFY2(darkestAlong(shot, device, side) < 215, name);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("1.5"));
  App app(argc, argv);
  TestScaledFrames test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledframes.moc"
