// Runs every file named on the command line (or found in a folder named there) through
// the fuzz target's entry point once, as libFuzzer would replay a corpus. A failing
// input aborts the process; an empty corpus counts as a failure.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
int replay(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return -1;
  }
  const QByteArray bytes = file.readAll();
  std::printf("replaying %s (%lld bytes)\n", qPrintable(path),
              static_cast<long long>(bytes.size()));
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    QStringList files;
    if (QFileInfo(arg).isDir()) {
      const QDir dir(arg);
      for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    } else {
      files << arg;
    }
    for (const QString& f : files) {
      const int n = replay(f);
      if (n < 0) return 1;
      inputs += n;
    }
  }
  std::printf("%d inputs replayed\n", inputs);
  return inputs > 0 ? 0 : 1;
}
