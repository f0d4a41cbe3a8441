#include "core/app/ProjectRows.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"

namespace {
const QString kProjectExists = QStringLiteral("EXISTS (SELECT 1 FROM Narvex WHERE id=?)");
const QString kWhere = QStringLiteral(" WHERE ");

// Calls visit(i) for every place i of text that stands outside quotes and brackets. False
// when a quote or a bracket is left open, or a bracket closes that never opened.
template <typename Visit>
bool forEachTopLevel(QStringView text, Visit visit) {
  int depth = 0;
  QChar quote;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')')) {
      if (--depth < 0) return false;
    } else if (depth == 0) {
      visit(i);
    }
  }
  return depth == 0 && quote.isNull();
}

// Where keyword stands last in sql outside brackets and quotes; -1 when nowhere. Letter
// case is ignored.
qsizetype lastTopLevel(const QString& sql, const QString& keyword) {
  qsizetype found = -1;
  const bool whole = forEachTopLevel(sql, [&](qsizetype i) {
    if (QStringView(sql).sliced(i).startsWith(keyword, Qt::CaseInsensitive)) found = i;
  });
  return whole ? found : -1;
}

// True when every bracket of text outside quotes closes within it.
bool balanced(QStringView text) {
  return forEachTopLevel(text, [](qsizetype) {});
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

OpResult ProjectRows::Change::reported() const {
  switch (m_status) {
    case Status::Written:
      return OpResult::success();
    case Status::ProjectGone:
      return OpResult::failure(QStringLiteral("The project is gone."));
    case Status::Failed:
      break;
  }
  if (m_lasting)
    reportLastingChangeError(m_message);
  else if (m_full)
    reportFullChangeError(m_message);
  else
    reportChangeError(m_message);
  return OpResult::failure(m_message);
}

namespace {
// Runs a statement that guarded() or guardedRow() made (empty: a form they do not take):
// failed with the database's message, or written with the rows it changed, none included.
ProjectRows::Change run(Db& db, const QString& statement, const QVariantList& values) {
  using ProjectRows::Change;
  if (statement.isEmpty()) return Change::failed(QStringLiteral("not a change of project rows"));
  Query write = db.query(statement, values);
  if (write.failed() || !write.exec())
    return write.diskFull() ? Change::full(write.error())
                            : Change::failed(write.error(), write.writeRefused());
  return Change::written(db.changes());
}
}  // namespace

ProjectRows::Change ProjectRows::change(Db& db, qint64 projectId, const QString& sql,
                                        const QVariantList& values) {
  const Change ran = run(db, guarded(sql), QVariantList(values) << projectId);
  if (!ran || ran.rows() > 0) return ran;
  // No row changed: an update that matched none, or the project is gone.
  Query project = db.query(QStringLiteral("SELECT 1 FROM Narvex WHERE id=?"), {projectId});
  if (project.next()) return ran;
  if (project.hasError() || !project.isValid()) return Change::failed(project.error());
  reportProjectGone();
  return Change::gone();
}

ProjectRows::Change ProjectRows::changeRow(Db& db, const QString& sql, const QVariantList& values) {
  const Change ran = run(db, guardedRow(sql), values);
  if (!ran || ran.rows() > 0) return ran;
  reportProjectGone();
  return Change::gone();
}
