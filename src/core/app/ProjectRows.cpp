#include "core/app/ProjectRows.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"

namespace {
const QString kProjectExists = QStringLiteral("EXISTS (SELECT 1 FROM Narvex WHERE id=?)");
const QString kWhere = QStringLiteral(" WHERE ");

// Where keyword stands last in sql outside brackets and quotes; -1 when nowhere. Letter
// case is ignored.
qsizetype lastTopLevel(const QString& sql, const QString& keyword) {
  qsizetype found = -1;
  int depth = 0;
  QChar quote;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')')) {
      --depth;
    } else if (depth == 0 &&
               sql.mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0) {
      found = i;
    }
  }
  return depth == 0 && quote.isNull() ? found : -1;
}

// True when every bracket of text outside quotes closes within it.
bool balanced(const QString& text) {
  int depth = 0;
  QChar quote;
  for (const QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')') && --depth < 0) {
      return false;
    }
  }
  return depth == 0 && quote.isNull();
}

bool startsWith(const QString& sql, const char* word) {
  return sql.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The update with a further condition: "... WHERE (<its condition>) AND <test>".
QString withCondition(const QString& sql, const QString& test) {
  const qsizetype at = lastTopLevel(sql, kWhere);
  if (at < 0) return {};
  return sql.left(at) + QStringLiteral(" WHERE (") + sql.mid(at + kWhere.size()) +
         QStringLiteral(") AND ") + test;
}
}  // namespace

QString ProjectRows::guarded(const QString& statement) {
  const QString sql = statement.trimmed();
  if (startsWith(sql, "INSERT INTO ")) {
    // INSERT INTO t (a, b) VALUES (x, y) -> INSERT INTO t (a, b) SELECT x, y WHERE <test>
    const QString values = QStringLiteral(" VALUES ");
    const qsizetype at = lastTopLevel(sql, values);
    const QString list = at < 0 ? QString() : sql.mid(at + values.size()).trimmed();
    // One row of values: one pair of brackets around all of the list.
    if (list.size() < 2 || !list.startsWith(QLatin1Char('(')) || !list.endsWith(QLatin1Char(')')) ||
        !balanced(list.mid(1, list.size() - 2)))
      return {};
    return sql.left(at) + QStringLiteral(" SELECT ") + list.mid(1, list.size() - 2) +
           QStringLiteral(" WHERE ") + kProjectExists;
  }
  if (startsWith(sql, "UPDATE ")) return withCondition(sql, kProjectExists);
  return {};
}

QString ProjectRows::guardedRow(const QString& statement) {
  const QString sql = statement.trimmed();
  if (!startsWith(sql, "UPDATE ")) return {};
  const qsizetype set = lastTopLevel(sql, QStringLiteral(" SET "));
  const QString table = set < 0 ? QString() : sql.mid(7, set - 7).trimmed();
  if (table.isEmpty() || table.contains(QLatin1Char(' '))) return {};
  return withCondition(sql, QStringLiteral("EXISTS (SELECT 1 FROM Narvex WHERE Narvex.id = ") +
                                table + QStringLiteral(".Narvex_id)"));
}

ProjectRows::Change ProjectRows::change(Db& db, qint64 projectId, const QString& sql,
                                        const QVariantList& values) {
  const QString statement = guarded(sql);
  if (statement.isEmpty()) return Change::failed(QStringLiteral("not a change of project rows"));
  Query write = db.query(statement, QVariantList(values) << projectId);
  if (!write.isValid() || write.hasError() || !write.exec()) return Change::failed(write.error());
  if (const int rows = db.changes(); rows > 0) return Change::written(rows);
  // No row changed: an update that matched none, or the project is gone.
  Query project = db.query(QStringLiteral("SELECT 1 FROM Narvex WHERE id=?"), {projectId});
  if (project.next()) return Change::written();
  if (project.hasError() || !project.isValid()) return Change::failed(project.error());
  reportProjectGone();
  return Change::gone();
}

ProjectRows::Change ProjectRows::changeRow(Db& db, const QString& sql, const QVariantList& values) {
  const QString statement = guardedRow(sql);
  if (statement.isEmpty()) return Change::failed(QStringLiteral("not a change of project rows"));
  Query write = db.query(statement, values);
  if (!write.isValid() || write.hasError() || !write.exec()) return Change::failed(write.error());
  if (const int rows = db.changes(); rows > 0) return Change::written(rows);
  reportProjectGone();
  return Change::gone();
}
