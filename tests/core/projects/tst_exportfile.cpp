// Writing the export file when the file system refuses further bytes part-way, as a
// nearly full disk does: the earlier file of the name stays and the system's reason is
// given. The refusal is real: the process's file size limit, which the kernel enforces
// on every write. The process is set up as the program sets itself up at its start, so
// the refused write fails with its reason instead of ending the process.
#include "core/app/ProcessSetup.h"
#include "core/projects/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/resource.h>

namespace {
// Lowers this process's largest writable file size for its lifetime. What a write beyond
// it does is left to the process's own setup.
class FileSizeLimit final {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_set = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    if (!m_set) return;
    rlimit lowered = m_previous;
    lowered.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool isSet() const { return m_set; }

private:
  rlimit m_previous{};
  bool m_set = false;
};

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
}  // namespace

class TestExportFile : public QObject {
  Q_OBJECT
private slots:
  void refusedWriteKeepsTheEarlierFile_data();
  void refusedWriteKeepsTheEarlierFile();
};

void TestExportFile::refusedWriteKeepsTheEarlierFile_data() {
  QTest::addColumn<int>("size");
  // Below the file device's write buffer the bytes reach the disk only on commit.
  QTest::newRow("small export") << 10000;
  QTest::newRow("large export") << 200000;
}

void TestExportFile::refusedWriteKeepsTheEarlierFile() {
  QFETCH(int, size);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString name = QStringLiteral("Narvex 'Sea' 1.2.25 20-5-3.js");
  const QString path = dir.filePath(name);
  const QByteArray earlier = "{\"Narvex\":\"INSERT INTO ...\"}\n";
  const OpResult first = ProjectStore::writeExportFile(path, earlier);
  QVERIFY2(first, qPrintable(first.message()));

  const QByteArray text = QByteArray(size - 1, 'x') + '\n';
  OpResult written = OpResult::success();
  bool limited = false;
  {
    // Nothing but the write runs under the limit: a test log in a file could hit it too.
    FileSizeLimit limit(4096);
    limited = limit.isSet();
    if (limited) written = ProjectStore::writeExportFile(path, text);
  }
  QVERIFY(limited);
  QVERIFY(!written);
  QCOMPARE(written.message(), qt_error_string(EFBIG));
  QCOMPARE(contents(path), earlier);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{name});

  // Once the file system takes it, the same text replaces the earlier file whole.
  const OpResult again = ProjectStore::writeExportFile(path, text);
  QVERIFY2(again, qPrintable(again.message()));
  QCOMPARE(contents(path), text);
}

int main(int argc, char** argv) {
  ProcessSetup::prepare();
  QCoreApplication app(argc, argv);
  TestExportFile test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_exportfile.moc"
