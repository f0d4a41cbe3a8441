/*
 * Checks the small static helpers of MyFunctions: list statistics, picture scaling, number
 * recognition, flag strings and text similarity. Nearly every test takes its rows from a _data
 * function that names the edge case and gives the expected result, and the test body makes one
 * call and compares. The helpers work on their arguments and return values, so the rows do not
 * depend on each other. Process state is still renewed around every row.
 */
#include "support/ProcessState.h"

#include "core/app/MyFunctions.h"

#include <QTest>

#include <optional>

class TestListHelpers : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void arrDiscovery_data();
  void arrDiscovery();
  void imgScale_data();
  void imgScale();
  void imgScaleKeepsSmallPictureAndNull();
  void isNumber_data();
  void isNumber();
  void setCbState_data();
  void setCbState();
  void similarScore_data();
  void similarScore();

private:
  std::optional<ProcessState> m_state;
};

void TestListHelpers::init() { m_state.emplace(); }

void TestListHelpers::cleanup() { m_state.reset(); }

void TestListHelpers::arrDiscovery_data() {
  QTest::addColumn<QList<qint64>>("values");
  QTest::addColumn<qint64>("min");
  QTest::addColumn<qint64>("max");
  QTest::addColumn<double>("mid");
  QTest::addColumn<qint64>("sum");
  // Mid is the mean, 15 / 3 = 5, and not the median, which would be 4.
  QTest::newRow("3 8 4") << QList<qint64>{3, 8, 4} << qint64(3) << qint64(8) << 5.0 << qint64(15);
  // A maximum that started from 0 would be wrong here.
  QTest::newRow("all negative: true maximum")
      << QList<qint64>{-4, -2} << qint64(-4) << qint64(-2) << -3.0 << qint64(-6);
  QTest::newRow("one element") << QList<qint64>{7} << qint64(7) << qint64(7) << 7.0 << qint64(7);
  // Beyond 32 bits, so the sum must be kept in 64; half of 4999999999 is still exact as a double.
  QTest::newRow("large") << QList<qint64>{5000000000LL, -1} << qint64(-1) << qint64(5000000000LL)
                         << 2499999999.5 << qint64(4999999999LL);
}

void TestListHelpers::arrDiscovery() {
  QFETCH(QList<qint64>, values);
  QFETCH(qint64, min);
  QFETCH(qint64, max);
  QFETCH(double, mid);
  QFETCH(qint64, sum);
  const QVariantMap r = MyFunctions::ArrDiscovery(values);
  QCOMPARE(r.size(), 4);
  QCOMPARE(r.value("Min").toLongLong(), min);
  QCOMPARE(r.value("Max").toLongLong(), max);
  QCOMPARE(r.value("Mid").toDouble(), mid);
  // Mid stays a double even when the mean is a whole number.
  QCOMPARE(r.value("Mid").typeId(), QMetaType::Double);
  QCOMPARE(r.value("Sum").toLongLong(), sum);
  // An empty list gives an empty map, not zeros, so a caller has to check before reading a key.
  QVERIFY(MyFunctions::ArrDiscovery({}).isEmpty());
}

void TestListHelpers::imgScale_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QSize>("max");
  QTest::addColumn<QSize>("expected");
  // The tighter side decides: 200 / 400 = 0.5 for both sides, which gives 200x150.
  QTest::newRow("400x300 into 200x200") << QSize(400, 300) << QSize(200, 200) << QSize(200, 150);
  QTest::newRow("width at the maximum: factor 1")
      << QSize(200, 100) << QSize(200, 200) << QSize(200, 100);
  // 100 * 200 / 300 is 66.67 and becomes 66, so sizes are cut off and not rounded.
  QTest::newRow("tall") << QSize(100, 300) << QSize(200, 200) << QSize(66, 200);
  QTest::newRow("fractions dropped") << QSize(333, 1000) << QSize(100, 100) << QSize(33, 100);
}

void TestListHelpers::imgScale() {
  QFETCH(QSize, size);
  QFETCH(QSize, max);
  QFETCH(QSize, expected);
  QImage picture(size, QImage::Format_RGB32);
  // A QImage built from a size holds undefined pixels until it is filled.
  picture.fill(Qt::red);
  const QImage scaled = MyFunctions::ImgScale(picture, max.width(), max.height());
  QCOMPARE(scaled.size(), expected);
  // A different key means a new image, also in the row with factor 1, where the size stays the
  // same.
  QVERIFY(scaled.cacheKey() != picture.cacheKey());
  QVERIFY(scaled.hasAlphaChannel() || scaled.depth() == 32);
  QCOMPARE(QColor(scaled.pixel(expected.width() / 2, expected.height() / 2)), QColor(Qt::red));
  QCOMPARE(picture.size(), size);  // the given picture is not changed
}

void TestListHelpers::imgScaleKeepsSmallPictureAndNull() {
  QImage small(100, 50, QImage::Format_RGB32);
  small.fill(Qt::blue);
  // Below both limits nothing is enlarged or copied: the equal key shows that the result shares
  // the data of the given picture.
  QCOMPARE(MyFunctions::ImgScale(small, 200, 200).cacheKey(), small.cacheKey());
  QVERIFY(MyFunctions::ImgScale(QImage(), 200, 200).isNull());
}

void TestListHelpers::isNumber_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("expected");
  QTest::newRow("12") << QVariant("12") << true;
  QTest::newRow("-5") << QVariant("-5") << true;
  QTest::newRow("1.5") << QVariant("1.5") << true;
  // This text and the next three could be read as numbers, but they are not how the number itself
  // would be written, so they are refused.
  QTest::newRow("012") << QVariant("012") << false;
  QTest::newRow("1.50") << QVariant("1.50") << false;
  QTest::newRow("+5") << QVariant("+5") << false;
  QTest::newRow("5.") << QVariant("5.") << false;
  QTest::newRow("text") << QVariant("abc") << false;
  QTest::newRow("empty") << QVariant("") << false;
  QTest::newRow("integer value") << QVariant(qint64(1234567)) << true;
  QTest::newRow("double value") << QVariant(2.25) << true;
  QTest::newRow("null") << QVariant() << false;
}

void TestListHelpers::isNumber() {
  QFETCH(QVariant, value);
  QFETCH(bool, expected);
  QCOMPARE(MyFunctions::IsNumber(value), expected);
}

void TestListHelpers::setCbState_data() {
  QTest::addColumn<bool>("state");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("flags");
  QTest::addColumn<QString>("expected");
  // Positions count from 1, so position 3 changes the third character.
  QTest::newRow("middle") << true << 3 << "00000"
                          << "00100";
  QTest::newRow("first") << false << 1 << "111"
                         << "011";
  QTest::newRow("last") << true << 3 << "000"
                        << "001";
  QTest::newRow("one past the end appends") << true << 4 << "000"
                                            << "0001";
  // However far the position lies beyond the end, exactly one character is added, with no filling
  // up to position 9.
  QTest::newRow("far beyond appends") << false << 9 << "11"
                                      << "110";
  QTest::newRow("below 1 unchanged") << true << 0 << "000"
                                     << "000";
}

void TestListHelpers::setCbState() {
  QFETCH(bool, state);
  QFETCH(int, position);
  QFETCH(QString, flags);
  QFETCH(QString, expected);
  QCOMPARE(MyFunctions::SetCBState(state, position, flags), expected);
}

void TestListHelpers::similarScore_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<double>("expected");
  // When the second text occurs inside the first, the score is full, whatever else the first
  // contains.
  QTest::newRow("occurs, case ignored") << "The Matrix Reloaded"
                                        << "matrix" << 100.0;
  QTest::newRow("nothing alike") << "Cat"
                                 << "Elephant" << 0.0;
  // Hello and World are equally long and the first one counts. Only the l of wrld occurs in Hello,
  // one letter of four, so 25; World contains all four.
  QTest::newRow("first longest word wins") << "Hello World"
                                           << "wrld" << 25.0;
  // Without dots and hyphen, abcdef meets abcdx: four of five letters agree, which gives 80.
  QTest::newRow("separators removed") << "A.B.C.D.E.F"
                                      << "ab-cdx" << 80.0;
  QTest::newRow("worked example") << "Mr. Smith-Jones"
                                  << "Smyth-Jones" << 81.0;
  // a and b each found three places off: 2 / 16 = 12.5 %, and a half rounds upward.
  QTest::newRow("half rounds upward") << "xxxab"
                                      << "abcd" << 13.0;
  QTest::newRow("two empty texts") << ""
                                   << "" << 0.0;
  // An empty text is contained in every text, so without a rule of its own this row would score
  // 100. The next row becomes empty once its separators are gone.
  QTest::newRow("empty second") << "Cat"
                                << "" << 0.0;
  QTest::newRow("separators only") << "Cat"
                                   << "./-" << 0.0;
}

void TestListHelpers::similarScore() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(double, expected);
  // QCOMPARE allows doubles a tiny relative difference, but the rows that expect 0 need an exact
  // 0.
  QCOMPARE(MyFunctions::SimilarScore(first, second), expected);
}

QTEST_GUILESS_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
