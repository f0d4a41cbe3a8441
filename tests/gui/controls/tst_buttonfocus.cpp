// A button pressed by the keys that is disabled by its own work: one that stays disabled hands
// the keyboard on to the first control it names that can take it, never to the control after
// it (which may destroy) and never to the window, where nothing shows it; what the control
// held stays as it was and takes the next key. A button that names none, or none that can
// take it, keeps the keyboard on the window until it is enabled again.
#include "gui/controls/ButtonFocus.h"
#include "support/ProcessState.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

class TestButtonFocus : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void disabledButtonHandsOn_data();
  void disabledButtonHandsOn();

private:
  std::optional<ProcessState> m_state;
  std::unique_ptr<QWidget> m_host;
  QPushButton* m_set = nullptr;
  QPushButton* m_delete = nullptr;
  QLineEdit* m_caption = nullptr;
  QLineEdit* m_notes = nullptr;
};

void TestButtonFocus::initTestCase() { ButtonFocus::install(); }

// In the keyboard's order: Set!, Delete (which the next Space must never reach), the caption,
// the notes.
void TestButtonFocus::init() {
  m_state.emplace();
  m_host = std::make_unique<QWidget>();
  m_host->resize(300, 200);
  m_set = new QPushButton(QStringLiteral("Set!"), m_host.get());
  m_set->setObjectName(QStringLiteral("set"));
  m_set->setGeometry(10, 10, 80, 24);
  m_delete = new QPushButton(QStringLiteral("Delete"), m_host.get());
  m_delete->setObjectName(QStringLiteral("delete"));
  m_delete->setGeometry(100, 10, 80, 24);
  m_caption = new QLineEdit(QStringLiteral("Kept"), m_host.get());
  m_caption->setObjectName(QStringLiteral("caption"));
  m_caption->setGeometry(10, 50, 200, 24);
  m_notes = new QLineEdit(m_host.get());
  m_notes->setObjectName(QStringLiteral("notes"));
  m_notes->setGeometry(10, 90, 200, 24);
  connect(m_set, &QPushButton::clicked, m_set, [this] { m_set->setEnabled(false); });
  m_host->show();
  m_host->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
}

void TestButtonFocus::cleanup() {
  m_host.reset();
  m_state.reset();
}

void TestButtonFocus::disabledButtonHandsOn_data() {
  QTest::addColumn<QStringList>("named");
  QTest::addColumn<QStringList>("hidden");
  QTest::addColumn<QString>("focused");
  QTest::newRow("the control named")
      << QStringList{QStringLiteral("caption")} << QStringList() << QStringLiteral("caption");
  QTest::newRow("the first that can take it")
      << QStringList{QStringLiteral("caption"), QStringLiteral("notes")}
      << QStringList{QStringLiteral("caption")} << QStringLiteral("notes");
  QTest::newRow("none can take it") << QStringList{QStringLiteral("caption")}
                                    << QStringList{QStringLiteral("caption")} << QString();
  QTest::newRow("none named") << QStringList() << QStringList() << QString();
}

void TestButtonFocus::disabledButtonHandsOn() {
  QFETCH(QStringList, named);
  QFETCH(QStringList, hidden);
  QFETCH(QString, focused);
  const auto child = [this](const QString& name) { return m_host->findChild<QWidget*>(name); };
  if (named.size() == 1) ButtonFocus::passOn(m_set, {child(named.at(0))});
  if (named.size() == 2) ButtonFocus::passOn(m_set, {child(named.at(0)), child(named.at(1))});
  for (const QString& name : hidden) child(name)->hide();
  m_caption->setCursorPosition(m_caption->text().size());
  m_set->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(m_set->hasFocus());

  QVERIFY(UserInput::chordOnDisplay(m_host.get(), {"space"}));
  QVERIFY(!m_set->isEnabled());
  QVERIFY(!m_delete->hasFocus());
  if (focused.isEmpty()) {
    // Waiting on the window: the next key presses nothing, and the button takes it back.
    QCOMPARE(QApplication::focusWidget(), m_host.get());
    m_set->setEnabled(true);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_set));
    return;
  }
  QCOMPARE(QApplication::focusWidget(), child(focused));
  // The caption's text is not selected for the next key to replace: it goes on at its end.
  QVERIFY(UserInput::typeOnDisplay(m_host.get(), QStringLiteral("x")));
  QCOMPARE(m_caption->text(),
           focused == QLatin1String("caption") ? QStringLiteral("Keptx") : QStringLiteral("Kept"));
  // Enabled again later, the button does not take the keyboard back.
  m_set->setEnabled(true);
  QCOMPARE(QApplication::focusWidget(), child(focused));
}

QTEST_MAIN(TestButtonFocus)
#include "tst_buttonfocus.moc"
