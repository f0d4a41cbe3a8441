// The click that closes a popover, as the display delivers it (on X through the X server,
// press and release together as a touchpad's tap sends them, or apart): it reaches what lies
// under the pointer, the focus goes there, and no key typed afterwards presses the control
// that opened the popover. Run offscreen and on the test displays (tests.cmake).
#include "support/ProcessState.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/pages/PageTemplate.h"
#include "gui/controls/PagePopover.h"
#include "gui/controls/wSPJInfo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>

using UserInput::Press;
Q_DECLARE_METATYPE(UserInput::Press)

namespace {
// A page with a field that has the focus, the button that opens a prompt popover, another
// field, another button and a label; the popover opens below its button, over none of them.
class Page final : public QWidget {
public:
  Page() {
    setWindowTitle(QStringLiteral("Popover clicks"));
    resize(700, 500);
    before = place<QLineEdit>(QRect(20, 20, 200, 24));
    opener = place<QPushButton>(QRect(20, 60, 200, 24));
    opener->setText(QStringLiteral("AI-Prompt"));
    field = place<QLineEdit>(QRect(20, 420, 200, 24));
    button = place<QPushButton>(QRect(260, 420, 120, 24));
    label = place<QLabel>(QRect(420, 420, 200, 24));
    label->setText(QStringLiteral("A label"));
    connect(opener, &QPushButton::clicked, this, [this] {
      ++opened;
      popover = openPagePopover<wSPJInfo>(
          opener, PopoverPlacement{300, 0},
          PageTemplate::FillPage(QStringLiteral("Prompt"), QStringLiteral("<p>Text</p>")));
    });
    connect(button, &QPushButton::clicked, this, [this] { ++pressed; });
  }
  template <class W>
  W* place(QRect r) {
    auto* w = new W(this);
    w->setGeometry(r);
    return w;
  }

  QLineEdit* before = nullptr;
  QPushButton* opener = nullptr;
  QLineEdit* field = nullptr;
  QPushButton* button = nullptr;
  QLabel* label = nullptr;
  QPointer<wSPJInfo> popover;
  int opened = 0;
  int pressed = 0;
};
}  // namespace

class TestPopoverClicks : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void closingClickLandsWhereClicked_data();
  void closingClickLandsWhereClicked();

private:
  std::optional<ProcessState> m_state;
};

void TestPopoverClicks::closingClickLandsWhereClicked_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<Press>("press");
  for (const auto& [name, press] :
       {std::pair{"tap", Press::Tap}, std::pair{"press and release apart", Press::Apart}}) {
    for (const char* target : {"field", "button", "label"})
      QTest::addRow("%s on the %s", name, target) << QString::fromLatin1(target) << press;
  }
  QTest::newRow("Escape") << QStringLiteral("Escape") << Press::Apart;
}

void TestPopoverClicks::closingClickLandsWhereClicked() {
  QFETCH(QString, target);
  QFETCH(Press, press);
  Page page;
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QVERIFY(UserInput::clickOnDisplay(page.before, Press::Apart));
  QTRY_COMPARE(page.focusWidget(), page.before);
  QVERIFY(UserInput::clickOnDisplay(page.opener, Press::Apart));
  QTRY_VERIFY(page.popover && page.popover->isVisible());
  const QPointer<wSPJInfo> first = page.popover;
  QVERIFY(!first->geometry().intersects(QRect(page.mapToGlobal(QPoint(0, 400)), page.size())));

  if (target == QLatin1String("Escape")) {
    QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\x1b")));
  } else {
    QWidget* w = target == QLatin1String("field")    ? static_cast<QWidget*>(page.field)
                 : target == QLatin1String("button") ? static_cast<QWidget*>(page.button)
                                                     : page.label;
    QVERIFY(UserInput::clickOnDisplay(w, press));
  }
  QTRY_VERIFY(!first || !first->isVisible());
  // The press reached what lay under the pointer: a button is pressed once, a field takes
  // the focus.
  QCOMPARE(page.pressed, target == QLatin1String("button") ? 1 : 0);
  if (target == QLatin1String("field")) QTRY_COMPARE(page.focusWidget(), page.field);

  // What is typed next goes into the field clicked, or nowhere: it never presses the opener
  // again, and never lands in the field that had the focus before the popover opened.
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("a b ")));
  QCOMPARE(page.field->text(),
           target == QLatin1String("field") ? QStringLiteral("a b ") : QString());
  QCOMPARE(page.before->text(), QString());
  QCOMPARE(page.opened, 1);
  QVERIFY(!page.popover || !page.popover->isVisible());
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestPopoverClicks test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_popoverclicks.moc"
