// The sanitized build (-DNARVEX_SANITIZE=ON): its programs carry the address and
// undefined-behaviour sanitizers, and every report of theirs ends the program with a
// failure, whatever the sanitizers' options in the environment say. scripts/test-sanitized
// runs this test first with NARVEX_EXPECT_SANITIZERS=1 and stops at once when the build in
// its folder is a plain one, whose suite would pass without proving anything. In a plain
// build without that variable the test is skipped.
#include "support/ProcessState.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {
// Set in the environment of a copy of this program, which then commits the fault it names
// instead of running the tests.
constexpr char kFaultVariable[] = "NARVEX_SANITIZER_FAULT";

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Each fault ends the program normally when no sanitizer stops it.
int commitFault(const QByteArray& fault) {
  if (fault == "overflow") {
    volatile int largest = INT_MAX;
    volatile int sum = largest + 1;
    (void)sum;
  } else if (fault == "use-after-free") {
    int* volatile numbers = new int[4]{1, 2, 3, 4};
    delete[] numbers;
    volatile int read = numbers[1];
    (void)read;
  } else if (fault == "leak") {
    // The only pointer to the block is printed, then forgotten.
    std::printf("%p\n", std::malloc(64));
  }
  return 0;
}
}  // namespace

class TestSanitizers : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void builtWithTheSanitizers();
  void reportEndsTheProgram_data();
  void reportEndsTheProgram();

private:
  std::optional<ProcessState> m_state;
};

void TestSanitizers::builtWithTheSanitizers() {
  if (kSanitized) return;
  if (qEnvironmentVariableIntValue("NARVEX_EXPECT_SANITIZERS") == 1)
    QFAIL("This build has no sanitizers: configure it with -DNARVEX_SANITIZE=ON.");
  QSKIP("A build without the sanitizers.");
}

void TestSanitizers::reportEndsTheProgram_data() {
  if (!kSanitized) QSKIP("A build without the sanitizers.");
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("report");
  QTest::newRow("undefined behaviour") << "overflow"
                                       << "runtime error: signed integer overflow";
  QTest::newRow("use after free") << "use-after-free"
                                  << "AddressSanitizer: heap-use-after-free";
  QTest::newRow("leak") << "leak"
                        << "LeakSanitizer: detected memory leaks";
}

void TestSanitizers::reportEndsTheProgram() {
  QFETCH(QString, fault);
  QFETCH(QString, report);
  // Without any sanitizer options: the build alone decides that a report is fatal.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* options : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    environment.remove(QString::fromLatin1(options));
  environment.insert(QString::fromLatin1(kFaultVariable), fault);
  QProcess copy;
  copy.setProcessEnvironment(environment);
  copy.setProcessChannelMode(QProcess::MergedChannels);
  copy.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(copy.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(copy.readAll());
  // The report itself is not repeated here: its words would fail the test on their own.
  QVERIFY2(output.contains(report), "the sanitizer's report is missing");
  QVERIFY2(copy.exitStatus() == QProcess::CrashExit || copy.exitCode() != 0,
           "the program went on after the report and ended well");
}

int main(int argc, char** argv) {
  const QByteArray fault = qgetenv(kFaultVariable);
  if (!fault.isEmpty()) return commitFault(fault);
  QCoreApplication app(argc, argv);
  TestSanitizers test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_sanitizers.moc"
