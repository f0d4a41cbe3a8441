#pragma once

#include "core/characters/CharacterTrait.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class Db;

// One project's stored character of one archetype slot (a row of NXCharacters).
struct CharacterRow {
  QString name;
  std::array<QString, 4> notes;  // Motivation, Purpose, Evaluation, Methodology
  int sex = 0;                   // pronoun row; -1 none
  QString traitIds;              // CharacterTraidIDs
  int team = -1;                 // 0 Protagonist, 1 Antagonist, 2 Other, -1 none
  bool operator==(const CharacterRow&) const = default;
};

// Reading and writing the character record of a panel. Every statement binds its values;
// failures are reported through the message service ("Error: " for queries, "DB Error: "
// for changes) and are returned to the caller.
namespace CharacterRecord {
// The stored form of the trait list: decimal ids joined by "-".
QString EncodeTraitIds(const std::array<qint64, kCharacterTraitCount>& ids);
// The ids of a stored list by button index. At most eight entries: anything beyond the last
// button is ignored. An element that is not a plain decimal number is empty (its button
// stays as it is). An empty text gives no entries.
QList<std::optional<qint64>> DecodeTraitIds(const QString& text);

// The header of a panel: "<archetype> (Dynamic Pair: <partner>)".
QString Header(const CharacterTrait& trait);

struct Defaults {
  QList<CharacterTrait> traits;  // at most eight, dimension order, then id
  QString header;                // empty when no row came
  bool failed = false;
};
// The catalogue's default traits of the archetype in slot (0..7).
Defaults LoadDefaults(Db* db, int slot);

enum class LoadResult { NoRow, Loaded, Failed };
// The project's stored row of the slot; with several rows the last one returned wins.
LoadResult LoadRow(Db* db, int slot, qint64 projectId, CharacterRow& row);
// One trait by its id; empty when no trait has it. failed tells a query failure apart.
std::optional<CharacterTrait> LoadTrait(Db* db, qint64 id, bool& failed);

enum class SaveResult { Inserted, Updated, Ambiguous, Failed, ProjectGone };
// Inserts the row of the slot and project, or updates it when there is one. Two or more
// rows for the pair are left alone ("Ooops" message). Without the project's row nothing
// is written and the project is said to be gone.
SaveResult Save(Db* db, int slot, qint64 projectId, const CharacterRow& row);
}  // namespace CharacterRecord
