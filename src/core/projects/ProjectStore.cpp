#include "core/projects/ProjectStore.h"

#include "core/app/Db.h"
#include "core/app/StoryTables.h"
#include "core/app/Transaction.h"
#include "core/text/Paragraphs.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace ProjectStore {

namespace {
const char* const kSortColumns[] = {"SDTitle", "tsCreated", "tsUpdated"};

// The length of the longest start of text whose UTF-8 form takes at most bytes bytes.
qsizetype utf16Within(QStringView text, qsizetype bytes) {
  qsizetype used = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                      QChar::isLowSurrogate(text[i + 1].unicode());
    // A lone surrogate goes out as the replacement character, three bytes.
    used += c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
    if (used > bytes) return i;
    if (pair) ++i;
  }
  return text.size();
}
}  // namespace

QString orderFor(int column, bool descending) {
  if (column < 0 || column > 2) return QString::fromLatin1(DefaultOrder);
  return QString::fromLatin1(kSortColumns[column]) +
         (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

bool isListedOrder(const QString& order) {
  for (int c = 0; c < 3; ++c)
    if (order == orderFor(c, false) || order == orderFor(c, true)) return true;
  return false;
}

OpResult listProjects(Db& db, const QString& order, QList<ProjectRow>& rows) {
  rows.clear();
  const QString by = isListedOrder(order) ? order : QString::fromLatin1(DefaultOrder);
  Query q = db.prepare(
      QStringLiteral("SELECT *, STRFTIME('%d.%m.%Y, %H:%M', tsCreated) AS Created, "
                     "STRFTIME('%d.%m.%Y, %H:%M', tsUpdated) AS Updated FROM Narvex ORDER BY ") +
      by);
  if (!q.isValid()) return OpResult::failure(q.error());
  while (q.next()) {
    ProjectRow row;
    row.id = q.value(QStringLiteral("id")).toLongLong();
    row.title = q.value(QStringLiteral("SDTitle")).toString();
    row.created = q.value(QStringLiteral("Created")).toString();
    row.updated = q.value(QStringLiteral("Updated")).toString();
    rows.append(row);
  }
  if (q.hasError()) {
    rows.clear();
    return OpResult::failure(q.error());
  }
  return OpResult::success();
}

OpResult readProject(Db& db, qint64 id, std::optional<ProjectRecord>& record) {
  record.reset();
  Query q = db.prepare(QStringLiteral("SELECT * FROM Narvex WHERE id=?"));
  if (!q.isValid()) return OpResult::failure(q.error());
  q.bind({id});
  if (q.next()) {
    ProjectRecord row;
    for (int c = 0; c < q.columnCount(); ++c) row.insert(q.columnName(c), q.value(c));
    record = std::move(row);
  }
  if (q.hasError() || !q.isValid()) return OpResult::failure(q.error());
  return OpResult::success();
}

OpResult deleteProject(Db& db, qint64 id) {
  Transaction tx(db);
  if (!tx.begin()) return OpResult::failure(tx.error());
  for (const StoryTables::ProjectTable& t : StoryTables::projectTables()) {
    const QString table = QString::fromLatin1(t.table);
    const QString sql = table == QLatin1String("Narvex")
                            ? QStringLiteral("DELETE FROM Narvex WHERE id=?")
                            : QStringLiteral("DELETE FROM %1 WHERE Narvex_id=?").arg(table);
    if (OpResult r = runChange(db, sql, {id}); !r) return r;  // rolled back by tx
  }
  if (!tx.commit()) return OpResult::failure(tx.error());
  return OpResult::success();
}

QString fileNamePart(const QString& title) {
  QString safe = title;
  for (QChar& c : safe) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
        c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
        c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|') ||
        c.unicode() < 0x20)
      c = QLatin1Char('_');
  }
  return safe;
}

QString fileNamePart(const QString& title, qsizetype bytes) {
  // Only the start that can fit is looked at: no character takes less than a byte, and
  // whether a place parts two characters depends on the code point after it only.
  const QString safe = fileNamePart(title.left(bytes + 2));
  return safe.first(Paragraphs::wholeCharacters(safe, utf16Within(safe, bytes)));
}

QString exportFileName(const QString& title, const QDateTime& now) {
  QString date = QLocale::system().toString(now.date(), QLocale::ShortFormat);
  date.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('\\'), QLatin1Char('.'));
  const QTime t = now.time();
  const QString head = QStringLiteral("Narvex '");
  const QString tail =
      QStringLiteral("' %1 %2-%3-%4.js").arg(date).arg(t.hour()).arg(t.minute()).arg(t.second());
  // The title takes the room the rest of the name leaves.
  const qsizetype room = MaxFileNameBytes - head.toUtf8().size() - tail.toUtf8().size();
  return head + fileNamePart(title, room) + tail;
}

OpResult writeExportFile(const QString& path, const QByteArray& text) {
  // The file device buffers small writes and, on commit, drops a failure of the final
  // flush: on a full disk the truncated file would replace the earlier one. Unbuffered,
  // each write meets the system's answer, and a short write is followed by one more that
  // tells why. The earlier file is only replaced once every byte is on the disk; an
  // uncommitted save file removes its temporary file when it goes.
  QSaveFile file(path);
  const auto reason = [&file] {
    return file.error() != QFileDevice::NoError ? file.errorString()
                                                : QStringLiteral("the file could not be written");
  };
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return OpResult::failure(reason());
  qint64 done = 0;
  while (done < text.size()) {
    const qint64 n = file.write(text.constData() + done, text.size() - done);
    if (n <= 0) return OpResult::failure(reason());
    done += n;
  }
  if (!file.flush()) return OpResult::failure(reason());
  if (::fsync(file.handle()) != 0) return OpResult::failure(qt_error_string(errno));
  if (!file.commit()) return OpResult::failure(reason());
  return OpResult::success();
}

QList<int> answerPositions(const QString& pattern, int segments) {
  const QStringList parts = pattern.split(QLatin1Char('-'));
  if (parts.size() > 4) return {0, 0, 0, 0};
  QList<int> positions;
  for (const QString& part : parts) {
    bool ok = false;
    const int v = part.toInt(&ok);
    positions.append(ok && v >= 0 && v <= segments ? v : 0);
  }
  return positions;
}

}  // namespace ProjectStore
