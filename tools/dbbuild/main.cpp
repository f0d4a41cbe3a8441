// Builds the shipped story database (or a test fixture) from SQL sources.
//
//   narvex-dbbuild --schema FILE --catalogue DIR|FILE... [--checks DIR|FILE...]
//                  --out FILE [--encrypt] [--version N]
//
// --version sets the file's user_version (default: the program's schema version).
// --encrypt keys the file with the database key of the settings (narvex.ini in the
// folder named by NARVEX_RESOURCES). Exits 1 and lists every violation when a check
// finds one; the output file is then left as it was.
#include "DbBuilder.h"

#include "core/app/EncDecDB.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
int usage() {
  std::fputs(
      "usage: narvex-dbbuild --schema FILE --catalogue DIR|FILE... [--checks DIR|FILE...]"
      " --out FILE [--encrypt] [--version N]\n",
      stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  DbBuilder::Spec spec;
  bool encrypt = false;
  const QStringList args = app.arguments().mid(1);
  QString mode;
  for (const QString& arg : args) {
    if (arg == QLatin1String("--encrypt")) {
      encrypt = true;
      mode.clear();
    } else if (arg.startsWith(QLatin1String("--"))) {
      mode = arg;
    } else if (mode == QLatin1String("--schema")) {
      spec.schemaFile = arg;
    } else if (mode == QLatin1String("--catalogue")) {
      spec.sqlFiles << DbBuilder::sqlFilesIn(arg);
    } else if (mode == QLatin1String("--checks")) {
      spec.checkFiles << DbBuilder::sqlFilesIn(arg);
    } else if (mode == QLatin1String("--out")) {
      spec.outFile = arg;
    } else if (mode == QLatin1String("--version")) {
      spec.userVersion = arg.toLongLong();
    } else {
      return usage();
    }
  }
  if (spec.schemaFile.isEmpty() || spec.outFile.isEmpty()) return usage();

  if (encrypt) {
    const QString key = EncDecDB::GetEncryptionKey();
    if (key.size() != 12) {
      std::fputs("narvex-dbbuild: the settings hold no valid database key\n", stderr);
      return 1;
    }
    spec.key = key.toLatin1();
  }

  const QStringList errors = DbBuilder::build(spec);
  for (const QString& e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
  if (!errors.isEmpty()) {
    std::fprintf(stderr, "narvex-dbbuild: %s was not built (%lld problems)\n",
                 qPrintable(spec.outFile), static_cast<long long>(errors.size()));
    return 1;
  }
  return 0;
}
