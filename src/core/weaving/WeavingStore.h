#pragma once

#include "core/weaving/WeavingBoard.h"

#include <QString>

#include <array>
#include <optional>

class Db;

// The stored weaving of a project: one StoryWeaving row per project whose pattern lists the
// placed cards' tokens in board order (the open project's document holds and stores it), and
// the card rows a board may name. Nothing is read or written for a project that is not saved
// (id below 1). Nothing is written for a project whose row is gone (deleted elsewhere): that
// is said. Database failures are reported ("Error: " for a query, "DB Error: " for a change)
// and said in the result.
namespace WeavingStore {
struct Stored {
  qint64 id = 0;  // 0 when the project has no row
  QString pattern;
};
// The project's row; where there are several, the last one read. No row (and no query) for
// an unsaved project; nullopt after a failed query.
std::optional<Stored> selectPattern(Db& db, qint64 narvexId);

// The StoryDevelopment row id of each throughline 1 to 4 of the project (0 where it has
// none); nullopt after a failed query. A board shows only the cards of these rows
// (Weaving::Board::fromPattern).
std::optional<std::array<qint64, Weaving::throughlineCount>> projectRows(Db& db, qint64 narvexId);

// The id of the project's row, inserted (with its pattern NULL) when there is none; 0 for an
// unsaved project or after a failure.
qint64 findOrInsertRow(Db& db, qint64 narvexId);
}  // namespace WeavingStore
