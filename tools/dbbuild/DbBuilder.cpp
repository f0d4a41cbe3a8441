/*
 * Runs SQL sources into a temporary database beside the target, checks the result and renames it
 * into place only if nothing was reported. All steps share one error list: the helpers append to
 * it, and its being empty is what lets the build go on to the checks and then to the rename.
 * Source files go through Db, while checks use the SQLite handle directly to inspect each
 * statement before running it.
 */
#include "DbBuilder.h"

#include "core/app/Db.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
bool readFile(const QString& path, QString* text, QStringList* errors) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *errors << QStringLiteral("%1: cannot read the file").arg(path);
    return false;
  }
  *text = QString::fromUtf8(f.readAll());
  return true;
}

bool runFile(Db& db, const QString& path, QStringList* errors) {
  QString sql;
  if (!readFile(path, &sql, errors)) return false;
  if (!db.exec(sql)) {
    *errors << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), db.errorText());
    // A source that failed after its own BEGIN leaves a transaction open. The error text is taken
    // first, since this call may replace it; outside a transaction ROLLBACK merely fails, and its
    // result is ignored.
    db.exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return true;
}
}  // namespace

QStringList DbBuilder::sqlFilesIn(const QString& path) {
  const QFileInfo info(path);
  // A path that doesn't exist also comes back unchanged, so the mistake surfaces later as a read
  // error instead of an empty list.
  if (!info.isDir()) return {path};
  QStringList files;
  const QDir dir(path);
  for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    files << dir.filePath(name);
  }
  return files;
}

QStringList DbBuilder::runChecks(Db& db, const QStringList& checkFiles) {
  QStringList found;
  for (const QString& path : checkFiles) {
    const QString name = QFileInfo(path).fileName();
    QString text;
    if (!readFile(path, &text, &found)) continue;
    const QByteArray utf8 = text.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    while (tail < end) {
      sqlite3_stmt* stmt = nullptr;
      const char* next = nullptr;
      const int rc =
          sqlite3_prepare_v2(db.handle(), tail, static_cast<int>(end - tail), &stmt, &next);
      if (rc != SQLITE_OK) {
        found << QStringLiteral("%1: %2").arg(name, QString::fromUtf8(sqlite3_errmsg(db.handle())));
        sqlite3_finalize(stmt);
        // After a prepare error the rest of this file is skipped; the remaining check files still
        // run.
        break;
      }
      tail = next;
      if (!stmt) continue;  // blank or comment only
      // Tested before the first step, so a DELETE is reported without ever touching the data.
      if (!sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) < 1) {
        found << QStringLiteral("%1: a check must be a SELECT returning one text column").arg(name);
        sqlite3_finalize(stmt);
        continue;
      }
      int step;
      while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        found << QStringLiteral("%1: %2").arg(
            name, v ? QString::fromUtf8(v) : QStringLiteral("(violation)"));
      }
      if (step != SQLITE_DONE) {
        found << QStringLiteral("%1: %2").arg(name, QString::fromUtf8(sqlite3_errmsg(db.handle())));
      }
      sqlite3_finalize(stmt);
    }
  }
  return found;
}

QStringList DbBuilder::build(const Spec& spec) {
  QStringList errors;
  const QString temp = spec.outFile + QStringLiteral(".tmp");
  QDir().mkpath(QFileInfo(spec.outFile).absolutePath());
  // A leftover from an earlier run would otherwise receive the schema on top of its old tables.
  QFile::remove(temp);
  {
    Db db;
    if (!db.open(temp, spec.key)) {
      return {QStringLiteral("%1: %2").arg(temp, db.errorText())};
    }
    bool ok = runFile(db, spec.schemaFile, &errors);
    for (const QString& file : spec.sqlFiles) {
      if (!ok) break;
      ok = runFile(db, file, &errors);
    }
    if (ok && !db.exec(QStringLiteral("PRAGMA user_version = %1").arg(spec.userVersion))) {
      errors << db.errorText();
    }
    if (errors.isEmpty()) errors << runChecks(db, spec.checkFiles);
  }
  // The inner block has ended, so db is gone before the file moves. On POSIX systems std::rename
  // replaces an existing target, which QFile::rename refuses to do.
  if (errors.isEmpty() && std::rename(QFile::encodeName(temp).constData(),
                                      QFile::encodeName(spec.outFile).constData()) != 0) {
    errors << QStringLiteral("cannot write %1").arg(spec.outFile);
  }
  QFile::remove(temp);
  return errors;
}
