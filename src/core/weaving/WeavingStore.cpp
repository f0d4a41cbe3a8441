/*
 * Reads a project's weaving row and its throughlines' card rows, and inserts the weaving row on
 * demand, keeping a failed query (nullopt) apart from a row that does not exist (id 0).
 */
#include "core/weaving/WeavingStore.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/ProjectRows.h"
#include "core/encoding/StoryDevelopment.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM StoryWeaving WHERE Narvex_id=?");
const QString kInsert = QStringLiteral("INSERT INTO StoryWeaving (Narvex_id) VALUES (?)");
}  // namespace

std::optional<WeavingStore::Stored> WeavingStore::selectPattern(Db& db, qint64 narvexId) {
  Stored stored;
  if (narvexId < 1) return stored;
  Query q = db.query(kSelect, {narvexId});
  while (q.next()) {
    stored.id = q.value(QStringLiteral("id")).toLongLong();
    stored.pattern = q.value(QStringLiteral("pattern")).toString();
  }
  // The loop ends alike after the last row and on an error, so only this check tells a project
  // without a row from a failed read.
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return stored;
}

std::optional<std::array<qint64, Weaving::throughlineCount>> WeavingStore::projectRows(
    Db& db, qint64 narvexId) {
  std::array<qint64, Weaving::throughlineCount> rows{};
  if (narvexId < 1) return rows;
  for (int t = 1; t <= Weaving::throughlineCount; ++t) {
    const auto found = StoryDevelopment::selectRowId(db, narvexId, t);
    if (!found) return std::nullopt;
    rows[static_cast<std::size_t>(t - 1)] = *found;
  }
  return rows;
}

qint64 WeavingStore::findOrInsertRow(Db& db, qint64 narvexId) {
  if (narvexId < 1) return 0;
  const auto stored = selectPattern(db, narvexId);
  // A failed read must not lead to the insert, since the project may already have a row.
  if (!stored) return 0;
  if (stored->id > 0) return stored->id;
  if (!ProjectRows::change(db, narvexId, kInsert, {narvexId}).reported()) return 0;
  return db.lastInsertId();
}
