#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class Db;
class SPPattern;

// The project table StoryDevelopment: one row per project and throughline with the headline
// and notes of the throughline's seven cards (four signposts, three journeys), the signpost
// chosen in each act and the inner perspective. Every operation here reports its own database
// failure ("Error: " for a query, "DB Error: " for a change) and says so in its result.
namespace StoryDevelopment {
inline constexpr int actCount = 4;

// The card column of a control of an act card: "sp_Headline" on act index 1 gives
// "sp2Headline". Empty for a control or an act that has no column (there is no journey
// after the fourth act).
QString columnFor(const QString& controlName, int idx);
// True for the columns of a row that the program reads and writes by name (the open
// project's document holds them): the fourteen card columns, spPattern, joDomainIDX and
// joPSRPattern.
bool isWritableColumn(const QString& column);
const QStringList& writableColumns();
// The board's list column of a headline control: 2*idx+1 for the signpost's, 2*idx+2 for the
// journey's; 0 for any other control.
int listColumnFor(const QString& controlName, int idx);

// Control name -> column of an act card, in the order the loader reads them: the signpost's
// headline and notes, then (acts 0 to 2) the journey's.
using FieldNames = QList<QPair<QString, QString>>;
FieldNames GetSQLFldNames(int idx);
// "SELECT <columns> FROM StoryDevelopment WHERE id=?" over the map's columns in map order.
QString ConstructSQLGetData(const FieldNames& fields);

// The most of a headline's start that a list shows: more than the widest cell can show.
inline constexpr int listedHeadline = 4096;
// The id of a project's and throughline's row (the board's and the act cards'): of several,
// the lowest. 0 when there is none, nullopt after a failed query (reported).
std::optional<qint64> selectRowId(Db& db, qint64 narvexId, int throughline);
// The named columns of the row with this id, by column name; an empty map when no such row
// exists, nullopt after a failed query. The columns must be on the allow-list; others are
// left out of the statement.
std::optional<QVariantMap> selectById(Db& db, qint64 id, const QStringList& columns);

// The id of the project's row for the throughline, inserting it when there is none yet, so
// that a throughline never gets a second row. 0 after a failure (reported), when the
// project's row is gone (which is said), or when the project is not saved or the
// throughline is not 1 to 4.
qint64 findOrInsert(Db& db, qint64 narvexId, int throughline);

// The stored inner perspective of a row: the domain row (0 when none) and the concern row per
// act (0 when none). Rows beyond the menus' domainRows and concernRows read as none.
struct InnerPerspective {
  int domainIdx = 0;
  std::array<int, actCount> concern{};
};
// The inner perspective that the stored values of joDomainIDX and joPSRPattern name.
InnerPerspective innerPerspective(const QVariant& domainIdx, const QVariant& psrPattern,
                                  int domainRows = 4, int concernRows = 4);
// "SELECT * FROM StoryDevelopment WHERE id=?"; nothing chosen when no row is found,
// nullopt after a failed query.
std::optional<InnerPerspective> selectInnerPerspective(Db& db, qint64 id, int domainRows = 4,
                                                       int concernRows = 4);

// What the inner perspective of a throughline keeps when one act is reset: the act's concern
// becomes 0 and every other act keeps its part of the stored pattern as it stands (a short
// pattern is filled up with 0). The throughline keeps its domain while another act still holds
// a concern of it; with the last concern gone it has none.
struct StoredInnerPerspective {
  int domainIdx = 0;
  QString psrPattern;
};
StoredInnerPerspective resetActConcern(int domainIdx, const QString& psrPattern, int idx);

// What the inner perspective of a throughline becomes when act idx sets its concern row under
// a domain row. While the throughline keeps its stored domain, every other act keeps its part
// of the stored pattern as it stands; under another domain (or none stored) the other acts
// hold no concern, since a concern row names a concern of its own domain only. repeated:
// another act already holds the same concern row (row 0 never counts), and nothing is to be
// stored.
struct ActConcern {
  StoredInnerPerspective stored;
  bool repeated = false;
};
ActConcern setActConcern(int storedDomainIdx, const QString& storedPattern, int domainIdx, int idx,
                         int concernRow);

// A stored signpost order read per act: four positions 1 to 4, 0 for none. Anything that is
// not a decimal 0 to 4 (and any missing part) reads as nothing chosen; the empty text reads
// "0-0-0-0".
std::array<int, actCount> parseSignposts(const QString& pattern);
// A stored concern pattern read per act; rows below 0 or above maxRow read as 0.
std::array<int, actCount> parseConcerns(const QString& pattern, int maxRow);
// Four values joined by "-".
QString joinPattern(const std::array<int, actCount>& values);

// Puts the signpost chosen on act idx (segment index, -1 for none) into the throughline's
// pattern and returns the new text: the act's entry becomes the segment index plus one ("0"
// for none or an index outside the four segments), the others keep theirs.
QString applySignpostChoice(SPPattern& pattern, int idx, int segmentIndex);
}  // namespace StoryDevelopment
