// The start of a one-line value that a space of some width shows: the value whole while
// it is short, else a start cut between two characters as the reader sees them, with "…"
// after it; and the direction the value reads in.
#include "core/text/OneLine.h"
#include "support/ProcessState.h"

#include <QTest>

#include <optional>

class TestOneLine : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void direction_data();
  void direction();
  void start_data();
  void start();
  void isolated_data();
  void isolated();

private:
  std::optional<ProcessState> m_state;
};

void TestOneLine::direction_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("rightToLeft");
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("Latin") << QStringLiteral("Sea") << false;
  QTest::newRow("Arabic") << QString::fromUtf8("مرحبا بالعالم (2)!") << true;
  QTest::newRow("Hebrew after digits") << QString::fromUtf8("(2) שלום Sea") << true;
  QTest::newRow("Latin before Arabic") << QString::fromUtf8("Sea مرحبا") << false;
  QTest::newRow("digits only") << QStringLiteral("2024 (1)") << false;
}

void TestOneLine::direction() {
  QFETCH(QString, text);
  QFETCH(bool, rightToLeft);
  QCOMPARE(OneLine::direction(text), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

void TestOneLine::start_data() {
  // A space of 10 pixels shows at most 40 code units.
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("shown");
  const QString cut(OneLine::kEllipsis);
  const QString family = QString::fromUtf8("👨‍👩‍👧");  // eight code units
  QTest::newRow("short") << QStringLiteral("Sea") << QStringLiteral("Sea");
  QTest::newRow("as long as it shows")
      << QStringLiteral("a").repeated(40) << QStringLiteral("a").repeated(40);
  QTest::newRow("longer") << QStringLiteral("a").repeated(41)
                          << QStringLiteral("a").repeated(40) + cut;
  QTest::newRow("inside an emoji")
      << QStringLiteral("a") + QString::fromUtf8("😀").repeated(30)
      << QStringLiteral("a") + QString::fromUtf8("😀").repeated(19) + cut;
  QTest::newRow("inside a joined emoji") << QStringLiteral("abc") + family.repeated(10)
                                         << QStringLiteral("abc") + family.repeated(4) + cut;
  QTest::newRow("before an accent")
      << QStringLiteral("a") + QStringLiteral("e\u0301").repeated(30)
      << QStringLiteral("a") + QStringLiteral("e\u0301").repeated(19) + cut;
  QTest::newRow("Arabic") << QString::fromUtf8("مرحبا ").repeated(10)
                          << QString::fromUtf8("مرحبا ").repeated(10).left(40) + cut;
}

void TestOneLine::start() {
  QFETCH(QString, value);
  QFETCH(QString, shown);
  QCOMPARE(OneLine::start(value, 10), shown);
}

// A right-to-left value is set apart from the text it stands in; a left-to-right one stays
// as it is.
void TestOneLine::isolated_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("set");
  const QString rli(QChar(0x2067));
  const QString pdi(QChar(0x2069));
  QTest::newRow("Latin") << QStringLiteral("Sea (2)!") << QStringLiteral("Sea (2)!");
  QTest::newRow("digits only") << QStringLiteral("2024 (1)") << QStringLiteral("2024 (1)");
  QTest::newRow("Arabic") << QString::fromUtf8("مرحبا بالعالم (2)!")
                          << rli + QString::fromUtf8("مرحبا بالعالم (2)!") + pdi;
  QTest::newRow("Hebrew after a year")
      << QString::fromUtf8("1948 סיפור") << rli + QString::fromUtf8("1948 סיפור") + pdi;
}

void TestOneLine::isolated() {
  QFETCH(QString, value);
  QFETCH(QString, set);
  QCOMPARE(OneLine::isolated(value), set);
}

QTEST_GUILESS_MAIN(TestOneLine)
#include "tst_oneline.moc"
