#include "core/weaving/WeavingStore.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/ProjectRows.h"
#include "core/app/SqlIdentifier.h"
#include "core/encoding/StoryDevelopment.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM StoryWeaving WHERE Narvex_id=?");
const QString kInsert = QStringLiteral("INSERT INTO StoryWeaving (Narvex_id) VALUES (?)");
const QString kUpdateById = QStringLiteral("UPDATE StoryWeaving SET pattern=? WHERE id=?");
const QString kUpdateByProject =
    QStringLiteral("UPDATE StoryWeaving SET pattern=? WHERE Narvex_id=?");

// True when the card names the project's own row of its throughline.
std::optional<bool> ownsCard(Db& db, qint64 narvexId, const Weaving::Card& card) {
  if (narvexId < 1 || card.throughline < 1 || card.throughline > Weaving::throughlineCount ||
      card.rowId < 1)
    return false;
  const auto found = StoryDevelopment::selectRowId(db, narvexId, card.throughline);
  if (!found) return std::nullopt;
  return *found == card.rowId;
}
}  // namespace

std::optional<WeavingStore::Stored> WeavingStore::selectPattern(Db& db, qint64 narvexId) {
  Stored stored;
  if (narvexId < 1) return stored;
  Query q = db.query(kSelect, {narvexId});
  while (q.next()) {
    stored.id = q.value(QStringLiteral("id")).toLongLong();
    stored.pattern = q.value(QStringLiteral("pattern")).toString();
  }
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

std::optional<Weaving::Board> WeavingStore::loadBoard(Db& db, qint64 narvexId) {
  const auto stored = selectPattern(db, narvexId);
  if (!stored) return std::nullopt;
  if (stored->pattern.isEmpty()) return Weaving::Board{};
  const auto rows = projectRows(db, narvexId);
  if (!rows) return std::nullopt;
  return Weaving::Board::fromPattern(stored->pattern, *rows);
}

qint64 WeavingStore::findOrInsertRow(Db& db, qint64 narvexId) {
  if (narvexId < 1) return 0;
  const auto stored = selectPattern(db, narvexId);
  if (!stored) return 0;
  if (stored->id > 0) return stored->id;
  if (!ProjectRows::change(db, narvexId, kInsert, {narvexId}).reported()) return 0;
  return db.lastInsertId();
}

OpResult WeavingStore::storePattern(Db& db, qint64 narvexId, qint64& rowId,
                                    const Weaving::Board& board) {
  if (narvexId < 1) return OpResult::failure(QStringLiteral("The story is not saved."));
  if (rowId < 1) rowId = findOrInsertRow(db, narvexId);
  if (rowId < 1) return OpResult::failure(QStringLiteral("The weaving row is missing."));
  return ProjectRows::change(db, narvexId, kUpdateById, {board.pattern(), rowId}).reported();
}

std::optional<Weaving::Board> WeavingStore::removeCard(Db& db, qint64 narvexId, int cell) {
  if (narvexId < 1) return std::nullopt;
  const auto board = loadBoard(db, narvexId);
  if (!board) return std::nullopt;
  const Weaving::Board kept = board->cutAt(cell);
  if (!ProjectRows::change(db, narvexId, kUpdateByProject, {kept.pattern(), narvexId}).reported())
    return std::nullopt;
  return kept;
}

std::optional<WeavingStore::CardTexts> WeavingStore::readCardTexts(Db& db, qint64 narvexId,
                                                                   const Weaving::Card& card) {
  const QString headline = Weaving::headlineColumn(card.index);
  const QString notes = Weaving::notesColumn(card.index);
  if (headline.isEmpty()) return std::nullopt;
  const auto owned = ownsCard(db, narvexId, card);
  if (!owned || !*owned) return std::nullopt;
  const auto values = StoryDevelopment::selectById(db, card.rowId, {headline, notes});
  if (!values) return std::nullopt;
  return CardTexts{values->value(headline).toString(), values->value(notes).toString()};
}

OpResult WeavingStore::writeCardText(Db& db, qint64 narvexId, const Weaving::Card& card,
                                     const QString& column, const QString& text) {
  if (column.isEmpty() ||
      (column != Weaving::headlineColumn(card.index) && column != Weaving::notesColumn(card.index)))
    return OpResult::failure(QStringLiteral("Not a column of this card."));
  if (narvexId < 1) return OpResult::failure(QStringLiteral("The story is not saved."));
  // Only into the card's own row of the project, and only while the project exists.
  const ProjectRows::Change change =
      ProjectRows::change(db, narvexId,
                          QStringLiteral("UPDATE StoryDevelopment SET ") + quoteIdentifier(column) +
                              QStringLiteral("=? WHERE id=? AND Narvex_id=? AND Throughline_id=?"),
                          {text, card.rowId, narvexId, card.throughline});
  if (OpResult written = change.reported(); !written) return written;
  if (change.rows() == 0)
    return OpResult::failure(QStringLiteral("The card is not one of this story."));
  return OpResult::success();
}
