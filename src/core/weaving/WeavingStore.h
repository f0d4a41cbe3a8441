#pragma once

#include "core/app/OpResult.h"
#include "core/weaving/WeavingBoard.h"

#include <QString>

#include <array>
#include <optional>

class Db;

// The stored weaving of a project: one StoryWeaving row per project whose pattern lists the
// placed cards' tokens in board order, and the card texts in the project's StoryDevelopment
// rows. Nothing is read or written for a project that is not saved (id below 1), and card
// rows are touched only when they belong to the open project. Nothing is written for a
// project whose row is gone (deleted elsewhere): that is said once per write. Database
// failures are reported ("Error: " for a query, "DB Error: " for a change) and said in the
// result.
namespace WeavingStore {
struct Stored {
  qint64 id = 0;  // 0 when the project has no row
  QString pattern;
};
// The project's row; where there are several, the last one read. No row (and no query) for
// an unsaved project; nullopt after a failed query.
std::optional<Stored> selectPattern(Db& db, qint64 narvexId);

// The StoryDevelopment row id of each throughline 1 to 4 of the project (0 where it has
// none); nullopt after a failed query.
std::optional<std::array<qint64, Weaving::throughlineCount>> projectRows(Db& db, qint64 narvexId);

// The board as stored, without the tokens that do not name a card of the project's own
// rows; nullopt after a failed query.
std::optional<Weaving::Board> loadBoard(Db& db, qint64 narvexId);

// The id of the project's row, inserted (with its pattern NULL) when there is none; 0 for an
// unsaved project or after a failure.
qint64 findOrInsertRow(Db& db, qint64 narvexId);

// Writes the board's pattern into the project's row. rowId is the row once known (0 or
// less: look it up or create it, and keep it there). Fails without writing for an unsaved
// project.
OpResult storePattern(Db& db, qint64 narvexId, qint64& rowId, const Weaving::Board& board);

// Removes the card in the given cell with every card after it from the stored pattern and
// returns the board that remains; nullopt (nothing changed) after a failure. Cells are those
// of the board as loadBoard shows it.
std::optional<Weaving::Board> removeCard(Db& db, qint64 narvexId, int cell);

// The headline and notes of a card whose row belongs to the project; nullopt when it does
// not, or after a failed query.
struct CardTexts {
  QString headline;
  QString notes;
};
std::optional<CardTexts> readCardTexts(Db& db, qint64 narvexId, const Weaving::Card& card);
// Writes one of the card's two text columns, only into a row of the project.
OpResult writeCardText(Db& db, qint64 narvexId, const Weaving::Card& card, const QString& column,
                       const QString& text);
}  // namespace WeavingStore
